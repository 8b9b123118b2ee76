// The game's own mixer, SDL2_mixer, loads every sample from memory and every module, as the
// game does at start-up; each sample keeps its length once converted to the mixer's format.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "audio_assets.h"
#include "test_support.h"

namespace {

// Loads the generated samples and modules through SDL2_mixer on SDL's dummy driver, so no sound
// hardware is needed. SetUp opens the mixer as 44.1 kHz 16-bit stereo, and the sample test relies
// on that format to turn byte counts into seconds.
class Mixer : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 512) != 0)
            GTEST_SKIP() << "no audio device: " << SDL_GetError();
        opened_ = true;
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when the mixer may never have been opened.
        if (opened_) Mix_CloseAudio();
        SDL_Quit();
    }
    bool opened_ = false;
};

TEST_F(Mixer, LoadsEverySampleWithItsLength) {
    for (int id = 0; id < audio::kSampleCount; ++id) {
        std::vector<uint8_t> file = audio::makeSample(id);
        audiotest::Pcm pcm;
        ASSERT_TRUE(audiotest::parseWav(file, pcm));
        // The memory is not copied by SDL_RWFromConstMem, so file must outlive the load. The final
        // 1 lets the mixer free the stream.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
        ASSERT_NE(chunk, nullptr) << id << ": " << Mix_GetError();
        // A stereo frame of 16-bit samples takes 4 bytes, so 176400 bytes are one second.
        const double seconds = chunk->alen / 4.0 / 44100;
        EXPECT_NEAR(seconds, static_cast<double>(pcm.mono.size()) / pcm.rate, 0.01) << id;
        Mix_FreeChunk(chunk);
    }
}

TEST_F(Mixer, LoadsEveryModule) {
    const std::string dir = audiotest::scratchDir("mixer");
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const std::string path = dir + "/" + audio::moduleFileName(i);
        ASSERT_TRUE(audiotest::writeFile(path, audio::makeModule(i)));
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD) << path;
        Mix_FreeMusic(music);
    }
}

} // namespace
