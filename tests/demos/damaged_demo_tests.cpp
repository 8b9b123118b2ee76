// Damaged recordings among the real items: a header the game cannot play
// without reading outside the item is refused (the menu stays, the demo's
// turn is used up, the next demo follows 180 frames later), and a stream
// that the bonus codes run to the end of the item ends the demo there.
#include "core/record.h"
#include "tests/demos/demo_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFirstItem = 37; // the first demo played
constexpr int kLong = 20000;

bool demoPlaying() {
    return m.replayFlag == 2;
}
bool inMenu() {
    return m.screenMode == 83;
}

struct Damage {
    const char* name;
    int at;
    uint32_t value; // for the length: 0 = one frame more than the item holds
};

class DamagedHeaderTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedHeaderTest, IsRefusedAndTheNextDemoFollows) {
    ASSERT_TRUE(demo_test::startOnDataFile());
    const Damage& d = GetParam();
    const uint32_t players = demo_test::demoWord(kFirstItem, 0x0F);
    if (d.at == 0x1F) {
        picture(kFirstItem)[0x1F] = static_cast<uint8_t>(d.value);
    } else {
        const uint32_t beyond = (64000 - 0x124) / players + 1;
        demo_test::setDemoWord(kFirstItem, d.at, d.at == 0x13 && d.value == 0 ? beyond : d.value);
    }
    demo_test::runUntil([] { return false; }, 3199); // the demo's turn comes in this last frame
    EXPECT_TRUE(inMenu());
    EXPECT_FALSE(demoPlaying());
    EXPECT_EQ(m.nextDemoIndex, 8);
    EXPECT_EQ(demo_test::runUntil(demoPlaying, kLong), 180);
    EXPECT_EQ(m.demoStart, 44u);
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedHeaderTest,
                         ::testing::Values(Damage{"NinePlayers", 0x0F, 9}, Damage{"NoPlayer", 0x0F, 0},
                                           Damage{"HugePlayerCount", 0x0F, 0x80000001u},
                                           Damage{"NoFrame", 0x13, 0}, Damage{"LengthBeyondTheItem", 0x13, 0},
                                           Damage{"HugeLength", 0x13, 0xFFFFFFFFu},
                                           Damage{"ThemeZero", 0x1F, 0}, Damage{"ThemeNine", 0x1F, 9}),
                         [](const ::testing::TestParamInfo<Damage>& param) { return param.param.name; });

// The last demo place in picture memory is the end of the record: a read
// past that item would leave the record altogether.
TEST(DamagedStreamTest, BonusCodesThatRunPastTheItemEndTheDemo) {
    ASSERT_TRUE(demo_test::startOnDataFile());
    constexpr int kLastItem = 56;
    const uint32_t players = demo_test::demoWord(kLastItem, 0x0F);
    // The longest length the header allows; the stream's bonus codes take
    // the read position to the item's end before the length runs out.
    const uint32_t longest = (64000 - 0x124) / players;
    demo_test::setDemoWord(kLastItem, 0x13, longest);
    m.nextDemoIndex = 4 * 8; // table entry 8 is item 56
    demo_test::runUntil(demoPlaying, kLong);
    ASSERT_EQ(m.demoStart, static_cast<uint32_t>(kLastItem));
    // Drawn and won rounds of the idle seats show their screens without
    // reading the stream, so only the read position tells why it ended.
    uint32_t lastPosition = 0;
    for (int frames = 0; demoPlaying() && frames < 3 * kLong; ++frames) {
        lastPosition = m.demoPosition;
        demos::hostFrame();
    }
    EXPECT_TRUE(inMenu());
    EXPECT_GT(0x120 + lastPosition + players, 64000u);
}

} // namespace
