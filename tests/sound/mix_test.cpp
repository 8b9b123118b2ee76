// Sharing the mixer's channels and keeping the output off full scale: which channel an
// important sound takes when all are busy, in the rule and in the real mixer (SDL's dummy
// driver, the generated samples), and the soft limiter on made-up signals.
#include "common/sound_mix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(ChannelToSteal, TakesTheOldestOfTheLowestRank) {
    const struct {
        std::vector<ChannelUse> uses;
        int rank, expected;
    } kCases[] = {
        {{{0, 5}, {0, 3}, {1, 1}, {0, 4}}, 2, 1}, // the oldest plain effect, not the older explosion
        {{{1, 5}, {1, 2}, {2, 1}, {1, 4}},
         2,
         1}, // only explosions and an important one: the oldest explosion
        {{{2, 5}, {2, 2}, {2, 1}, {2, 4}}, 2, -1}, // nothing ranks lower: dropped
        {{{0, 1}, {0, 2}}, 0, -1},                 // a plain effect steals nothing
        {{{0, 9}, {2, 1}, {0, 7}}, 1, 2},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(channelToSteal(c.uses.data(), static_cast<int>(c.uses.size()), c.rank), c.expected)
            << "rank " << c.rank;
}

TEST(EffectRank, TheSoundsThatMustBeHeard) {
    for (int sample = 0; sample <= 20; ++sample) {
        const bool important = sample == 7 || sample == 15 || sample == 16 || sample == 17 || sample == 18;
        EXPECT_EQ(effectRank(sample), important ? 2 : sample == 2 ? 1 : 0) << sample;
    }
}

// Limits a stereo signal given per frame and returns the output.
std::vector<int16_t> limit(SoftLimiter& limiter, const std::vector<float>& in) {
    std::vector<int16_t> out(in.size());
    limiter.process(in.data(), out.data(), static_cast<int>(in.size() / 2));
    return out;
}

std::vector<float> sine(double amplitude, double seconds) {
    std::vector<float> s;
    for (int i = 0; i < static_cast<int>(seconds * 44100); ++i) {
        const float v = static_cast<float>(amplitude * 32768 * std::sin(2 * M_PI * 440 * i / 44100.0));
        s.push_back(v);
        s.push_back(-v);
    }
    return s;
}

TEST(SoftLimiter, KeepsEverySumUnderTheCeilingAndQuietSoundUnchanged) {
    const struct {
        double amplitude; // of the input, 1 = full scale
        bool unchanged;
    } kCases[] = {{0.3, true}, {0.85, true}, {1.0, false}, {2.5, false}, {8.0, false}};
    for (const auto& c : kCases) {
        SoftLimiter limiter;
        limiter.reset(44100, 2);
        const std::vector<float> in = sine(c.amplitude, 0.5);
        const std::vector<int16_t> out = limit(limiter, in);
        int loudest = 0;
        bool same = true;
        for (size_t i = 0; i < in.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(out[i])));
            same = same && out[i] == static_cast<int16_t>(std::lround(in[i]));
        }
        EXPECT_LE(loudest, static_cast<int>(SoftLimiter::kCeiling) + 1) << c.amplitude;
        EXPECT_GT(loudest, 0.8 * std::min(c.amplitude, 0.89) * 32768) << c.amplitude << ": not crushed";
        EXPECT_EQ(same, c.unchanged) << c.amplitude;
    }
}

TEST(SoftLimiter, RecoversAfterALoudBurst) {
    SoftLimiter limiter;
    limiter.reset(44100, 2);
    limit(limiter, sine(3.0, 0.2));
    EXPECT_LT(limiter.gain(), 0.35f);
    limit(limiter, sine(0.2, 0.5));
    EXPECT_GT(limiter.gain(), 0.99f) << "half a second later the quiet sound is back at full level";
}

// The real mixer with every channel held by long effects.
class ChannelStealing : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 512), 0) << Mix_GetError();
        ASSERT_TRUE(startSoftLimiter());
        for (int id : {2, 7, 11, 12, 16}) {
            chunks[id] =
                Mix_LoadWAV((std::string(ZORVIK_GENERATED_DIR "/") + std::to_string(id) + ".WAV").c_str());
            ASSERT_NE(chunks[id], nullptr) << id;
        }
    }
    void TearDown() override {
        Mix_HaltChannel(-1);
        for (Mix_Chunk*& c : chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    Mix_Chunk* chunks[21] = {};
};

TEST_F(ChannelStealing, ADeathTakesTheOldestPlainEffectAndAPlainEffectIsDropped) {
    ASSERT_EQ(Mix_AllocateChannels(-1), 8) << "the mixer keeps its eight channels";
    // Channel 0 an explosion, then seven kangaroo laments (1.8 s each): all busy.
    ASSERT_EQ(playEffect(2, chunks[2]), 0);
    for (int ch = 1; ch < 8; ++ch)
        ASSERT_EQ(playEffect(12, chunks[12]), ch);
    EXPECT_EQ(playEffect(11, chunks[11]), -1) << "a laid bomb finds no channel";
    EXPECT_EQ(playEffect(7, chunks[7]), 1) << "the death takes the oldest lament";
    EXPECT_EQ(Mix_GetChunk(1), chunks[7]);
    EXPECT_EQ(playEffect(16, chunks[16]), 2) << "the draw takes the next";
    for (int ch = 3; ch < 8; ++ch)
        ASSERT_EQ(playEffect(7, chunks[7]), ch);
    EXPECT_EQ(playEffect(16, chunks[16]), 0) << "with no plain effect left, the explosion goes";
    EXPECT_EQ(playEffect(7, chunks[7]), -1) << "an important sound never cuts another";
}

} // namespace
