// The 21 sound effects as files: each "N.WAV" has the channels, bits and rate the game's
// archive lists, a length in the spirit of the archive's sizes, is loud without clipping and
// ends in silence; sox reads each with the same format; rendering is repeatable.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_assets.h"
#include "test_support.h"

namespace {

using namespace audiotest;

struct SampleFormat {
    int id, channels, bits, rate;
    int archiveBytes; // size of the member in the archive: tells the intended length
};

const SampleFormat kFormats[audio::kSampleCount] = {
    {0, 2, 16, 44100, 11460},  {1, 1, 16, 11025, 17560}, {2, 1, 16, 8363, 15334},
    {3, 1, 8, 8363, 9381},     {4, 1, 8, 8363, 18051},   {5, 1, 8, 8363, 2086},
    {6, 1, 8, 8363, 6651},     {7, 1, 8, 8363, 3257},    {8, 1, 8, 8363, 3263},
    {9, 1, 16, 11025, 11236},  {10, 1, 8, 8363, 11252},  {11, 1, 8, 8363, 1068},
    {12, 1, 8, 8363, 18010},   {13, 2, 16, 44100, 18568}, {14, 1, 16, 44100, 17950},
    {15, 2, 16, 44100, 30412}, {16, 2, 16, 44100, 195696}, {17, 2, 16, 44100, 354976},
    {18, 2, 16, 44100, 190764}, {19, 2, 16, 22050, 88072}, {20, 2, 16, 44100, 42612},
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
        EXPECT_GT(peak(pcm.mono), 0.5);
        int railed = 0;
        for (double v : pcm.mono) railed += std::fabs(v) >= 0.999;
        EXPECT_EQ(railed, 0);
        EXPECT_LT(std::fabs(pcm.mono.back()), 0.02);
    }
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
