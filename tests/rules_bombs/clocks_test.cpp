// The round clock (59-frame seconds, the colon and beep bits, the beeps of
// the last eleven seconds and of a clock bonus, time up) and the
// end-of-round clock with its slide.
#include "core/ZorvikHelper.h"
#include "core/clocks.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using rules_test::clearSounds;
using rules_test::openArena;
using rules_test::Sound;
using rules_test::sounds;

namespace {

using Sounds = std::vector<Sound>;

// The frame counter moves on after each update, so the first update still sees the counter value
// that the test set up.
void clockFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        updateRoundClock();
        m.frameCounter += 1;
    }
}

TEST(RoundClock, ASecondLastsFiftyNineFrames) {
    openArena(2);
    // The time is held as decimal digits in hex nibbles, minutes above two digits of seconds:
    // 0x100 is 1:00, one second less is 0x059, and ten more make it 0x049.
    m.apocalypseTimer = 0x100;
    m.clockSubTicks = 59;
    clockFrames(58);
    // The mask drops the flag bits above the digits. After 58 frames the colon bit 0x4000 is set,
    // so comparing the whole word would fail.
    EXPECT_EQ(m.apocalypseTimer & 0x0FFF, 0x100);
    clockFrames(1);
    EXPECT_EQ(m.apocalypseTimer & 0x0FFF, 0x059);
    EXPECT_EQ(m.clockSubTicks, 59);
    clockFrames(59 * 10);
    EXPECT_EQ(m.apocalypseTimer & 0x0FFF, 0x049);
}

TEST(RoundClock, ColonHiddenFromTickFifteenToTickOne) {
    openArena(2);
    m.apocalypseTimer = 0x145;
    // A tick is the count a frame starts with, so the 1 + 1 + 13 + 1 frames below use up ticks 16
    // down to 1.
    m.clockSubTicks = 16;
    clockFrames(1);
    EXPECT_EQ(m.apocalypseTimer & 0x4000, 0);
    clockFrames(1);  // tick 15
    EXPECT_EQ(m.apocalypseTimer & 0x4000, 0x4000);
    clockFrames(13);  // ticks 14..2
    EXPECT_EQ(m.apocalypseTimer & 0x4000, 0x4000);
    clockFrames(1);  // tick 1: shown again, and the second is over
    // Compared without a mask: the colon bit must be gone again on the very frame that takes the
    // second off.
    EXPECT_EQ(m.apocalypseTimer, 0x144);
    EXPECT_TRUE(sounds().empty());
}

// One whole clock second from each reading: beeps from 0:11 down to 0:01.
TEST(RoundClock, BeepsOncePerSecondFromElevenSecondsOn) {
    const struct {
        uint16_t timer;
        size_t beeps;
    } cases[] = {{0x12, 0}, {0x11, 1}, {0x10, 1}, {0x01, 1}, {0x100, 0}, {0x00, 0}};
    for (const auto& c : cases) {
        openArena(2);
        std::memset(m.apocalypseCellTable, 0, sizeof m.apocalypseCellTable);
        m.apocalypseTimer = c.timer;
        m.clockSubTicks = 59;
        clockFrames(59);
        // The parentheses choose the constructor that makes c.beeps copies, so a case with 0
        // expects an empty list.
        EXPECT_EQ(sounds(), Sounds(c.beeps, Sound{6, 7})) << std::hex << c.timer;
    }
}

TEST(RoundClock, ClockBonusBeepsTwiceWhateverTheTime) {
    openArena(2);
    m.apocalypseTimer = 0x230;
    m.clockBonusBeeps = 2;
    m.clockSubTicks = 59;
    // Three seconds for two bonus beeps: the third must stay silent, as 2:27 is far above the last
    // eleven seconds.
    clockFrames(59 * 3);
    EXPECT_EQ(sounds(), (Sounds{{6, 7}, {6, 7}}));
    EXPECT_EQ(m.clockBonusBeeps, 0u);
    EXPECT_EQ(m.apocalypseTimer, 0x227);
}

TEST(RoundClock, ActiveApocalypseRunsOutWithin119Frames) {
    for (const uint8_t sub : {1, 30, 59}) {
        openArena(2);
        std::memcpy(m.apocalypseCellTable, m.tables.apocalypseBlocks[0].cells, kGridBytes);
        m.clockSubTicks = sub;
        activeApocalypse();
        int frames = 0;
        // The limit of 1000 makes a clock that never reaches zero fail the checks below instead of
        // hanging the test.
        while ((m.apocalypseTimer & 0x0FFF) != 0 && frames < 1000) {
            clockFrames(1);
            frames += 1;
        }
        EXPECT_LE(frames, 119) << int(sub);
        EXPECT_GT(frames, 59) << int(sub);
        const uint16_t after = m.apocalypseTimer;
        // Any count above zero would do here: a clock that still ran would leave 19.
        m.clockSubTicks = 20;
        clockFrames(1);  // time is up: the clock itself stands still
        EXPECT_EQ(m.apocalypseTimer, after);
        EXPECT_EQ(m.clockSubTicks, 20);
        EXPECT_EQ(m.apocalypseActive, 1);
    }
}

void hurryFrames(int frames) {
    for (int i = 0; i < frames; ++i) updateHurryClock();
}

std::string shown() { return std::string(m.roundClock, 2); }

// Seconds last 60 frames here, not 59 as on the round clock: 30 * 60 = 1800 frames lead to "00",
// which stands for another 60 before "99" replaces it for good.
TEST(HurryClock, ThirtySecondsThenNinetyNine) {
    openArena(2);
    m.hurryFlag = 1;
    hurryFrames(59);
    EXPECT_EQ(shown(), "30");
    hurryFrames(1);
    EXPECT_EQ(shown(), "29");
    // Together with the 60 frames above this makes 1799, the last frame that shows "01".
    hurryFrames(1800 - 60 - 1);
    EXPECT_EQ(shown(), "01");
    hurryFrames(1);
    EXPECT_EQ(shown(), "00");
    hurryFrames(59);
    EXPECT_EQ(shown(), "00");
    hurryFrames(1);  // 1860 frames after the start
    EXPECT_EQ(shown(), "99");
    hurryFrames(500);
    EXPECT_EQ(shown(), "99");
}

TEST(HurryClock, SlidesIntoViewOverFiftyFramesUnlessAlone) {
    for (const int players : {2, 1}) {
        openArena(players);
        m.hurryFlag = 1;
        hurryFrames(49);
        // The slide loses 320 a frame: 16000 - 49 * 320 = 320. With a single player it keeps its
        // start value.
        EXPECT_EQ(m.roundClockSlide, players == 1 ? 16000 : 320);
        // Frame 50 reaches 0, and the nine after it check that the slide stops there and does not
        // go below.
        hurryFrames(10);
        EXPECT_EQ(m.roundClockSlide, players == 1 ? 16000 : 0);
    }
}

TEST(HurryClock, StandsStillBeforeTheHurryAndOnceASideHasWon) {
    openArena(2);
    hurryFrames(100);
    EXPECT_EQ(m.roundClockSubTicks, 60);
    m.hurryFlag = 1;
    // The flag alone is not enough: a round end countdown that is running holds both the ticks and
    // the slide at their start values.
    m.roundEndCountdown = 99;
    hurryFrames(100);
    EXPECT_EQ(m.roundClockSubTicks, 60);
    EXPECT_EQ(m.roundClockSlide, 16000);
}

} // namespace
