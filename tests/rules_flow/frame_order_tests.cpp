// The frame order of a running arena frame: what waits for the first
// frames of a round (mount requests, the pause), the pause animation, the
// source of each player's keys, and the dying slots.
#include "core/game_frame.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;

namespace {

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        beginRound(2);
        loadArena({"#######",
                   "#0...1#",
                   "#######"});
    }
};

TEST_F(FrameOrder, MountsAndThePauseWaitForTheFirstFramesOfTheRound) {
    m.bombsBlocked = 118;
    m.mountRequest[0] = 1;
    m.pauseFlag = 4;
    holdKey(0, kRight);
    EXPECT_TRUE(arenaRulesFrame());
    EXPECT_EQ(m.ridingFlag[0], 0);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 1) << "not paused yet";

    m.bombsBlocked = 110;
    EXPECT_FALSE(arenaRulesFrame());
    EXPECT_EQ(m.ridingFlag[0], 1);
    EXPECT_EQ(m.jumpState[0], 1u);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 1) << "paused: nobody moves";
    EXPECT_EQ(m.bombsBlocked, 110u);
}

TEST_F(FrameOrder, PauseSignChangesEvery16FramesAndStartsOver) {
    m.pauseFlag = 4;
    m.frameCounter = 15;
    arenaRulesFrame();
    EXPECT_EQ(m.pauseFlag, 4);
    m.frameCounter = 16;
    arenaRulesFrame();
    EXPECT_EQ(m.pauseFlag, 8);
    m.pauseFlag = 160;  // the last picture of the sequence
    m.frameCounter = 32;
    arenaRulesFrame();
    EXPECT_EQ(m.pauseFlag, 4);
}

TEST_F(FrameOrder, KeysComeFromTheSeatsSlotOrTheReplay) {
    struct Case {
        const char* name;
        int control;
        uint8_t replay;
        int keyAt;  // byte offset in the input block set to 1, or -1
        bool fromReplay;
        uint32_t expected;
    };
    const Case cases[] = {
        {"human slot 2", 14, 0, 14 + kRight, false, kFaceRight},
        {"bot slot 3", 85, 0, 85 + kLeft, false, kFaceLeft},
        {"empty seat", kNoInputSlot, 0, 0 + kLeft, false, kFaceDown | kStanding},
        {"a demo's seat", 14, 2, 14 + kLeft, true, kFaceUp},
    };
    for (const Case& c : cases) {
        beginRound(1);
        loadArena({"#####", "#.0.#", "#####"});
        m.moveDirection[0] = kFaceDown;
        m.playerControl[0] = c.control;
        m.replayFlag = c.replay;
        if (c.keyAt >= 0) inputBlock()[c.keyAt] = 1;
        if (c.fromReplay) m.replayInput[kUp] = 1;
        readPlayerInputs();
        EXPECT_EQ(m.moveDirection[0], c.expected) << c.name;
    }
}

TEST_F(FrameOrder, EachFramesSoundRequestsReachTheHostOnce) {
    // The host reads the ring from where it stopped to the write position
    // after every frame step, so the frame's input step leaves the ring as
    // it is: each lay sound appears once, in the frame that laid the bomb.
    const int lay[3] = {0, 1, 0};
    for (int frame = 0; frame < 3; ++frame) {
        releaseKeys(0);
        releaseKeys(1);
        if (frame < 2) holdKey(lay[frame], kLay);
        const int before = m.soundRingWriteIndex;
        runFrames(1);
        const int written = (m.soundRingWriteIndex - before + 28) % 28;
        EXPECT_EQ(written, frame < 2 ? 2 : 0) << "frame " << frame;
        if (frame < 2) {
            EXPECT_EQ(m.soundRing[before] & 15, 11) << "frame " << frame;
        }
    }
}

TEST_F(FrameOrder, DyingSlotsCountUpEvery8thFrameToDead) {
    m.playerStatus[1] = 0;
    for (int frame = 0; frame < 80; ++frame) {
        m.frameCounter = frame;
        moveSlot(1);
        const int expected = frame / 8 * 2 + 2 < 16 ? frame / 8 * 2 + 2 : 16;
        ASSERT_EQ(m.playerStatus[1], expected) << "frame " << frame;
    }
    EXPECT_EQ(m.playerPixelX[1], centreX(5)) << "a dying slot does not move";
}

} // namespace
