// Pushed bombs: the refusals at the arena's edge rows and columns, the
// slide of 16 frames per cell, what stops a sliding bomb, the bouncing wall
// of theme 3 and the bomb that slides into a flame.
#include "core/bombs.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;
using rules_test::clearSounds;
using rules_test::openArena;
using rules_test::Sound;
using rules_test::sounds;

namespace {

using Sounds = std::vector<Sound>;

// A push across row 1 or 11 (axis 1), or across column 1 or 17 (axis 0), is refused even when it
// points inward. In {5, 1, 1, 1} the bomb in row 1 is pushed down towards open floor and still
// stays put. Along the edge the same bomb does slide, and the last two cases push from the middle
// of the arena.
TEST(Push, RefusedAcrossTheEdgeRowsAndColumnsInBothDirections) {
    const struct {
        int column, row, axis, sign;
        bool slides;
    } cases[] = {
        {5, 1, 1, 1, false},  {5, 1, 1, -1, false}, {5, 11, 1, -1, false}, {5, 11, 1, 1, false},
        {1, 5, 0, 1, false},  {1, 5, 0, -1, false}, {17, 5, 0, -1, false}, {17, 5, 0, 1, false},
        {5, 1, 0, 1, true},   {5, 11, 0, -1, true}, {1, 5, 1, 1, true},    {17, 5, 1, -1, true},
        {9, 6, 1, -1, true},  {9, 6, 0, 1, true},
    };
    for (const auto& c : cases) {
        openArena(1);
        const uint32_t cell = cellAt(c.column, c.row);
        const int r = placeBomb(cell);
        pushBomb(cell, c.axis, c.sign);
        const Bomb& b = m.bombList[r];
        // Axis 1 is read from slideY and axis 0 from slideX. The field of the other axis must stay
        // 0, so one push cannot give a diagonal slide.
        const int slide = c.axis == 1 ? b.slideY : b.slideX;
        const std::string where = std::to_string(c.column) + "," + std::to_string(c.row);
        EXPECT_EQ(slide, c.slides ? c.sign : 0) << where;
        EXPECT_EQ(c.axis == 1 ? b.slideX : b.slideY, 0) << where;
        // An accepted push requests sample 13 at the stereo position of the bomb's column; a
        // refused one is silent. openArena() empties the ring for each case, so nothing is carried
        // over from the case before.
        const Sounds expected = c.slides ? Sounds{{13, m.tables.columnPan[c.column]}} : Sounds{};
        EXPECT_EQ(sounds(), expected) << where;
    }
}

// A bomb 3 pixels off its centre is already under way, so the downward push must neither turn it
// nor stop it: the old slideX stays and slideY is not set.
TEST(Push, ABombBetweenCellsCannotBePushed) {
    openArena(1);
    const int r = placeBomb(cellAt(6, 6));
    m.bombList[r].shiftX = 3;
    m.bombList[r].slideX = 1;
    pushBomb(cellAt(6, 6), 1, 1);
    EXPECT_EQ(m.bombList[r].slideX, 1);
    EXPECT_EQ(m.bombList[r].slideY, 0);
}

TEST(Slide, OnePixelPerFrameSixteenFramesPerCellUntilTheWall) {
    openArena(1);
    // The countdown of 1000 outlasts the 49 updates below, so the fuse cannot end the slide early.
    const int r = placeBomb(cellAt(14, 6), kNoOwner, 1000);
    pushBomb(cellAt(14, 6), 0, 1);
    // Drops the push sound, so that the list stays empty until the stop.
    clearSounds();
    const Bomb& b = m.bombList[r];
    // Seven steps bring shiftX to 7. The eighth crosses the cell edge: the bomb now belongs to
    // column 15 and its shift turns to -8, half a cell before the new centre. The item mark and
    // the drawing shift have to move to the new cell with it.
    for (int i = 0; i < 8; ++i) updateBombs();
    EXPECT_EQ(b.cell, cellAt(15, 6));
    EXPECT_EQ(b.shiftX, -8);
    EXPECT_EQ(m.itemGrid[cellAt(14, 6)], 0);
    EXPECT_EQ(m.itemGrid[cellAt(15, 6)], 1);
    EXPECT_EQ(m.bombDrawShiftX[cellAt(15, 6)], -8);
    // 8 + 40 = 48 steps make three cells of 16, from column 14 to the centre of 17. The slide is
    // still set there, because the wall is noticed by the next step.
    for (int i = 0; i < 40; ++i) updateBombs();
    EXPECT_EQ(b.cell, cellAt(17, 6));
    EXPECT_EQ(b.shiftX, 0);
    EXPECT_EQ(b.slideX, 1);
    EXPECT_TRUE(sounds().empty());
    updateBombs();  // centred before the border wall: it stops
    EXPECT_EQ(b.slideX, 0);
    EXPECT_EQ(b.cell, cellAt(17, 6));
    EXPECT_EQ(sounds(), (Sounds{{0, 14}}));  // column 17
}

// The slide is written straight into the record instead of going through pushBomb(), so the stop
// sound is the one request expected. The bomb stands centred, so the cell above is tested before
// the first pixel and shiftY stays 0.
TEST(Slide, StopsBeforeAnOccupiedCellABonusOrAnotherBomb) {
    const struct {
        const char* what;
        uint8_t occupied, item;
    } cases[] = {{"slot", 1, 0}, {"bonus", 0, 74}, {"burning bonus", 0, 199}, {"bomb", 0, 3}};
    for (const auto& c : cases) {
        openArena(1);
        const int r = placeBomb(cellAt(4, 6), kNoOwner, 1000);
        m.bombList[r].slideY = -1;
        m.occupancyGrid[cellAt(4, 5)] = c.occupied;
        m.itemGrid[cellAt(4, 5)] = c.item;
        updateBombs();
        EXPECT_EQ(m.bombList[r].slideY, 0) << c.what;
        EXPECT_EQ(m.bombList[r].shiftY, 0) << c.what;
        EXPECT_EQ(sounds(), (Sounds{{0, 4}})) << c.what;
    }
}

// A sliding bomb that runs into a sliding bomb lights its fuse; the hit
// bomb (a later record) explodes at once and its flame lights the first.
TEST(Slide, RunningIntoASlidingBombLightsItsFuse) {
    // The order of the two placeBomb() calls matters: the mover is updated first and stops against
    // a bomb that is still sliding, then the other one explodes within the same update. The
    // mover's turn has passed by then, so its shortened countdown still reads 1 afterwards. The
    // sounds follow that order, stop at column 4 and then explosion at column 5.
    openArena(1);
    const int mover = placeBomb(cellAt(4, 6), kNoOwner, 1000);
    const int other = placeBomb(cellAt(5, 6), kNoOwner, 1000);
    m.bombList[mover].slideX = 1;
    m.bombList[other].slideY = 1;
    updateBombs();
    EXPECT_EQ(m.bombList[mover].slideX, 0);
    EXPECT_EQ(m.bombList[other].countdown, 0u);  // exploded
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 5);
    EXPECT_EQ(m.bombList[mover].countdown, 1u);
    EXPECT_EQ(sounds(), (Sounds{{0, 4}, {2, 5}}));
}

// The bouncing wall replaces the border brick right of column 17. After 16 steps the bomb is
// centred in 17, and the 17th turns it round with sample 3 instead of the stop sample 0. Another
// 40 steps are two and a half cells, enough to pass column 16 on the way back.
TEST(Slide, BouncingWallSendsTheBombBack) {
    openArena(1);
    m.brickGrid[cellAt(18, 6)] = kBouncingWall;
    const int r = placeBomb(cellAt(16, 6), kNoOwner, 1000);
    m.bombList[r].slideX = 1;
    const Bomb& b = m.bombList[r];
    for (int i = 0; i < 16; ++i) updateBombs();
    EXPECT_EQ(b.cell, cellAt(17, 6));
    EXPECT_EQ(b.shiftX, 0);
    EXPECT_TRUE(sounds().empty());
    updateBombs();
    EXPECT_EQ(b.slideX, -1);
    EXPECT_EQ(sounds(), (Sounds{{3, 14}}));
    for (int i = 0; i < 40; ++i) updateBombs();
    EXPECT_EQ(b.slideX, -1);
    EXPECT_LT(b.cell, cellAt(16, 6));
}

// The flame does not act on the bomb while it is still inside its own cell: seven steps pass as
// usual. The eighth would cross into column 5, so the bomb stops and explodes in column 4, which
// gives two requests, both at position 4.
TEST(Slide, IntoAFlameExplodesAtTheCellEdge) {
    openArena(1);
    const int r = placeBomb(cellAt(4, 6), 0, 1000);
    m.bombList[r].slideX = 1;
    m.itemGrid[cellAt(5, 6)] = 14;
    for (int i = 0; i < 7; ++i) updateBombs();
    EXPECT_EQ(m.bombList[r].shiftX, 7);
    EXPECT_EQ(m.bombCount, 1);
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], 5);
    EXPECT_EQ(sounds(), (Sounds{{0, 4}, {2, 4}}));
}

// A block that falls on a sliding bomb about to leave its cell crushes it
// there; the bomb does not slip into the next cell with the puff.
TEST(Slide, BombAtTheCellEdgeIsCrushedByABlockFallingOnIt) {
    // Shift 7 means that the next step would change the cell. The owner's count is set to 0 after
    // placeBomb(), so the 1 expected below can come from nothing but the crushed bomb being handed
    // back. The crush itself makes no sound and leaves the burning bonus in the cell.
    openArena(1);
    const int r = placeBomb(cellAt(4, 6), 0, 1000);
    m.bombList[r].slideX = 1;
    m.bombList[r].shiftX = 7;
    m.playerBombStats[0].bombsAvailable = 0;
    m.brickGrid[cellAt(4, 6)] = kFallingBlock;
    m.itemGrid[cellAt(4, 6)] = kBurningBonus;
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.bombList[r].countdown, 0u);
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], kBurningBonus);
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 0);
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 1u);
    EXPECT_TRUE(sounds().empty());
}

// A sliding bomb under a block still makes its slide step, with the stop
// or bounce it hears, before it is crushed where it lies.
TEST(Slide, ABombCrushedWhileSlidingStillMakesItsSlideStep) {
    // Shift 0 makes the bomb look at the next cell before it leaves the centre, shift 7 before it
    // crosses the edge. The sounds tell whether that step was made; the item beyond must stay as
    // it was in all five cases, which shows that the bomb did not get across.
    const struct {
        const char* what;
        int16_t shift;
        uint8_t brickBeyond, itemBeyond;
        Sounds sounds;
    } cases[] = {{"centred before a brick", 0, 2, 0, {{0, 4}}},
                 {"centred before a bouncing wall", 0, kBouncingWall, 0, {{3, 4}}},
                 {"centred before a free cell", 0, 0, 0, {}},
                 {"at the edge before a bonus", 7, 0, 84, {{0, 4}}},
                 {"at the edge before a free cell", 7, 0, 0, {}}};
    for (const auto& c : cases) {
        openArena(1);
        const int r = placeBomb(cellAt(4, 6), 0, 1000);
        m.bombList[r].slideX = 1;
        m.bombList[r].shiftX = c.shift;
        m.playerBombStats[0].bombsAvailable = 0;
        m.brickGrid[cellAt(4, 6)] = kFallingBlock;
        m.itemGrid[cellAt(4, 6)] = kBurningBonus;
        m.brickGrid[cellAt(5, 6)] = c.brickBeyond;
        m.itemGrid[cellAt(5, 6)] = c.itemBeyond;
        updateBombs();
        EXPECT_EQ(m.bombCount, 0) << c.what;
        EXPECT_EQ(m.bombList[r].countdown, 0u) << c.what;
        EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 1u) << c.what;
        EXPECT_EQ(m.itemGrid[cellAt(4, 6)], kBurningBonus) << c.what;
        EXPECT_EQ(m.itemGrid[cellAt(5, 6)], c.itemBeyond) << c.what;
        EXPECT_EQ(sounds(), c.sounds) << c.what;
    }
}

// Through the whole frame: a player with push walking into a bomb sends it
// sliding, unless another slot stands in the cell beyond it.
TEST(PushInPlay, WalkingIntoABombPushesItUnlessTheNextCellIsTaken) {
    for (const bool blocked : {false, true}) {
        openArena(2);
        placeSlot(0, 4, 6);
        if (blocked) placeSlot(1, 6, 6);
        else placeSlot(1, 10, 2);
        // Status 16 takes the remaining slots out of play, so that none of them walks into the
        // path.
        for (int p = 2; p < kSlots; ++p) m.playerStatus[p] = 16;
        m.hasPushFlag[0] = 1;
        const int r = placeBomb(cellAt(5, 6), kNoOwner, 1000);
        holdKey(0, kRight);
        runArenaFrames(1);
        // front() on an empty list would be undefined, hence the ASSERT. The list is read after a
        // single frame, before further requests can wrap the ring.
        ASSERT_FALSE(sounds().empty());
        // The push sound is expected in the blocked case too: the slot beyond the bomb holds back
        // its movement, not the request.
        EXPECT_EQ(sounds().front(), (Sound{13, 5}));
        runArenaFrames(39);
        const std::string what = blocked ? "blocked" : "free";
        if (blocked) {
            EXPECT_EQ(m.bombList[r].cell, cellAt(5, 6)) << what;
            EXPECT_EQ(m.bombList[r].shiftX, 0) << what;
        } else {
            // 40 frames at one pixel each are two and a half cells, so a free bomb that started in
            // column 5 has reached at least column 7.
            EXPECT_GE(m.bombList[r].cell, cellAt(7, 6)) << what;
        }
        // Both are in row 6, so the smaller cell number means that the player is still to the left
        // and has not walked through the bomb.
        EXPECT_LT(slotCell(0), m.bombList[r].cell) << what;
    }
}

} // namespace
