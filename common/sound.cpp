// Audio set-up and loading over SDL2_mixer.
#include "common/sound.h"

#include "common/logger.h"
#include "common/zorvik.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <initializer_list>
#include <unistd.h>

uint8_t audio = 1;

namespace {

constexpr const char* kModuleFiles[10] = {"DEADFEEL.XM", "WTH6.MOD",    "CHIPTUNE.MOD", "MATKAMIE.MOD",
                                          "CHIPMUNK.MOD", "UNREEEAL.XM", "ANAR11.MOD",   "EXTERNAL.XM",
                                          "VOLTRIX.MOD",  "HAPPY.XM"};
Mix_Chunk* wave[21] = {};
Mix_Music* musics[10] = {};
int ignoreForAbitFlag[21] = {};
int ignoreForAbit[21] = {};

} // namespace

void openAudio() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) log_error("Error SDL_Init\n");
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 512) != 0) {
        log_error("Error Mix_OpenAudio\n");
        audio = 0;
    }
}

void loadSoundsAndMusic(const char* directory) {
    char path[4096];
    for (int n = 0; n <= 20; ++n) {
        snprintf(path, sizeof path, "%s/%d.WAV", directory, n);
        if (audio) {
            wave[n] = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
            if (wave[n] != nullptr) {
                Mix_VolumeChunk(wave[n], sdl2_fx_volume * 128 / 10);
            } else {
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
    for (int n : {0, 10, 13, 14}) ignoreForAbitFlag[n] = 30;
}

void freeSounds() {
    for (Mix_Chunk*& chunk : wave) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}
