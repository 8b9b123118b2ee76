// Walking: alignment on the lanes, corner sliding, the direction priority,
// bombs a player may leave but not re-enter, inverted controls and the
// speed classes with rollers.
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;

namespace {

// Only the walking of slot 0: its keys are read and it moves, frame by
// frame, with nothing else of the arena rules in between.
void walk(int frames) {
    // The input has to be read before the move, because moveSlot walks by the direction that
    // readPlayerInputs has just worked out. The counter goes up last, by one a frame: the slower
    // speed classes pick their moving frames from it, so with a counter that stood still they
    // could not show their rhythm.
    for (int i = 0; i < frames; ++i) {
        readPlayerInputs();
        moveSlot(0);
        m.frameCounter += 1;
    }
}

class Walking : public ::testing::Test {
protected:
    // The round is set up first and each test then loads its own map over it. A digit in a map
    // puts the slot of that number on the centre of that cell.
    void SetUp() override { beginRound(1); }
};

TEST_F(Walking, CentredAgainstAWallStaysOnItsCentre) {
    loadArena({"#####",
               "#0#..",
               "#####"});
    holdKey(0, kRight);
    // Twenty frames are more than the 16 it takes to cross a cell at one pixel a frame, so a step
    // into the wall would show.
    walk(20);
    EXPECT_EQ(m.playerPixelX[0], centreX(1)) << slotPosition(0);
    EXPECT_EQ(m.playerPixelY[0], centreY(1));
    EXPECT_EQ(m.movingFlag[0], 0u);
}

TEST_F(Walking, OffTheLaneWithTheWayFreeComesBackFirst) {
    loadArena({"#####",
               "#0..#",
               "#.#.#",
               "#####"});
    placeSlot(0, 1, 1, 0, 3);
    holdKey(0, kRight);
    // Three pixels off the lane cost three frames of one pixel each, and x stands still until they
    // are used up. The fourth frame is the first that goes right.
    walk(3);
    EXPECT_EQ(m.playerPixelY[0], centreY(1)) << slotPosition(0);
    EXPECT_EQ(m.playerPixelX[0], centreX(1));
    walk(1);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 1);
    EXPECT_EQ(m.movingFlag[0], 1u);
}

TEST_F(Walking, OffTheLaneWithTheWayBlockedSlidesRoundTheCorner) {
    loadArena({"#####",
               "#0###",
               "#..##",
               "#####"});
    placeSlot(0, 1, 1, 0, 3);
    holdKey(0, kRight);
    // The cell ahead is a wall but the one diagonally below is open, so the slot moves away from
    // its own lane: from 3 to 8 pixels below it in five frames, then to 16, the next row's centre,
    // in eight more.
    walk(5);
    EXPECT_EQ(m.playerPixelY[0], centreY(1) + 8) << slotPosition(0);
    EXPECT_EQ(m.playerPixelX[0], centreX(1));
    // On to the centre of the row below, then along it.
    walk(8);
    EXPECT_EQ(m.playerPixelY[0], centreY(2)) << slotPosition(0);
    walk(3);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 3) << slotPosition(0);
    EXPECT_EQ(m.playerPixelY[0], centreY(2));
}

TEST_F(Walking, OffTheLaneWithNoWayRoundOnlyRealigns) {
    loadArena({"#####",
               "#0###",
               "#.###",
               "#####"});
    placeSlot(0, 1, 1, 0, 3);
    holdKey(0, kRight);
    // The cell below is open, but the one to its right is a wall, so sliding down would gain
    // nothing. Three frames bring the slot back to its lane and the other seven change nothing.
    walk(10);
    EXPECT_EQ(m.playerPixelY[0], centreY(1)) << slotPosition(0);
    EXPECT_EQ(m.playerPixelX[0], centreX(1));
}

TEST_F(Walking, BlockedCornerStillTestsTheCellBesideAndMayPushItsBomb) {
    // Walking right 3 pixels below the lane with the cells ahead and
    // ahead-below walled: both corner cells are tested, so the bomb below
    // is pushed down, and the player comes back to its lane.
    loadArena({"#####",
               "#0###",
               "#*###",
               "#.###",
               "#.###",
               "#####"});
    placeSlot(0, 1, 1, 0, 3);
    m.hasPushFlag[0] = 1;
    holdKey(0, kRight);
    walk(1);
    EXPECT_EQ(m.playerPixelY[0], centreY(1) + 2) << slotPosition(0);
    // The slot did move, from 3 to 2 pixels below the lane, yet the flag stays 0: this step back
    // to the lane does not count as walking.
    EXPECT_EQ(m.movingFlag[0], 0u);
    int pushedDown = 0;
    // Entries with a countdown of 0 are passed over. The bomb is still in the cell where the map
    // put it, since walk moves no bombs, so the push shows only in its slide direction.
    for (const Bomb& b : m.bombList)
        if (b.countdown != 0 && b.cell == cellAt(1, 2) && b.slideY == 1 && b.slideX == 0) pushedDown += 1;
    EXPECT_EQ(pushedDown, 1) << "the bomb beside should have been pushed down";
}

struct Priority {
    Key first;
    Key second;
    uint32_t expected;
};

TEST_F(Walking, LaterDirectionBytesWin) {
    // The six pairs cover all combinations of two directions and give one ranking, from weakest to
    // strongest: down, right, left, up. The order of pressing plays no part: left beats right
    // although it is held first.
    const Priority cases[] = {
        {kRight, kUp, kFaceUp},     {kLeft, kRight, kFaceLeft}, {kDown, kUp, kFaceUp},
        {kDown, kRight, kFaceRight}, {kDown, kLeft, kFaceLeft},  {kLeft, kUp, kFaceUp},
    };
    for (const Priority& c : cases) {
        releaseKeys(0);
        holdKey(0, c.first);
        holdKey(0, c.second);
        readPlayerInputs();
        EXPECT_EQ(m.moveDirection[0], c.expected) << "keys " << c.first << " and " << c.second;
    }
    // The facing expected below is left over from the last case, left with up, so it depends on
    // the order of the table.
    releaseKeys(0);
    readPlayerInputs();
    EXPECT_EQ(m.moveDirection[0], kFaceUp | kStanding) << "no key: standing, facing kept";
}

TEST_F(Walking, LeavesANewBombButCannotComeBack) {
    struct Way {
        Key out;
        Key back;
        int column;
        int row;
    };
    const Way ways[] = {{kRight, kLeft, 3, 2}, {kLeft, kRight, 1, 2}, {kDown, kUp, 2, 3}, {kUp, kDown, 2, 1}};
    for (const Way& way : ways) {
        // A new round for each way keeps the bomb and the position of the previous one out of the
        // result.
        beginRound(1);
        loadArena({"#####",
                   "##.##",
                   "#.0.#",
                   "##.##",
                   "#####"});
        placeBomb(cellAt(2, 2));
        holdKey(0, way.out);
        // Sixteen frames cross exactly one cell, from the bomb to the centre of one arm of the
        // cross.
        walk(16);
        EXPECT_EQ(slotCell(0), cellAt(way.column, way.row)) << arenaText();
        EXPECT_EQ(m.playerPixelX[0], centreX(way.column)) << slotPosition(0);
        EXPECT_EQ(m.playerPixelY[0], centreY(way.row)) << slotPosition(0);
        // The outward key must be let go first. With left and right both held, left wins, so the
        // second way would press on into the outer wall and stand still without trying the bomb at
        // all.
        releaseKeys(0);
        holdKey(0, way.back);
        walk(16);
        EXPECT_EQ(m.playerPixelX[0], centreX(way.column)) << "came back onto the bomb " << slotPosition(0);
        EXPECT_EQ(m.playerPixelY[0], centreY(way.row)) << "came back onto the bomb " << slotPosition(0);
        EXPECT_EQ(m.movingFlag[0], 0u);
    }
}

TEST_F(Walking, InvertedControlsSwapTheDirections) {
    loadArena({"#######",
               "#.....#",
               "#..0..#",
               "#.....#",
               "#######"});
    // Disease 4 is the one that inverts: the right key takes the slot four pixels left in four
    // frames.
    m.diseaseState[0] = DiseaseState{4, 800};
    holdKey(0, kRight);
    walk(4);
    EXPECT_EQ(m.playerPixelX[0], centreX(3) - 4) << slotPosition(0);
    releaseKeys(0);
    holdKey(0, kUp);
    walk(8);  // 4 back to the lane's crossing, then down
    EXPECT_GT(m.playerPixelY[0], centreY(2)) << slotPosition(0);
}

TEST_F(Walking, SlowClassesMoveOnlyOnTheirFramesAndRollersLengthenTheMoves) {
    struct Case {
        uint32_t speedClass;
        int rollers;
        int disease;
        int expectedPixels;  // over frames 0..15
        int movingFrames;    // frames on which x changed
    };
    // Pixels divided by moving frames give the step: 1 plain, 2 with rollers, 4 under disease 1.
    // Of 16 frames, class 1 moves on 2, class 2 on 4 and class 3 on all. Disease 2 holds class 3
    // to four moving frames, and rollers still double the step, so 8 pixels come from 4 moves.
    const Case cases[] = {
        {1, 0, 0, 2, 2}, {1, 1, 0, 4, 2}, {2, 0, 0, 4, 4}, {2, 1, 0, 8, 4},
        {3, 0, 0, 16, 16}, {3, 1, 0, 32, 16}, {3, 0, 1, 64, 16}, {3, 0, 2, 4, 4}, {3, 1, 2, 8, 4},
    };
    for (const Case& c : cases) {
        beginRound(1);
        // The fastest case covers 64 pixels, which is four cells, so the end of the corridor does
        // not cut a result short.
        loadArena({"###################",
                   "#0................#",
                   "###################"});
        m.playerBombStats[0].speedClass = c.speedClass;
        m.hasRollersFlag[0] = c.rollers;
        m.diseaseState[0] = DiseaseState{static_cast<int16_t>(c.disease), 800};
        holdKey(0, kRight);
        int moving = 0;
        for (int frame = 0; frame < 16; ++frame) {
            const int before = m.playerPixelX[0];
            walk(1);
            if (m.playerPixelX[0] != before) {
                moving += 1;
                // The totals alone would not show which frames were used; for class 1 they must be
                // 0 and 8.
                if (c.speedClass == 1 && c.disease == 0) {
                    EXPECT_EQ(frame % 8, 0) << "class 1 moved on frame " << frame;
                }
            }
        }
        EXPECT_EQ(m.playerPixelX[0] - centreX(1), c.expectedPixels)
            << "class " << c.speedClass << " rollers " << c.rollers << " disease " << c.disease;
        EXPECT_EQ(moving, c.movingFrames) << "class " << c.speedClass << " rollers " << c.rollers;
    }
}

TEST_F(Walking, FrozenSlotCountsOnlyTheFramesItWouldHaveMoved) {
    loadArena({"##########",
               "#0.......#",
               "##########"});
    m.playerBombStats[0].speedClass = 2;
    // If the freeze ran down on every frame, it would be over after frame 1 and the slot would
    // move on frame 4. Counted on moving frames only, it lasts through frame 4, and frame 8 brings
    // the first pixel.
    m.frozenTimer[0] = 2;
    holdKey(0, kRight);
    walk(8);  // frames 0 and 4 would have moved: both used up by the freeze
    EXPECT_EQ(m.frozenTimer[0], 0u);
    EXPECT_EQ(m.playerPixelX[0], centreX(1));
    walk(1);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 1);
}

TEST_F(Walking, PushingPlayerStartsTheBombAndStaysPut) {
    loadArena({"#######",
               "#0.*..#",
               "#######"});
    m.hasPushFlag[0] = 1;
    holdKey(0, kRight);
    // Sixteen frames reach the centre of column 2; the last two press against the bomb without
    // moving the slot.
    walk(18);
    EXPECT_EQ(m.playerPixelX[0], centreX(2)) << slotPosition(0);
    int sliding = 0;
    for (const Bomb& b : m.bombList)
        if (b.countdown != 0 && b.cell == cellAt(3, 1) && b.slideX == 1) sliding += 1;
    EXPECT_EQ(sliding, 1) << "the bomb ahead should have been pushed right";
}

TEST_F(Walking, OccupancyMarksTheCellsOfLivingSlots) {
    beginRound(2);
    loadArena({"#####",
               "#0.1#",
               "#####"});
    // The dying slot still stands in column 3, but its cell must read 0. Slot 2 is not on the map
    // and is put between the others by hand.
    m.playerStatus[1] = 0;  // dying
    placeSlot(2, 2, 1);
    updateOccupancy();
    EXPECT_EQ(m.occupancyGrid[cellAt(1, 1)], 1);
    EXPECT_EQ(m.occupancyGrid[cellAt(2, 1)], 1);
    EXPECT_EQ(m.occupancyGrid[cellAt(3, 1)], 0);
}

} // namespace
