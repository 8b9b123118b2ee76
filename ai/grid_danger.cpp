// A bot's flame and danger grids, the dead-end test and the cells that the
// monsters enter next.
//
// The flame grid says when each cell will burn, from the bombs' countdowns
// with their chain reactions followed in list order (once, or until no bomb
// goes off sooner); the danger grid says which cells the bot must neither
// enter nor stay in: remote bombs and the bombs in their reach, which may go
// off at any moment, sick players, monsters, the falling blocks of the
// apocalypse and dead ends next to an enemy.
#include "ai/GridFunctions.h"

#include "ai/arena_cells.h"
#include "ai/bot_level.h"
#include "core/ZorvikHelper.h"

#include <cstring>

using namespace arena;

namespace {

// One bomb as the flame grid sees it: a live record or the virtual bomb of
// an invincible enemy with a remote control.
struct BombView {
    int x;
    int y;
    int flame;
    uint32_t countdown;
    bool remote;
    bool mine;
};

// The module's bomb list, reused from call to call: every live record plus
// one virtual bomb per other player (and, for a clever bot, one where each
// sliding bomb comes to rest).
BombView vec[2 * kBombRecords + kSlots];
int vecCount = 0;

// The smaller of the old time and `time`; an old 0 (no flame) is always
// replaced, and a remote bomb's 0 replaces everything.
void markFlame(FlameGrid& flameGrid, int x, int y, uint32_t time) {
    uint32_t& cell = flameGrid[x][y];
    if (cell == 0 || time < cell) cell = time;
}

bool openNeighbour(int x, int y) {
    return !isBlockingBrick(brickAt(x, y)) && !isDiseaseBonus(itemAt(x, y)) && !bombInCell(x, y);
}

void markDanger(DangerGrid& dangerGrid, int x, int y) {
    if (x >= 0 && x < kArenaColumns && y >= 0 && y < kArenaRows) dangerGrid[x][y] = true;
}

} // namespace

int slideEnd(int x, int y, int sx, int sy, int cells) {
    refreshPlayerGrids();
    for (int k = 0; k < cells && isInterior(x + sx, y + sy); ++k) {
        const int nx = x + sx, ny = y + sy;
        if (m.brickGrid[32 * ny + nx] != 0 || m.itemGrid[32 * ny + nx] != 0 ||
            playerGrid[nx + kArenaColumns * ny] != 0)
            break;
        x = nx;
        y = ny;
    }
    return x + kArenaColumns * y;
}

namespace {

// The flame and danger grids from the bombs; `skipOwnRemote` leaves out
// the bombs that wait for my own remote control.
// With `allChains` the pass over the bombs is repeated until no bomb is set
// off sooner, so that a bomb reached by the flame of one handled after it
// takes that time too.
void fillFromBombs(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid, bool skipOwnRemote, bool allChains) {
    std::memset(flameGrid, 0, sizeof flameGrid);
    std::memset(dangerGrid, 0, sizeof dangerGrid);

    vecCount = 0;
    iterateOnBombs([&](const Bomb& bomb) {
        const int x = static_cast<int>(bomb.cell & 31);
        const int y = static_cast<int>(bomb.cell >> 5);
        if (x >= kArenaColumns || y >= kArenaRows) return;
        if (skipOwnRemote && bomb.remoteState != 0 && bomb.owner == static_cast<uint32_t>(me)) return;
        vec[vecCount++] = BombView{
            x, y, bomb.flame, bomb.countdown, bomb.remoteState != 0, bomb.owner == static_cast<uint32_t>(me)};
        // A sliding bomb goes off where it is when its fuse ends: a clever
        // bot expects it there too, not only where it is now (a cell a
        // crossing, 16 frames).
        if ((bomb.slideX != 0 || bomb.slideY != 0) && isClever(me)) {
            const int cells = bomb.remoteState != 0 ? kArenaColumns : static_cast<int>(bomb.countdown / 16);
            const int end = slideEnd(x, y, bomb.slideX, bomb.slideY, cells);
            if (end != x + kArenaColumns * y) {
                BombView resting = vec[vecCount - 1];
                resting.x = end % kArenaColumns;
                resting.y = end / kArenaColumns;
                vec[vecCount++] = resting;
            }
        }
    });
    // An invincible enemy with a remote control may set off a bomb under
    // himself at any moment.
    for (int j = 0; j < m.playerCount && j < kSlots; ++j) {
        if (j == me || !isAlive(j) || !hasRemote(j) || invincibility(j) == 0) continue;
        // Like a bomb record with a cell beyond the arena, a position off
        // the arena lays nothing (its walk would leave the grids).
        const int x = xPlayer(j);
        const int y = yPlayer(j);
        if (x >= kArenaColumns || y >= kArenaRows) continue;
        vec[vecCount++] = BombView{x, y, flameSize(j), 0, true, false};
    }

    // A bomb in the reach of a remote bomb may go off with it at any
    // moment, and so may the bombs that it sets off: their reach is danger
    // too. The classic bots fear their own remote bombs' chains as they fear
    // those bombs; a clever bot knows that its own remote bombs wait for it
    // and fears only the chains of other players' remote bombs.
    const bool ownRemoteWaits = isClever(me);
    static DangerGrid anyMoment;
    if (ownRemoteWaits) std::memset(anyMoment, 0, sizeof anyMoment);
    bool sooner = true;
    for (int pass = 0; sooner && pass < (allChains ? 8 : 1); ++pass) {
        sooner = false;
        for (int i = 0; i < vecCount; ++i) {
            const BombView& bomb = vec[i];
            uint32_t time = bomb.remote ? 0 : bomb.countdown + 128;
            // A flame of a bomb handled earlier that reaches this one sooner
            // sets it off then. Bombs handled later do not feed back (but
            // in the next pass, when all chains are followed).
            const uint32_t earlier = flameGrid[bomb.x][bomb.y];
            if (time != 0 && earlier != 0 && earlier < time) time = earlier;
            // In the reach of a remote bomb this one may be set off at any
            // moment too, and its own flame with it.
            if (!ownRemoteWaits && dangerGrid[bomb.x][bomb.y]) time = 0;
            const bool remote = time == 0;
            const bool spreads = ownRemoteWaits && ((remote && !bomb.mine) || anyMoment[bomb.x][bomb.y]);
            auto burn = [&](int cx, int cy, int) {
                const uint32_t old = flameGrid[cx][cy];
                markFlame(flameGrid, cx, cy, time);
                if (pass > 0 && (flameGrid[cx][cy] != old || (remote && !dangerGrid[cx][cy]))) sooner = true;
                if (remote) dangerGrid[cx][cy] = true;
                if (spreads && !anyMoment[cx][cy]) {
                    anyMoment[cx][cy] = true;
                    dangerGrid[cx][cy] = true;
                    if (pass > 0) sooner = true;
                }
            };
            burn(bomb.x, bomb.y, 0);
            flameWalk(bomb.x, bomb.y, bomb.flame, burn);
        }
        if (pass == 0) sooner = allChains;
    }

    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x)
            if (isFlame(itemAt(x, y))) flameGrid[x][y] = 128;
}

} // namespace

void updateFlameAndDangerGridsWithBombs(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid) {
    fillFromBombs(me, flameGrid, dangerGrid, false, false);
}

void updateFlameAndDangerGridsWithAllChains(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid) {
    fillFromBombs(me, flameGrid, dangerGrid, false, true);
}

void updateFlameAndDangerGridsWithoutOwnRemoteBombs(int me, FlameGrid& flameGrid, DangerGrid& dangerGrid) {
    fillFromBombs(me, flameGrid, dangerGrid, true, false);
}

namespace {

void addOtherDangers(int me, DangerGrid& dangerGrid, bool culDeSacs) {
    // Diseases spread by contact: a sick player's cell and its neighbours.
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == me || !isAlive(p) || !hasAnyDisease(p)) continue;
        const int x = xPlayer(p);
        const int y = yPlayer(p);
        markDanger(dangerGrid, x, y);
        markDanger(dangerGrid, x - 1, y);
        markDanger(dangerGrid, x + 1, y);
        markDanger(dangerGrid, x, y - 1);
        markDanger(dangerGrid, x, y + 1);
    }
    for (int slot = m.playerCount; slot < kSlots; ++slot) {
        if (slot < 0 || !isAlive(slot)) continue;
        markDanger(dangerGrid, xPlayer(slot), yPlayer(slot));
    }

    const bool apocalypse = isInTheApocalypse();
    const bool invincible = invincibility(me) > 128;
    // enemyAroundCell over the whole arena at once: the enemy bits of every
    // cell ORed over its row neighbours, then over the rows above and below.
    refreshPlayerGrids();
    const uint32_t enemies = ~static_cast<uint32_t>(teamMask(me));
    uint32_t rowAround[kArenaCells] = {};
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 1; x <= 17; ++x) {
            const int c = x + kArenaColumns * y;
            rowAround[c] = (playerGrid[c - 1] | playerGrid[c] | playerGrid[c + 1]) & enemies;
        }
    auto enemyAround = [&](int x, int y) {
        if (!isInterior(x, y)) return false;
        const int c = x + kArenaColumns * y;
        return (rowAround[c - kArenaColumns] | rowAround[c] | rowAround[c + kArenaColumns]) != 0;
    };
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) {
            // A schedule of 0 is done with: the block has fallen (a wall
            // now), or the cell was cleared and none will ever fall there.
            const uint8_t schedule = m.apocalypseCellTable[32 * y + x];
            if (apocalypse && schedule != 0 && schedule < 64) {
                dangerGrid[x][y] = true;
            } else if (invincible) {
                // An invincible bot fears nothing but the falling blocks.
                dangerGrid[x][y] = false;
            } else if (culDeSacs && enemyAround(x, y) && isCellCulDeSac(x, y) &&
                       shouldPlayerFearCulDeSac(me, x, y)) {
                // An enemy next to a dead end can trap the bot in it.
                dangerGrid[x][y] = true;
            }
        }
    }
}

} // namespace

void updateDangerGridWithMonstersSickPlayersAndCulDeSacs(int me, DangerGrid& dangerGrid) {
    addOtherDangers(me, dangerGrid, true);
}

void updateDangerGridWithMonstersSickPlayersAndApocalypse(int me, DangerGrid& dangerGrid) {
    addOtherDangers(me, dangerGrid, false);
}

bool isCellCulDeSac(int x, int y) {
    if (!isInterior(x, y)) return false;
    int open = 0;
    if (openNeighbour(x, y + 1) && ++open == 2) return false;
    if (openNeighbour(x, y - 1) && ++open == 2) return false;
    if (openNeighbour(x - 1, y) && ++open == 2) return false;
    if (openNeighbour(x + 1, y) && ++open == 2) return false;
    return true;
}

bool shouldPlayerFearCulDeSac(int me, int x, int y) {
    const uint8_t item = itemAt(x, y);
    // Invincibility, an extra life or a kangaroo egg are worth the risk.
    if ((item >= 84 && item <= 103) || (item >= 164 && item <= 193)) return false;
    return invincibility(me) == 0;
}

void updateMonsterIsComingGrid(bool (&monsterIsComingGrid)[kArenaCells]) {
    std::memset(monsterIsComingGrid, 0, sizeof monsterIsComingGrid);
    for (int slot = m.playerCount; slot < kSlots; ++slot) {
        if (slot < 0 || !isAlive(slot)) continue;
        const int cell = dangerousCellForMonster(slot);
        if (cell >= 0 && cell < kArenaCells) monsterIsComingGrid[cell] = true;
    }
}
