// The travel search and the path following of the bots.
//
// Distances are measured in frames from the player's exact pixel position:
// a best-first search over the cells adds one crossing (plus the part of
// the lane change or of the crossing already made, for the first moves) per
// step, refuses cells that will burn when the player arrives, monsters,
// bombs it cannot push and obstacles, and lets a rider jump over what it
// cannot walk through. The path follower walks the cost grid back from a
// target to find the direction to press now. Among equal costs the search
// expands the higher cell index first and the follower prefers neighbours
// in an order that depends on the player, so two bots take different routes.
#include "ai/GridFunctions.h"

#include "ai/arena_cells.h"
#include "ai/bot_level.h"
#include "ai/cell_queue.h"
#include "core/ZorvikHelper.h"

#include <algorithm>
#include <cstdlib>

using namespace arena;

namespace {

CellQueue queue;

// 1 on the border ring, by cell index.
constexpr auto kBorder = [] {
    struct Cells {
        uint8_t v[kArenaCells];
        constexpr uint8_t operator[](int c) const { return v[c]; }
    } cells{};
    for (int c = 0; c < kArenaCells; ++c) {
        const int x = c % kArenaColumns;
        const int y = c / kArenaColumns;
        cells.v[c] = (x == 0 || x == kArenaColumns - 1 || y == 0 || y == kArenaRows - 1) ? 1 : 0;
    }
    return cells;
}();

int offsetX(int p) { return ((m.playerPixelX[p] + 3) & 15) - 7; }
int offsetY(int p) { return ((m.playerPixelY[p] + 14) & 15) - 7; }

// Whether a flame value burns for a player who reaches the cell's centre
// at time `arrival`: the flame starts no more than 127 frames before the
// arrival and no later than `leaving` frames after it, the time the player
// still needs to get out of the cell (half a crossing). That is
// arrival + 1 <= flame <= arrival + 128 + leaving (a flame value of 0 wraps
// around and never burns).
bool burnsAt(uint32_t flame, uint32_t arrival, uint32_t leaving) {
    return flame - arrival - 1 <= 127 + leaving;
}

// The direction that brings the player nearer to its cell's centre along
// the axis on which it is further off (horizontal on a tie).
int towardsCentre(int p) {
    const int dx = offsetX(p);
    const int dy = offsetY(p);
    if (dx != 0 && std::abs(dx) >= std::abs(dy)) return dx > 0 ? kDirLeft : kDirRight;
    if (dy != 0) return dy > 0 ? kDirUp : kDirDown;
    return kDirNone;
}

// Brick, falling block or disease bonus: no walking in.
bool blocksWalking(int x, int y) { return isBlockingBrick(brickAt(x, y)) || isDiseaseBonus(itemAt(x, y)); }

void fillGrid(uint32_t (&grid)[kArenaColumns][kArenaRows], uint32_t value) {
    for (auto& column : grid)
        for (uint32_t& cell : column) cell = value;
}

// The state of one search, shared by its visit steps.
struct Search {
    int player;
    bool reachabilityOnly;
    travelCostGrid& grid;
    const FlameGrid& flameGrid;
    const DangerGrid& dangerGrid;
    int f;
    uint32_t leaving; // frames from a cell's centre until the player is out of it
    // The player is vulnerable at arrival from this cost on: it must stay
    // invincible for one more crossing after arriving. The reduced searches
    // count as invincible for a million frames.
    int64_t vulnerableFrom;
    bool jumps;  // a blocked cell may be jumped over: a rider's full search
    bool canPush;
    bool checkSlide; // a push needs a slide path free of flames (the clever bots)
    uint8_t visited[kArenaCells];
    // The cells of the killable teammates, whose flames a clever push spares.
    int teammates[kSlots];
    int teammateCount;

    // The jump over the blocked cell (nx, ny) to the cell beyond it.
    void jumpOver(int nx, int ny, int sx, int sy, uint32_t arrival) {
        if (!jumps) return;
        const int bx = nx + sx;
        const int by = ny + sy;
        if (dangerGrid[bx][by] || blocksWalking(bx, by)) return;
        if ((playerGrid[bx + kArenaColumns * by] & kMonsterBit) != 0) return;
        const uint32_t landing = arrival + static_cast<uint32_t>(f);
        if (burnsAt(flameGrid[bx][by], landing, leaving)) return;
        uint32_t& record = sx != 0 ? grid.jumpOverHorizontal[nx][ny] : grid.jumpOverVertical[nx][ny];
        if (arrival > record || landing > grid.cost[bx][by]) return;
        // A jump replaces an equal cost at the landing cell.
        record = arrival;
        grid.cost[bx][by] = landing;
        queue.push(landing, bx + kArenaColumns * by);
    }

    // The step from a popped cell of cost `base` to its neighbour (nx, ny)
    // in direction (sx, sy); `lane` is the in-cell part of the move. Every
    // reason to refuse the neighbour leads to the same jump attempt, so they
    // are gathered into one flag (with few branches: the outcomes vary from
    // cell to cell and would be hard to predict).
    void visit(int nx, int ny, int sx, int sy, uint32_t base, int lane) {
        const int n = nx + kArenaColumns * ny;
        if (visited[n]) return;
        const uint32_t arrival = base + static_cast<uint32_t>(f + lane);
        // Without jumps a cell already queued as cheaply ends the step
        // whatever it holds.
        if (!jumps && arrival >= grid.cost[nx][ny]) return;
        const bool vulnerable = static_cast<int64_t>(arrival) >= vulnerableFrom;
        const uint8_t brick = m.brickGrid[32 * ny + nx];
        const uint8_t item = m.itemGrid[32 * ny + nx];
        const bool brickBlocks = isBlockingBrick(brick);
        const bool burns = burnsAt(flameGrid[nx][ny], arrival, leaving);
        bool blocked;
        if (burns & vulnerable) {
            // Picking up an invincibility bonus on arrival survives the flame.
            blocked = !isInvincibilityBonus(item) | brickBlocks;
        } else {
            blocked = brickBlocks | isDiseaseBonus(item);
        }
        const uint32_t occupants = playerGrid[n];
        blocked |= ((occupants & kMonsterBit) != 0) & vulnerable;
        blocked |= dangerGrid[nx][ny];
        if (!blocked && bombsGrid[nx][ny] != nullptr)
            blocked =
                !(canPush && pushSucceeds(nx, ny, sx, sy, occupants) &&
                  (!checkSlide || (slideIsClear(nx, ny, sx, sy) && stopSparesTeammates(nx, ny, sx, sy))));
        if (blocked) {
            jumpOver(nx, ny, sx, sy, arrival);
            return;
        }
        if (arrival >= grid.cost[nx][ny]) return;
        grid.cost[nx][ny] = arrival;
        queue.push(arrival, n);
    }

    // Whether the bomb pushed from (nx, ny) slides to its stop without
    // crossing a cell where a flame burns or is expected: one that slides
    // into a flame goes off on its way, near the pusher.
    bool slideIsClear(int nx, int ny, int sx, int sy) const {
        for (int bx = nx + sx, by = ny + sy; isInterior(bx, by); bx += sx, by += sy) {
            if (flameGrid[bx][by] != 0) return false;
            if (bombsGrid[bx][by] != nullptr || blocksWalking(bx, by) || isBonus(itemAt(bx, by))) break;
        }
        return true;
    }

    // Whether the flame of the bomb pushed from (nx, ny), where it stops,
    // misses every teammate.
    bool stopSparesTeammates(int nx, int ny, int sx, int sy) const {
        if (teammateCount == 0) return true;
        const int end = slideEnd(nx, ny, sx, sy, kArenaColumns);
        const int x = end % kArenaColumns, y = end / kArenaColumns;
        bool hits = false;
        auto hit = [&](int cx, int cy) {
            for (int k = 0; k < teammateCount; ++k)
                hits |= teammates[k] == cx + kArenaColumns * cy;
        };
        hit(x, y);
        flameWalk(x, y, bombsGrid[nx][ny]->flame, [&](int cx, int cy, int) { hit(cx, cy); });
        return !hits;
    }

    // A pushed bomb needs an empty n and a cell beyond it that takes it.
    static bool pushSucceeds(int nx, int ny, int sx, int sy, uint32_t occupants) {
        if (occupants != 0) return false;
        const int bx = nx + sx;
        const int by = ny + sy;
        if (bombsGrid[bx][by] != nullptr || isBlockingBrick(brickAt(bx, by))) return false;
        const uint8_t item = itemAt(bx, by);
        if (isDiseaseBonus(item) || isBonus(item)) return false;
        return (playerGrid[bx + kArenaColumns * by] & kMonsterBit) == 0;
    }
};

} // namespace

void updateTravelGrid(int player, bool reachabilityOnly, travelCostGrid& grid, const FlameGrid& flameGrid,
                      const DangerGrid& dangerGrid) {
    fillGrid(grid.cost, kUnreachable);
    fillGrid(grid.jumpOverHorizontal, kUnreachable);
    fillGrid(grid.jumpOverVertical, kUnreachable);
    const int start = cellPlayer(player);
    if (start < 0 || start >= kArenaCells) return;

    refreshPlayerGrids();
    refreshBombsGrid();
    Search search{player,
                  reachabilityOnly,
                  grid,
                  flameGrid,
                  dangerGrid,
                  framesToCrossACell(player),
                  static_cast<uint32_t>(framesToCrossACell(player) / 2),
                  reachabilityOnly ? 1000000
                                   : static_cast<int64_t>(invincibility(player)) - framesToCrossACell(player),
                  !reachabilityOnly && m.ridingFlag[player] == 1,
                  hasPush(player),
                  !reachabilityOnly && isClever(player),
                  {},
                  {},
                  0};
    if (search.checkSlide) {
        const int mask = teamMask(player);
        for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
            if (p == player || !isAlive(p) || teamMask(p) != mask || invincibility(p) > 127) continue;
            const int c = cellPlayer(p);
            if (c >= 0 && c < kArenaCells) search.teammates[search.teammateCount++] = c;
        }
    }
    const int f = search.f;
    int adderX = offsetX(player) * f / 16;
    int adderY = offsetY(player) * f / 16;
    // The border starts visited. So do walls and bricks when no jump can be
    // tried: such a cell is refused from every side, and the flag spares
    // the search its tests (the start cell is expanded whatever it holds).
    const uint8_t brickMask = search.jumps ? 0 : 1;
    for (int y = 0; y < kArenaRows; ++y) {
        const uint8_t* bricks = &m.brickGrid[32 * y];
        uint8_t* visited = &search.visited[kArenaColumns * y];
        for (int x = 0; x < kArenaColumns; ++x)
            visited[x] = kBorder[kArenaColumns * y + x] | (brickMask & (isBlockingBrick(bricks[x]) ? 1 : 0));
    }
    search.visited[start] = kBorder[start];
    grid.cost[start % kArenaColumns][start / kArenaColumns] = 0;
    if (!queue.empty()) queue.clear();
    queue.current = 0;
    queue.push(0, start);
    while (!queue.empty()) {
        const int c = queue.pop();
        if (search.visited[c]) continue;
        search.visited[c] = true;
        const int x = c % kArenaColumns;
        const int y = c / kArenaColumns;
        const uint32_t base = grid.cost[x][y];
        search.visit(x + 1, y, 1, 0, base, std::abs(adderY) - adderX);
        search.visit(x - 1, y, -1, 0, base, std::abs(adderY) + adderX);
        search.visit(x, y - 1, 0, -1, base, std::abs(adderX) + adderY);
        search.visit(x, y + 1, 0, 1, base, std::abs(adderX) - adderY);
        // Only the moves out of the start cell use the in-cell offsets.
        adderX = 0;
        adderY = 0;
    }

    grid.cost[start % kArenaColumns][start / kArenaColumns] =
        static_cast<uint32_t>(std::abs(offsetX(player) * f / 16) + std::abs(offsetY(player) * f / 16));
}

int howToGo(int player, int x, int y, const travelCostGrid& grid, bool& shouldJump) {
    const int own = cellPlayer(player);
    const int f = framesToCrossACell(player);
    const int first = player % 4;
    const int step = player < 4 ? 1 : 3;  // -1 modulo 4 for slots 4..7
    // Costs fall along a path, so a walk back never needs more steps than
    // there are cells; the bound only guards against a grid made elsewhere.
    for (int guard = 0; guard < 2 * kArenaCells; ++guard) {
        if (x < 0 || x >= kArenaColumns || y < 0 || y >= kArenaRows) return kDirNone;
        if (x + kArenaColumns * y == own) {
            // Centre the player in its own cell first.
            const int dx = offsetX(player) * f;
            const int dy = offsetY(player) * f;
            if (dx < -15) return kDirRight;
            if (dx > 15) return kDirLeft;
            if (dy > 15) return kDirUp;
            if (dy < -15) return kDirDown;
            // A fast walker is in the middle only closer than that (within 2
            // pixels under the speed disease, 4 with rollers as well); in
            // between it still walks towards the centre, so that it arrives
            // and can take off, instead of finding no direction at all.
            if (!isInMiddleOfCell(player)) return towardsCentre(player);
        }
        const uint32_t limit = grid.cost[x][y];
        // A neighbour leads here only if one crossing from it arrives at
        // this cell's cost: one reached more cheaply than that was not the
        // way the search came (the step from it was refused then, say by a
        // flame, and the cell reached later by a detour), and stepping from
        // it now would walk into what the search avoided. A target that was
        // not reached takes any reached neighbour.
        const uint32_t lowest = limit == kUnreachable || limit < static_cast<uint32_t>(f) ? 0 : limit - f;
        uint32_t best = kUnreachable;
        int chosen = -1;
        for (int k = 0; k < 4; ++k) {
            const int index = (first + k * step) & 3;
            uint32_t value = kUnreachable;
            switch (index) {
            case 0:
                if (x <= 1) continue;
                value = std::min(grid.cost[x - 1][y], grid.jumpOverHorizontal[x - 1][y]);
                break;
            case 1:
                if (x >= 17) continue;
                value = std::min(grid.cost[x + 1][y], grid.jumpOverHorizontal[x + 1][y]);
                break;
            case 2:
                if (y <= 1) continue;
                value = std::min(grid.cost[x][y - 1], grid.jumpOverVertical[x][y - 1]);
                break;
            default:
                if (y >= 11) continue;
                value = std::min(grid.cost[x][y + 1], grid.jumpOverVertical[x][y + 1]);
                break;
            }
            if (value <= limit && value >= lowest && value < best) {
                best = value;
                chosen = index;
            }
        }
        if (chosen < 0) return kDirNone;

        // Offset from the current cell to the chosen neighbour, and the
        // direction that leads from the neighbour back to the current cell.
        static constexpr int kStepX[4] = {-1, 1, 0, 0};
        static constexpr int kStepY[4] = {0, 0, -1, 1};
        static constexpr int kDirection[4] = {kDirRight, kDirLeft, kDirDown, kDirUp};
        const int nx = x + kStepX[chosen];
        const int ny = y + kStepY[chosen];
        const int direction = kDirection[chosen];
        if (nx + kArenaColumns * ny == own) return direction;
        const bool horizontal = chosen < 2;
        const uint32_t record = horizontal ? grid.jumpOverHorizontal[nx][ny] : grid.jumpOverVertical[nx][ny];
        if (record < grid.cost[nx][ny]) {
            // The path jumps over the neighbour from the cell beyond it.
            x = nx + kStepX[chosen];
            y = ny + kStepY[chosen];
            // Not yet in the middle, the player centres itself first (above).
            if (x + kArenaColumns * y == own && isInMiddleOfCell(player)) {
                shouldJump = true;
                return direction;
            }
        } else {
            x = nx;
            y = ny;
        }
    }
    return kDirNone;
}
