// Laying, exploding and chaining bombs; remote bombs; the tri-bomb line;
// the bomb block at round start; the cell animations and burning bricks.
#include "core/bombs.h"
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

// Follows one bomb from layBomb() to explode(): laying takes it from the owner's stock of 1, and
// the explosion gives it back and frees the record by setting its countdown to 0.
TEST(Explosion, ReachThreeInTheOpenWritesMiddlesEndsAndCentre) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.playerBombStats[0].flameSize = 3;
    layBomb(0, cellAt(4, 6));
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], 2);  // 1 + (bombs before laying & 3)
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 0u);
    EXPECT_EQ(m.bombList[0].countdown, 210u);
    EXPECT_EQ(sounds(), (Sounds{{11, 4}}));
    // Drops the laying sound so that the later check sees the explosion alone.
    clearSounds();

    explode(0);
    // Reach 3 writes two middles and an end on each side: 12 for horizontal middles, 26 and 19 for
    // the right and left ends, 33 for vertical middles, 40 and 47 for the upper and lower ends.
    // The cells at distance 4 are listed with 0 to show that the ray goes no further.
    const struct {
        int column, row;
        uint8_t code;
    } expected[] = {{4, 6, 5},  {5, 6, 12}, {6, 6, 12}, {7, 6, 26}, {8, 6, 0},  {3, 6, 12}, {2, 6, 12},
                    {1, 6, 19}, {4, 5, 33}, {4, 4, 33}, {4, 3, 40}, {4, 2, 0},  {4, 7, 33}, {4, 8, 33},
                    {4, 9, 47}, {4, 10, 0}};
    for (const auto& e : expected)
        EXPECT_EQ(m.itemGrid[cellAt(e.column, e.row)], e.code) << e.column << "," << e.row;
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 1u);
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.bombList[0].countdown, 0u);
    EXPECT_EQ(sounds(), (Sounds{{2, 4}}));
}

// A reach-3 ray to the right of (4, 6) meets something at distance 2.
struct RayStop {
    const char* name;
    // Codes put into the brick grid and the item grid before the explosion; the cases set one of
    // them and leave the other 0.
    uint8_t brick, item;           // at distance 2
    uint8_t brickAfter, itemAfter;  // there, after the explosion
    // 26, the right end of the ray, when the ray passed the tested cell, and 0 when it stopped
    // there.
    uint8_t beyond;                // the cell at distance 3
    // The first sound is the explosion at column 4; a second one, at column 6, is heard when a
    // bonus burns.
    Sounds sounds;
};

class RayStops : public testing::TestWithParam<RayStop> {};

// The cell at distance 1 must get a middle piece in each case, which shows that the ray did set
// out and that the tested cell alone decided what came after.
TEST_P(RayStops, StopOrPassAsTheCellSays) {
    const RayStop& c = GetParam();
    openArena(1);
    const uint32_t at = cellAt(6, 6);
    m.brickGrid[at] = c.brick;
    m.itemGrid[at] = c.item;
    const int r = placeBomb(cellAt(4, 6), 0, 5);
    m.bombList[r].flame = 3;
    explode(r);
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 12);
    EXPECT_EQ(m.brickGrid[at], c.brickAfter);
    EXPECT_EQ(m.itemGrid[at], c.itemAfter);
    EXPECT_EQ(m.itemGrid[cellAt(7, 6)], c.beyond);
    EXPECT_EQ(sounds(), c.sounds);
}

// Bricks, walls and blocks stop the ray, and of these just the brick changes, from 2 to 3. A
// bonus, the egg and a bonus at code 194 stop it and end as 194 with the burning sound. Another
// bomb's centre stops it unchanged, while code 197 and an old ray piece are overwritten with 12
// and let it through.
INSTANTIATE_TEST_SUITE_P(
    Cells, RayStops,
    testing::Values(RayStop{"Brick", 2, 0, 3, 0, 0, {{2, 4}}}, RayStop{"Wall", 1, 0, 1, 0, 0, {{2, 4}}},
                    RayStop{"BurningBrick", 6, 0, 6, 0, 0, {{2, 4}}},
                    RayStop{"FallingBlock", 11, 0, 11, 0, 0, {{2, 4}}},
                    RayStop{"BouncingWall", 66, 0, 66, 0, 0, {{2, 4}}},
                    RayStop{"Bonus", 0, 57, 0, 194, 0, {{2, 4}, {4, 6}}},
                    RayStop{"KangarooEgg", 0, 193, 0, 194, 0, {{2, 4}, {4, 6}}},
                    RayStop{"FreshBurningBonus", 0, 194, 0, 194, 0, {{2, 4}, {4, 6}}},
                    RayStop{"OtherCentre", 0, 8, 0, 8, 0, {{2, 4}}},
                    RayStop{"OldBurningBonus", 0, 197, 0, 12, 26, {{2, 4}}},
                    RayStop{"OtherRayPiece", 0, 36, 0, 12, 26, {{2, 4}}}),
    [](const testing::TestParamInfo<RayStop>& param) { return std::string(param.param.name); });

// The bomb that is hit gets countdown 1, not an explosion on the spot: explode() leaves it to
// updateBombs() to set it off. Its remote state must be cleared as well, since a waiting remote
// bomb does not count down.
TEST(Explosion, RayLightsTheFuseOfABombItMeetsAndStops) {
    openArena(1);
    const int first = placeBomb(cellAt(4, 6), 0, 5);
    m.bombList[first].flame = 3;
    const int second = placeBomb(cellAt(6, 6), 0, 150);
    m.bombList[second].remoteState = 1;
    explode(first);
    EXPECT_EQ(m.bombList[second].countdown, 1u);
    EXPECT_EQ(m.bombList[second].remoteState, 0);
    EXPECT_EQ(m.itemGrid[cellAt(7, 6)], 0);
}

TEST(Explosion, BrickAtDistanceOneBurnsOutWithinThirtyTwoFramesAndMayLeaveABonus) {
    openArena(1);
    m.brickGrid[cellAt(5, 6)] = 2;
    m.brickGrid[cellAt(3, 6)] = 2;
    m.itemGrid[cellAt(3, 6)] = 2;  // a bomb lies in the left brick's cell: no bonus there
    const int r = placeBomb(cellAt(4, 6), 0, 5);
    m.bombList[r].flame = 2;
    m.frameCounter = 1;  // bricks step on frames with frameCounter & 3 = 0
    explode(r);
    EXPECT_EQ(m.brickGrid[cellAt(5, 6)], 3);
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 0);
    EXPECT_EQ(m.itemGrid[cellAt(6, 6)], 0);  // the ray stopped at the brick
    int frames = 0;
    // The limit of 100 ends the loop if the brick does not burn out, so the test fails instead of
    // hanging.
    while (m.brickGrid[cellAt(5, 6)] != 0 && frames < 100) {
        updateBricks();
        m.frameCounter += 1;
        frames += 1;
    }
    // The counter starts at 1, so the 32nd pass runs with it at 32, and the stepping frames 4, 8
    // and so on to 32 make eight steps.
    EXPECT_LE(frames, 32);
    // The first pick: bonusRandomPos 1 + (frameCounter & 3 = 0) -> entry 1 -> code 54, an extra bomb.
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 54);
    EXPECT_EQ(m.brickGrid[cellAt(3, 6)], 0);
    EXPECT_EQ(m.itemGrid[cellAt(3, 6)], 2);
}

// Code 10 is the last stage of a burning brick, and 8 is a multiple of 4, so this single
// updateBricks() call removes the brick and reaches the bonus pick.
TEST(Explosion, NoBonusWhileNoBonusTimerRuns) {
    openArena(1);
    m.brickGrid[cellAt(5, 6)] = 10;
    m.noBonusTimer = 5;
    m.frameCounter = 8;
    updateBricks();
    EXPECT_EQ(m.brickGrid[cellAt(5, 6)], 0);
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 0);
    EXPECT_EQ(m.bonusRandomPos, 1u);  // the pick still moves on
}

// Two neighbouring bombs: the first explodes; the second follows in the
// same pass when its record comes later, else on the next frame.
TEST(ChainReaction, SamePassOrNextByRecordOrder) {
    // updateBombs() goes through the records in order. A bomb lit by an earlier record is still to
    // come and explodes in this pass; one whose record was already passed keeps countdown 1 until
    // the next call.
    for (const bool laterRecord : {true, false}) {
        openArena(1);
        const uint32_t left = cellAt(4, 6), right = cellAt(5, 6);
        int first, second;
        if (laterRecord) {
            first = placeBomb(left, 0, 1);
            second = placeBomb(right, 0, 100);
        } else {
            second = placeBomb(right, 0, 100);
            first = placeBomb(left, 0, 1);
        }
        // Starting from an empty stock, the final count equals the number of bombs given back.
        m.playerBombStats[0].bombsAvailable = 0;
        updateBombs();
        EXPECT_EQ(m.bombList[first].countdown, 0u);
        if (laterRecord) {
            EXPECT_EQ(m.bombCount, 0);
            EXPECT_EQ(m.itemGrid[right], 5);
            EXPECT_EQ(sounds(), (Sounds{{2, 4}, {2, 5}}));
        } else {
            EXPECT_EQ(m.bombCount, 1);
            EXPECT_EQ(m.bombList[second].countdown, 1u);
            updateBombs();
            EXPECT_EQ(m.bombCount, 0);
        }
        EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 2u);
    }
}

// The outer bombs have the earlier records, so both have exploded and lit the middle one by the
// time the pass reaches it. A stock of 3 at the end proves that it was given back once; a second
// explosion would make it 4.
TEST(ChainReaction, BombHitByTwoRaysExplodesOnce) {
    openArena(1);
    placeBomb(cellAt(4, 6), 0, 1);
    placeBomb(cellAt(6, 6), 0, 1);
    placeBomb(cellAt(5, 6), 0, 100);
    m.playerBombStats[0].bombsAvailable = 0;
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 3u);
}

TEST(RemoteBombs, WaitForTheIgniteKeyAndGoOffInTheSameFrame) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].bombsAvailable = 2;
    layBomb(0, cellAt(4, 6));
    layBomb(0, cellAt(6, 6));
    // 400 updates are well over a full fuse of 210, yet the countdown stays at 210 while the bombs
    // wait for the key.
    for (int i = 0; i < 400; ++i) updateBombs();
    EXPECT_EQ(m.bombCount, 2);
    EXPECT_EQ(m.bombList[0].countdown, 210u);
    m.actionKeys[0][1] = 1;
    // The key is handled before the bombs are updated; this order is what lets them go off in the
    // same frame.
    playerActions(0);
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 2u);
}

// The 50 updates before the death use up none of the fuse. After it the remote state goes from 1
// to 2 and the countdown runs from 210: 209 updates leave the bomb lying and the next one sets it
// off.
TEST(RemoteBombs, OwnersDeathStartsTheFullFuse) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.playerBombStats[0].remoteFlag = 1;
    layBomb(0, cellAt(6, 6));
    for (int i = 0; i < 50; ++i) updateBombs();
    m.itemGrid[cellAt(4, 6)] = 12;  // a flame reaches the owner
    playerHit(0);
    EXPECT_EQ(m.playerStatus[0], 0);
    EXPECT_EQ(m.bombList[0].remoteState, 2);
    for (int i = 0; i < 209; ++i) updateBombs();
    EXPECT_EQ(m.bombCount, 1);
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
}

TEST(Laying, FuseEndsOnThe210thUpdateCountingTheFrameOfLaying) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.actionKeys[0][0] = 1;
    playerActions(0);
    EXPECT_EQ(m.bombCount, 1);
    for (int i = 0; i < 209; ++i) updateBombs();
    EXPECT_EQ(m.bombCount, 1);
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
}

// Each playerActions() call takes one off the shared counter, so 120 steps last four players 30
// frames. The call that brings it to 0 is itself still blocked, so the held keys lay their bombs
// in frame 31.
TEST(Laying, BlockedAtRoundStartFor120ActionStepsSharedByFourPlayers) {
    openArena(4);
    for (int p = 0; p < 4; ++p) {
        placeSlot(p, 2 + 3 * p, 6);
        m.actionKeys[p][0] = 1;
    }
    m.bombsBlocked = 120;
    for (int frame = 0; frame < 30; ++frame)
        for (int p = 0; p < 4; ++p) playerActions(p);
    EXPECT_EQ(m.bombsBlocked, 0u);
    EXPECT_EQ(m.bombCount, 0);
    for (int p = 0; p < 4; ++p) playerActions(p);
    EXPECT_EQ(m.bombCount, 4);
}

TEST(Laying, NoBombWhileTheRoundIsBeingDecided) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.actionKeys[0][0] = 1;
    m.roundEndCountdown = 99;
    playerActions(0);
    EXPECT_EQ(m.bombCount, 0);
}

// Diseases that change laying: diarrhea lays without the key and keeps the
// tap counter; constipation never lays; the small bomb has reach 1.
TEST(Laying, DiseasesChangeTheLayTest) {
    // The tap counter starts at 5 and ends at 0 in the cases that lay a bomb, and at 6 in those
    // that lay none. A flame of 0 belongs to a record that was not filled. The small bomb gets
    // reach 1 although the player's flame size is 4.
    const struct {
        int16_t kind;
        uint8_t key;
        int bombs;
        uint32_t taps;
        uint16_t flame;
    } cases[] = {{0, 1, 1, 0, 4}, {0, 0, 0, 6, 0}, {3, 0, 1, 0, 4}, {5, 1, 0, 6, 0}, {6, 1, 1, 0, 1}};
    for (const auto& c : cases) {
        openArena(1);
        placeSlot(0, 4, 6);
        m.playerBombStats[0].flameSize = 4;
        m.diseaseState[0] = DiseaseState{c.kind, 100};
        m.layTapCounter[0] = 5;
        m.actionKeys[0][0] = c.key;
        playerActions(0);
        EXPECT_EQ(m.bombCount, c.bombs) << "disease " << c.kind;
        EXPECT_EQ(m.layTapCounter[0], c.taps) << "disease " << c.kind;
        EXPECT_EQ(m.bombList[0].flame, c.flame) << "disease " << c.kind;
    }
}

// Tri-bomb: the key held from laying never starts a line; a new press that
// comes 3..20 frames after the bomb was laid lays the line.
TEST(TriBomb, LineNeedsANewPressWithinThreeToTwentyFrames) {
    // The press comes one frame after the released ones, so 2 and 19 released frames are presses
    // at 3 and 20, inside the window, and 1 and 20 are presses at 2 and 21, outside it.
    const struct {
        int releasedFrames;
        int bombs;
    } cases[] = {{1, 1}, {2, 4}, {19, 4}, {20, 1}};
    for (const auto& c : cases) {
        openArena(1);
        placeSlot(0, 4, 6);
        m.moveDirection[0] = 8 + 128;  // facing right
        m.hasTriBombFlag[0] = 1;
        m.playerBombStats[0].bombsAvailable = 4;
        m.actionKeys[0][0] = 1;
        // These 30 held frames must not count towards the window, or it would be over before the
        // key is released.
        for (int frame = 0; frame < 30; ++frame) playerActions(0);
        EXPECT_EQ(m.bombCount, 1);
        m.actionKeys[0][0] = 0;
        for (int frame = 0; frame < c.releasedFrames; ++frame) playerActions(0);
        m.actionKeys[0][0] = 1;
        clearSounds();
        playerActions(0);
        EXPECT_EQ(m.bombCount, c.bombs) << c.releasedFrames << " frames released";
        if (c.bombs == 4) {
            // Three laying sounds for columns 5 to 7, then the line-end sound. The pan is not
            // simply the column: 7 still gives 6.
            EXPECT_EQ(sounds(), (Sounds{{11, 5}, {11, 6}, {11, 6}, {9, 6}}));
            for (int column = 5; column <= 7; ++column) EXPECT_NE(m.itemGrid[cellAt(column, 6)], 0);
        }
    }
}

// Flames, bonuses, bombs and bricks alike end a line; the line-end sound
// comes from the cell that stopped it.
TEST(TriBomb, LineStopsAtTheFirstCellHoldingAnything) {
    const struct {
        const char* what;
        uint8_t brick, item;
    } cases[] = {{"bonus", 0, 64}, {"flame", 0, 33}, {"burning bonus", 0, 196}, {"bomb", 0, 3}, {"brick", 2, 0}};
    // The first bomb lies under the player at (6, 6) and the line adds (6, 5) and (6, 4), so three
    // of the five bombs are used and two remain. The bomb code at (6, 3) has no record behind it
    // and therefore does not add to bombCount.
    for (const auto& c : cases) {
        openArena(1);
        placeSlot(0, 6, 6);
        m.moveDirection[0] = 24;  // facing up
        m.hasTriBombFlag[0] = 1;
        m.playerBombStats[0].bombsAvailable = 5;
        m.brickGrid[cellAt(6, 3)] = c.brick;  // two cells above the first line bomb
        m.itemGrid[cellAt(6, 3)] = c.item;
        m.actionKeys[0][0] = 1;
        playerActions(0);
        m.actionKeys[0][0] = 0;
        // Four released frames put the new press at 5, inside the window of 3 to 20.
        for (int frame = 0; frame < 4; ++frame) playerActions(0);
        m.actionKeys[0][0] = 1;
        clearSounds();
        playerActions(0);
        EXPECT_EQ(m.bombCount, 3) << c.what;
        EXPECT_TRUE(isBombCode(m.itemGrid[cellAt(6, 5)])) << c.what;
        EXPECT_TRUE(isBombCode(m.itemGrid[cellAt(6, 4)])) << c.what;
        EXPECT_EQ(m.itemGrid[cellAt(6, 3)], c.item) << c.what;
        EXPECT_EQ(m.brickGrid[cellAt(6, 3)], c.brick) << c.what;
        EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 2u) << c.what;
        EXPECT_EQ(sounds(), (Sounds{{11, 6}, {11, 6}, {9, 6}})) << c.what;
    }
}

TEST(Crushing, FallingBlockTakesTheBombWithoutFlamesOrSound) {
    openArena(1);
    placeBomb(cellAt(4, 6), 0, 50);
    placeBomb(cellAt(8, 6), kNoOwner, 50);
    m.playerBombStats[0].bombsAvailable = 0;
    // Sets both grids by hand to what a fallen block leaves behind. updateBombs() must notice this
    // and drop the records, although their fuses still have 50 updates to run.
    for (const uint32_t cell : {cellAt(4, 6), cellAt(8, 6)}) {
        m.brickGrid[cell] = kFallingBlock;
        m.itemGrid[cell] = kBurningBonus;
    }
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
    EXPECT_EQ(m.bombList[0].countdown, 0u);
    EXPECT_EQ(m.bombList[1].countdown, 0u);
    EXPECT_EQ(m.playerBombStats[0].bombsAvailable, 1u);  // the rain bomb gives nobody a bomb
    EXPECT_EQ(m.itemGrid[cellAt(5, 6)], 0);
    EXPECT_TRUE(sounds().empty());
}

// Cell animations: frames counted on frameCounter; codes leaving a band end.
TEST(Animation, CodesStepOnTheirFrames) {
    // Bombs cycle through 1 to 4 on multiples of 16, so frame 8 leaves code 3 alone. Flames step
    // on multiples of 4, and the last code of each band, such as 11 or 18, goes to 0 instead of
    // running into the next band. Bonuses step on multiples of 8 and wrap within their ten codes,
    // 63 to 54. The egg, 193, stands still, and a burning bonus runs from 194 to 200 and then
    // vanishes.
    const struct {
        uint8_t code;
        int frame;
        uint8_t after;
    } cases[] = {{1, 16, 2},  {4, 32, 1},   {3, 8, 3},    {5, 4, 6},    {10, 4, 11},  {11, 4, 0},
                 {18, 4, 0},  {25, 4, 0},   {32, 4, 0},   {39, 4, 0},   {46, 4, 0},   {53, 4, 0},
                 {12, 2, 12}, {54, 8, 55},  {63, 8, 54},  {153, 8, 144}, {163, 16, 154}, {60, 4, 60},
                 {193, 8, 193}, {194, 8, 195}, {200, 8, 0}, {197, 4, 197}};
    for (const auto& c : cases) {
        openArena(1);
        m.itemGrid[cellAt(3, 3)] = c.code;
        m.frameCounter = c.frame;
        animateItems();
        EXPECT_EQ(m.itemGrid[cellAt(3, 3)], c.after) << int(c.code) << " at frame " << c.frame;
    }
}

// The centre codes 5 to 11 need seven advances, four frames apart. From counter 100 the first
// comes at once, so the flame ends on frame 1 + 6 * 4 = 25. From 101 the first comes on the fourth
// frame, at 104, which gives 4 + 24 = 28.
TEST(Animation, FlameLastsSevenAdvances) {
    for (int start = 0; start < 4; ++start) {
        openArena(1);
        m.itemGrid[cellAt(3, 3)] = 5;
        m.frameCounter = 100 + start;
        int frames = 0;
        while (m.itemGrid[cellAt(3, 3)] != 0 && frames < 50) {
            animateItems();
            m.frameCounter += 1;
            frames += 1;
        }
        EXPECT_EQ(frames, start == 0 ? 25 : 29 - start) << "start phase " << start;
    }
}

} // namespace
