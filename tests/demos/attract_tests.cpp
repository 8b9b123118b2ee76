// The attract sequence through the host's frame wrapper: with nobody at the
// keys the first demo starts 3,200 menu frames after start-up, with item 37,
// the next one 180 frames after a demo has run to its end, and a key ends a
// demo and puts the next one off by the full 3,200 frames.
#include "common/zorvik.h"
#include "core/record.h"
#include "tests/demos/demo_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLong = 20000;

bool demoPlaying() {
    return m.replayFlag == 2;
}
bool inMenu() {
    return m.screenMode == 83;
}

TEST(AttractTest, DemosFollowEachOtherAfterTheirPauses) {
    ASSERT_TRUE(demo_test::startOnDataFile()); // the cold start was menu frame 1
    EXPECT_EQ(demo_test::runUntil(demoPlaying, kLong), 3199);
    EXPECT_EQ(m.demoStart, 37u);
    const uint32_t length = demo_test::demoWord(37, 0x13);
    // The frame that started the demo was its first arena frame; the rest
    // of its length, then the frame that enters the menu.
    EXPECT_EQ(demo_test::runUntil(inMenu, kLong), static_cast<int>(length));
    EXPECT_EQ(demo_test::runUntil(demoPlaying, kLong), 179);
    EXPECT_EQ(m.demoStart, 44u);
}

TEST(AttractTest, AnyKeyEndsADemo) {
    ASSERT_TRUE(demo_test::startOnDataFile());
    demo_test::runUntil(demoPlaying, kLong);
    demo_test::runUntil([] { return false; }, 100);
    ASSERT_TRUE(demoPlaying());
    zorvik_update_input(4, 0, 1, false); // the first key set's up, as the keyboard writes it
    zorvik_update_input(4, 0, 0, false);
    EXPECT_EQ(demo_test::runUntil(inMenu, kLong), 2); // escape at once, then the menu
    EXPECT_EQ(demo_test::runUntil(demoPlaying, kLong), 3199);
    EXPECT_EQ(m.demoStart, 44u);
}

} // namespace
