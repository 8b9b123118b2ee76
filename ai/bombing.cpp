// The bombing evaluation: cell scores, the best-explosion grid and the
// remote decision.
#include "ai/bombing.h"

#include "ai/arena_cells.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"

#include <cstring>

using namespace arena;

namespace {

// A flame that my own bomb will bring, as the best-explosion computation
// marks it: 256 frames from now.
constexpr uint32_t kOwnBombFlame = 384;

bool insideArena(int x, int y) { return x >= 0 && x < kArenaColumns && y >= 0 && y < kArenaRows; }

int wallsAround(int x, int y) {
    static constexpr int kDx[4] = {1, -1, 0, 0};
    static constexpr int kDy[4] = {0, 0, -1, 1};
    int walls = 0;
    for (int k = 0; k < 4; ++k) {
        const int nx = x + kDx[k];
        const int ny = y + kDy[k];
        if (insideArena(nx, ny) && isBlockingBrick(brickAt(nx, ny))) ++walls;
    }
    return walls;
}

// The bombs of the remote decision, reused from call to call.
struct LiveBomb {
    uint32_t owner;
    int cell;  // x + 19 * y
    int flame;
};
LiveBomb liveBombs[kBombRecords];

// Whether bricks are left out of my scores: a bot short of bombs and
// hunted by a monster ignores them, and so does an invincible bot that can
// reach an enemy.
bool bricksIgnored(int me) {
    if (nbBombsLeft(me) <= 1 && isAlive(me) && canPlayerBeReachedByMonster(me)) return true;
    return invincibility(me) > 128 && isAlive(me) && canPlayerReachEnemy(me);
}

// scoreForBombingCell for every cell at once, for the many candidate bombs
// of one best-explosion grid: the score of a cell is fixed[c], plus
// 4 * distance + 4 when a monster stands there.
struct CellScores {
    int fixed[kArenaCells];
    bool monster[kArenaCells];

    void build(int me) {
        refreshPlayerGrids();
        refreshBombsGrid();
        const uint32_t others = ~static_cast<uint32_t>(teamMask(me)) & ~kMonsterBit;
        const bool noBricks = bricksIgnored(me);
        for (int y = 0; y < kArenaRows; ++y)
            for (int x = 0; x < kArenaColumns; ++x) {
                const int c = x + kArenaColumns * y;
                int score = 0;
                if ((killablePlayerGrid[c] & others) != 0) score = (humanPlayer[c] ? 1 : 0) + victoriesGrid[c] + 3;
                if (bombsGrid[x][y] != nullptr) score += 2;
                if (isDiseaseBonus(itemAt(x, y))) score += 2;
                if (!noBricks && brickAt(x, y) == 2) score += 1 + wallsAround(x, y);
                fixed[c] = score;
                monster[c] = (playerGrid[c] & kMonsterBit) != 0;
            }
    }

    int at(int x, int y, int distance) const {
        const int c = x + kArenaColumns * y;
        return fixed[c] + (monster[c] ? 4 * distance + 4 : 0);
    }
};

CellScores cellScores;

// Whether a bomb laid in my own cell lies in the reach of another player's
// remote bomb (or of a bomb that one sets off): it would go off whenever
// that player fires, not at the end of its fuse, with me still on it. My
// own remote bombs wait for me, and an invincible bot outlives the flame.
bool ownCellInOthersRemoteReach(int me, int myCell, const DangerGrid& dangerGrid) {
    if (myCell < 0 || myCell >= kArenaCells || invincibility(me) > 128) return false;
    const int x = myCell % kArenaColumns;
    const int y = myCell / kArenaColumns;
    if (!dangerGrid[x][y]) return false; // no remote reach here at all
    static FlameGrid flames;
    static DangerGrid others;
    updateFlameAndDangerGridsWithoutOwnRemoteBombs(me, flames, others);
    return others[x][y];
}

} // namespace

int scoreForBombingCell(int me, int x, int y, int distance, bool onlyPlayers) {
    const int c = x + kArenaColumns * y;
    int s = 0;
    if (killablePlayerNotFromMyTeamInCell(me, x, y)) {
        // Humans and leaders are worth more.
        s = (humanPlayer[c] ? 1 : 0) + victoriesGrid[c] + 3;
    }
    if (monsterInCell(x, y)) s += 4 * distance + 4;
    if (onlyPlayers) return s;

    if (bombInCell(x, y)) s += 2;
    if (isDiseaseBonus(itemAt(x, y))) s += 2;
    if (bricksIgnored(me) || brickAt(x, y) != 2) return s;
    // A brick hemmed in by walls is worth more to open.
    return s + 1 + wallsAround(x, y);
}

void drawBombFlames(int me, int cell, int flameSize, BombFlameCallback callback, FlameGrid& flameGrid, HitGrid& grid,
                    int& score) {
    if (cell < 0 || cell >= kArenaCells) return;
    const int x = cell % kArenaColumns;
    const int y = cell / kArenaColumns;
    callback(me, x, y, 0, flameGrid, grid, score);
    flameWalk(x, y, flameSize,
              [&](int cx, int cy, int distance) { callback(me, cx, cy, distance, flameGrid, grid, score); });
}

void updateScoreFunctionFunction(int me, int x, int y, int distance, FlameGrid&, HitGrid& grid, int& score) {
    score += scoreForBombingCell(me, x, y, distance, true);
    grid[x][y] = true;
}

void updateBestExplosionGrid(int me, BestExplosionsGrid& bestExplosionsGrid, const travelCostGrid& travelGrid,
                             const FlameGrid& flameGrid, const DangerGrid& dangerGrid) {
    // The escape test asks whether some safe cell is left once the flames
    // of the new bomb are marked (384) in a copy of the flame grid. Only the
    // cells of the bomb's walk change in that copy, so the safe cells of
    // the unchanged grid are counted once, and each candidate looks at its
    // own walk alone.
    auto reachable = [&](int x, int y) { return !dangerGrid[x][y] && travelGrid.cost[x][y] != kUnreachable; };
    bool safeNow[kArenaColumns][kArenaRows];
    int safeCount = 0;
    for (int x = 0; x < kArenaColumns; ++x)
        for (int y = 0; y < kArenaRows; ++y) {
            const uint32_t flame = flameGrid[x][y];
            safeNow[x][y] = reachable(x, y) && (flame == 0 || flame < travelGrid.cost[x][y]);
            safeCount += safeNow[x][y] ? 1 : 0;
        }
    auto safeUnderOwnFlame = [&](int x, int y) { return reachable(x, y) && kOwnBombFlame < travelGrid.cost[x][y]; };

    refreshBombsGrid();
    const int myCell = cellPlayer(me);
    const int size = flameSize(me);
    const bool myCellFiredAnyMoment = ownCellInOthersRemoteReach(me, myCell, dangerGrid);
    bool scoresBuilt = false;
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) {
            int32_t& value = bestExplosionsGrid[x][y];
            value = 0;
            const uint32_t cost = travelGrid.cost[x][y];
            const uint32_t flame = flameGrid[x][y];
            if (dangerGrid[x][y] && x + kArenaColumns * y != myCell) continue;
            if (cost == kUnreachable) continue;
            if (flame != 0 && flame >= cost) continue;  // it burns before the bot gets there
            if (bombsGrid[x][y] != nullptr) continue;

            if (!scoresBuilt) {
                cellScores.build(me);
                scoresBuilt = true;
            }
            // Cells that another bomb will burn anyway add nothing.
            int score = flame == 0 ? cellScores.at(x, y, 0) : 0;
            int safeLeft = safeCount - (safeNow[x][y] ? 1 : 0);
            bool escape = safeUnderOwnFlame(x, y);
            flameWalk(x, y, size, [&](int cx, int cy, int distance) {
                if (flameGrid[cx][cy] == 0) score += cellScores.at(cx, cy, distance);
                if (safeNow[cx][cy]) --safeLeft;
                if (safeUnderOwnFlame(cx, cy)) escape = true;
            });
            // A bomb that may go off under me at any moment leaves no escape.
            const bool firedUnderMe = myCellFiredAnyMoment && x + kArenaColumns * y == myCell;
            value = (!firedUnderMe && (escape || safeLeft > 0)) ? score : -score;
        }
    }
}

bool shouldActivateRemote(int me) {
    if (!hasRemote(me)) return false;

    HitGrid hit = {};
    FlameGrid unusedFlames = {};
    int score = 0;
    int count = 0;
    iterateOnBombs([&](const Bomb& bomb) {
        const int x = static_cast<int>(bomb.cell & 31);
        const int y = static_cast<int>(bomb.cell >> 5);
        if (x >= kArenaColumns || y >= kArenaRows) return;
        // A rain bomb has no owner whose flame size could be asked: it
        // spreads by the reach stored in its record.
        const int flame = bomb.owner < static_cast<uint32_t>(kSlots) ? flameSize(static_cast<int>(bomb.owner))
                                                                     : bomb.flame;
        liveBombs[count++] = LiveBomb{bomb.owner, x + kArenaColumns * y, flame};
    });

    // All my bombs are assumed to go off together, timed ones included.
    const uint32_t mine = static_cast<uint32_t>(me);
    for (int i = 0; i < count; ++i)
        if (liveBombs[i].owner == mine)
            drawBombFlames(me, liveBombs[i].cell, flameSize(me), updateScoreFunctionFunction, unusedFlames, hit, score);
    // The chain reactions: bombs of others that the flames reach.
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 0; i < count; ++i) {
            const LiveBomb& bomb = liveBombs[i];
            if (bomb.owner == mine || !hit[bomb.cell % kArenaColumns][bomb.cell / kArenaColumns]) continue;
            drawBombFlames(me, bomb.cell, bomb.flame, updateScoreFunctionFunction, unusedFlames, hit, score);
        }

    const int myMask = teamMask(me);
    const int players = m.playerCount < kSlots ? m.playerCount : kSlots;
    auto onHitCell = [&](int p) {
        const int c = cellPlayer(p);
        return c >= 0 && c < kArenaCells && hit[c % kArenaColumns][c / kArenaColumns];
    };
    if (isSuicideOK(me)) {
        for (int i = 0; i < players; ++i) {
            if (!isAlive(i) || teamMask(i) == myMask || !onHitCell(i)) continue;
            log_debug("player %d suicide bombing? trying to kill player %d %d/%d %d/%d\n", me, i, xPlayer(i),
                      yPlayer(i), myMask, teamMask(i));
            int lives = 0;
            for (int j = 0; j < players; ++j) {
                if (!isAlive(j) || teamMask(j) != myMask) continue;
                lives += nbLives(j);
                if (onHitCell(j) && invincibility(j) <= 127) lives -= 1;
            }
            if (lives != 0) return true;
            log_debug("Cancelled suicide bombing\n");
            return false;
        }
    }
    for (int j = 0; j < players; ++j)
        if (isAlive(j) && teamMask(j) == myMask && onHitCell(j) && invincibility(j) <= 127) return false;
    // The explosion would hit a killable enemy or a monster.
    return score != 0;
}
