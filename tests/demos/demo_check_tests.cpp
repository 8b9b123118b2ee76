// The demo check: the sixteen demos of the data file, played by the attract
// sequence, each end at the frame counter the game's own check (-e)
// expects, in the record the expected hashes beside the recordings name,
// and in the arena of the live round they were recorded from. At least
// four of them show a kangaroo rider jumping. Changed bytes of a recording
// fail the check.
#include "core/record.h"
#include "sdl2/demo_check.h"
#include "tests/demos/demo_fixture.h"
#include "tools/demo_recorder/attract_run.h"

#include <gtest/gtest.h>

#include <cinttypes>

namespace {

constexpr int kAttractFrames = 3200 + 16 * 12000;
const char* const kExpectedFile = ZORVIK_DEMO_DIR "/expected_hashes.txt";
const char* const kRefresh = "after a change of the rules that alters play, record the demos anew "
                             "(assets/demos/README.md) and refresh the expected values with "
                             "zorvik_demo_recorder expect assets/demos";

TEST(DemoCheckTest, SixteenDemosEndAsRecorded) {
    ASSERT_TRUE(demo_test::startOnDataFile());
    const std::vector<demos::DemoEnd> expected = demos::readExpected(kExpectedFile);
    ASSERT_EQ(expected.size(), 16u) << kExpectedFile;
    const std::vector<int> order = demos::attractOrder();
    const std::vector<demos::DemoEnd> ends = demos::runAttract(16, kAttractFrames);
    ASSERT_EQ(ends.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE("demo " + std::to_string(k + 1) + ", item " + std::to_string(order[k]));
        EXPECT_EQ(ends[k].item, order[k]);
        EXPECT_EQ(expected[k].item, order[k]);
        EXPECT_EQ(ends[k].frameCounter, kFrameResult[k]) << kRefresh;
        EXPECT_EQ(ends[k].frameCounter, expected[k].frameCounter) << kRefresh;
        EXPECT_EQ(ends[k].stateHash, expected[k].stateHash) << kRefresh;
        EXPECT_EQ(ends[k].arenaHash, ends[k].recordedArenaHash) << "the demo does not replay its live round";
    }
    int riding = 0;
    for (const demos::DemoEnd& end : ends)
        riding += end.riderFrames > 0 && end.jumps > 0 ? 1 : 0;
    EXPECT_GE(riding, 4) << "demos that show a rider and a jump";
}

TEST(DemoCheckTest, ChangedBytesFailTheCheck) {
    ASSERT_TRUE(demo_test::startOnDataFile());
    const std::vector<demos::DemoEnd> expected = demos::readExpected(kExpectedFile);
    ASSERT_FALSE(expected.empty());
    // The first demo played: its first player's keys of frames 11..110
    // (before any brick can burn, so the stream holds inputs only) are
    // changed to up, or to down where up was held.
    const int item = demos::attractOrder()[0];
    const uint32_t players = demo_test::demoWord(item, 0x0F);
    for (uint32_t frame = 10; frame < 110; ++frame) {
        uint8_t& keys = picture(item)[0x124 + players * frame];
        keys = keys == 0x01 ? 0x08 : 0x01;
    }
    const std::vector<demos::DemoEnd> ends = demos::runAttract(1, kAttractFrames);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NE(ends[0].stateHash, expected[0].stateHash);
    EXPECT_NE(ends[0].arenaHash, ends[0].recordedArenaHash);
}

} // namespace
