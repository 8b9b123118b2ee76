// The shared caches of the grid module and the cell queries on them:
// killable players by cell in both entry orders, the per-frame rebuild, the
// border rules, the flame walk's reach and the two races to a cell.
#include "ai/GridFunctions.h"
#include "core/ZorvikHelper.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using aitest::loadArena;
using aitest::placeSlot;

const std::initializer_list<const char*> kOpenRoom = {
    "#######",
    "#.....#",
    "#.....#",
    "#.....#",
    "#######",
};

TEST(PlayerCaches, KillableGridDependsOnEntryOrder) {
    // Slot 0 invincible and slot 1 killable in one cell: the killable entry
    // carries the cell's whole mask so far, slot 0's bit included.
    loadArena(2, kOpenRoom);
    placeSlot(0, 2, 2);
    placeSlot(1, 2, 2);
    m.invincibilityTimer[0] = 200;
    refreshPlayerGrids();
    const int cell = 2 + 19 * 2;
    EXPECT_EQ(playerGrid[cell], 3u);
    EXPECT_EQ(killablePlayerGrid[cell], 3u);

    // The reverse: slot 0 killable, slot 1 invincible: only slot 0's bit.
    m.invincibilityTimer[0] = 0;
    m.invincibilityTimer[1] = 200;
    aitest::nextFrame();
    refreshPlayerGrids();
    EXPECT_EQ(killablePlayerGrid[cell], 1u);
    EXPECT_TRUE(killablePlayerNotFromMyTeamInCell(1, 2, 2));
    EXPECT_FALSE(killablePlayerNotFromMyTeamInCell(0, 2, 2));

    // 127 frames of invincibility left is still killable.
    m.invincibilityTimer[1] = 127;
    aitest::nextFrame();
    refreshPlayerGrids();
    EXPECT_EQ(killablePlayerGrid[cell], 3u);
}

TEST(PlayerCaches, MonstersHumansAndVictories) {
    loadArena(2, {
                     "#######",
                     "#0.M..#",
                     "#.1...#",
                     "#######",
                 });
    m.playerControl[1] = 7;  // a human seat
    m.victoryCount[1] = 3;
    refreshPlayerGrids();
    EXPECT_TRUE(monsterInCell(3, 1));
    EXPECT_FALSE(playerInCell(3, 1));
    EXPECT_TRUE(playerInCell(1, 1));
    EXPECT_TRUE(playerInCell(1, 2, 2));
    EXPECT_TRUE(humanPlayer[2 + 19 * 2]);
    EXPECT_FALSE(humanPlayer[1 + 19 * 1]);
    EXPECT_EQ(victoriesGrid[2 + 19 * 2], 3);
    // A monster is an enemy for every player, and a monster's mask (256)
    // shuts out only monsters.
    EXPECT_TRUE(enemyInCell(0, 3, 1));
    EXPECT_FALSE(enemyInCell(2, 3, 1));
    EXPECT_TRUE(enemyInCell(2, 1, 1));
    EXPECT_FALSE(killablePlayerNotFromMyTeamInCell(0, 3, 1));
}

TEST(PlayerCaches, RebuiltOncePerFrameAndAlwaysAtFrameZero) {
    loadArena(1, kOpenRoom);
    placeSlot(0, 1, 1);
    EXPECT_TRUE(playerInCell(1, 1));
    placeSlot(0, 3, 1);
    EXPECT_TRUE(playerInCell(1, 1)) << "same frame: the cache stands";
    aitest::nextFrame();
    EXPECT_TRUE(playerInCell(3, 1));

    m.frameCounter = 0;
    resetGridMemories();
    EXPECT_TRUE(playerInCell(3, 1));
    placeSlot(0, 5, 1);
    EXPECT_TRUE(playerInCell(5, 1)) << "frame 0 rebuilds at every query";

    // The bomb cache follows the same rule.
    aitest::addBomb(2, 2, 50, 1);
    EXPECT_TRUE(bombInCell(2, 2));
}

TEST(PlayerCaches, LaterBombInACellReplacesTheEarlierOne) {
    loadArena(1, kOpenRoom);
    aitest::addBomb(2, 2, 50, 1);
    const int later = aitest::addBomb(2, 2, 60, 1);
    refreshBombsGrid();
    EXPECT_EQ(bombsGrid[2][2], &m.bombList[later]);
    // iterateOnBombs stops after bombCount live records.
    m.bombCount = 1;
    int visited = 0;
    iterateOnBombs([&](const Bomb&) { ++visited; });
    EXPECT_EQ(visited, 1);
}

TEST(CellQueries, BorderCellsAreNeverDeadEndsNorHoldEnemies) {
    loadArena(2, {
                     "#######",
                     "#.#...#",
                     "#.#d#.#",
                     "#...A.#",
                     "#######",
                 },
               {{'A', 50, 1}});
    // Walls all round a border cell, yet it is not a dead end.
    EXPECT_FALSE(isCellCulDeSac(0, 0));
    EXPECT_FALSE(isCellCulDeSac(0, 2));
    EXPECT_FALSE(isCellCulDeSac(18, 12));
    // (1, 1): only (1, 2) is open.
    EXPECT_TRUE(isCellCulDeSac(1, 1));
    // (3, 1): left wall, below a disease bonus: one opening to the right.
    EXPECT_TRUE(isCellCulDeSac(3, 1));
    // (5, 2): open above and below.
    EXPECT_FALSE(isCellCulDeSac(5, 2));
    // (3, 3): the disease bonus above and the bomb on the right close it.
    EXPECT_TRUE(isCellCulDeSac(3, 3));
    EXPECT_FALSE(isCellCulDeSac(2, 3));

    // A player standing on the border is neither in nor around a border cell.
    placeSlot(0, 3, 3);
    placeSlot(1, 0, 3);
    aitest::nextFrame();
    EXPECT_FALSE(enemyInCell(0, 0, 3));
    EXPECT_FALSE(enemyAroundCell(0, 0, 3));
    EXPECT_TRUE(enemyAroundCell(0, 1, 3));
    EXPECT_FALSE(enemyAroundCell(0, 5, 1));
    EXPECT_TRUE(enemyAroundCell(1, 4, 2)) << "slot 0 is diagonal to (4, 2)";
}

std::vector<std::pair<int, int>> walk(int x, int y, int size) {
    std::vector<std::pair<int, int>> cells;
    flameWalk(x, y, size, [&](int cx, int cy, int) { cells.emplace_back(cx, cy); });
    return cells;
}

TEST(FlameWalk, ReachAndStops) {
    loadArena(1, {
                     "###################",
                     "#.................#",
                     "#.%...x...........#",
                     "#.................#",
                     "###################",
                 });
    using Cells = std::vector<std::pair<int, int>>;
    // Leftward from column 1 reaches the border of column 0, which stops it.
    EXPECT_EQ(walk(1, 3, 3), (Cells{{0, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 3}, {3, 3}, {4, 3}, {1, 4}}));
    // Rightward from column 17 reaches nothing: column 18 is never burnt.
    EXPECT_EQ(walk(17, 3, 2), (Cells{{16, 3}, {15, 3}, {17, 2}, {17, 1}, {17, 4}}));
    // A brick and a bonus are reached but shield the cells behind them.
    EXPECT_EQ(walk(4, 2, 3), (Cells{{3, 2}, {2, 2}, {4, 1}, {4, 0}, {5, 2}, {6, 2}, {4, 3}, {4, 4}}));
}

TEST(Races, FastestPlayerAndTheTwoFastestTeams) {
    loadArena(3, {
                     "#########",
                     "#0.....1#",
                     "#.......#",
                     "#2......#",
                     "#########",
                 });
    // Cell (4, 1): slot 0 is 3 cells away, slot 1 3 cells, slot 2 5.
    EXPECT_TRUE(isPlayerFastestToCell(0, 4, 1)) << "ties favour me";
    EXPECT_TRUE(isPlayerFastestToCell(1, 4, 1));
    EXPECT_FALSE(isPlayerFastestToCell(2, 4, 1));
    m.hasRollersFlag[2] = 1;  // 8 frames a cell: 40 < 48
    EXPECT_TRUE(isPlayerFastestToCell(2, 4, 1));
    EXPECT_FALSE(isPlayerFastestToCell(0, 4, 1));
    m.hasRollersFlag[2] = 0;

    // Slots 0 and 1 tie for first; slot 1 takes second place on its equal
    // time, so the pair is (0, 1).
    EXPECT_FALSE(isSameTeamTwoFastestToCell(4, 1));
    m.playerTeam[1] = 0;
    EXPECT_TRUE(isSameTeamTwoFastestToCell(4, 1));
    // Slots 0 and 2 of one team: slot 1 keeps second place at (4, 1).
    m.playerTeam[1] = 1;
    m.playerTeam[2] = 0;
    EXPECT_FALSE(isSameTeamTwoFastestToCell(4, 1));
    // At (1, 2) slots 0 and 2 are the two fastest.
    EXPECT_TRUE(isSameTeamTwoFastestToCell(1, 2));
    // A single living player makes no pair; a dead one does not race.
    m.playerStatus[1] = 16;
    m.playerStatus[2] = 16;
    EXPECT_FALSE(isSameTeamTwoFastestToCell(1, 2));
    EXPECT_TRUE(isPlayerFastestToCell(0, 7, 1));
}

} // namespace
