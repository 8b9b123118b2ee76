// What the clever bots add to the classic tree: what a good player knows.
//
// - No bomb inside another player's remote reach: that player may fire at
//   any moment and set it off under the bot (unless the bot is invincible).
// - The detonation bonus sets off every bomb at once: it is taken only when
//   no bomb's reach covers its cell or a teammate, and its cell is avoided
//   otherwise, also on the way elsewhere.
// - A bomb whose flame would reach a teammate is never laid.
// - Boxed in by flames, a dead end next to an enemy is a better refuge than
//   a flame.
// - With nothing to bomb and no bonus, the bot walks towards the nearest
//   enemy it can reach instead of waiting.
// (The check of a pushed bomb's slide for flames is the travel search's.)
#include "ai/Bot.h"

#include "ai/arena_cells.h"
#include "ai/bot_level.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <cstdlib>
#include <cstring>

using namespace arena;

namespace {

constexpr int kDetonationKind = 11;
// A refuge in an enemy's lines counts as this many frames further away.
constexpr int kExposurePenalty = 64;

bool detonationBonus(uint8_t item) {
    return isBonus(item) && bonusKind(item) == kDetonationKind;
}

} // namespace

void Bot::updateCleverGrids(const DangerGrid& bombDanger) {
    // Others' remote reach: the danger of the bombs without my own remote ones.
    static FlameGrid unusedFlames;
    updateFlameAndDangerGridsWithoutOwnRemoteBombs(player, unusedFlames, othersRemoteReach);
    // The danger as it would be without the dead ends next to an enemy.
    std::memcpy(dangerWithoutCulDeSacs, bombDanger, sizeof dangerWithoutCulDeSacs);
    updateDangerGridWithMonstersSickPlayersAndApocalypse(player, dangerWithoutCulDeSacs);
    updateDangerGridWithMonster4CellsTerritories(dangerWithoutCulDeSacs);

    std::memset(avoidGrid, 0, sizeof avoidGrid);
    auto inReach = [&](int x, int y) { return flameGrid[x][y] != 0 || bombDanger[x][y]; };
    bool teammateInReach = false;
    const int mask = teamMask(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) != mask) continue;
        const int c = cellPlayer(p);
        if (c >= 0 && c < kArenaCells && inReach(c % kArenaColumns, c / kArenaColumns))
            teammateInReach = true;
    }
    for (int y = 1; y < kArenaRows - 1; ++y)
        for (int x = 1; x < kArenaColumns - 1; ++x) {
            if (!detonationBonus(itemAt(x, y))) continue;
            if (!teammateInReach && !inReach(x, y)) continue; // safe to take
            avoidGrid[x][y] = true;
            dangerGrid[x][y] = true;
        }
}

void Bot::filterCleverBombCells() {
    const bool invincible = invincibility(player) > 128;
    // The killable teammates' cells, and the cells next to them that they
    // may step into before the bomb goes off.
    bool teammate[kArenaColumns][kArenaRows] = {};
    bool anyTeammate = false;
    const int mask = teamMask(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) != mask || invincibility(p) > 127) continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells) continue;
        const int tx = c % kArenaColumns, ty = c / kArenaColumns;
        teammate[tx][ty] = true;
        if (isInterior(tx, ty)) {
            teammate[tx - 1][ty] = teammate[tx + 1][ty] = true;
            teammate[tx][ty - 1] = teammate[tx][ty + 1] = true;
        }
        anyTeammate = true;
    }
    refreshBombsGrid();
    const int size = flameSize(player);
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            int32_t& value = bestExplosionsGrid[x][y];
            if (value == 0) continue;
            if (othersRemoteReach[x][y] && !invincible) {
                value = 0;
                continue;
            }
            if (!anyTeammate) continue;
            bool hits = teammate[x][y];
            flameWalk(x, y, size, [&](int cx, int cy, int) {
                hits |= teammate[cx][cy];
                // A bomb the flame sets off spreads its own flame.
                if (const Bomb* other = bombsGrid[cx][cy])
                    flameWalk(cx, cy, other->flame, [&](int ox, int oy, int) { hits |= teammate[ox][oy]; });
            });
            if (hits) value = 0;
        }
}

// The cells in the lines of an enemy of `me` that has a bomb to lay, as far
// as its flame reaches: a refuge there can be cut off by the next bomb.
// False when there is no such enemy.
namespace {

bool markExposedCells(int me, DangerGrid& exposed) {
    std::memset(exposed, 0, sizeof exposed);
    bool any = false;
    const int mask = teamMask(me);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == me || !isAlive(p) || teamMask(p) == mask || nbBombsLeft(p) == 0) continue;
        const int x = xPlayer(p), y = yPlayer(p);
        if (!isInterior(x, y)) continue;
        exposed[x][y] = true;
        flameWalk(x, y, flameSize(p), [&](int cx, int cy, int) { exposed[cx][cy] = true; });
        any = true;
    }
    return any;
}

} // namespace

int Bot::unexposedSafeCell(const DangerGrid& exposed) const {
    const bool canLay = howManyBombsLeft() > 0;
    int worth[kArenaCells];
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            const int cell = x + kArenaColumns * y;
            worth[cell] = 0;
            if (isBlockingBrick(brickAt(x, y)) || isDiseaseBonus(itemAt(x, y)) || monsterInCell(x, y))
                continue;
            const int cost = static_cast<int>(travelGrid.cost[x][y]);
            int s = (canLay && bestExplosionsGrid[x][y] != 0 ? 19998 : 9999) - cost;
            if (exposed[x][y]) s -= kExposurePenalty;
            worth[cell] = s > 0 ? s : 0;
        }
    return bestRefuge(worth);
}

int Bot::cleverRefuge(int classic) const {
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells) return classic;
    static DangerGrid exposed;
    const bool anyExposed = markExposedCells(player, exposed);
    if (classic != own || cellSafe(own)) {
        const int refuge = anyExposed ? unexposedSafeCell(exposed) : classic;
        if (refuge != own) return refuge;
    }
    if (!cellSafe(own)) {
        // No safe refuge: a flame-free dead end next to an enemy beats a flame.
        int best = own;
        uint32_t bestCost = kUnreachable;
        for (int y = 0; y < kArenaRows; ++y)
            for (int x = 0; x < kArenaColumns; ++x) {
                const int cell = x + kArenaColumns * y;
                if (dangerWithoutCulDeSacs[x][y] || flameGrid[x][y] != 0 || monsterIsComingGrid[cell])
                    continue;
                if (isBlockingBrick(brickAt(x, y)) || isDiseaseBonus(itemAt(x, y)) || monsterInCell(x, y))
                    continue;
                if (travelGrid.cost[x][y] < bestCost) {
                    bestCost = travelGrid.cost[x][y];
                    best = cell;
                }
            }
        return best;
    }
    if (howManyBombsLeft() == 0 || bestCellToDropABomb() != -1 || bestBonusCell() != -1) return own;
    return huntCell(exposed);
}

int Bot::huntCell(const DangerGrid& exposed) const {
    const int own = cellPlayer(player);
    // The nearest enemy player it can reach.
    const int mask = teamMask(player);
    int enemy = -1;
    uint32_t enemyCost = kUnreachable;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) == mask) continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells) continue;
        const uint32_t cost = travelGrid.cost[c % kArenaColumns][c / kArenaColumns];
        if (cost < enemyCost) {
            enemyCost = cost;
            enemy = c;
        }
    }
    if (enemy < 0) return own;
    // The safe cell it can reach safely that is nearest to the enemy, the
    // nearer to the bot among equals.
    const int ex = enemy % kArenaColumns, ey = enemy / kArenaColumns;
    auto distance = [&](int cell) {
        return std::abs(cell % kArenaColumns - ex) + std::abs(cell / kArenaColumns - ey);
    };
    int best = own;
    int bestDistance = distance(own);
    uint32_t bestCost = 0;
    for (int y = 1; y < kArenaRows - 1; ++y)
        for (int x = 1; x < kArenaColumns - 1; ++x) {
            const int cell = x + kArenaColumns * y;
            const uint32_t cost = travelSafeGrid.cost[x][y];
            if (cost == kUnreachable || !cellSafe(cell) || exposed[x][y]) continue;
            const int d = distance(cell);
            if (d < bestDistance || (d == bestDistance && cost < bestCost)) {
                best = cell;
                bestDistance = d;
                bestCost = cost;
            }
        }
    return best;
}
