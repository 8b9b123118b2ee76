// The shared per-frame caches of the grid module (players and monsters by
// cell, bombs by cell) and the cell queries built on them.
//
// The caches are rebuilt by the first query of a frame and then shared by
// every bot of that frame, so that the thousands of cell queries of the
// travel searches cost one array read each.
#include "ai/GridFunctions.h"

#include "ai/arena_cells.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace arena;

uint32_t playerGrid[kArenaCells];
uint32_t killablePlayerGrid[kArenaCells];
bool humanPlayer[kArenaCells];
int32_t victoriesGrid[kArenaCells];
int32_t lastPlayerGridUpdate = 0;
const Bomb* bombsGrid[kArenaColumns][kArenaRows];
int32_t lastBombGridUpdate = 0;

namespace {

bool validCell(int cell) { return cell >= 0 && cell < kArenaCells; }

uint32_t playerGridAt(int x, int y) {
    refreshPlayerGrids();
    return playerGrid[x + kArenaColumns * y];
}

} // namespace

void rebuildPlayerGrids() {
    std::memset(playerGrid, 0, sizeof playerGrid);
    std::memset(killablePlayerGrid, 0, sizeof killablePlayerGrid);
    std::memset(humanPlayer, 0, sizeof humanPlayer);
    std::memset(victoriesGrid, 0, sizeof victoriesGrid);
    const int players = std::clamp(m.playerCount, 0, kSlots);
    for (int p = 0; p < players; ++p) {
        if (!isAlive(p)) continue;
        const int c = cellPlayer(p);
        if (!validCell(c)) continue;
        playerGrid[c] |= static_cast<uint32_t>(teamMask(p));
        if (!isAIActiveForPlayer(p)) humanPlayer[c] = true;
        // The cell's whole mask so far: a killable player entered after an
        // invincible one carries that one's bit along.
        if (invincibility(p) <= 127) killablePlayerGrid[c] = playerGrid[c];
        victoriesGrid[c] = std::max(victoriesGrid[c], victories(p));
    }
    for (int slot = players; slot < kSlots; ++slot) {
        if (!isAlive(slot)) continue;
        const int c = cellPlayer(slot);
        if (validCell(c)) playerGrid[c] |= kMonsterBit;
    }
    lastPlayerGridUpdate = m.frameCounter;
}

void rebuildBombsGrid() {
    std::memset(bombsGrid, 0, sizeof bombsGrid);
    iterateOnBombs([](const Bomb& bomb) {
        const uint32_t x = bomb.cell & 31;
        const uint32_t y = bomb.cell >> 5;
        if (x < kArenaColumns && y < kArenaRows) bombsGrid[x][y] = &bomb;
    });
    lastBombGridUpdate = m.frameCounter;
}

bool monsterInCell(int x, int y) { return (playerGridAt(x, y) & kMonsterBit) != 0; }

bool playerInCell(int x, int y) { return (playerGridAt(x, y) & 0xFF) != 0; }

bool playerInCell(int p, int x, int y) { return cellPlayer(p) == x + kArenaColumns * y; }

bool enemyInCell(int me, int x, int y) {
    if (!isInterior(x, y)) return false;
    return (playerGridAt(x, y) & ~static_cast<uint32_t>(teamMask(me))) != 0;
}

bool enemyAroundCell(int me, int x, int y) {
    if (!isInterior(x, y)) return false;
    refreshPlayerGrids();
    uint32_t around = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) around |= playerGrid[x + dx + kArenaColumns * (y + dy)];
    return (around & ~static_cast<uint32_t>(teamMask(me))) != 0;
}

bool killablePlayerNotFromMyTeamInCell(int me, int x, int y) {
    refreshPlayerGrids();
    const uint32_t others = killablePlayerGrid[x + kArenaColumns * y] & ~static_cast<uint32_t>(teamMask(me));
    return (others & ~kMonsterBit) != 0;
}

bool bombInCell(int x, int y) {
    refreshBombsGrid();
    return bombsGrid[x][y] != nullptr;
}

bool flameInCell(int x, int y) { return isFlame(itemAt(x, y)); }


void printCellInfo(int cell) {
    if (!validCell(cell)) return;
    const int x = cell % kArenaColumns;
    const int y = cell / kArenaColumns;
    const uint8_t brick = brickAt(x, y);
    log_info("printCellInfo %d: mudbrickInCell=%d brickInCell=%d  bombInCell=%d bonusInCell=%d\n", cell,
             brick == 2 ? 1 : 0, (brick == 1 || (brick >= 3 && brick <= 11)) ? 1 : 0, bombInCell(x, y) ? 1 : 0,
             bonusKind(itemAt(x, y)));
}

namespace {

int raceTime(int p, int x, int y) {
    return (std::abs(x - xPlayer(p)) + std::abs(y - yPlayer(p))) * framesToCrossACell(p);
}

} // namespace

bool isPlayerFastestToCell(int me, int x, int y) {
    const int mine = raceTime(me, x, y);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == me || !isAlive(p)) continue;
        if (raceTime(p, x, y) < mine) return false;
    }
    return true;
}

bool isSameTeamTwoFastestToCell(int x, int y) {
    // The empty places carry masks that no player has and that differ from
    // each other, so a single runner never makes a pair.
    int firstTime = 0x7FFFFFFF;
    int secondTime = 0x7FFFFFFF;
    int firstMask = -1;
    int secondMask = -2;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (!isAlive(p)) continue;
        const int t = raceTime(p, x, y);
        if (t < firstTime) {
            secondTime = firstTime;
            secondMask = firstMask;
            firstTime = t;
            firstMask = teamMask(p);
        } else if (t < secondTime) {
            secondTime = t;
            secondMask = teamMask(p);
        }
    }
    return firstMask == secondMask;
}
