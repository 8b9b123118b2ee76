// The bomb rain of theme 6: launches from the side walls on the delays of
// the table, the speed-up with every pass, refusals on a taken cell, and
// bombs that belong to nobody.
#include "core/bombs.h"
#include "core/clocks.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;
using rules_test::openArena;
using rules_test::sounds;

namespace {

// Theme 6 with the delay, both table positions and the level at zero, so the very first
// bombRainStep() launches. Tests that loop call this again for each case, because a step changes
// all four counters.
void rainArena() {
    openArena(2);
    m.themeNumber = 6;
    m.bombRainDelay = m.bombRainPos = m.bombRainCursor = 0;
    m.bombRainLevel = 0;
}

TEST(BombRain, FirstLaunchesFollowTheDelayAndLaunchTables) {
    rainArena();
    bombRainStep();
    // The cursor moves on before the table is read: from 0 it goes to 12, the second entry, which
    // is why the first bomb is not the one at (1, 5).
    ASSERT_EQ(m.bombCount, 1);  // entry 1: (1, 9) from the left wall
    const Bomb& first = m.bombList[0];
    EXPECT_EQ(first.cell, cellAt(1, 9));
    EXPECT_EQ(first.owner, kNoOwner);
    EXPECT_EQ(first.countdown, 155u);
    EXPECT_EQ(first.flame, 3);
    EXPECT_EQ(first.remoteState, 0);
    EXPECT_EQ(first.slideX, 1);
    EXPECT_EQ(first.shiftX, -6);
    EXPECT_EQ(m.itemGrid[cellAt(1, 9)], 1);
    EXPECT_EQ(m.bombDrawShiftX[cellAt(1, 9)], -6);
    EXPECT_EQ(m.bombRainDelay, 16u);
    EXPECT_TRUE(sounds().empty());

    // A delay of 16 is used up by 16 calls without a launch; the 17th launches.
    for (int i = 0; i < 16; ++i) bombRainStep();
    EXPECT_EQ(m.bombCount, 1);
    bombRainStep();  // 17 frames later: entry 2, (17, 3) from the right wall
    ASSERT_EQ(m.bombCount, 2);
    EXPECT_EQ(m.bombList[1].cell, cellAt(17, 3));
    EXPECT_EQ(m.bombList[1].slideX, -1);
    EXPECT_EQ(m.bombList[1].shiftX, 6);
    EXPECT_EQ(m.bombRainDelay, 2u);
}

TEST(BombRain, ATakenCellLaunchesNothingButTheCursorMovesOn) {
    const uint8_t takers[][2] = {{2, 0}, {0, 3}, {0, 12}, {0, 90}, {11, 0}};  // brick, bomb, flame, bonus, block
    // With or without a launch, the cursor goes from 0 to 12, and the contents of the taken cell
    // stay as they were.
    for (const auto& t : takers) {
        rainArena();
        m.brickGrid[cellAt(1, 9)] = t[0];
        m.itemGrid[cellAt(1, 9)] = t[1];
        bombRainStep();
        EXPECT_EQ(m.bombCount, 0);
        EXPECT_EQ(m.bombRainCursor, 12u);
        EXPECT_EQ(m.itemGrid[cellAt(1, 9)], t[1]);
    }
}

TEST(BombRain, EveryPassThroughTheDelaysIsFaster) {
    // The level is taken off the table's delay, with 1 as the floor: position 0 gives 16 at level
    // 0 and 11 at level 5, while position 4 has 2, so level 3 leaves 1. Going past position 72
    // starts a new pass and raises the level, up to 20.
    const struct {
        uint32_t pos, level;
        uint32_t delay, levelAfter, posAfter;
    } cases[] = {{72, 0, 2, 1, 0}, {72, 19, 1, 20, 0}, {72, 20, 1, 20, 0},
                 {0, 5, 11, 5, 4}, {8, 3, 18, 3, 12}, {4, 3, 1, 3, 8}};
    for (const auto& c : cases) {
        rainArena();
        m.bombRainPos = c.pos;
        m.bombRainLevel = c.level;
        bombRainStep();
        EXPECT_EQ(m.bombRainDelay, c.delay) << c.pos << "/" << c.level;
        EXPECT_EQ(m.bombRainLevel, c.levelAfter) << c.pos << "/" << c.level;
        EXPECT_EQ(m.bombRainPos, c.posAfter) << c.pos << "/" << c.level;
    }
}

TEST(BombRain, CursorWrapsToTheFirstEntry) {
    rainArena();
    m.bombRainCursor = 360;
    bombRainStep();
    EXPECT_EQ(m.bombRainCursor, 0u);
    EXPECT_EQ(m.bombList[0].cell, cellAt(1, 5));
}

TEST(BombRain, StopsOnceASideHasWon) {
    rainArena();
    m.roundEndCountdown = 80;
    bombRainStep();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.bombRainCursor, 0u);
    EXPECT_EQ(m.bombRainPos, 0u);
}

TEST(BombRain, RunsOnlyInThemeSixOnceTimeIsUp) {
    for (const int theme : {6, 1}) {
        rainArena();
        m.themeNumber = static_cast<uint8_t>(theme);
        m.apocalypseTimer = 0;
        updateRoundClock();
        EXPECT_EQ(m.bombCount, theme == 6 ? 1 : 0);
    }
}

// A rain bomb slides out of the wall, across its row, and explodes giving
// nobody a bomb back.
TEST(BombRain, RainBombSlidesOutAndExplodesForNobody) {
    rainArena();
    placeSlot(0, 9, 2);
    m.playerBombStats[0].bombsAvailable = 1;
    bombRainStep();
    // The bomb starts at shift -6 and moves one pixel an update, so six updates centre it.
    for (int i = 0; i < 6; ++i) updateBombs();
    EXPECT_EQ(m.bombList[0].shiftX, 0);
    EXPECT_EQ(m.bombList[0].cell, cellAt(1, 9));
    // Two cells of 16 pixels each take 32 updates.
    for (int i = 0; i < 32; ++i) updateBombs();
    EXPECT_EQ(m.bombList[0].cell, cellAt(3, 9));
    // 38 of the 155 fuse updates are already spent, which leaves 117.
    for (int i = 0; i < 155 - 38; ++i) updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 1u);
}

} // namespace
