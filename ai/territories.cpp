// Searches run in the reduced mode (invincible, never into danger, no
// jumps) with their per-frame memories: the territories of confined
// monsters, whether a monster can reach a player, and whether a player can
// reach an enemy. Each result is computed once per frame and kept.
#include "ai/GridFunctions.h"

#include "ai/arena_cells.h"
#include "core/ZorvikHelper.h"

#include <cstring>

using namespace arena;

namespace {

// No flames and no danger: the reduced searches see only walls, bricks,
// disease bonuses and bombs.
const FlameGrid kNoFlames = {};
const DangerGrid kNoDanger = {};

travelCostGrid scratchGrid;

struct TerritoryMemory {
    bool init = true;
    int32_t frame = 0;
    DangerGrid result = {};
};

TerritoryMemory territories;

// The per-slot memory of one reachability test.
struct ReachMemory {
    bool init = true;
    int32_t frame[kSlots] = {};
    bool result[kSlots] = {};

    // True when the stored result of `player` belongs to this frame.
    bool known(int player) {
        if (init) {
            init = false;
            for (int32_t& stamp : frame) stamp = static_cast<int32_t>(static_cast<uint32_t>(m.frameCounter) - 1u);
            for (bool& r : result) r = false;
        }
        return frame[player] == m.frameCounter;
    }
};

ReachMemory monsterReach;
ReachMemory enemyReach;

} // namespace

void updateDangerGridWithMonster4CellsTerritories(DangerGrid& dangerGrid) {
    if (territories.init) {
        territories.init = false;
        std::memset(territories.result, 0, sizeof territories.result);
        territories.frame = static_cast<int32_t>(static_cast<uint32_t>(m.frameCounter) - 1u);
    }
    if (territories.frame != m.frameCounter) {
        std::memset(territories.result, 0, sizeof territories.result);
        for (int slot = m.playerCount; slot < kSlots; ++slot) {
            if (slot < 0 || !isAlive(slot)) continue;
            updateTravelGrid(slot, true, scratchGrid, kNoFlames, kNoDanger);
            int reached = 0;
            for (int x = 0; x < kArenaColumns; ++x)
                for (int y = 0; y < kArenaRows; ++y)
                    if (scratchGrid.cost[x][y] != kUnreachable) ++reached;
            if (reached > 4) continue;
            // A monster shut into four cells or fewer makes all of them dangerous.
            for (int x = 0; x < kArenaColumns; ++x)
                for (int y = 0; y < kArenaRows; ++y)
                    if (scratchGrid.cost[x][y] != kUnreachable) territories.result[x][y] = true;
        }
        territories.frame = m.frameCounter;
    }
    for (int x = 0; x < kArenaColumns; ++x)
        for (int y = 0; y < kArenaRows; ++y) dangerGrid[x][y] = dangerGrid[x][y] || territories.result[x][y];
}

bool canPlayerBeReachedByMonster(int player) {
    if (player < 0 || player >= kSlots || !isAlive(player)) return false;
    if (monsterReach.known(player)) return monsterReach.result[player];
    monsterReach.frame[player] = m.frameCounter;
    updateTravelGrid(player, true, scratchGrid, kNoFlames, kNoDanger);
    refreshPlayerGrids();
    bool reached = false;
    for (int y = 0; y < kArenaRows && !reached; ++y)
        for (int x = 0; x < kArenaColumns && !reached; ++x)
            reached = (playerGrid[x + kArenaColumns * y] & kMonsterBit) != 0 && scratchGrid.cost[x][y] != kUnreachable;
    monsterReach.result[player] = reached;
    return reached;
}

bool canPlayerReachEnemy(int player) {
    if (player < 0 || player >= kSlots || !isAlive(player)) return false;
    if (enemyReach.known(player)) return enemyReach.result[player];
    enemyReach.frame[player] = m.frameCounter;
    updateTravelGrid(player, true, scratchGrid, kNoFlames, kNoDanger);
    refreshPlayerGrids();
    const uint32_t others = ~static_cast<uint32_t>(teamMask(player));
    bool reached = false;
    for (int y = 1; y <= 11 && !reached; ++y)
        for (int x = 1; x <= 17 && !reached; ++x)
            reached = (playerGrid[x + kArenaColumns * y] & others) != 0 && scratchGrid.cost[x][y] != kUnreachable;
    enemyReach.result[player] = reached;
    return reached;
}

void resetGridMemories() {
    lastPlayerGridUpdate = 0;
    lastBombGridUpdate = 0;
    territories.init = true;
    monsterReach.init = true;
    enemyReach.init = true;
}
