// Audio set-up and loading over SDL2_mixer.
#include "common/sound.h"

#include "common/logger.h"
#include "common/sound_mix.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

uint8_t audio = 1;
uint8_t music = 1;
// Scale 0 to 10; loading turns it into a mixer volume, so 4 gives 4 * 128 / 10 = 51 and 10 gives
// the full 128.
int sdl2_fx_volume = 4;
SoundObserver soundObserver = nullptr;

namespace {

// Indexed in step with kModuleFiles: entry i is the volume for module i.
constexpr int kMusicVolumes[10] = {64, 128, 64, 128, 42, 64, 42, 64, 42, 64};

constexpr const char* kModuleFiles[10] = {"DEADFEEL.XM",  "WTH6.MOD",    "CHIPTUNE.MOD", "MATKAMIE.MOD",
                                          "CHIPMUNK.MOD", "UNREEEAL.XM", "ANAR11.MOD",   "EXTERNAL.XM",
                                          "VOLTRIX.MOD",  "HAPPY.XM"};
Mix_Chunk* wave[21] = {};

// The samples are read at start-up, before the extracted files go, but
// converted into the mixer's format (44,100 Hz stereo, a third of a
// start's time) only in the frames after the first picture, a couple per
// frame, in the order the game first needs them: the menu's (join and
// letters, name done, start, refused), a round's (bomb laid, explosion,
// bonus burnt and taken, death, bomb stopped, line of bombs, push, monster,
// clock beep), then the rarer ones and the host's state sounds. A request
// for a sample still waiting converts it at once, so it plays in time.
constexpr int kFirstNeeded[21] = {5, 15, 3, 14, 11, 2, 4, 1, 7, 0, 9, 13, 8, 6, 19, 20, 10, 12, 18, 17, 16};
constexpr int kSamplesPerFrame = 2;
std::vector<uint8_t> waitingBytes[21]; // a sample's file, read but not yet converted
std::string waitingPath[21];           // where it was read from, for the message
bool waiting[21] = {};
Mix_Music* musics[10] = {};
int ignoreForAbitFlag[21] = {};
int ignoreForAbit[21] = {};
int last_voice = 0;
int musics_index = 0;
int currentLevel = -2;
// isDrawGame16, won17, isApocalypseSoon18, isGamePaused19, isGameUnPaused5, playerGotDisease20
uint8_t stateFlags[6] = {};

// Converts sample n when it is waiting; a sample that cannot be converted
// stays missing.
void convertSample(int n) {
    if (!waiting[n]) return;
    waiting[n] = false;
    std::vector<uint8_t> bytes;
    bytes.swap(waitingBytes[n]);
    wave[n] = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (wave[n] != nullptr) {
        Mix_VolumeChunk(wave[n], sdl2_fx_volume * 128 / 10);
    } else {
        log_error("Couldn't load %s\n", waitingPath[n].c_str());
        log_error("cant load %s\n", waitingPath[n].c_str());
    }
}

// A sample asked for before its turn is converted now.
void convertRequested(int n) {
    if (!waiting[n]) return;
    convertSample(n);
    log_debug("Sample %d converted when first requested\n", n);
}

// The whole file, or false when it cannot be read.
bool readFile(const char* path, std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path, "rb");
    if (f == nullptr) return false;
    bytes.clear();
    uint8_t buffer[16384];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = ferror(f) == 0 && !bytes.empty();
    fclose(f);
    return ok;
}

void playSample(int sample) {
    if (soundObserver) soundObserver(SoundEvent::Sample, sample, 0);
    if (playEffect(sample, wave[sample]) < 0 && soundObserver) soundObserver(SoundEvent::Dropped, sample, 0);
}

// The host's own sounds, each played when its state begins.
void playStateSounds() {
    struct StateSound {
        bool (*query)();
        int sample;
    };
    static constexpr StateSound kStates[6] = {{isDrawGame, 16},       {won, 17},
                                              {isApocalypseSoon, 18}, {isGamePaused, 19},
                                              {isGameUnPaused, 5},    {playerGotDisease, 20}};
    for (int i = 0; i < 6; ++i) {
        if (kStates[i].query() && stateFlags[i] == 0) {
            stateFlags[i] = 1;
            convertRequested(kStates[i].sample);
            if (wave[kStates[i].sample] != nullptr) playSample(kStates[i].sample);
        }
        stateFlags[i] = kStates[i].query() ? 1 : 0;
    }
}

// The requests the core left in its ring since the last frame. The ring
// holds 14 entries, so one frame never reads more than that, whatever the
// write position says.
void playRingRequests() {
    for (int turn = 0; turn < 14 && last_voice != m.soundRingWriteIndex; ++turn) {
        const int sample = m.soundRing[last_voice] & 15;
        last_voice = (last_voice + 2) % 28;
        convertRequested(sample);
        if (wave[sample] == nullptr) {
            log_error("Wrong sample id %d or NULL.\n", sample);
        } else if (ignoreForAbit[sample] == 0) {
            playSample(sample);
            ignoreForAbit[sample] = ignoreForAbitFlag[sample];
        }
    }
}

// A new module whenever the level changes: the menu tune (at Christmas the
// festive one), or the next of the in-game modules 2..9 in turn.
void chooseMusic() {
    const int lvl = level();
    if (lvl == currentLevel) return;
    currentLevel = lvl;
    int index, volume;
    if (lvl == -1) {
        index = isXmasPeriod() ? 1 : 0;
        volume = kMusicVolumes[index];
    } else {
        musics_index = (musics_index + 1) % 10;
        if (musics_index == 0 || musics_index == 1) {
            musics_index = 2;
            volume = 64;
        } else {
            volume = kMusicVolumes[musics_index];
        }
        index = musics_index;
    }
    Mix_VolumeMusic(volume);
    log_debug("Playing %s volume:%d\n", kModuleFiles[index], Mix_VolumeMusic(-1));
    if (soundObserver) soundObserver(SoundEvent::Music, index, volume);
    if (musics[index] == nullptr || Mix_PlayMusic(musics[index], -1) != 0)
        log_error("error playing music %d\n", index);
}

} // namespace

void zorvik_sound() {
    if (!audio) return;
    playStateSounds();
    // Counting down before the ring is read means a sample played with cool-down 5 can play again
    // five frames later.
    for (int& counter : ignoreForAbit)
        if (counter != 0) counter -= 1;
    playRingRequests();
    if (music) chooseMusic();
}

void zorvik_skip_sound_requests() { last_voice = m.soundRingWriteIndex; }

void resetSoundState() {
    last_voice = 0;
    musics_index = 0;
    currentLevel = -2;
    for (uint8_t& flag : stateFlags)
        flag = 0;
    for (int& counter : ignoreForAbit)
        counter = 0;
}

void openAudio() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) log_error("Error SDL_Init\n");
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 512) != 0) {
        log_error("Error Mix_OpenAudio\n");
        audio = 0;
    } else {
        startSoftLimiter();
    }
}

void loadSoundsAndMusic(const char* directory) {
    char path[4096];
    for (int n = 0; n <= 20; ++n) {
        snprintf(path, sizeof path, "%s/%d.WAV", directory, n);
        if (audio) {
            waiting[n] = readFile(path, waitingBytes[n]);
            waitingPath[n] = path;
            if (!waiting[n]) {
                log_error("Couldn't load %s\n", path);
                log_error("cant load %s\n", path);
            }
        }
        unlink(path);
        ignoreForAbitFlag[n] = 5;
        ignoreForAbit[n] = 0;
    }
    for (int i = 0; i < 10; ++i) {
        snprintf(path, sizeof path, "%s/%s", directory, kModuleFiles[i]);
        if (audio) {
            musics[i] = Mix_LoadMUS(path);
            if (musics[i] == nullptr)
                log_error("Mix_LoadMUS(\"%s\"): %s: please check SDL2_mixer is compiled --with-libmodplug\n",
                          kModuleFiles[i], SDL_GetError());
        }
        unlink(path);
    }
}

void raiseLongCooldowns() {
    for (int n : {0, 10, 13, 14})
        ignoreForAbitFlag[n] = 30;
}

bool loadWaitingSamples() {
    int converted = 0;
    for (int n : kFirstNeeded) {
        if (!waiting[n]) continue;
        if (converted == kSamplesPerFrame) return true;
        convertSample(n);
        converted += 1;
    }
    return false;
}

int waitingSamples() {
    int count = 0;
    for (bool w : waiting)
        count += w ? 1 : 0;
    return count;
}

int sampleVolume(int sample) {
    if (sample < 0 || sample > 20 || wave[sample] == nullptr) return -1;
    return Mix_VolumeChunk(wave[sample], -1);
}

void freeSounds() {
    for (Mix_Chunk*& chunk : wave) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    for (int n = 0; n < 21; ++n) {
        waiting[n] = false;
        std::vector<uint8_t>().swap(waitingBytes[n]);
    }
}
