// The travel search and the path follower: costs from the exact position,
// the flame edge at arrival, invincibility, bombs and pushes, jumps over
// bricks, routes of equal cost taken differently by different slots, and
// the reduced searches for monster territories and reachability.
#include "ai/GridFunctions.h"
#include "ai/cell_queue.h"
#include "core/ZorvikHelper.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using aitest::loadArena;
using aitest::placeSlot;

const FlameGrid kNoFlames = {};
const DangerGrid kNoDanger = {};

const std::initializer_list<const char*> kCorridor = {
    "###################",
    "#.................#",
};

travelCostGrid travel(int player, const FlameGrid& flames = kNoFlames, const DangerGrid& danger = kNoDanger) {
    travelCostGrid grid;
    updateTravelGrid(player, false, grid, flames, danger);
    return grid;
}

int go(int player, int x, int y, const travelCostGrid& grid, bool* jump = nullptr) {
    bool shouldJump = false;
    const int dir = howToGo(player, x, y, grid, shouldJump);
    if (jump != nullptr) *jump = shouldJump;
    return dir;
}

TEST(TravelQueue, LowestCostThenHighestCell) {
    static CellQueue queue;
    queue.clear();
    struct Entry {
        uint32_t cost;
        int cell;
    };
    for (const Entry e : {Entry{32, 10}, Entry{16, 5}, Entry{16, 200}, Entry{16, 7}, Entry{48, 246}, Entry{32, 100}})
        queue.push(e.cost, e.cell);
    queue.push(16, 7);  // queued twice: popped once
    std::vector<std::pair<uint32_t, int>> order;
    while (!queue.empty() && order.size() < 8) {
        const int cell = queue.pop();
        order.emplace_back(queue.current, cell);
        // Costs further on wrap round the ring of buckets.
        if (cell == 246) {
            queue.push(300, 3);
            queue.push(290, 4);
        }
    }
    const std::vector<std::pair<uint32_t, int>> expected = {{16, 200}, {16, 7}, {16, 5}, {32, 100},
                                                            {32, 10},  {48, 246}, {290, 4}, {300, 3}};
    EXPECT_EQ(order, expected);
}

TEST(TravelSearch, CostsFromTheExactPosition) {
    loadArena(1, kCorridor);
    placeSlot(0, 3, 1);
    travelCostGrid g = travel(0);
    EXPECT_EQ(g.cost[3][1], 0u);
    EXPECT_EQ(g.cost[4][1], 16u);
    EXPECT_EQ(g.cost[1][1], 32u);
    EXPECT_EQ(g.cost[3][0], kUnreachable);

    // Three pixels right of the centre: three frames back to it, three fewer
    // to the right, three more to the left; only the first move counts them.
    placeSlot(0, 3, 1, 3, 0);
    g = travel(0);
    EXPECT_EQ(g.cost[3][1], 3u);
    EXPECT_EQ(g.cost[4][1], 13u);
    EXPECT_EQ(g.cost[5][1], 29u);
    EXPECT_EQ(g.cost[2][1], 19u);

    // Rollers: 8 frames a cell, and the offset counts half.
    m.hasRollersFlag[0] = 1;
    placeSlot(0, 3, 1, -4, 0);
    g = travel(0);
    EXPECT_EQ(g.cost[3][1], 2u);
    EXPECT_EQ(g.cost[4][1], 10u);
    EXPECT_EQ(g.cost[2][1], 6u);
}

TEST(TravelSearch, LaneChangeCostsOnTheFirstMove) {
    loadArena(1, {
                     "#######",
                     "#.....#",
                     "#.....#",
                     "#.....#",
                 });
    placeSlot(0, 2, 2, 2, -3);  // right of and above the centre
    const travelCostGrid g = travel(0);
    EXPECT_EQ(g.cost[2][2], 5u);
    EXPECT_EQ(g.cost[3][2], 16u + 3 - 2);
    EXPECT_EQ(g.cost[1][2], 16u + 3 + 2);
    EXPECT_EQ(g.cost[2][1], 16u + 2 - 3);
    EXPECT_EQ(g.cost[2][3], 16u + 2 + 3);
}

TEST(TravelSearch, FlamePresentNowAtTheArrivalEdge) {
    // A flame burning now is avoided by a bot arriving 127 frames later and
    // entered by one arriving 128 frames later.
    FlameGrid flames = {};
    flames[9][1] = 128;
    loadArena(1, kCorridor);
    placeSlot(0, 1, 1, 1, 0);
    travelCostGrid g = travel(0, flames);
    EXPECT_EQ(g.cost[8][1], 111u);
    EXPECT_EQ(g.cost[9][1], kUnreachable);
    EXPECT_EQ(g.cost[10][1], kUnreachable);
    placeSlot(0, 1, 1);
    g = travel(0, flames);
    EXPECT_EQ(g.cost[9][1], 128u);
    EXPECT_EQ(g.cost[10][1], 144u);
}

TEST(TravelSearch, ExpectedFlameBurnsOnlyAroundTheArrival) {
    loadArena(1, kCorridor);
    placeSlot(0, 1, 1);
    struct Case {
        uint32_t flame;  // at (3, 1), reached at frame 32
        bool entered;
    };
    // The bot is out of the cell half a crossing (8 frames) after its centre.
    for (const Case c :
         {Case{128 + 41, true}, Case{128 + 40, false}, Case{128 + 33, false}, Case{128 + 32, false},
          Case{128 + 0, false}, Case{32, true}, Case{33, false}, Case{0, true}}) {
        FlameGrid flames = {};
        flames[3][1] = c.flame;
        const travelCostGrid g = travel(0, flames);
        EXPECT_EQ(g.cost[3][1] != kUnreachable, c.entered) << c.flame;
    }
}

// A flame that starts after the bot has reached a cell's centre but before
// it is out of the cell again (half a crossing at its speed) burns it: such
// a cell is no way through, at every speed.
TEST(TravelSearch, FlameStartingWhileTheBotLeavesTheCellBurns) {
    struct Speed {
        const char* name;
        bool rollers;
        int disease;
        uint32_t f; // frames per cell
    };
    for (const Speed speed : {Speed{"walking", false, 0, 16}, Speed{"rollers", true, 0, 8},
                              Speed{"slow disease", false, 2, 64}, Speed{"slow on rollers", true, 2, 32}}) {
        const uint32_t centre = 2 * speed.f; // (3, 1) from the centre of (1, 1)
        for (uint32_t after = 1; after <= speed.f / 2 + 1; ++after) {
            loadArena(1, kCorridor);
            placeSlot(0, 1, 1);
            m.hasRollersFlag[0] = speed.rollers ? 1 : 0;
            setDisease(0, speed.disease, speed.disease != 0 ? 1000 : 0);
            FlameGrid flames = {};
            flames[3][1] = 128 + centre + after;
            const travelCostGrid g = travel(0, flames);
            const bool burns = after <= speed.f / 2;
            EXPECT_EQ(g.cost[3][1] == kUnreachable, burns) << speed.name << ", " << after << " frames after";
            // The cells behind it are cut off with it.
            EXPECT_EQ(g.cost[4][1] == kUnreachable, burns) << speed.name << ", " << after << " frames after";
        }
    }
}

TEST(TravelSearch, InvincibleBotWalksThroughFlamesAndMonsters) {
    FlameGrid flames = {};
    flames[3][1] = 128;
    loadArena(1, {
                     "###################",
                     "#0..M.............#",
                 });
    struct Case {
        uint32_t invincibility;
        uint32_t flameCell;    // cost at (3, 1), arrival 32
        uint32_t monsterCell;  // cost at (4, 1), arrival 48
    };
    // It must stay invincible for one crossing beyond its arrival.
    for (const Case c : {Case{0, kUnreachable, kUnreachable}, Case{48, kUnreachable, kUnreachable},
                         Case{49, 32, kUnreachable}, Case{65, 32, 48}, Case{1000, 32, 48}}) {
        m.invincibilityTimer[0] = c.invincibility;
        const travelCostGrid g = travel(0, flames);
        EXPECT_EQ(g.cost[3][1], c.flameCell) << c.invincibility;
        EXPECT_EQ(g.cost[4][1], c.monsterCell) << c.invincibility;
    }
}

TEST(TravelSearch, InvincibilityBonusSurvivesTheFlame) {
    FlameGrid flames = {};
    flames[2][1] = 128;
    flames[4][1] = 128;
    loadArena(1, {
                     "#########",
                     "#0i.x...#",
                 });
    const travelCostGrid g = travel(0, flames);
    EXPECT_EQ(g.cost[2][1], 16u);
    EXPECT_EQ(g.cost[3][1], 32u);
    EXPECT_EQ(g.cost[4][1], kUnreachable);
}

TEST(TravelSearch, BricksDiseasesDangerAndBombs) {
    DangerGrid danger = {};
    danger[3][2] = true;
    loadArena(1, {
                     "#######",
                     "#0.%..#",
                     "#d....#",
                     "#.....#",
                 });
    const travelCostGrid g = travel(0, kNoFlames, danger);
    EXPECT_EQ(g.cost[3][1], kUnreachable) << "brick";
    EXPECT_EQ(g.cost[1][2], kUnreachable) << "disease bonus";
    EXPECT_EQ(g.cost[3][2], kUnreachable) << "danger";
    EXPECT_EQ(g.cost[4][1], 16u * 7) << "around by row 3";
}

TEST(TravelSearch, BombsArePushedOnlyIntoAnEmptyCell) {
    loadArena(2, {
                     "#########",
                     "#0A.....#",
                     "#########",
                 },
               {{'A', 100, 1}});
    EXPECT_EQ(travel(0).cost[2][1], kUnreachable);
    m.hasPushFlag[0] = 1;
    EXPECT_EQ(travel(0).cost[2][1], 16u);
    EXPECT_EQ(travel(0).cost[5][1], 64u);
    // Whatever lies beyond the bomb stops the push.
    struct Case {
        uint8_t brick;
        uint8_t item;
    };
    for (const Case c : {Case{2, 0}, Case{0, 54}, Case{0, 193}}) {
        m.brickGrid[32 + 3] = c.brick;
        m.itemGrid[32 + 3] = c.item;
        EXPECT_EQ(travel(0).cost[2][1], kUnreachable) << int(c.brick) << "/" << int(c.item);
    }
    m.brickGrid[32 + 3] = 0;
    m.itemGrid[32 + 3] = 0;
    placeSlot(1, 3, 1);  // a monster slot beyond the bomb
    m.playerCount = 1;
    aitest::nextFrame();
    EXPECT_EQ(travel(0).cost[2][1], kUnreachable);
    // Or a player standing on the bomb.
    placeSlot(1, 2, 1);
    m.playerCount = 2;
    aitest::nextFrame();
    EXPECT_EQ(travel(0).cost[2][1], kUnreachable);
}

TEST(PathFollowing, CentresFirstInTheOwnCell) {
    loadArena(1, kCorridor);
    struct Case {
        int dx;
        int dy;
        int dir;
    };
    for (const Case c : {Case{0, 0, kDirNone}, Case{2, 0, kDirLeft}, Case{-2, 0, kDirRight}, Case{0, 2, kDirUp},
                         Case{0, -2, kDirDown}, Case{1, 0, kDirLeft}}) {
        placeSlot(0, 5, 1, c.dx, c.dy);
        const travelCostGrid g = travel(0);
        EXPECT_EQ(go(0, 5, 1, g), c.dir) << c.dx << "," << c.dy;
    }
    // With rollers one pixel off is close enough.
    m.hasRollersFlag[0] = 1;
    placeSlot(0, 5, 1, 1, 0);
    EXPECT_EQ(go(0, 5, 1, travel(0)), kDirNone);

    // A fast walker counts as in the middle only closer than the centring
    // above asks for; in between it still walks towards the centre, so that
    // it arrives instead of finding no direction.
    struct Fast {
        bool rollers;
        int dx;
        int dy;
        int dir;
    };
    setDisease(0, 1, 800);
    for (const Fast c : {Fast{false, 3, 0, kDirLeft}, Fast{false, 2, -3, kDirDown}, Fast{false, -2, 2, kDirNone},
                         Fast{true, -6, 0, kDirRight}, Fast{true, 4, -4, kDirNone}}) {
        m.hasRollersFlag[0] = c.rollers ? 1 : 0;
        placeSlot(0, 5, 1, c.dx, c.dy);
        EXPECT_EQ(go(0, 5, 1, travel(0)), c.dir) << c.rollers << " " << c.dx << "," << c.dy;
    }
}

TEST(PathFollowing, EqualRoutesResolvedByTheSlot) {
    // From (1, 1) to (2, 2) through (2, 1) or (1, 2), both 32 frames.
    // Slots 0..3 try the neighbours from index slot % 4 upwards, slots 4..7
    // downwards: left (0), right (1), above (2), below (3) of each cell.
    const int expected[8] = {kDirDown, kDirRight, kDirRight, kDirDown, kDirDown, kDirDown, kDirRight, kDirRight};
    for (int slot = 0; slot < 8; ++slot) {
        loadArena(8, {
                         "#####",
                         "#...#",
                         "#...#",
                         "#...#",
                     });
        placeSlot(slot, 1, 1);
        const travelCostGrid g = travel(slot);
        ASSERT_EQ(g.cost[2][2], 32u);
        EXPECT_EQ(go(slot, 2, 2, g), expected[slot]) << "slot " << slot;
    }
}

TEST(PathFollowing, FollowsTheCostsBackAndReachesAroundAnUnreachedTarget) {
    loadArena(1, {
                     "#######",
                     "#0....#",
                     "####%.#",
                     "#.....#",
                 });
    const travelCostGrid g = travel(0);
    EXPECT_EQ(go(0, 1, 3, g), kDirRight);
    EXPECT_EQ(g.cost[1][3], 16u * 10);
    // The brick itself is not reached, but its neighbour (4, 1) is.
    EXPECT_EQ(g.cost[4][2], kUnreachable);
    EXPECT_EQ(go(0, 4, 2, g), kDirRight);
    EXPECT_EQ(go(0, 1, 1, g), kDirNone);
}

// The cell next to the bot burns when the bot would step into it now; the
// search reaches it only later, by the loop round the walls, after the
// flame. The follower takes the loop instead of the step that the search
// refused.
TEST(PathFollowing, NeverStepsIntoANeighbourThatBurnsOnArrival) {
    loadArena(1, {
                     "#######",
                     "#0....#",
                     "#.###.#",
                     "#.###.#",
                     "#.###.#",
                     "#.....#",
                 });
    FlameGrid flames = {};
    flames[2][1] = 128 + 10; // starts 6 frames before a direct arrival
    const travelCostGrid g = travel(0, flames);
    ASSERT_EQ(g.cost[2][1], 16u * 15) << "reached by the loop";
    EXPECT_EQ(go(0, 2, 1, g), kDirDown);
    EXPECT_EQ(go(0, 3, 1, g), kDirDown);
    // Without the flame the step is the way.
    EXPECT_EQ(go(0, 2, 1, travel(0)), kDirRight);
}

TEST(Jumps, RidingBotJumpsABrick) {
    loadArena(1, {
                     "#########",
                     "#0%.....#",
                     "#########",
                 });
    travelCostGrid g = travel(0);
    EXPECT_EQ(g.cost[3][1], kUnreachable) << "not riding";
    bool jump = true;
    EXPECT_EQ(go(0, 3, 1, g, &jump), kDirNone);

    m.ridingFlag[0] = 1;
    g = travel(0);
    EXPECT_EQ(g.cost[3][1], 32u) << "two crossings";
    EXPECT_EQ(g.jumpOverHorizontal[2][1], 16u);
    EXPECT_EQ(g.cost[2][1], kUnreachable) << "the brick keeps its cost";
    EXPECT_EQ(g.cost[5][1], 64u);
    jump = false;
    EXPECT_EQ(go(0, 5, 1, g, &jump), kDirRight);
    EXPECT_TRUE(jump);

    // Not centred yet: centre first, no jump.
    placeSlot(0, 1, 1, 2, 0);
    g = travel(0);
    jump = false;
    EXPECT_EQ(go(0, 5, 1, g, &jump), kDirLeft);
    EXPECT_FALSE(jump);

    // No jump into a flame at landing time, a monster or a disease bonus.
    placeSlot(0, 1, 1);
    FlameGrid flames = {};
    flames[3][1] = 128 + 32;
    EXPECT_EQ(travel(0, flames).cost[3][1], kUnreachable);
    flames[3][1] = 128 + 32 + 8; // half a crossing after the landing: still in the cell
    EXPECT_EQ(travel(0, flames).cost[3][1], kUnreachable);
    flames[3][1] = 128 + 32 + 9; // out of it by then
    EXPECT_EQ(travel(0, flames).cost[3][1], 32u);
    m.itemGrid[32 + 3] = 74;
    EXPECT_EQ(travel(0).cost[3][1], kUnreachable);
}

TEST(Jumps, FastRiderOffCentreLinesUpBeforeTakingOff) {
    // Under the speed disease a rider counts as in the middle within 2
    // pixels, but the walk back centres it only from 4 pixels off. At 3
    // pixels off it must still move towards the centre, or it would stand
    // still in front of the brick for good.
    loadArena(1, {
                     "#########",
                     "#0%.....#",
                     "#########",
                 });
    m.ridingFlag[0] = 1;
    setDisease(0, 1, 800);
    struct Case {
        int dx;
        int dy;
        int dir;
        bool jump;
    };
    for (const Case c : {Case{3, 0, kDirLeft, false}, Case{-3, 0, kDirRight, false}, Case{1, 3, kDirUp, false},
                         Case{0, -3, kDirDown, false}, Case{-1, 1, kDirRight, true}}) {
        placeSlot(0, 1, 1, c.dx, c.dy);
        aitest::nextFrame();
        bool jump = false;
        EXPECT_EQ(go(0, 5, 1, travel(0), &jump), c.dir) << c.dx << "," << c.dy;
        EXPECT_EQ(jump, c.jump) << c.dx << "," << c.dy;
    }
}

TEST(Jumps, JumpOverABombAndALowerWalkingCostWins) {
    loadArena(1, {
                     "#######",
                     "#0A...#",
                     "#.....#",
                 },
               {{'A', 100, 1}});
    m.ridingFlag[0] = 1;
    const travelCostGrid g = travel(0);
    EXPECT_EQ(g.jumpOverHorizontal[2][1], 16u);
    EXPECT_EQ(g.cost[3][1], 32u);
    // Only blocked cells are jumped over.
    EXPECT_EQ(g.cost[1][2], 16u);
    EXPECT_EQ(g.jumpOverVertical[1][2], kUnreachable);
}

TEST(Jumps, ASecondJumpOfEqualCostKeepsItsRecord) {
    // (3, 3) is a landing cell of two jumps of 64 frames: rightward over
    // (2, 3) and downward over (3, 2). The second to be tried replaces the
    // equal cost and records its jump as well.
    loadArena(1, {
                     "#####",
                     "#0..#",
                     "#.#%#",
                     "#.%.#",
                     "#####",
                 });
    m.ridingFlag[0] = 1;
    const travelCostGrid g = travel(0);
    EXPECT_EQ(g.cost[3][3], 64u);
    EXPECT_EQ(g.jumpOverHorizontal[2][3], 48u);
    EXPECT_EQ(g.jumpOverVertical[3][2], 48u);
}

TEST(Jumps, BouncingWallsAreWallsForTheBots) {
    // The arena edge of bouncing walls: no jump lands on it, and it is no
    // way out of a dead end.
    loadArena(1, {
                     "ooooo",
                     "oA0.o",
                     "o.#.o",
                     "ooooo",
                 },
               {{'A', 100, 1}});
    m.ridingFlag[0] = 1;
    const travelCostGrid g = travel(0);
    EXPECT_EQ(g.cost[0][1], kUnreachable);
    EXPECT_EQ(g.jumpOverHorizontal[1][1], kUnreachable);
    EXPECT_TRUE(isCellCulDeSac(3, 2));
    EXPECT_FALSE(isCellCulDeSac(3, 1));
}

TEST(MonsterTerritories, FourCellsAreDangerousFiveAreNot) {
    loadArena(1, {
                     "#########",
                     "#M..#..0#",
                     "#.#%#...#",
                     "#########",
                 });
    DangerGrid danger = {};
    updateDangerGridWithMonster4CellsTerritories(danger);
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}}) EXPECT_TRUE(danger[x][y]) << x << "," << y;
    int marked = 0;
    for (const auto& column : danger)
        for (bool d : column) marked += d ? 1 : 0;
    EXPECT_EQ(marked, 4);

    // Same frame: the result is kept even though the brick burnt.
    m.brickGrid[32 * 2 + 3] = 0;
    DangerGrid again = {};
    updateDangerGridWithMonster4CellsTerritories(again);
    EXPECT_TRUE(again[1][1]);
    aitest::nextFrame();
    DangerGrid five = {};
    updateDangerGridWithMonster4CellsTerritories(five);
    EXPECT_FALSE(five[1][1]) << "five reachable cells";
    // The result is ORed into the grid, never cleared from it.
    five[7][1] = true;
    updateDangerGridWithMonster4CellsTerritories(five);
    EXPECT_TRUE(five[7][1]);
}

TEST(Reachability, MonstersAndEnemiesWithAPerFrameMemory) {
    loadArena(2, {
                     "#########",
                     "#0..%.M.#",
                     "#########",
                 });
    placeSlot(1, 2, 1);
    m.playerTeam[1] = 0;  // a teammate
    EXPECT_FALSE(canPlayerBeReachedByMonster(0));
    EXPECT_FALSE(canPlayerReachEnemy(0));
    m.brickGrid[32 + 4] = 0;
    EXPECT_FALSE(canPlayerBeReachedByMonster(0)) << "kept for the frame";
    aitest::nextFrame();
    EXPECT_TRUE(canPlayerBeReachedByMonster(0));
    EXPECT_TRUE(canPlayerReachEnemy(0)) << "monsters are enemies";
    m.playerStatus[2] = 16;
    m.playerTeam[1] = 1;
    aitest::nextFrame();
    EXPECT_FALSE(canPlayerBeReachedByMonster(0));
    EXPECT_TRUE(canPlayerReachEnemy(0));
    // A dead player reaches nothing.
    m.playerStatus[0] = 16;
    aitest::nextFrame();
    EXPECT_FALSE(canPlayerReachEnemy(0));
}

} // namespace
