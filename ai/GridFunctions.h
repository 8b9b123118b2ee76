// The grid module: the bots' per-frame analysis of the arena.
//
// Every frame each bot turns the game record into grids over the 19 x 13
// cells: who stands where and which bomb lies where (caches shared by all
// bots and rebuilt at the first query of a frame), when flames will burn
// each cell and which cells are dangerous for this bot, which cell a monster
// enters next, and the travel costs in frames from the bot's exact position
// with the direction to press towards a target. The bot code owns the
// per-bot grids and calls these functions in a fixed order every frame.
//
// Bot grids are [x][y] arrays; grids by cell index use x + 19 * y. The core's
// cell layers are read at 32 * y + x.
#pragma once

#include "ai/arena_cells.h"
#include "core/record.h"

#include <cstdint>

inline constexpr int kArenaColumns = 19;
inline constexpr int kArenaRows = 13;
inline constexpr int kArenaCells = kArenaColumns * kArenaRows;  // 247
inline constexpr uint32_t kUnreachable = 9999;
inline constexpr uint32_t kMonsterBit = 256;

// Bot direction codes: the input event types of up, down, left and right.
inline constexpr int kDirUp = 4;
inline constexpr int kDirDown = 5;
inline constexpr int kDirLeft = 6;
inline constexpr int kDirRight = 7;
inline constexpr int kDirNone = 12;

// 0: no flame expected; v >= 128: a flame (v - 128) frames from now.
using FlameGrid = uint32_t[kArenaColumns][kArenaRows];
// Cells the bot must not enter or stay in.
using DangerGrid = bool[kArenaColumns][kArenaRows];

struct travelCostGrid {
    uint32_t cost[kArenaColumns][kArenaRows];                // frames to the cell's centre
    uint32_t jumpOverHorizontal[kArenaColumns][kArenaRows];  // cost at which a left/right jump passes over
    uint32_t jumpOverVertical[kArenaColumns][kArenaRows];    // the same for up/down jumps
};

// --- Shared caches, rebuilt lazily at most once per frame ----------------

extern uint32_t playerGrid[kArenaCells];          // team masks, plus 256 per monster
extern uint32_t killablePlayerGrid[kArenaCells];  // the same, entered by killable players only
extern bool humanPlayer[kArenaCells];             // a living human stands there
extern int32_t victoriesGrid[kArenaCells];        // best victories() in the cell
extern int32_t lastPlayerGridUpdate;
extern const Bomb* bombsGrid[kArenaColumns][kArenaRows];  // live bomb in the cell, or null
extern int32_t lastBombGridUpdate;

// Rebuild the player caches / the bomb cache unconditionally.
void rebuildPlayerGrids();
void rebuildBombsGrid();

// Rebuild them unless already built in this frame (a stamp of 0 always
// rebuilds). Every reader of the caches calls these first.
inline void refreshPlayerGrids() {
    if (lastPlayerGridUpdate == 0 || lastPlayerGridUpdate != m.frameCounter) rebuildPlayerGrids();
}
inline void refreshBombsGrid() {
    if (lastBombGridUpdate == 0 || lastBombGridUpdate != m.frameCounter) rebuildBombsGrid();
}

// Forgets every memory of the module: both cache stamps and the per-frame
// results of the territory and reachability searches (for tests, and for a
// state restored at the same frame number).
void resetGridMemories();

// Visits the live bomb records in slot order, stopping after `bombCount`
// live records or after the last slot.
template <class Callback>
void iterateOnBombs(Callback&& callback) {
    int seen = 0;
    for (int i = 0; i < kBombRecords && seen < m.bombCount; ++i) {
        Bomb& bomb = m.bombList[i];
        if (bomb.countdown == 0) continue;
        callback(bomb);
        ++seen;
    }
}

// --- Cell queries ---------------------------------------------------------

bool monsterInCell(int x, int y);
bool playerInCell(int x, int y);
bool playerInCell(int p, int x, int y);
bool enemyInCell(int me, int x, int y);
bool enemyAroundCell(int me, int x, int y);
bool killablePlayerNotFromMyTeamInCell(int me, int x, int y);
bool bombInCell(int x, int y);
bool flameInCell(int x, int y);
// A bonus, a wall, a brick or a falling block: the flame reaches the cell
// and goes no further.
inline bool somethingThatWouldStopFlame(int x, int y) {
    return arena::isBonus(arena::itemAt(x, y)) || arena::isBlockingBrick(arena::brickAt(x, y));
}
bool isCellCulDeSac(int x, int y);
bool shouldPlayerFearCulDeSac(int me, int x, int y);
bool isPlayerFastestToCell(int me, int x, int y);
bool isSameTeamTwoFastestToCell(int x, int y);
void printCellInfo(int cell);

// The flame walk of a bomb at (x, y) with reach `size`: leftward to column
// 0 at most, upward to row 0, rightward to column 17, downward to row 11.
// Each cell is handed to `visit(cx, cy, distance)` before its stop test, so
// a brick or a bonus is reached but shields the cells behind it.
template <class Visit>
void flameWalk(int x, int y, int size, Visit&& visit) {
    for (int k = 1; k <= size && x - k >= 0; ++k) {
        visit(x - k, y, k);
        if (somethingThatWouldStopFlame(x - k, y)) break;
    }
    for (int k = 1; k <= size && y - k >= 0; ++k) {
        visit(x, y - k, k);
        if (somethingThatWouldStopFlame(x, y - k)) break;
    }
    for (int k = 1; k <= size && x + k <= 17; ++k) {
        visit(x + k, y, k);
        if (somethingThatWouldStopFlame(x + k, y)) break;
    }
    for (int k = 1; k <= size && y + k <= 11; ++k) {
        visit(x, y + k, k);
        if (somethingThatWouldStopFlame(x, y + k)) break;
    }
}

// --- Flames and danger ----------------------------------------------------

// Clears both grids and fills them from the live bombs (and the virtual
// bombs under invincible enemies holding a remote control).
void updateFlameAndDangerGridsWithBombs(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid);
// The same with every chain reaction followed, whatever the bombs' order.
void updateFlameAndDangerGridsWithAllChains(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid);
// The same, leaving out the bombs that wait for my own remote control: what
// the danger would be if I had none.
void updateFlameAndDangerGridsWithoutOwnRemoteBombs(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid);
// Adds the dangers of sick players, monsters, the apocalypse and dead ends.
void updateDangerGridWithMonstersSickPlayersAndCulDeSacs(int me, DangerGrid& dangerGrid);
// The same without the dead ends.
void updateDangerGridWithMonstersSickPlayersAndApocalypse(int me, DangerGrid& dangerGrid);
// The cell (by index) where a bomb at (x, y) sliding along (sx, sy) comes to
// rest: before the first wall, brick, item or player or monster in its way,
// and `cells` cells on at most.
int slideEnd(int x, int y, int sx, int sy, int cells);
// Marks, by cell index, the cells that scripted monsters enter next.
void updateMonsterIsComingGrid(bool (&monsterIsComingGrid)[kArenaCells]);

// --- Travel search and path following -------------------------------------

void updateTravelGrid(int player, bool reachabilityOnly, travelCostGrid& grid, const FlameGrid& flameGrid,
                      const DangerGrid& dangerGrid);
// The direction code to press now to walk from the player's position to
// (x, y) along `grid`; sets shouldJump when the first move is a jump.
int howToGo(int player, int x, int y, const travelCostGrid& grid, bool& shouldJump);
void updateDangerGridWithMonster4CellsTerritories(DangerGrid& dangerGrid);
bool canPlayerBeReachedByMonster(int player);
bool canPlayerReachEnemy(int player);
