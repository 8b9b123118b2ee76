// The bot's decisions over its grids and the buttons it presses.
//
// Every choice here is a scan of the 19 x 13 cells in row order (rows 0..12,
// columns 0..18) where a strictly better score replaces the best, so the
// first of equal cells wins. The buttons go through the same input function
// as a human's, into the bot area of the input block; the frame step reads
// them like any other seat.
#include "ai/Bot.h"

#include "ai/arena_cells.h"
#include "ai/bot_level.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <cstdlib>

namespace {

// Input action codes of the buttons a bot uses.
constexpr int kLayBomb = 0;
constexpr int kIgnite = 8;
constexpr int kJump = 9;

int cellX(int cell) { return cell % kArenaColumns; }
int cellY(int cell) { return cell / kArenaColumns; }

// Offset 0..15 of a pixel position within its cell; 7 is the centre.
int phaseX(int p) { return (m.playerPixelX[p] + 3) & 15; }
int phaseY(int p) { return (m.playerPixelY[p] + 14) & 15; }

} // namespace

Bot::Bot(int slot) : player(slot) { initBot(); }

void Bot::initBot() {
    for (auto& column : bestExplosionsGrid)
        for (int32_t& value : column) value = 0;
    for (auto& column : noDangerGrid)
        for (bool& value : column) value = false;
    bonusCell = 0;
    lastDirection = kDirNone;
    previousDirection = kDirNone;
    shiverCount = 0;
    fleeingRefuge = -1;
}

int Bot::getCurrentCell() const { return xPlayer(player) + kArenaColumns * yPlayer(player); }

bool Bot::cellSafe(int cell) const {
    if (cell < 0 || cell >= kArenaCells) return false;
    const int x = cellX(cell), y = cellY(cell);
    return !dangerGrid[x][y] && flameGrid[x][y] == 0 && !monsterIsComingGrid[cell];
}

bool Bot::amISafe() const { return cellSafe(cellPlayer(player)); }

int Bot::howManyBombsLeft() const { return nbBombsLeft(player); }

bool Bot::isThereABombUnderMe() const {
    refreshBombsGrid();
    const int x = xPlayer(player), y = yPlayer(player);
    if (x < 0 || x >= kArenaColumns || y < 0 || y >= kArenaRows) return false;
    return bombsGrid[x][y] != nullptr;
}

bool Bot::isSomewhatInTheMiddleOfCell() const {
    const int px = phaseX(player), py = phaseY(player);
    return px >= 4 && px <= 10 && py >= 4 && py <= 10;
}

// The frame counter's high bits shift the spread every 2,048 frames, so that
// a round that starts like an earlier one (a drawn round leaves the arena as
// it found it) does not replay it move for move.
int Bot::noise(int a, int b, int c) {
    const uint32_t epoch = static_cast<uint32_t>(m.frameCounter) >> 11;
    return static_cast<int>((static_cast<uint32_t>(a + b + c) + epoch) % 8u);
}

int Bot::scoreForBonus(int kind, int x, int y) {
    const bool alreadyHas = !bonusPlayerWouldLike(player, kind) && (kind == 6 || kind == 8 || kind == 12);
    if (alreadyHas && isPlayerFastestToCell(player, x, y)) {
        if (isSameTeamTwoFastestToCell(x, y)) {
            if (tracesDecisions(player))
                log_info("%d we are the fastest 2 to bonus %d (%d/%d) ignoring\n", player, kind, x, y);
            return 0;
        }
        // Nobody of the team needs it, but an enemy would get it: fetch it anyway.
        if (tracesDecisions(player))
            log_info("%d should pick bonus %d (%d/%d) for safety reason\n", player, kind, x, y);
    }
    uint32_t cost = travelSafeGrid.cost[x][y];
    if (cost == kUnreachable) return 0;
    // The lasting bonuses look four or eight times nearer.
    if (kind == 4 || kind == 6 || kind == 7) cost /= 4;
    else if (kind == 5 || kind == 8 || kind == 12) cost /= 8;
    const int c = static_cast<int>(cost);
    if (c < 100 || isPlayerFastestToCell(player, x, y)) return 9999 - c;
    return 0;
}

uint8_t Bot::calculateBestCellToPickUpBonus() {
    int bestCell = -1;
    int bestScore = 0;
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            const uint8_t item = arena::itemAt(x, y);
            if (!arena::isBonus(item)) continue;
            const int score = scoreForBonus(arena::bonusKind(item), x, y);
            if (score > bestScore) {
                bestScore = score;
                bestCell = x + kArenaColumns * y;
            }
        }
    if (tracesDecisions(player))
        log_info("BOTTREEDECISIONS/calculateBestCellToPickUpBonus: %d/%d:bestCell=%d bestScore=%d\n",
                 m.frameCounter, player, bestCell, bestScore);
    return bestCell < 0 ? 255 : static_cast<uint8_t>(bestCell);
}

int Bot::bestBonusCell() const {
    if (isAboutToWin() || bonusCell == 255 || bonusCell >= kArenaCells) return -1;
    const int x = cellX(bonusCell), y = cellY(bonusCell);
    if (travelGrid.cost[x][y] == kUnreachable || dangerGrid[x][y] || flameGrid[x][y] != 0 ||
        monsterIsComingGrid[bonusCell])
        return -1;
    return bonusCell;
}

int Bot::bestCellToDropABomb() const {
    int bestCell = -1;
    int best = 0;
    int bestNoise = -1;
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            const int32_t value = bestExplosionsGrid[x][y];
            if (value <= 0) continue;
            // Worth per crossing; the noise spreads bots over equally good
            // cells. The division mostly swallows it, so on equal worth the
            // noise decides again, not the row order: otherwise rounds that
            // start alike would play alike whatever the frame counter.
            const int spread = noise(player, x, y);
            int e = 128 * value + spread;
            const int d = static_cast<int>(travelGrid.cost[x][y] / 16) + 1;
            if (e > d) e /= d;
            if (e > best || (e == best && spread > bestNoise)) {
                best = e;
                bestNoise = spread;
                bestCell = x + kArenaColumns * y;
            }
        }
    return bestCell;
}

void Bot::fillRefugeWorths(int (&worth)[kArenaCells]) const {
    // A place to lay a bomb is worth going to only with a bomb to lay:
    // without one the preference would pull the bot from refuge to refuge
    // as the bomb cells change with its position.
    const bool canLay = howManyBombsLeft() > 0;
    for (int y = 0; y < kArenaRows; ++y)
        for (int x = 0; x < kArenaColumns; ++x) {
            const int cell = x + kArenaColumns * y;
            worth[cell] = 0;
            if (arena::isBlockingBrick(arena::brickAt(x, y)) || arena::isDiseaseBonus(arena::itemAt(x, y)) ||
                monsterInCell(x, y))
                continue;
            // A refuge that is also a place to lay a bomb counts as 9999 frames nearer.
            const int cost = static_cast<int>(travelGrid.cost[x][y]);
            worth[cell] = (canLay && bestExplosionsGrid[x][y] != 0 ? 19998 : 9999) - cost;
        }
}

int Bot::bestSafeCell() const {
    int worth[kArenaCells];
    fillRefugeWorths(worth);
    return bestRefuge(worth);
}

bool Bot::sharesCellWithLowerEnemy() const {
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells) return false;
    const int mask = teamMask(player);
    for (int p = 0; p < player && p < m.playerCount; ++p)
        if (isAlive(p) && teamMask(p) != mask && cellPlayer(p) == own) return true;
    return false;
}

int Bot::bestRefuge(const int (&worth)[kArenaCells]) const {
    int result = cellPlayer(player);
    int best = 0;
    int bestNoise = -1;
    // Equal refuges go by the noise, which shifts with the frame counter,
    // rather than by the row order.
    for (int cell = 0; cell < kArenaCells; ++cell) {
        if (worth[cell] < best || worth[cell] <= 0) continue;
        const int spread = noise(player, cell % kArenaColumns, cell / kArenaColumns);
        if ((worth[cell] > best || spread > bestNoise) && cellSafe(cell)) {
            best = worth[cell];
            bestNoise = spread;
            result = cell;
        }
    }
    if (best == 0 || !sharesCellWithLowerEnemy()) return result;
    // An enemy in the bot's cell sees the arena as the bot does and picks
    // the same refuge: the two would walk side by side for ever, and
    // neither could ever trap the other. The lowest slot of the cell keeps
    // its choice; the others take, among the other refuges within one
    // crossing of the best, the one their slot prefers, so that they part.
    const int margin = framesToCrossACell(player);
    int other = result;
    uint32_t preferred = 0;
    for (int cell = 0; cell < kArenaCells; ++cell) {
        if (cell == result || worth[cell] <= 0 || worth[cell] < best - margin || !cellSafe(cell)) continue;
        const uint32_t key = slotPreference(player, cell);
        if (key > preferred) {
            preferred = key;
            other = cell;
        }
    }
    return other;
}

// A fixed ranking of the cells that differs from slot to slot.
uint32_t Bot::slotPreference(int slot, int cell) {
    uint32_t h =
        static_cast<uint32_t>(cell + 1) * 2654435761u ^ static_cast<uint32_t>(slot + 1) * 2246822519u;
    h ^= h >> 15;
    h *= 2654435761u;
    return (h >> 8) | 1u;
}

bool Bot::shiverBombHasEscape() const {
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells) return false;
    return bestExplosionsGrid[cellX(own)][cellY(own)] > 0 && hasWayOutOfBomb(cellX(own), cellY(own));
}

bool Bot::boxedInByOwnRemoteBombs() {
    if (!hasRemote(player) || amISafe()) return false;
    // Only worth a life when the round waits for these bombs, or when the
    // bot has a life to spare.
    if (!isAboutToWin() && nbLives(player) < 2) return false;
    const int own = cellPlayer(player);
    if (own < 0 || own >= kArenaCells || bestSafeCell() != own) return false;
    static FlameGrid flames;
    static DangerGrid danger;
    updateFlameAndDangerGridsWithoutOwnRemoteBombs(player, flames, danger);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(player, danger);
    updateDangerGridWithMonster4CellsTerritories(danger);
    const int x = cellX(own), y = cellY(own);
    return !danger[x][y] && flames[x][y] == 0 && !monsterIsComingGrid[own];
}

bool Bot::walkToCell(int cell) {
    bool shouldJump = false;
    const int x = cellX(cell), y = cellY(cell);
    int dir = howToGo(player, x, y, travelSafeGrid, shouldJump);
    // No safe path: take the shortest one through danger.
    if (dir == kDirNone) dir = howToGo(player, x, y, travelGrid, shouldJump);
    stopWalking();
    if (shouldJump) startPushingJumpButton();
    // Under inverted controls the opposite button moves the bot the right
    // way; from here on the direction is the one pressed, and the direction
    // memory and the shiver count see that one.
    if (hasInvertedDisease(player)) {
        switch (dir) {
        case kDirUp: dir = kDirDown; break;
        case kDirDown: dir = kDirUp; break;
        case kDirLeft: dir = kDirRight; break;
        case kDirRight: dir = kDirLeft; break;
        default: break;
        }
    }
    // Direction 12 presses nothing but still counts as an input change.
    press(dir, 1);

    // A bot that keeps turning back between two directions is stuck: lay a
    // bomb to change the arena, then jump, then fire its remote bombs.
    if (dir == previousDirection && dir != lastDirection)
        shiverCount = static_cast<uint8_t>(shiverCount + 1);
    else
        shiverCount = 0;
    // A clever bot lays it only where a bomb leaves it an escape.
    if (shiverCount > 2 && (!isClever(player) || shiverBombHasEscape())) {
        if (tracesDecisions(player))
            log_info("BOTTREEDECISIONS/shivering on bot: %d/%d ->startPushingBombDropButton\n",
                     m.frameCounter, player);
        startPushingBombDropButton();
    }
    if (shiverCount > 5) {
        if (tracesDecisions(player))
            log_info("BOTTREEDECISIONS/shivering on bot: %d/%d ->startPushingJumpButton\n", m.frameCounter,
                     player);
        startPushingJumpButton();
    }
    // A clever bot fires only when it lays no bomb in the same frame: that
    // bomb, a remote one, would go off at once under it and its neighbours.
    if (shiverCount > 8 && (!isClever(player) || (!isPushingBombDropButton && remoteSparesTeam()))) {
        if (tracesDecisions(player))
            log_info("BOTTREEDECISIONS/shivering on bot: %d/%d ->startPushingRemoteButton\n", m.frameCounter,
                     player);
        startPushingRemoteButton();
    }
    previousDirection = lastDirection;
    lastDirection = static_cast<uint8_t>(dir);
    return dir != kDirNone;
}

void Bot::press(int type, int value) { zorvik_update_input(type, player, value, true); }

void Bot::stopWalking() {
    press(kDirUp, 0);
    press(kDirDown, 0);
    press(kDirLeft, 0);
    press(kDirRight, 0);
}

void Bot::startPushingBombDropButton() {
    isPushingBombDropButton = true;
    press(kLayBomb, 1);
}

void Bot::stopPushingBombDropButton() {
    isPushingBombDropButton = false;
    press(kLayBomb, 0);
}

void Bot::startPushingRemoteButton() { press(kIgnite, 1); }
void Bot::stopPushingRemoteButton() { press(kIgnite, 0); }
void Bot::startPushingJumpButton() { press(kJump, 1); }
void Bot::stopPushingJumpButton() { press(kJump, 0); }

void Bot::printGrid() const {
    if (!debugTracesPlayer(player) || (traceMask & 256) == 0) return;
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) {
            const uint8_t brick = arena::brickAt(x, y);
            const uint8_t item = arena::itemAt(x, y);
            if (monsterInCell(x, y)) log_info("   8(   ");
            else if (playerInCell(x, y)) log_info("   8)   ");
            else if (brick == 1) log_info("[======]");
            else if (brick == 2) log_info("(******)");
            else if (arena::isBonus(item)) log_info("   (%d)  ", arena::bonusKind(item));
            else log_info("        ");
        }
        log_info("\n");
    }
    log_info("bestExplosionsGrid player %d\n", player);
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) log_info("%8d", bestExplosionsGrid[x][y]);
        log_info("\n");
    }
    const int f = framesToCrossACell(player);
    const int adderX = (phaseX(player) - 7) * f / 16;
    const int adderY = (phaseY(player) - 7) * f / 16;
    log_info("travelCostGrid %d/%d cell:%d x:%d y:%d adderX=%d adderY=%d\n", m.frameCounter, player,
             getCurrentCell(), xPlayer(player), yPlayer(player), adderX, adderY);
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) log_info("%8u", travelGrid.cost[x][y]);
        log_info("\n");
    }
    log_info("travelCostSafeGrid\n");
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) log_info("%8u", travelSafeGrid.cost[x][y]);
        log_info("\n");
    }
    log_info("%d flameGrid player %d\n", m.frameCounter, player);
    for (int y = 0; y < kArenaRows; ++y) {
        for (int x = 0; x < kArenaColumns; ++x) log_info("%8u", flameGrid[x][y]);
        log_info("\n");
    }
    // The last two figures: the bombs left and the cell the bot would bomb next.
    log_info("hasRemote=%d isCellCulDeSac=%d flamesize:%d lapipipino:%d lapipipino5:%d amISafe=%d\n",
             hasRemote(player) ? 1 : 0, isCellCulDeSac(xPlayer(player), yPlayer(player)) ? 1 : 0,
             flameSize(player), howManyBombsLeft(), bestCellToDropABomb(), amISafe() ? 1 : 0);
}

void Bot::printCellInfo(int cell) const {
    if (cell < 0 || cell >= kArenaCells) return;
    const int x = cellX(cell), y = cellY(cell);
    log_info("printCellInfoBot Cell:%d Bot:%d: travelCostGrid=%d bestExplosionsGrid=%d  flameGrid=%d "
             "dangerGrid=%d\n",
             cell, player, static_cast<int>(travelGrid.cost[x][y]), bestExplosionsGrid[x][y],
             static_cast<int>(flameGrid[x][y]), dangerGrid[x][y] ? 1 : 0);
}
