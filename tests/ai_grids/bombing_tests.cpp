// The bombing evaluation: what a flame scores in a cell, the best-explosion
// grid with its escape test, and the remote decision with chain reactions,
// vulnerable teammates and the suicide rule.
#include "ai/bombing.h"
#include "core/ZorvikHelper.h"
#include "tests/ai_grids/arena_text.h"

#include "core/arena_setup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using aitest::loadArena;
using aitest::placeSlot;

const DangerGrid kNoDanger = {};

TEST(BombingScore, PlayersMonstersBombsAndBricks) {
    loadArena(3, {
                     "#########",
                     "#0.1.M..#",
                     "#.#.#.#.#",
                     "#..%.d..#",
                     "###%#####",
                 });
    m.playerControl[1] = 7;  // a human
    m.victoryCount[1] = 2;
    m.playerBombStats[0].bombsAvailable = 3;
    placeSlot(2, 1, 3);
    m.playerTeam[2] = 0;  // my teammate
    aitest::addBomb(7, 3, 80, 1);
    struct Case {
        int x, y, distance;
        bool onlyPlayers;
        int score;
    };
    for (const Case c : {
             Case{3, 1, 2, false, 1 + 2 + 3},  // a human leader with two victories
             Case{5, 1, 4, false, 20},         // a monster four cells down the flame
             Case{5, 1, 0, false, 4},          // and in the bomb's own cell
             Case{1, 3, 1, false, 0},          // a teammate
             Case{7, 3, 1, false, 2},          // a bomb to set off
             Case{5, 3, 1, false, 2},          // a disease bonus burnt
             Case{3, 3, 1, false, 1 + 1},      // a brick; the brick below it blocks
             Case{3, 4, 1, false, 1 + 4},      // a brick walled in on every side
             Case{3, 4, 1, true, 0},           // bricks do not count for the remote
             Case{1, 1, 0, false, 0},          // my own cell
         }) {
        EXPECT_EQ(scoreForBombingCell(0, c.x, c.y, c.distance, c.onlyPlayers), c.score) << c.x << "," << c.y;
    }
    // An invincible enemy is not worth a bomb.
    m.invincibilityTimer[1] = 128;
    aitest::nextFrame();
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 2, false), 0);
}

TEST(BombingScore, BricksIgnoredWhenHuntedOrHunting) {
    loadArena(1, {
                     "#########",
                     "#0.%..M.#",
                     "#.#####.#",
                     "#.......#",
                 });
    m.playerBombStats[0].bombsAvailable = 2;
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 1, false), 1 + 2);
    // Short of bombs, with the monster able to come round: no brick score.
    m.playerBombStats[0].bombsAvailable = 1;
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 1, false), 0);
    m.brickGrid[32 * 2 + 1] = 1;  // the way round is shut
    aitest::nextFrame();
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 1, false), 3);
    // Invincible for more than 128 frames with an enemy in reach: no brick
    // score either.
    m.brickGrid[32 * 2 + 1] = 0;
    m.playerBombStats[0].bombsAvailable = 2;
    m.invincibilityTimer[0] = 200;
    aitest::nextFrame();
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 1, false), 0);
    m.invincibilityTimer[0] = 128;
    EXPECT_EQ(scoreForBombingCell(0, 3, 1, 1, false), 3);
}

// A bot with a brick to open at the end of a corridor.
const std::initializer_list<const char*> kDeadEnd = {
    "#######",
    "#0.%..#",
    "#######",
};

TEST(BestExplosion, NoEscapeIsNegative) {
    loadArena(1, kDeadEnd);
    const FlameGrid noFlames = {};
    travelCostGrid travel;
    updateTravelGrid(0, false, travel, noFlames, kNoDanger);
    BestExplosionsGrid best;
    updateBestExplosionGrid(0, best, travel, noFlames, kNoDanger);
    // The brick (3, 1) scores 1 + two walls; every reachable cell burns.
    EXPECT_EQ(best[1][1], -3);
    EXPECT_EQ(best[2][1], -3);
    EXPECT_EQ(best[4][1], 0) << "unreachable";

    // A side corridor out of the flame's reach is an escape.
    loadArena(1, {
                     "#######",
                     "#0.%..#",
                     "#.#####",
                     "#.#####",
                     "#.#####",
                 });
    updateTravelGrid(0, false, travel, noFlames, kNoDanger);
    updateBestExplosionGrid(0, best, travel, noFlames, kNoDanger);
    EXPECT_EQ(best[1][1], 3);
    EXPECT_EQ(best[2][1], 3);
    EXPECT_EQ(best[1][2], 0) << "no brick within reach";
}

// A ring round a walled brick (3, 3), with an enemy below it at (3, 4).
const std::initializer_list<const char*> kRing = {
    "#######",
    "#0....#",
    "#.###.#",
    "#.#%#.#",
    "#..1..#",
    "#######",
};

TEST(BestExplosion, FarCellsInMyOwnFlameAreAnEscape) {
    // Every reachable cell lies in the flame; the far end is an escape
    // only for a bot that needs more than 256 frames to get there.
    loadArena(1, {
                     "###########",
                     "#0.......%#",
                 });
    m.playerBombStats[0].flameSize = 8;
    const FlameGrid noFlames = {};
    travelCostGrid travel;
    BestExplosionsGrid best;
    updateTravelGrid(0, false, travel, noFlames, kNoDanger);
    updateBestExplosionGrid(0, best, travel, noFlames, kNoDanger);
    EXPECT_EQ(best[1][1], -(1 + 3));
    setDisease(0, 2, 2000);  // 64 frames a cell: (8, 1) is 448 frames away
    updateTravelGrid(0, false, travel, noFlames, kNoDanger);
    updateBestExplosionGrid(0, best, travel, noFlames, kNoDanger);
    EXPECT_EQ(best[1][1], 1 + 3);
}

TEST(BestExplosion, CellsOtherFlamesBurnAnyway) {
    // A slow bot (64 frames a cell) reaches (3, 4) in 320 frames, after a
    // flame due in 100.
    loadArena(2, kRing);
    setDisease(0, 2, 2000);
    FlameGrid flames = {};
    travelCostGrid travel;
    BestExplosionsGrid best;
    updateTravelGrid(0, false, travel, flames, kNoDanger);
    ASSERT_EQ(travel.cost[3][4], 320u);
    updateBestExplosionGrid(0, best, travel, flames, kNoDanger);
    EXPECT_EQ(best[3][4], 3 + 4);
    // The enemy's cell burns anyway: only the brick counts.
    flames[3][4] = 128 + 100;
    updateBestExplosionGrid(0, best, travel, flames, kNoDanger);
    EXPECT_EQ(best[3][4], 4);
    EXPECT_EQ(best[2][4], 0) << "the enemy next door burns anyway";
    flames[3][3] = 128 + 100;
    updateBestExplosionGrid(0, best, travel, flames, kNoDanger);
    EXPECT_EQ(best[3][4], 0);
}

TEST(BestExplosion, ReachableOnlyAfterItsFlame) {
    loadArena(2, kRing);
    setDisease(0, 2, 2000);
    FlameGrid flames = {};
    travelCostGrid travel;
    BestExplosionsGrid best;
    struct Case {
        uint32_t flame;  // at (3, 4), reached at 320
        bool candidate;
    };
    for (const Case c : {Case{319, true}, Case{320, false}, Case{128, true}, Case{0, true}}) {
        flames[3][4] = c.flame;
        updateTravelGrid(0, false, travel, flames, kNoDanger);
        ASSERT_EQ(travel.cost[3][4], 320u);
        updateBestExplosionGrid(0, best, travel, flames, kNoDanger);
        EXPECT_EQ(best[3][4] != 0, c.candidate) << c.flame;
    }
}

TEST(BestExplosion, DangerAndBombsRuleCellsOut) {
    loadArena(1, kDeadEnd);
    const FlameGrid noFlames = {};
    DangerGrid danger = {};
    danger[1][1] = true;
    danger[2][1] = true;
    travelCostGrid travel;
    BestExplosionsGrid best;
    updateTravelGrid(0, false, travel, noFlames, kNoDanger);
    updateBestExplosionGrid(0, best, travel, noFlames, danger);
    EXPECT_EQ(best[1][1], -3) << "danger in my own cell does not rule it out";
    EXPECT_EQ(best[2][1], 0);
    aitest::addBomb(1, 1, 100, 1);
    aitest::nextFrame();
    updateBestExplosionGrid(0, best, travel, noFlames, kNoDanger);
    EXPECT_EQ(best[1][1], 0) << "a bomb lies there already";
    EXPECT_EQ(best[2][1], -3 - 2) << "and it would be set off";
}

// A bomb laid in my own cell while another player's remote bomb reaches
// it goes off whenever that player fires, with me on it: no escape. My own
// remote bombs wait for me, and an invincible bot outlives the flame.
TEST(BestExplosion, MyCellInAnotherPlayersRemoteReachLeavesNoEscape) {
    struct Case {
        const char* name;
        uint32_t owner;
        uint32_t invincible;
        bool escape;
    };
    for (const Case c : {Case{"another player's remote bomb", 1, 0, false}, Case{"my own remote bomb", 0, 0, true},
                         Case{"invincible", 1, 129, true}, Case{"invincible for 128 frames", 1, 128, false}}) {
        loadArena(2,
                  {"########",
                   "#A0.%.1#",
                   "###.####",
                   "###.####",
                   "###.####"},
                  {{'A', 90, 1, 1, c.owner}});
        m.invincibilityTimer[0] = c.invincible;
        FlameGrid flames;
        DangerGrid danger;
        updateFlameAndDangerGridsWithBombs(0, flames, danger);
        ASSERT_TRUE(danger[2][1]) << c.name;
        travelCostGrid travel;
        updateTravelGrid(0, false, travel, flames, kNoDanger);
        BestExplosionsGrid best;
        updateBestExplosionGrid(0, best, travel, flames, danger);
        ASSERT_NE(best[2][1], 0) << c.name;
        EXPECT_EQ(best[2][1] > 0, c.escape) << c.name;
    }
}

TEST(Remote, HitsEnemiesThroughChainReactions) {
    loadArena(3, {
                     "###########",
                     "#.A...B.1.#",
                     "#0........#",
                     "###########",
                 },
               {{'A', 150, 3, 1, 0}, {'B', 150, 2, 0, 2}});
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].flameSize = 2;
    m.playerBombStats[2].flameSize = 2;
    placeSlot(2, 9, 2);
    // My flame (2 cells) falls short of B at (6, 1): nothing to hit.
    EXPECT_FALSE(shouldActivateRemote(0));
    // Four cells reach B, whose flame reaches the enemy at (8, 1).
    m.playerBombStats[0].flameSize = 4;
    EXPECT_TRUE(shouldActivateRemote(0));
    // Without a remote control there is nothing to press.
    m.playerBombStats[0].remoteFlag = 0;
    EXPECT_FALSE(shouldActivateRemote(0));
}

TEST(Remote, ChainsReachBeyondListOrder) {
    // A sets off B, B sets off C, C reaches the enemy; C comes before B in
    // the list, so only a second pass draws it.
    loadArena(3, {
                     "###########",
                     "#.A.B.C.1.#",
                     "#0.......2#",
                     "###########",
                 },
               {{'A', 150, 2, 1, 0}, {'C', 150, 2, 0, 2}, {'B', 150, 2, 0, 2}});
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].flameSize = 2;
    m.playerBombStats[2].flameSize = 2;
    EXPECT_TRUE(shouldActivateRemote(0));
    m.playerBombStats[2].flameSize = 1;  // B no longer reaches C
    EXPECT_FALSE(shouldActivateRemote(0));
}

TEST(Remote, RainBombsSpreadByTheirOwnReach) {
    loadArena(2, {
                     "###########",
                     "#.A.B....1#",
                     "#0#########",
                 },
               {{'A', 150, 2, 1, 0}, {'B', 100, 5}});
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].flameSize = 2;
    EXPECT_TRUE(shouldActivateRemote(0));
    m.bombList[1].flame = 4;
    EXPECT_FALSE(shouldActivateRemote(0));
}

TEST(Remote, VulnerableTeammatesHoldItBack) {
    loadArena(3, {
                     "#########",
                     "#.A.1.2.#",
                     "#0#######",
                 },
               {{'A', 150, 5, 1, 0}});
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].flameSize = 5;
    m.playerTeam[2] = 0;
    m.extraLives[1] = 1;  // the enemy has two lives: no suicide bombing
    ASSERT_FALSE(isSuicideOK(0));
    EXPECT_FALSE(shouldActivateRemote(0)) << "the teammate in (6, 1) is hit";
    m.invincibilityTimer[2] = 127;
    EXPECT_FALSE(shouldActivateRemote(0));
    m.invincibilityTimer[2] = 128;
    EXPECT_TRUE(shouldActivateRemote(0));
    // I stand in my own flame: held back as well.
    m.invincibilityTimer[2] = 0;
    m.playerStatus[2] = 16;
    placeSlot(0, 3, 1);
    aitest::nextFrame();
    EXPECT_FALSE(shouldActivateRemote(0));
    // Bombs that would hit only (invincible) teammates score nothing.
    placeSlot(0, 1, 2);
    m.playerTeam[1] = 0;
    m.invincibilityTimer[1] = 200;
    aitest::nextFrame();
    EXPECT_FALSE(shouldActivateRemote(0));
    // A monster is worth it.
    m.playerCount = 1;
    aitest::nextFrame();
    EXPECT_TRUE(shouldActivateRemote(0));
}

TEST(Remote, SuicideWhenMyTeamHasALifeToSpare) {
    loadArena(3, {
                     "#########",
                     "#..A0.1.#",
                     "#......2#",
                     "#########",
                 },
               {{'A', 150, 3, 1, 0}});
    m.playerBombStats[0].remoteFlag = 1;
    m.playerBombStats[0].flameSize = 3;
    m.playerTeam[2] = 0;
    // Two life units on my team (my extra life), one for the enemy: the
    // blast that takes me leaves one.
    m.extraLives[0] = 1;
    m.playerStatus[2] = 16;
    ASSERT_TRUE(isSuicideOK(0));
    EXPECT_TRUE(shouldActivateRemote(0));
    // With my teammate's life instead of an extra one, and my teammate in
    // the blast as well, no life is left: cancelled.
    m.extraLives[0] = 0;
    placeSlot(2, 2, 1);
    ASSERT_TRUE(isSuicideOK(0));
    aitest::nextFrame();
    EXPECT_FALSE(shouldActivateRemote(0));
    // The teammate out of the blast keeps a life: go.
    placeSlot(2, 7, 2);
    aitest::nextFrame();
    EXPECT_TRUE(shouldActivateRemote(0));
}

} // namespace

namespace {

// The best-explosion value of one cell computed as literally as possible:
// a copy of the flame grid with the new bomb's flames marked 384, and a
// scan of every cell for an escape.
int32_t literalBestExplosion(int me, int x, int y, const travelCostGrid& travel, const FlameGrid& flames,
                             const DangerGrid& danger) {
    if (danger[x][y] && x + 19 * y != cellPlayer(me)) return 0;
    if (travel.cost[x][y] == kUnreachable) return 0;
    if (flames[x][y] != 0 && flames[x][y] >= travel.cost[x][y]) return 0;
    if (bombInCell(x, y)) return 0;
    FlameGrid f;
    std::memcpy(f, flames, sizeof f);
    int score = f[x][y] == 0 ? scoreForBombingCell(me, x, y, 0, false) : 0;
    f[x][y] = 384;
    flameWalk(x, y, flameSize(me), [&](int cx, int cy, int distance) {
        if (f[cx][cy] == 0) score += scoreForBombingCell(me, cx, cy, distance, false);
        f[cx][cy] = 384;
    });
    for (int cx = 0; cx < kArenaColumns; ++cx)
        for (int cy = 0; cy < kArenaRows; ++cy)
            if (!danger[cx][cy] && travel.cost[cx][cy] != kUnreachable &&
                (f[cx][cy] == 0 || f[cx][cy] < travel.cost[cx][cy]))
                return score;
    return -score;
}

TEST(BestExplosion, MatchesTheLiteralComputationOnThemeArenas) {
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int totalNonzero = 0;
    for (int theme = 1; theme <= 8; ++theme) {
        for (int stage = 0; stage < 3; ++stage) {
            resetRecord();
            m.screenMode = 1;
            m.gamePhase = 3;
            m.roundEndCountdown = 100000;
            m.frameCounter = 3000 + 10 * theme + stage;
            m.themeNumber = static_cast<uint8_t>(theme);
            m.playerCount = 6;
            setUpRoundArena();
            for (int s = 0; s < kSlots; ++s) {
                m.playerStatus[s] = 1;
                m.playerControl[s] = s < 6 ? kBotAreaOffset + kInputSlotBytes * s : kNoInputSlot;
                m.playerBombStats[s].flameSize = 1 + next() % 4;
                m.playerBombStats[s].bombsAvailable = s == 5 ? 1 : 2;
            }
            if (stage > 0) {
                for (int i = 0; i < kGridBytes; ++i)
                    if (m.brickGrid[i] == 2 && next() % 3 < static_cast<uint32_t>(stage)) m.brickGrid[i] = 0;
                for (int s = 0; s < kSlots; ++s) {
                    for (int tries = 0; tries < 100; ++tries) {
                        const int x = 1 + static_cast<int>(next() % 17);
                        const int y = 1 + static_cast<int>(next() % 11);
                        if (m.brickGrid[32 * y + x] != 0) continue;
                        placeSlot(s, x, y);
                        break;
                    }
                }
                for (int b = 0; b < 5; ++b) {
                    const int s = static_cast<int>(next() % 6);
                    aitest::addBomb(xPlayer(s), yPlayer(s), 10 + next() % 200, 2, next() % 4 == 0 ? 1 : 0,
                                    static_cast<uint32_t>(s));
                }
                m.itemGrid[32 * 5 + 7] = 74;
                m.victoryCount[2] = 2;
                m.playerControl[1] = 7;
                m.invincibilityTimer[3] = 200;
                m.playerTeam[4] = m.playerTeam[0];
                setDisease(5, 2, 500);
            }
            resetGridMemories();
            for (int me = 0; me < 6; ++me) {
                FlameGrid flames;
                DangerGrid danger;
                updateFlameAndDangerGridsWithBombs(me, flames, danger);
                updateDangerGridWithMonstersSickPlayersAndCulDeSacs(me, danger);
                travelCostGrid travel;
                updateTravelGrid(me, false, travel, flames, DangerGrid{});
                BestExplosionsGrid best;
                updateBestExplosionGrid(me, best, travel, flames, danger);
                int mismatches = 0;
                int nonzero = 0;
                for (int x = 0; x < kArenaColumns; ++x)
                    for (int y = 0; y < kArenaRows; ++y) {
                        mismatches += best[x][y] != literalBestExplosion(me, x, y, travel, flames, danger) ? 1 : 0;
                        nonzero += best[x][y] != 0 ? 1 : 0;
                    }
                EXPECT_EQ(mismatches, 0) << "theme " << theme << " stage " << stage << " bot " << me;
                totalNonzero += nonzero;
            }
        }
    }
    // The arenas give the comparison something to compare.
    EXPECT_GT(totalNonzero, 500);
}

} // namespace
