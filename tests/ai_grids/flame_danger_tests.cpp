// A bot's flame and danger grids: bomb times with the one-pass chain rule,
// remote and virtual bombs, flames present now, sick players, monsters,
// invincibility, the apocalypse, dead ends and the monsters' next cells.
#include "ai/GridFunctions.h"
#include "core/ZorvikHelper.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

namespace {

using aitest::loadArena;
using aitest::placeSlot;

struct Grids {
    FlameGrid flame;
    DangerGrid danger;
};

Grids bombGrids(int me) {
    Grids g;
    updateFlameAndDangerGridsWithBombs(me, g.flame, g.danger);
    return g;
}

int dangerCount(const DangerGrid& danger) {
    int n = 0;
    for (const auto& column : danger)
        for (bool d : column) n += d ? 1 : 0;
    return n;
}

TEST(FlameGrid, RemoteBombAcrossATimedBombsFlame) {
    loadArena(1, {
                     "#########",
                     "#.A...B.#",
                 },
               {{'A', 50, 3}, {'B', 90, 3, 1}});
    const Grids g = bombGrids(0);
    EXPECT_EQ(g.flame[1][1], 178u);
    EXPECT_EQ(g.flame[2][1], 178u);
    EXPECT_FALSE(g.danger[1][1]);
    // Where the remote bomb's flame crosses, no time is left: danger only.
    for (int x = 3; x <= 7; ++x) {
        EXPECT_EQ(g.flame[x][1], 0u) << x;
        EXPECT_TRUE(g.danger[x][1]) << x;
    }
    // The remote bomb's cell and walk (walls reached included), nothing else.
    EXPECT_EQ(dangerCount(g.danger), 8);
}

TEST(FlameGrid, ChainReactionsFollowListOrderOnce) {
    // A (20 frames) sets off C (100 frames), which lies in its flame.
    loadArena(1, {
                     "#########",
                     "#.A.C...#",
                 },
               {{'A', 20, 3}, {'C', 100, 2}});
    Grids g = bombGrids(0);
    EXPECT_EQ(g.flame[4][1], 148u);
    EXPECT_EQ(g.flame[6][1], 148u) << "C burns at A's time";
    EXPECT_EQ(g.flame[1][1], 148u);

    // The same bombs listed the other way round: C is handled first and its
    // far cells keep its own time; A's flame only lowers the cells it reaches.
    loadArena(1, {
                     "#########",
                     "#.A.C...#",
                 },
               {{'C', 100, 2}, {'A', 20, 3}});
    g = bombGrids(0);
    EXPECT_EQ(g.flame[4][1], 148u);
    EXPECT_EQ(g.flame[5][1], 148u);
    EXPECT_EQ(g.flame[6][1], 228u);
    EXPECT_EQ(dangerCount(g.danger), 0);
}

// A timed bomb in a remote bomb's reach goes off whenever that one is
// fired: its own flame is no more to be waited for than the remote's.
TEST(FlameGrid, ATimedBombInARemoteReachIsDangerAlongItsOwnWalk) {
    for (const bool remoteFirst : {true, false}) {
        if (remoteFirst)
            loadArena(1, {"##########",
                          "#.A..B...#"},
                      {{'B', 90, 3, 1}, {'A', 150, 2}});
        else
            loadArena(1, {"##########",
                          "#.A..B...#"},
                      {{'A', 150, 2}, {'B', 90, 3, 1}});
        FlameGrid flame;
        DangerGrid danger;
        updateFlameAndDangerGridsWithAllChains(0, flame, danger);
        for (int x = 1; x <= 8; ++x) {
            EXPECT_TRUE(danger[x][1]) << x << (remoteFirst ? " remote first" : " timed first");
            EXPECT_EQ(flame[x][1], 0u) << x;
        }
    }
    // Listed after the remote bomb, the timed one takes its danger in the
    // single pass too.
    loadArena(1, {"##########",
                  "#.A..B...#"},
              {{'B', 90, 3, 1}, {'A', 150, 2}});
    const Grids g = bombGrids(0);
    EXPECT_TRUE(g.danger[1][1]);
    EXPECT_EQ(g.flame[1][1], 0u);
}

TEST(FlameGrid, FlamesNowAndBricksThatStopTheWalk) {
    loadArena(1, {
                     "#########",
                     "#*A%..x.#",
                 },
               {{'A', 10, 5}});
    const Grids g = bombGrids(0);
    EXPECT_EQ(g.flame[1][1], 128u) << "a flame present now";
    EXPECT_EQ(g.flame[3][1], 138u) << "the brick is reached";
    EXPECT_EQ(g.flame[4][1], 0u) << "and shields the cell behind it";
}

TEST(FlameGrid, VirtualBombsOfInvincibleEnemiesWithARemote) {
    loadArena(2, {
                     "#########",
                     "#0...1..#",
                     "#########",
                 });
    m.playerBombStats[1].remoteFlag = 1;
    m.playerBombStats[1].flameSize = 1;
    EXPECT_EQ(dangerCount(bombGrids(0).danger), 0) << "not invincible";
    m.invincibilityTimer[1] = 5;
    Grids g = bombGrids(0);
    EXPECT_TRUE(g.danger[5][1]);
    EXPECT_TRUE(g.danger[4][1]);
    EXPECT_TRUE(g.danger[6][1]);
    EXPECT_EQ(dangerCount(g.danger), 5);  // (5, 0) and (5, 2) are walls but reached
    // A player does not fear his own remote.
    EXPECT_EQ(dangerCount(bombGrids(1).danger), 0);
    // The small-bomb disease shortens the virtual flame too.
    m.playerBombStats[1].flameSize = 3;
    setDisease(1, 6, 100);
    g = bombGrids(0);
    EXPECT_FALSE(g.danger[3][1]);
    EXPECT_TRUE(g.danger[4][1]);

    // An enemy whose position lies off the arena (below its last row) lays
    // no virtual bomb: nothing is marked, and nothing outside the grids is
    // written.
    setDisease(1, 0, 0);
    m.playerPixelX[1] = 16 * 17 + 4;
    m.playerPixelY[1] = 16 * 13 - 7;
    EXPECT_EQ(dangerCount(bombGrids(0).danger), 0);
}

TEST(DangerGrid, SickPlayersMonstersAndInvincibility) {
    loadArena(2, {
                     "#########",
                     "#0......#",
                     "#...1...#",
                     "#.....M.#",
                     "#########",
                 });
    setDisease(1, 3, 200);
    aitest::addBomb(1, 3, 30, 1, 1);  // a remote bomb: danger marks
    Grids g = bombGrids(0);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    for (const auto& [x, y] : {std::pair{4, 2}, {3, 2}, {5, 2}, {4, 1}, {4, 3}}) EXPECT_TRUE(g.danger[x][y]) << x << "," << y;
    EXPECT_TRUE(g.danger[6][3]) << "the monster's cell";
    EXPECT_FALSE(g.danger[6][2]);
    // A sick player does not fear himself.
    Grids own = bombGrids(1);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(1, own.danger);
    EXPECT_FALSE(own.danger[4][2]);

    // At 128 frames of invincibility the ordinary rules hold; above, nothing
    // is dangerous, not even the remote bomb's marks.
    m.invincibilityTimer[0] = 128;
    g = bombGrids(0);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_TRUE(g.danger[6][3]);
    EXPECT_TRUE(g.danger[4][2]);
    EXPECT_TRUE(g.danger[1][3]);
    m.invincibilityTimer[0] = 129;
    g = bombGrids(0);
    g.danger[2][2] = true;  // a mark from earlier steps is cleared as well
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_EQ(dangerCount(g.danger), 0);

    // Except where the falling blocks come.
    m.apocalypseActive = 1;
    m.apocalypseCellTable[32 * 1 + 7] = 63;
    m.apocalypseCellTable[32 * 1 + 6] = 64;
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_TRUE(g.danger[7][1]);
    EXPECT_FALSE(g.danger[6][1]);
    EXPECT_EQ(dangerCount(g.danger), 1);
    // A cell whose schedule has run out gets no block any more (rows that
    // the apocalypse clears and leaves open): it is a refuge, not a danger.
    m.apocalypseCellTable[32 * 1 + 5] = 0;
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_FALSE(g.danger[5][1]);
    EXPECT_EQ(dangerCount(g.danger), 1);
}

TEST(DangerGrid, DeadEndsNextToAnEnemy) {
    loadArena(2, {
                     "#######",
                     "#.#.#.#",
                     "#..1.0#",
                     "#######",
                 });
    Grids g = bombGrids(0);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_TRUE(g.danger[3][1]) << "dead end beside the enemy";
    EXPECT_FALSE(g.danger[1][1]) << "a dead end with no enemy around it";
    EXPECT_FALSE(g.danger[2][2]) << "two ways out";
    EXPECT_FALSE(g.danger[4][2]);
    // The test looks at the neighbours only: the wall below the enemy, with
    // the enemy's cell as its one opening, counts as a dead end as well.
    EXPECT_TRUE(g.danger[3][3]);

    // Invincibility, an extra life or an egg is worth the risk; other
    // bonuses are not.
    struct Case {
        uint8_t item;
        bool feared;
    };
    for (const Case c : {Case{84, false}, Case{103, false}, Case{164, false}, Case{193, false}, Case{54, true},
                         Case{104, true}}) {
        m.itemGrid[32 * 1 + 3] = c.item;
        g = bombGrids(0);
        updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
        EXPECT_EQ(g.danger[3][1], c.feared) << int(c.item);
    }
    m.itemGrid[32 * 1 + 3] = 0;
    // A bot with any invincibility left does not fear dead ends.
    m.invincibilityTimer[0] = 40;
    g = bombGrids(0);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(0, g.danger);
    EXPECT_FALSE(g.danger[3][1]);
}

TEST(MonsterIsComing, NextCellOfEveryLivingMonster) {
    loadArena(1, {
                     "#########",
                     "#0..M...#",
                     "#.....M.#",
                     "#########",
                 });
    // Slot 1 took the script entry 0 last, slot 2 the last entry (position 0).
    m.tables.monsterScript[0] = 8;
    m.tables.monsterScript[15] = 24;
    m.monsterScriptPos[1] = 4;
    m.monsterScriptPos[2] = 0;
    bool grid[kArenaCells];
    updateMonsterIsComingGrid(grid);
    int marked = 0;
    for (bool b : grid) marked += b ? 1 : 0;
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(grid[5 + 19 * 1]);
    EXPECT_TRUE(grid[6 + 19 * 1]);
}

} // namespace
