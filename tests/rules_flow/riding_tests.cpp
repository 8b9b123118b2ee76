// Riding the kangaroo: where a jump start leads (a leap of two cells, a hop
// in place, a cancelled jump), where a leap lands, the heights of a hop and
// the fall when the kangaroo is lost.
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;

namespace {

constexpr uint32_t kNone = 0, kHop = 1, kLeap = 2, kLost = 3;

void mountAndPressJump(uint32_t direction) {
    m.ridingFlag[0] = 1;
    m.moveDirection[0] = direction;
    m.actionKeys[0][2] = 1;
    jumpStart(0);
}

void steps(int count) {
    for (int i = 0; i < count; ++i) kangarooStep(0);
}

struct JumpCase {
    const char* name;
    const char* row;  // row 1 of the arena; the rider starts on column 1
    int dx;           // pixels from the centre of its cell
    uint32_t direction;
    uint32_t expectedState;  // right after the start
    int expectedX;           // after the whole jump
};

TEST(Riding, JumpStartAndLanding) {
    const JumpCase cases[] = {
        {"over a wall onto a centre", "#0#.#", 0, kFaceRight, kLeap, centreX(3)},
        {"shortened to land on the centre", "#0..#", 3, kFaceRight, kLeap, centreX(3)},
        {"full leap over open ground", "#0....#", 3, kFaceRight, kLeap, centreX(3) + 3},
        {"target blocked: hop", "#0.b#", 0, kFaceRight, kHop, centreX(1)},
        {"walking, wall between, off centre: no jump", "#0#.#", 3, kFaceRight, kNone, centreX(1) + 3},
        {"standing, wall between, off centre: hop", "#0#.#", 3, kFaceRight | kStanding, kHop, centreX(1) + 3},
    };
    for (const JumpCase& c : cases) {
        beginRound(1);
        loadArena({"#######", c.row, "#######"});
        placeSlot(0, 1, 1, c.dx, 0);
        mountAndPressJump(c.direction);
        EXPECT_EQ(m.jumpState[0], c.expectedState) << c.name;
        steps(64);
        EXPECT_EQ(m.playerPixelX[0], c.expectedX) << c.name;
        EXPECT_EQ(m.jumpState[0], kNone) << c.name;
        EXPECT_EQ(m.jumpHeight[0], 0u) << c.name;
        if (c.expectedState == kLeap) {
            EXPECT_EQ(m.lastCell[0], slotCell(0)) << c.name;
        }
    }
}

TEST(Riding, OffTheLeapsLaneTheCellBesideTheTargetMustBeFree) {
    // The rider stands 2 pixels off the lane across its leap; the cell
    // beside the target on that side decides between a leap and a
    // cancelled jump (none while walking, the hop while standing).
    struct Case {
        const char* name;
        const char* rows[5];
        int dx, dy;
        uint32_t direction;
        uint32_t expectedState;
        int landX, landY;  // cell the rider ends on
    };
    const Case cases[] = {
        {"above the lane, row above open", {"#####", "#.#.#", "#0#.#", "#.###", "#####"}, 0, -2, kFaceRight, kLeap, 3, 2},
        {"above the lane, row above walled", {"#####", "#.###", "#0#.#", "#.#.#", "#####"}, 0, -2, kFaceRight, kNone, 1, 2},
        {"below the lane, row below open", {"#####", "#.###", "#0#.#", "#.#.#", "#####"}, 0, 2, kFaceRight, kLeap, 3, 2},
        {"below the lane, row below walled", {"#####", "#.#.#", "#0#.#", "#.###", "#####"}, 0, 2, kFaceRight, kNone, 1, 2},
        {"standing, row below walled", {"#####", "#.#.#", "#0#.#", "#.###", "#####"}, 0, 2, kFaceRight | kStanding, kHop, 1, 2},
        {"left of the lane, column left open", {"#####", "#.0.#", "#.b.#", "#..##", "#####"}, -2, 0, kFaceDown, kLeap, 2, 3},
        {"left of the lane, column left walled", {"#####", "#.0.#", "#.b.#", "##..#", "#####"}, -2, 0, kFaceDown, kNone, 2, 1},
    };
    for (const Case& c : cases) {
        beginRound(1);
        loadArena({c.rows[0], c.rows[1], c.rows[2], c.rows[3], c.rows[4]});
        const uint32_t start = slotCell(0);
        const int column = static_cast<int>(start % 32), row = static_cast<int>(start / 32);
        placeSlot(0, column, row, c.dx, c.dy);
        mountAndPressJump(c.direction);
        EXPECT_EQ(m.jumpState[0], c.expectedState) << c.name;
        steps(64);
        EXPECT_EQ(slotCell(0), cellAt(c.landX, c.landY)) << c.name << " " << slotPosition(0);
        EXPECT_EQ(m.playerPixelX[0], centreX(c.landX) + c.dx) << c.name;
        EXPECT_EQ(m.playerPixelY[0], centreY(c.landY) + c.dy) << c.name;
    }
}

TEST(Riding, RollersAndTheSpeedDiseaseMakeTheJumpFaster) {
    // The kangaroo step runs once per frame, again with rollers, again
    // with the speed disease: a 64-step hop lasts 64, 32 or 22 frames.
    struct Case {
        int rollers;
        int disease;
        int frames;
    };
    const Case cases[] = {{0, 0, 64}, {1, 0, 32}, {0, 1, 32}, {1, 1, 22}};
    for (const Case& c : cases) {
        beginRound(1);
        loadArena({"#####", "#.0.#", "#####"});
        m.hasRollersFlag[0] = c.rollers;
        m.diseaseState[0] = DiseaseState{static_cast<int16_t>(c.disease), 2000};
        m.ridingFlag[0] = 1;
        m.jumpState[0] = kHop;
        m.jumpTimer[0] = 64;
        int frames = 0;
        while (m.jumpState[0] != kNone && frames < 100) {
            runArenaFrames(1);
            frames += 1;
        }
        EXPECT_EQ(frames, c.frames) << "rollers " << c.rollers << " disease " << c.disease;
    }
}

TEST(Riding, NextToTheTopBorderOnlyHops) {
    beginRound(1);
    loadArena({"#####",
               "#.0.#",
               "#...#",
               "#...#",
               "#####"});
    mountAndPressJump(kFaceUp);
    EXPECT_EQ(m.jumpState[0], kHop);
    steps(64);
    EXPECT_EQ(m.playerPixelY[0], centreY(1));
    EXPECT_EQ(m.playerPixelX[0], centreX(2));
}

TEST(Riding, VerticalLeapOverABrick) {
    beginRound(1);
    loadArena({"#####",
               "#.0.#",
               "#.b.#",
               "#...#",
               "#####"});
    mountAndPressJump(kFaceDown);
    EXPECT_EQ(m.jumpState[0], kLeap);
    steps(64);
    EXPECT_EQ(m.playerPixelY[0], centreY(3));
}

TEST(Riding, HopHeightsFollowTheTimer) {
    beginRound(1);
    loadArena({"#####",
               "#0.b#",
               "#####"});
    mountAndPressJump(kFaceRight);
    ASSERT_EQ(m.jumpState[0], kHop);
    steps(15);  // timer 49: on the ground still
    EXPECT_EQ(m.jumpHeight[0], 0u);
    steps(1);  // timer 48
    EXPECT_EQ(m.jumpHeight[0], 2u);
    EXPECT_EQ(m.jumpHeightScreen[0], 640u);
    steps(16);  // timer 32: near the top
    EXPECT_EQ(m.jumpHeight[0], 22u);
    steps(17);  // timer 15
    EXPECT_EQ(m.jumpHeight[0], 2u);
    steps(1);  // timer 14: landed
    EXPECT_EQ(m.jumpHeight[0], 0u);
}

TEST(Riding, LostKangarooFallsAndDismounts) {
    beginRound(1);
    loadArena({"####", "#0.#", "####"});
    m.ridingFlag[0] = 1;
    m.jumpState[0] = kLost;
    m.jumpTimer[0] = 32;
    steps(1);
    EXPECT_EQ(m.jumpHeight[0], m.tables.lossHeights[31]);
    steps(31);
    EXPECT_EQ(m.mountRequest[0], 2u);
    steps(2);  // a step more in the same frame (rollers) stays at the end
    EXPECT_EQ(m.jumpTimer[0], 0u);
    EXPECT_EQ(m.jumpHeight[0], 0u);
    applyMountRequests();
    EXPECT_EQ(m.ridingFlag[0], 0);
    EXPECT_EQ(m.jumpState[0], kNone);
}

TEST(Riding, MountRequestHatchesWithAHop) {
    beginRound(1);
    loadArena({"####", "#0.#", "####"});
    m.mountRequest[0] = 1;
    applyMountRequests();
    EXPECT_EQ(m.ridingFlag[0], 1);
    EXPECT_EQ(m.jumpState[0], kHop);
    EXPECT_EQ(m.jumpTimer[0], 64u);
    EXPECT_EQ(m.mountRequest[0], 0u);
}

TEST(Riding, SlowPlayerCannotJumpAndJumpingRiderTakesNoDirection) {
    beginRound(1);
    loadArena({"####", "#0.#", "####"});
    m.ridingFlag[0] = 1;
    m.diseaseState[0] = DiseaseState{2, 800};
    holdKey(0, kJump);
    readPlayerInputs();
    EXPECT_EQ(m.actionKeys[0][2], 0);

    m.diseaseState[0] = DiseaseState{0, 0};
    m.jumpState[0] = kHop;
    m.moveDirection[0] = kFaceDown;
    holdKey(0, kRight);
    holdKey(0, kIgnite);
    readPlayerInputs();
    EXPECT_EQ(m.moveDirection[0], kFaceDown | kStanding);
    EXPECT_EQ(m.actionKeys[0][2], 0) << "no jump key while jumping";
    EXPECT_EQ(m.actionKeys[0][1], 1) << "ignite works in the air";
}

} // namespace
