// What the clever bots add to the classic tree: what a good player knows.
//
// - No bomb inside another player's remote reach: that player may fire at
//   any moment and set it off under the bot (unless the bot is invincible).
// - The detonation bonus sets off every bomb at once: it is taken only when
//   no bomb's reach covers its cell or a teammate, and its cell is avoided
//   otherwise, also on the way elsewhere. While one lies in the arena, no
//   bomb is expected to burn later than another player can reach it.
// - A bomb whose flame would reach a teammate is never laid.
// - With a teammate alive, the reach of another player's bomb is walked
//   round when there is another way: a bomb laid later may set it off
//   before its fuse ends.
// - A bomb is laid only with a way out before its flame (and the flames it
//   sets off), and that way does not pass an enemy with a bomb in hand: it
//   could lay it in the way (unless the bot can push bombs).
// - A bomb that leaves an enemy in its flame no way out is worth more.
// - An enemy in a dead end is sealed in by a bomb in its only way out when
//   another flame will reach that cell (it sets the bomb off then), as long
//   as the bot gets there and away before that flame.
// - Boxed in by flames, a dead end next to an enemy is a better refuge than
//   a flame.
// - Without teams: where a flame comes within two crossings, the
//   nearest refuge (the one that is also a bomb cell comes and goes with
//   the bombs laid around, and turning back for each change costs the time
//   to get out); and of equal refuges, the one on the nearest enemy's side
//   (no bomb of its own then lies between the bot and the enemy's hiding
//   place).
// - With a teammate alive, fleeing, it keeps the refuge it runs to while
//   that one stays safe and is not a crossing further than the new best:
//   on the edge of two cells each side may pick another.
// - Once the round clock nears its end, while no teammate is alive, a cell
//   where a block will fall within kFallingBlockHorizon frames is danger:
//   the bot makes for the part that stays open while the way is still
//   free, and lays no bomb whose only way out leads into the falling rings.
// - With nothing to bomb and no bonus, the bot walks towards the nearest
//   enemy it can reach instead of waiting.
// - Once the end-of-round clock runs, it presses on while no teammate is
//   alive: refuges in enemies' lines count as any other, it goes after
//   the nearest enemy also with no bomb in hand, and a bomb that leaves an
//   enemy no way out is worth laying also where it hits nothing else.
// - Invincible for longer than the flames coming over it burn, with no
//   teammate alive, it does not flee them: it goes on to its bomb cell,
//   and with nothing to bomb it goes after the nearest enemy, enemies'
//   lines or not.
// - Its remote bombs are fired only when their flames, and those of the
//   bombs they set off, spare its teammates, and itself unless it is boxed
//   in anyway; and, shivering, not in the frame it lays a bomb (that one
//   would go off at once under it and its neighbours).
// - A bomb is pushed only when its flame, where the slide ends, spares
//   every killable teammate.
// - A sliding bomb's flame is expected also where it will be when its fuse
//   ends (a teammate's bomb that an enemy pushes kills there).
// (The check of a pushed bomb's slide for flames, and the one above, are
// the travel search's.)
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
// How much nearer the classic refuge worth puts a refuge that is a bomb cell.
constexpr int kBombCellBonus = 9999;
// A bot whose cell burns within this many crossings flees to the nearest refuge.
constexpr int kFleeingCrossings = 2;
// A bomb laid here is taken to go off this many frames before its fuse
// ends when the bot checks its way out: room for a step that goes wrong.
constexpr uint32_t kEscapeMargin = 16;
// The bomb cells checked so per frame, best first.
constexpr int kWayOutTries = 3;
// What a bomb that traps an enemy adds to the cell's worth (an enemy in
// the flame counts 3).
constexpr int kTrapWorth = 12;
// An enemy that can reach this many cells surely gets away.
constexpr int kOpenCells = 48;
// The worth of the bomb that seals an enemy in a dead end: above any other
// bomb cell even when it is farther away.
constexpr int kSealWorth = 256;
// Crossings the bot needs after laying the sealing bomb to find cover.
constexpr int kSealCrossings = 3;
// Invincibility that must be left after a flame has burnt out for the bot
// to stay in it: room to get out of the next one.
constexpr int kInvincibleCrossings = 2;
// A block that falls within this many frames makes its cell danger: time
// to walk to the open part through a few flames on the way (the spiral
// drops a block a frame).
constexpr uint32_t kFallingBlockHorizon = 300;
// Schedules above this clear their cell instead of dropping a block.
constexpr uint32_t kOpenPartSchedule = 133;
// The four side neighbours' steps.
constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDy[4] = {0, 0, 1, -1};

bool detonationBonus(uint8_t item) {
    return isBonus(item) && bonusKind(item) == kDetonationKind;
}

// The frames before the round clock runs out and the blocks start to fall
// (the clock counts m:ss in decimal digits, a second every 59 frames); 0
// once they fall.
uint32_t framesBeforeTheBlocks() {
    const uint16_t t = m.apocalypseTimer;
    if ((t & 0x0FFF) == 0) return 0;
    const uint32_t seconds = ((t >> 8) & 0xFu) * 60u + ((t >> 4) & 0xFu) * 10u + (t & 0xFu);
    return seconds * 59u + m.clockSubTicks;
}

} // namespace

void Bot::updateCleverGrids(const DangerGrid& bombDanger) {
    // A detonation bonus sets off every bomb when another player steps on
    // it: no bomb burns later than the soonest that one can get there.
    detonationTime = 0;
    for (int y = 1; y < kArenaRows - 1; ++y)
        for (int x = 1; x < kArenaColumns - 1; ++x) {
            if (!detonationBonus(itemAt(x, y))) continue;
            for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
                if (p == player || !isAlive(p)) continue;
                const int steps = std::abs(x - xPlayer(p)) + std::abs(y - yPlayer(p));
                const uint32_t time = 128 + static_cast<uint32_t>(steps * framesToCrossACell(p));
                if (detonationTime == 0 || time < detonationTime) detonationTime = time;
            }
        }
    if (detonationTime != 0)
        for (auto& column : flameGrid)
            for (uint32_t& flame : column)
                if (flame > detonationTime) flame = detonationTime;

    // Others' remote reach: the danger of the bombs without my own remote ones.
    static FlameGrid unusedFlames;
    updateFlameAndDangerGridsWithoutOwnRemoteBombs(player, unusedFlames, othersRemoteReach);
    // The danger as it would be without the dead ends next to an enemy.
    std::memcpy(dangerWithoutCulDeSacs, bombDanger, sizeof dangerWithoutCulDeSacs);
    updateDangerGridWithMonstersSickPlayersAndApocalypse(player, dangerWithoutCulDeSacs);
    updateDangerGridWithMonster4CellsTerritories(dangerWithoutCulDeSacs);
    addFallingBlockDanger();

    std::memset(avoidGrid, 0, sizeof avoidGrid);
    auto inReach = [&](int x, int y) { return flameGrid[x][y] != 0 || bombDanger[x][y]; };
    bool teammateInReach = false;
    bool anyTeammate = false;
    const int mask = teamMask(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) != mask) continue;
        anyTeammate = true;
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

    // Another player's bomb goes off sooner than its fuse says when a bomb
    // laid later sets it off, and the bot cannot know when that happens:
    // its reach is danger, crossed only when there is no other way. Its
    // own bombs are left out: it flees those after laying them anyway. A
    // bot without a teammate left fights everyone, and there the detours
    // cost it more fights than they save.
    if (!anyTeammate) return;
    iterateOnBombs([&](const Bomb& bomb) {
        const int x = static_cast<int>(bomb.cell & 31), y = static_cast<int>(bomb.cell >> 5);
        if (x >= kArenaColumns || y >= kArenaRows || bomb.owner >= static_cast<uint32_t>(kSlots)) return;
        if (static_cast<int>(bomb.owner) == player) return;
        dangerGrid[x][y] = true;
        flameWalk(x, y, bomb.flame, [&](int cx, int cy, int) { dangerGrid[cx][cy] = true; });
    });
}

void Bot::addFallingBlockDanger() {
    // The classic bot fears a block only in its last 64 ticks, and a bot
    // that has to flee a flame then is often cut off from the open part.
    // Not with a teammate alive: teams that all make it to the open part
    // ran out the clock more often.
    if (teammateAlive()) return;
    const uint32_t wait = framesBeforeTheBlocks();
    if (wait >= kFallingBlockHorizon) return;
    const uint32_t framesPerTick = m.apocalypseTickMask + 1;
    for (int y = 1; y < kArenaRows - 1; ++y)
        for (int x = 1; x < kArenaColumns - 1; ++x) {
            const uint32_t schedule = m.apocalypseCellTable[32 * y + x];
            if (schedule == 0 || schedule > kOpenPartSchedule) continue;
            if (wait + schedule * framesPerTick >= kFallingBlockHorizon) continue;
            dangerGrid[x][y] = true;
            dangerWithoutCulDeSacs[x][y] = true;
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
    addSealWorth();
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
    addTrapWorth();
    // The bomb cell it goes to (where it lays when it stands there) only
    // with a way out before the flame, searched from where it stands: the
    // best few are tried, so that the next best on the bot's way does not
    // pull it back and forth across a cell's edge. When none of them has
    // one, no cell is left that was not checked.
    if (invincible) return;
    for (int tries = 0; tries < kWayOutTries; ++tries) {
        const int cell = bestCellToDropABomb();
        if (cell < 0) break;
        const int x = cell % kArenaColumns, y = cell / kArenaColumns;
        if (hasWayOutOfBomb(x, y)) break;
        bestExplosionsGrid[x][y] = 0;
        if (tries == kWayOutTries - 1) std::memset(bestExplosionsGrid, 0, sizeof bestExplosionsGrid);
    }
}

void Bot::addSealWorth() {
    std::memset(sealGrid, 0, sizeof sealGrid);
    if (howManyBombsLeft() == 0 || flameSize(player) < 1) return;
    const int mask = teamMask(player);
    const uint32_t crossing = static_cast<uint32_t>(framesToCrossACell(player));
    // The only way out of a dead end at (x, y), or -1.
    auto mouthOf = [&](int x, int y) {
        if (!isInterior(x, y) || !isCellCulDeSac(x, y)) return -1;
        int mouth = -1;
        for (int k = 0; k < 4; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (isInterior(nx, ny) && !isBlockingBrick(brickAt(nx, ny)) && !isDiseaseBonus(itemAt(nx, ny)) &&
                bombsGrid[nx][ny] == nullptr)
                mouth = nx + kArenaColumns * ny;
        }
        return mouth;
    };
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells) return;
    const int ownMouth = mouthOf(own % kArenaColumns, own / kArenaColumns);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) == mask || invincibility(p) > 127 ||
            m.ridingFlag[p] == 1)
            continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells) continue;
        const int ex = c % kArenaColumns, ey = c / kArenaColumns;
        const int mouth = mouthOf(ex, ey);
        if (mouth < 0 || own == c) continue;
        const int mx = mouth % kArenaColumns, my = mouth / kArenaColumns;
        // Two bots in dead ends that could seal each other would both step
        // out, see the other out and go back, for ever: the one nearer to
        // the other's mouth goes (the lower slot on a tie), the other stays.
        if (ownMouth >= 0) {
            const int mine = std::abs(own % kArenaColumns - mx) + std::abs(own / kArenaColumns - my);
            const int theirs =
                std::abs(ex - ownMouth % kArenaColumns) + std::abs(ey - ownMouth / kArenaColumns);
            if (theirs < mine || (theirs == mine && p < player)) continue;
        }
        const uint32_t cost = travelGrid.cost[mx][my];
        if (cost == kUnreachable || dangerWithoutCulDeSacs[mx][my]) continue;
        // Only where a flame is expected, which sets the bomb off: the bot
        // must have laid it and got away by then. (Seals anywhere made the
        // bots die more often by their own bombs on the other arenas.)
        const uint32_t flame = flameGrid[mx][my];
        if (flame == 0 || cost + kSealCrossings * crossing + crossing / 2 + 128 >= flame) continue;
        int32_t& value = bestExplosionsGrid[mx][my];
        if (value < kSealWorth) value = kSealWorth;
        sealGrid[mx][my] = true;
    }
}

namespace {

// The cells a bomb at (x, y) burns with the bombs it sets off, marked with
// `stamp` (so that the grid needs no clearing between candidates).
void markBlast(uint16_t (&blast)[kArenaColumns][kArenaRows], uint16_t stamp, int x, int y, int size) {
    blast[x][y] = stamp;
    flameWalk(x, y, size, [&](int cx, int cy, int) {
        blast[cx][cy] = stamp;
        if (const Bomb* other = bombsGrid[cx][cy])
            flameWalk(cx, cy, other->flame, [&](int ox, int oy, int) { blast[ox][oy] = stamp; });
    });
}

} // namespace

bool Bot::enemyHasWayOut(int enemy, int bx, int by, uint32_t time,
                         const uint16_t (&blast)[kArenaColumns][kArenaRows], uint16_t stamp) const {
    // Cells in order of arrival (every step is one crossing), from the
    // enemy's cell; the new bomb's cell blocks the way.
    const int f = framesToCrossACell(enemy);
    const int start = cellPlayer(enemy);
    static uint16_t seen[kArenaCells];
    static uint16_t seenStamp = 0;
    if (++seenStamp == 0) {
        std::memset(seen, 0, sizeof seen);
        seenStamp = 1;
    }
    static int queue[kArenaCells];
    static uint32_t arrivalOf[kArenaCells];
    int head = 0, tail = 0;
    queue[tail++] = start;
    arrivalOf[start] = 0;
    seen[start] = seenStamp;
    const uint32_t half = static_cast<uint32_t>(f / 2);
    // The flame value v burns from v - 128 for 128 frames.
    auto burnsWhilePassing = [&](uint32_t v, uint32_t arrival) {
        return v != 0 && arrival + half + 128 >= v && arrival < v;
    };
    while (head < tail) {
        const int c = queue[head++];
        const int x = c % kArenaColumns, y = c / kArenaColumns;
        if (blast[x][y] != stamp && flameGrid[x][y] == 0) return true;
        if (tail >= kOpenCells) return true;
        const uint32_t arrival = arrivalOf[c] + static_cast<uint32_t>(f);
        for (int k = 0; k < 4; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            const int n = nx + kArenaColumns * ny;
            if (!isInterior(nx, ny) || seen[n] == seenStamp || (nx == bx && ny == by)) continue;
            if (isBlockingBrick(brickAt(nx, ny)) || isDiseaseBonus(itemAt(nx, ny)) ||
                bombsGrid[nx][ny] != nullptr)
                continue;
            if (burnsWhilePassing(flameGrid[nx][ny], arrival)) continue;
            if (blast[nx][ny] == stamp && arrival + half >= time - 128) continue;
            seen[n] = seenStamp;
            arrivalOf[n] = arrival;
            queue[tail++] = n;
        }
    }
    return false;
}

void Bot::addTrapWorth() {
    refreshPlayerGrids();
    refreshBombsGrid();
    const int mask = teamMask(player);
    int enemies[kSlots];
    int count = 0;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (!isAlive(p) || teamMask(p) == mask || invincibility(p) > 127 || m.ridingFlag[p] == 1) continue;
        const int c = cellPlayer(p);
        if (c >= 0 && c < kArenaCells) enemies[count++] = p;
    }
    if (count == 0) return;
    static uint16_t blast[kArenaColumns][kArenaRows];
    static uint16_t stamp = 0;
    const int size = flameSize(player);
    // Pressing on, a trap is worth a bomb where it hits nothing else: the
    // enemies left then stand where other flames come, which the classic
    // worth leaves out, and only a bomb in their way out kills them.
    const bool trapsAnywhere = pressingOn() && howManyBombsLeft() > 0;
    for (int y = 1; y < kArenaRows - 1; ++y)
        for (int x = 1; x < kArenaColumns - 1; ++x) {
            int32_t& value = bestExplosionsGrid[x][y];
            if (value < 0 || (value == 0 && !(trapsAnywhere && emptyBombCell(x, y)))) continue;
            if (++stamp == 0) {
                std::memset(blast, 0, sizeof blast);
                stamp = 1;
            }
            markBlast(blast, stamp, x, y, size);
            uint32_t time = 128 + m.playerBombStats[player].fuseLength;
            if (flameGrid[x][y] != 0 && flameGrid[x][y] < time) time = flameGrid[x][y];
            if (detonationTime != 0 && detonationTime < time) time = detonationTime;
            for (int k = 0; k < count; ++k) {
                const int c = cellPlayer(enemies[k]);
                if (blast[c % kArenaColumns][c / kArenaColumns] != stamp) continue;
                if (!enemyHasWayOut(enemies[k], x, y, time, blast, stamp)) {
                    value += kTrapWorth;
                    break;
                }
            }
        }
}

bool Bot::emptyBombCell(int x, int y) const {
    const uint32_t cost = travelGrid.cost[x][y];
    const uint32_t flame = flameGrid[x][y];
    if (cost == kUnreachable || (flame != 0 && flame >= cost) || bombsGrid[x][y] != nullptr) return false;
    if (dangerGrid[x][y] && x + kArenaColumns * y != cellPlayer(player)) return false;
    return !othersRemoteReach[x][y] || invincibility(player) > 128;
}

bool Bot::pressingOn() const {
    return m.hurryFlag == 1 && !teammateAlive();
}

void Bot::markArmedEnemies(DangerGrid& grid) const {
    const int mask = teamMask(player);
    const int own = cellPlayer(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) == mask || nbBombsLeft(p) == 0) continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells || c == own) continue;
        grid[c % kArenaColumns][c / kArenaColumns] = true;
    }
}

bool Bot::hasWayOutOfBomb(int x, int y) const {
    // The flames with the new bomb's: at the end of its fuse, or sooner when
    // an expected flame sets it off, and in the bombs its flame reaches.
    static FlameGrid flames;
    std::memcpy(flames, flameGrid, sizeof flames);
    uint32_t time = 128 + m.playerBombStats[player].fuseLength;
    if (flameGrid[x][y] != 0 && flameGrid[x][y] < time) time = flameGrid[x][y];
    if (detonationTime != 0 && detonationTime < time) time = detonationTime;
    time = time > 128 + kEscapeMargin ? time - kEscapeMargin : 128;
    auto mark = [&](int cx, int cy) {
        uint32_t& cell = flames[cx][cy];
        if (cell == 0 || time < cell) cell = time;
    };
    refreshBombsGrid();
    mark(x, y);
    flameWalk(x, y, flameSize(player), [&](int cx, int cy, int) {
        mark(cx, cy);
        if (const Bomb* other = bombsGrid[cx][cy])
            flameWalk(cx, cy, other->flame, [&](int ox, int oy, int) { mark(ox, oy); });
    });
    // An enemy with a bomb in hand can lay it where it stands before the bot
    // gets past it: the way out does not go through enemies' cells (unless
    // the bot can push such a bomb out of its way).
    static DangerGrid blocked;
    std::memcpy(blocked, dangerGrid, sizeof blocked);
    if (!hasPush(player)) markArmedEnemies(blocked);
    static travelCostGrid escape;
    updateTravelGrid(player, false, escape, flames, blocked);
    for (int cy = 1; cy < kArenaRows - 1; ++cy)
        for (int cx = 1; cx < kArenaColumns - 1; ++cx)
            if (escape.cost[cx][cy] != kUnreachable && flames[cx][cy] == 0 && !dangerGrid[cx][cy] &&
                !monsterIsComingGrid[cx + kArenaColumns * cy])
                return true;
    return false;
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
    int worth[kArenaCells];
    fillRefugeWorths(worth);
    // Fleeing, the nearest refuge: the bonus of refuges that are bomb
    // cells comes and goes with every bomb laid (a brick or bonus another
    // flame will take), and a bot that turns back in a cell about to burn
    // for each change dies there.
    // (Both only without teams: in team rounds they made more of them run
    // out the clock, and more bots kill a teammate.)
    const bool alone = teamMode() == 0 && !teammateAlive();
    const int own = cellPlayer(player);
    const uint32_t flame =
        own >= 0 && own < kArenaCells ? flameGrid[own % kArenaColumns][own / kArenaColumns] : 0;
    const bool fleeing = alone && flame != 0 &&
                         flame <= 128 + static_cast<uint32_t>(kFleeingCrossings * framesToCrossACell(player));
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            int& value = worth[x + kArenaColumns * y];
            if (fleeing && value > kBombCellBonus) value -= kBombCellBonus;
            if (exposed[x][y]) value -= kExposurePenalty;
        }
    const int refuge = bestRefuge(worth);
    return alone ? towardsNearestEnemy(worth, refuge) : refuge;
}

bool Bot::teammateAlive() const {
    const int mask = teamMask(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p)
        if (p != player && isAlive(p) && teamMask(p) == mask) return true;
    return false;
}

int Bot::towardsNearestEnemy(const int (&worth)[kArenaCells], int refuge) const {
    const int own = cellPlayer(player);
    if (refuge == own || refuge < 0 || refuge >= kArenaCells || sharesCellWithLowerEnemy()) return refuge;
    const int mask = teamMask(player);
    int enemy = -1;
    int enemyDistance = 0;
    auto distance = [](int a, int b) {
        return std::abs(a % kArenaColumns - b % kArenaColumns) +
               std::abs(a / kArenaColumns - b / kArenaColumns);
    };
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (p == player || !isAlive(p) || teamMask(p) == mask) continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells) continue;
        if (enemy < 0 || distance(own, c) < enemyDistance) {
            enemy = c;
            enemyDistance = distance(own, c);
        }
    }
    if (enemy < 0) return refuge;
    // Of equal refuges the one on the enemy's side: hidden between the
    // bombs rather than behind its own, the bot keeps a way to the enemy's
    // hiding place (and the enemy one to its own) before the flames.
    int best = refuge;
    for (int cell = 0; cell < kArenaCells; ++cell)
        if (worth[cell] == worth[refuge] && cellSafe(cell) && distance(cell, enemy) < distance(best, enemy))
            best = cell;
    return best;
}

bool Bot::outlastsFlames(int cell) const {
    if (cell < 0 || cell >= kArenaCells) return false;
    const int x = cell % kArenaColumns, y = cell / kArenaColumns;
    const int left = invincibility(player);
    // Without the dead ends, the danger of an invincible bot is the falling
    // blocks alone. Not with a teammate alive: going on through the flames
    // there made more of them kill a teammate.
    if (left <= 128 || dangerWithoutCulDeSacs[x][y] || teammateAlive()) return false;
    const uint32_t flame = flameGrid[x][y];
    return flame == 0 || flame + static_cast<uint32_t>(kInvincibleCrossings * framesToCrossACell(player)) <
                             static_cast<uint32_t>(left);
}

int Bot::cleverRefuge(int classic) const {
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells) return classic;
    static DangerGrid exposed;
    // Invincible through every flame coming here: nothing to flee, so it
    // goes after the nearest enemy (its flames are no threat either).
    if (outlastsFlames(own)) {
        if (bestBonusCell() != -1) return own;
        std::memset(exposed, 0, sizeof exposed);
        return huntCell(exposed);
    }
    // Once the arena has shrunk to its last open part and the end-of-round
    // clock runs, the round is a draw unless someone dies: the bot presses
    // on, taking refuges in enemies' lines and going after the nearest enemy
    // even with no bomb in hand. Not with a teammate alive: it would walk
    // into its teammate's flames too.
    const bool pressOn = pressingOn();
    const bool anyExposed = !pressOn && markExposedCells(player, exposed);
    if (pressOn) std::memset(exposed, 0, sizeof exposed);
    if (classic != own || cellSafe(own)) {
        const int refuge = anyExposed || flameGrid[own % kArenaColumns][own / kArenaColumns] != 0
                               ? unexposedSafeCell(exposed)
                               : classic;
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
    if ((howManyBombsLeft() == 0 && !pressOn) || bestCellToDropABomb() != -1 || bestBonusCell() != -1)
        return own;
    return huntCell(exposed);
}

int Bot::steadyRefuge(int refuge) {
    // A bot on the edge of two cells sees the refuges' costs (and which of
    // them are bomb cells) change as it steps across: each side may pick a
    // refuge behind the other, and it walks to and fro until the flame
    // comes. With a teammate alive, whose bombs fill the arena, it keeps
    // the refuge it is running to while that one stays good.
    const int last = fleeingRefuge;
    fleeingRefuge = refuge;
    const int own = cellPlayer(player);
    if (last < 0 || last == refuge || refuge < 0 || refuge >= kArenaCells || own == last || cellSafe(own) ||
        !teammateAlive() || !cellSafe(last))
        return refuge;
    const uint32_t kept = travelSafeGrid.cost[last % kArenaColumns][last / kArenaColumns];
    const uint32_t chosen = travelSafeGrid.cost[refuge % kArenaColumns][refuge / kArenaColumns];
    if (kept == kUnreachable || kept > chosen + static_cast<uint32_t>(framesToCrossACell(player)))
        return refuge;
    fleeingRefuge = last;
    return last;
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

bool Bot::remoteSparesTeam() const {
    // The cells that my waiting bombs burn, with every bomb they set off.
    static DangerGrid hit;
    std::memset(hit, 0, sizeof hit);
    const uint32_t me = static_cast<uint32_t>(player);
    auto burn = [&](const Bomb& bomb) {
        const int x = static_cast<int>(bomb.cell & 31), y = static_cast<int>(bomb.cell >> 5);
        if (x >= kArenaColumns || y >= kArenaRows) return false;
        hit[x][y] = true;
        flameWalk(x, y, bomb.flame, [&](int cx, int cy, int) { hit[cx][cy] = true; });
        return true;
    };
    static bool burnt[kBombRecords];
    std::memset(burnt, 0, sizeof burnt);
    bool any = false;
    for (int i = 0; i < kBombRecords; ++i) {
        const Bomb& bomb = m.bombList[i];
        if (bomb.countdown == 0 || bomb.owner != me || bomb.remoteState == 0) continue;
        burnt[i] = burn(bomb);
        any |= burnt[i];
    }
    if (!any) return true;
    for (bool more = true; more;) {
        more = false;
        for (int i = 0; i < kBombRecords; ++i) {
            const Bomb& bomb = m.bombList[i];
            if (burnt[i] || bomb.countdown == 0) continue;
            const int x = static_cast<int>(bomb.cell & 31), y = static_cast<int>(bomb.cell >> 5);
            if (x >= kArenaColumns || y >= kArenaRows || !hit[x][y]) continue;
            burnt[i] = burn(bomb);
            more = true;
        }
    }
    const int mask = teamMask(player);
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (!isAlive(p) || teamMask(p) != mask || invincibility(p) > 127) continue;
        const int c = cellPlayer(p);
        if (c < 0 || c >= kArenaCells || !hit[c % kArenaColumns][c / kArenaColumns]) continue;
        if (p != player) return false;
        // Myself: only as the last move of a bot that cannot get away.
        if (!isSuicideOK(player) || amISafe() || cleverRefuge(bestSafeCell()) != c) return false;
    }
    return true;
}
