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
#include "core/ZorvikHelper.h"

#include <algorithm>
#include <cstdlib>

using namespace arena;

namespace {

// Every popped cell pushes at most one entry per direction, so the queue
// never holds more than 1 + 4 * 247 entries.
constexpr int kQueueCapacity = 1024;

// A binary heap of keys (cost << 8) | (255 - cell): the smallest key is the
// lowest cost and, among equal costs, the highest cell index. Stale entries
// of cells already visited stay in the queue and are dropped when popped.
struct CellQueue {
    uint32_t keys[kQueueCapacity];
    int count = 0;

    void push(uint32_t cost, int cell) {
        if (count == kQueueCapacity) return;
        const uint32_t key = (cost << 8) | static_cast<uint32_t>(255 - cell);
        int i = count++;
        while (i > 0) {
            const int parent = (i - 1) >> 1;
            if (keys[parent] <= key) break;
            keys[i] = keys[parent];
            i = parent;
        }
        keys[i] = key;
    }

    int pop() {
        const uint32_t top = keys[0];
        const uint32_t last = keys[--count];
        int i = 0;
        for (;;) {
            int child = 2 * i + 1;
            if (child >= count) break;
            if (child + 1 < count && keys[child + 1] < keys[child]) ++child;
            if (keys[child] >= last) break;
            keys[i] = keys[child];
            i = child;
        }
        keys[i] = last;
        return 255 - static_cast<int>(top & 255);
    }
};

int offsetX(int p) { return ((m.playerPixelX[p] + 3) & 15) - 7; }
int offsetY(int p) { return ((m.playerPixelY[p] + 14) & 15) - 7; }

// Whether a flame value burns at arrival time `arrival`: the flame starts
// no later than the arrival and no more than 127 frames before it.
bool burnsAt(uint32_t flame, uint32_t arrival) {
    return flame != 0 && flame >= arrival + 1 && flame <= arrival + 128;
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
    int invincibility;
    bool riding;
    bool canPush;
    bool visited[kArenaCells];
    CellQueue queue;

    // The jump over the blocked cell (nx, ny) to the cell beyond it.
    void jumpOver(int nx, int ny, int sx, int sy, uint32_t arrival) {
        if (reachabilityOnly || !riding) return;
        const int bx = nx + sx;
        const int by = ny + sy;
        if (dangerGrid[bx][by] || blocksWalking(bx, by)) return;
        if ((playerGrid[bx + kArenaColumns * by] & kMonsterBit) != 0) return;
        const uint32_t landing = arrival + static_cast<uint32_t>(f);
        if (burnsAt(flameGrid[bx][by], landing)) return;
        uint32_t& record = sx != 0 ? grid.jumpOverHorizontal[nx][ny] : grid.jumpOverVertical[nx][ny];
        if (arrival > record || landing > grid.cost[bx][by]) return;
        // A jump replaces an equal cost at the landing cell.
        record = arrival;
        grid.cost[bx][by] = landing;
        queue.push(landing, bx + kArenaColumns * by);
    }

    // The step from a popped cell of cost `base` to its neighbour (nx, ny)
    // in direction (sx, sy); `lane` is the in-cell part of the move.
    void visit(int nx, int ny, int sx, int sy, uint32_t base, int lane) {
        const int n = nx + kArenaColumns * ny;
        if (visited[n]) return;
        const uint32_t arrival = base + static_cast<uint32_t>(f + lane);
        // The player must stay invincible for one more crossing after it arrives.
        const int64_t left = reachabilityOnly ? 1000000 - static_cast<int64_t>(arrival)
                                              : static_cast<int64_t>(invincibility) - f - static_cast<int64_t>(arrival);
        const bool vulnerable = left <= 0;
        if (dangerGrid[nx][ny]) {
            if (!reachabilityOnly) jumpOver(nx, ny, sx, sy, arrival);
            return;
        }
        if (burnsAt(flameGrid[nx][ny], arrival) && vulnerable) {
            // Picking up an invincibility bonus on arrival survives the flame.
            if (!isInvincibilityBonus(itemAt(nx, ny)) || isBlockingBrick(brickAt(nx, ny))) {
                jumpOver(nx, ny, sx, sy, arrival);
                return;
            }
        } else if (blocksWalking(nx, ny)) {
            jumpOver(nx, ny, sx, sy, arrival);
            return;
        }
        const uint32_t occupants = playerGrid[n];
        if ((occupants & kMonsterBit) != 0 && vulnerable) {
            jumpOver(nx, ny, sx, sy, arrival);
            return;
        }
        if (bombsGrid[nx][ny] != nullptr && !(canPush && pushSucceeds(nx, ny, sx, sy, occupants))) {
            jumpOver(nx, ny, sx, sy, arrival);
            return;
        }
        if (arrival >= grid.cost[nx][ny]) return;
        grid.cost[nx][ny] = arrival;
        queue.push(arrival, n);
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
                  invincibility(player),
                  m.ridingFlag[player] == 1,
                  hasPush(player),
                  {},
                  {}};
    const int f = search.f;
    int adderX = offsetX(player) * f / 16;
    int adderY = offsetY(player) * f / 16;
    for (int x = 0; x < kArenaColumns; ++x) {
        search.visited[x] = true;
        search.visited[x + kArenaColumns * (kArenaRows - 1)] = true;
    }
    for (int y = 0; y < kArenaRows; ++y) {
        search.visited[kArenaColumns * y] = true;
        search.visited[kArenaColumns - 1 + kArenaColumns * y] = true;
    }

    grid.cost[start % kArenaColumns][start / kArenaColumns] = 0;
    search.queue.push(0, start);
    while (search.queue.count > 0) {
        const int c = search.queue.pop();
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
        }
        const uint32_t limit = grid.cost[x][y];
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
            if (value <= limit && value < best) {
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
