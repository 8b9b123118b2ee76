// The 21 sound effects as files: each "N.WAV" has the channels, bits and rate the game's
// archive lists, a length in the spirit of the archive's sizes (but the burn, kept short so that
// it cannot fill the mixer), is loud without clipping and ends in silence; the effects are
// balanced by how loud they sound; sox reads each with the same format; rendering is repeatable.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_assets.h"
#include "effects.h"
#include "embedded.h"
#include "loudness.h"
#include "test_support.h"

namespace {

using namespace audiotest;

struct SampleFormat {
    int id, channels, bits, rate;
    int archiveBytes; // size of the member in the archive: tells the intended length
};
// The burn's member is 18,051 bytes (2.1 s) in the archive; ours is a crackle of about a third
// of a second, 2,800 bytes, so that the many bricks of an apocalypse do not take every channel.

const SampleFormat kFormats[audio::kSampleCount] = {
    {0, 2, 16, 44100, 11460},   {1, 1, 16, 11025, 17560},   {2, 1, 16, 8363, 15334},
    {3, 1, 8, 8363, 9381},      {4, 1, 8, 8363, 2800},      {5, 1, 8, 8363, 2086},
    {6, 1, 8, 8363, 6651},      {7, 1, 8, 8363, 3257},      {8, 1, 8, 8363, 3263},
    {9, 1, 16, 11025, 11236},   {10, 1, 8, 8363, 11252},    {11, 1, 8, 8363, 1068},
    {12, 1, 8, 8363, 18010},    {13, 2, 16, 44100, 18568},  {14, 1, 16, 44100, 17950},
    {15, 2, 16, 44100, 30412},  {16, 2, 16, 44100, 195696}, {17, 2, 16, 44100, 354976},
    {18, 2, 16, 44100, 190764}, {19, 2, 16, 22050, 88072},  {20, 2, 16, 44100, 42612},
};

double intendedSeconds(const SampleFormat& f) {
    return (f.archiveBytes - 44.0) / (f.channels * f.bits / 8) / f.rate;
}

TEST(Samples, FormatLengthAndLevel) {
    for (const SampleFormat& f : kFormats) {
        SCOPED_TRACE("sample " + std::to_string(f.id));
        const std::vector<uint8_t> file = audio::makeSample(f.id);
        Pcm pcm;
        ASSERT_TRUE(parseWav(file, pcm));
        EXPECT_EQ(pcm.channels, f.channels);
        EXPECT_EQ(pcm.bits, f.bits);
        EXPECT_EQ(pcm.rate, f.rate);
        // RIFF size: the whole file but its first eight bytes.
        EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24, static_cast<int>(file.size()) - 8);

        const double seconds = static_cast<double>(pcm.mono.size()) / pcm.rate;
        EXPECT_GE(seconds, 0.5 * intendedSeconds(f));
        EXPECT_LE(seconds, 1.2 * intendedSeconds(f));

        // Never faint, never pinned to the rails; silent at the end so it never stops on a click.
        EXPECT_GT(peak(pcm.mono), 0.3);
        int railed = 0;
        for (double v : pcm.mono) railed += std::fabs(v) >= 0.999;
        EXPECT_EQ(railed, 0);
        EXPECT_LT(std::fabs(pcm.mono.back()), 0.02);
    }
}

// The loudness of each effect's loudest 100 ms as heard (LUFS): the explosion is the loudest,
// a death and the ends of a round come close below it, the clock's beep (heard eleven times a
// round) is 4 to 5 dB under the explosion, and none is faint.
TEST(Samples, BalancedByLoudness) {
    audio::ParseError error;
    const std::vector<audio::Effect> effects =
        audio::parseEffects(audio::embeddedSource("effects.txt"), error);
    ASSERT_FALSE(error.failed()) << error.message;
    ASSERT_EQ(effects.size(), static_cast<size_t>(audio::kSampleCount));
    std::vector<double> loudness(audio::kSampleCount);
    for (const audio::Effect& e : effects)
        loudness[static_cast<size_t>(e.id)] =
            audio::loudestLoudness(audio::renderEffect(e), e.format.channels, e.format.rate);
    const double explosion = loudness[2];
    for (int id = 0; id < audio::kSampleCount; ++id) {
        SCOPED_TRACE("sample " + std::to_string(id) + ": " + std::to_string(loudness[id]) + " LUFS");
        EXPECT_GT(loudness[id], -9.0) << "faint";
        if (id != 2) {
            EXPECT_LT(loudness[id], explosion - 0.5) << "as loud as the explosion";
        }
    }
    for (int id : {7, 16, 17, 18})
        EXPECT_GT(loudness[id], explosion - 3.0) << "sample " << id << " is lost";
    EXPECT_GE(explosion - loudness[6], 4.0);
    EXPECT_LE(explosion - loudness[6], 5.0);
}

TEST(Samples, SoxReadsTheFormat) {
    if (!haveTool("sox")) GTEST_SKIP() << "sox is not installed";
    const std::string dir = scratchDir("sox");
    for (const SampleFormat& f : kFormats) {
        const std::string path = dir + "/" + std::to_string(f.id) + ".WAV";
        ASSERT_TRUE(writeFile(path, audio::makeSample(f.id)));
        int status = 0;
        const std::string info = run("sox --i -c '" + path + "'; sox --i -b '" + path + "'; sox --i -r '" + path + "'",
                                     status);
        EXPECT_EQ(info, std::to_string(f.channels) + "\n" + std::to_string(f.bits) + "\n" + std::to_string(f.rate) + "\n")
            << path;
    }
}

TEST(Assets, RenderingIsRepeatable) {
    for (int id = 0; id < audio::kSampleCount; ++id) EXPECT_EQ(audio::makeSample(id), audio::makeSample(id)) << id;
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const std::vector<uint8_t> module = audio::makeModule(i);
        EXPECT_FALSE(module.empty()) << audio::moduleFileName(i);
        EXPECT_EQ(module, audio::makeModule(i)) << audio::moduleFileName(i);
    }
}

TEST(Assets, IdsOutsideTheTablesGiveNothing) {
    EXPECT_TRUE(audio::makeSample(-1).empty());
    EXPECT_TRUE(audio::makeSample(21).empty());
    EXPECT_TRUE(audio::makeModule(10).empty());
    EXPECT_EQ(audio::moduleFileName(10), nullptr);
    EXPECT_STREQ(audio::moduleFileName(0), "DEADFEEL.XM");
    EXPECT_STREQ(audio::moduleFileName(9), "HAPPY.XM");
}

} // namespace
