// A long session through the frame step with random host input: joins,
// starts, keys, the pause button, escape and bots. Whatever is pressed,
// every call is one frame, the match flow stays in its states, and the
// session passes through menu, rounds, end screens and demos.
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"
#include "tests/support/demo_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace zorvik_test;

namespace {

bool knownPhase(uint8_t phase) {
    return phase == 3 || phase == 68 || phase == 90 || phase == 37 || phase == 86 || phase == 77;
}

TEST(Session, RandomInputKeepsTheFrameContractAndTheStates) {
    startInMenu();
    // A valid demo for the attract sequence, in item 37 (played first).
    DemoRecording demo;
    demo.players = 4;
    demo.frames = 300;
    demo.theme = 2;
    std::mt19937 random(2024);
    for (uint32_t i = 0; i < 4 * 300; ++i) demo.stream.push_back(static_cast<uint8_t>(random() & 0x1F));
    writeDemo(37, demo);

    std::set<int> phasesSeen;
    int demosSeen = 0;
    bool wasReplay = false;
    for (int frame = 0; frame < 60000; ++frame) {
        const uint32_t r = random();
        if (m.screenMode == 83) {
            // Now and then somebody joins, asks for a bot or presses start
            // (every key puts the next demo off, so the start key waits for
            // a seat).
            if (r % 6000 == 0) inputBlock()[7 * (r >> 12 & 7) + kLay] = 1;
            if (r % 9000 == 1) addOneAIPlayer();
            if (m.playerCount > 0 && r % 600 == 2) pressStart();
        } else {
            for (int s = 0; s < 8; ++s) {
                const uint32_t k = random();
                if (k % 20 == 0) {
                    for (int b = 0; b < 4; ++b) inputBlock()[7 * s + b] = 0;
                    inputBlock()[7 * s + (k >> 8 & 3)] = 1;
                }
                inputBlock()[7 * s + kLay] = (k >> 12) % 24 == 0;
            }
            if (r % 5000 == 3) pauseGameButton();
            if (r % 40000 == 4) pressESC();
            if (r % 200 == 5) m.input.inputChangedFlag = 1;
        }
        const int before = m.frameCounter;
        const uint8_t phaseBefore = m.gamePhase;
        runHostFrames(1);
        // A demo's rounds start at the recorded frame counter.
        const bool demoRoundStart = m.replayFlag == 2 && (!wasReplay || phaseBefore == 37);
        if (!demoRoundStart) {
            ASSERT_EQ(m.frameCounter, before + 1) << "frame " << frame;
        }
        ASSERT_TRUE(m.resumeSelector == 1 || m.resumeSelector == 2);
        ASSERT_TRUE(m.screenMode == 83 || m.screenMode == 1);
        ASSERT_EQ(m.resumeSelector == 2, m.screenMode == 1) << "frame " << frame;
        ASSERT_TRUE(knownPhase(m.gamePhase)) << int{m.gamePhase};
        ASSERT_GE(m.playerCount, 0);
        ASSERT_LE(m.playerCount, 8);
        for (int row = 0; row < 13; ++row)
            for (int byte = 19; byte < 32; ++byte) ASSERT_EQ(m.itemGrid[32 * row + byte], 0);
        if (m.screenMode == 1) phasesSeen.insert(m.gamePhase);
        if (m.replayFlag == 2 && !wasReplay) demosSeen += 1;
        wasReplay = m.replayFlag == 2;
        if (m.pauseFlag != 0 && r % 300 == 0) pauseGameButton();  // and unpause again
    }
    EXPECT_TRUE(phasesSeen.count(3));
    EXPECT_TRUE(phasesSeen.count(90) || phasesSeen.count(68));
    EXPECT_GE(demosSeen, 1);
}

} // namespace
