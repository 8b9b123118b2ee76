// Demo playback: a recording made from a live match replays to the same
// state; the recorded frame counter, theme and seat inputs are used; a demo
// ends by its length or by a key; a damaged recording is not played.
#include "core/ZorvikHelper.h"
#include "core/demo_playback.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"
#include "tests/support/demo_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zorvik_test;

namespace {

constexpr int kFirstDemoItem = 37;  // entry 1 of the demo table, played first

// Direction keys only (no bombs, so no bonus codes enter the stream),
// from a fixed little generator.
std::vector<uint8_t> walkingInputs(int frames, int players) {
    std::vector<uint8_t> inputs;
    uint32_t state = 12345;
    uint8_t held[8] = {};
    for (int f = 0; f < frames; ++f) {
        for (int p = 0; p < players; ++p) {
            state = state * 1103515245u + 12345u;
            if ((state >> 16) % 12 == 0) held[p] = static_cast<uint8_t>(1u << ((state >> 20) & 3));
            inputs.push_back(held[p]);
        }
    }
    return inputs;
}

struct SlotState {
    uint16_t x[8];
    uint16_t y[8];
    int32_t status[8];
    uint32_t direction[8];
    int32_t frameCounter;
    bool operator==(const SlotState&) const = default;
};

SlotState slotState() {
    SlotState s{};
    std::memcpy(s.x, m.playerPixelX, sizeof s.x);
    std::memcpy(s.y, m.playerPixelY, sizeof s.y);
    std::memcpy(s.status, m.playerStatus, sizeof s.status);
    std::memcpy(s.direction, m.moveDirection, sizeof s.direction);
    s.frameCounter = m.frameCounter;
    return s;
}

void startPlayingDemo() {
    m.attractTimer = 1;
    runHostFrames(1);
}

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        startInMenu();
        m.pictureTime = 0;
    }
};

TEST_F(Demo, RecordingOfALiveMatchReplaysToTheSameState) {
    constexpr int kFrames = 120;
    const std::vector<uint8_t> inputs = walkingInputs(kFrames, 2);

    // The live match: two humans on slots 0 and 7, their keys written by
    // the host before every frame.
    for (int offset : {0, 7}) {
        inputBlock()[offset + kLay] = 1;
        runHostFrames(1);
        inputBlock()[offset + kLay] = 0;
    }
    pressStart();
    runHostFrames(1);
    ASSERT_EQ(m.screenMode, 1);
    DemoRecording demo;
    demo.players = 2;
    demo.frames = kFrames + 20;
    demo.frameCounter = m.frameCounter - 1;  // as the round started
    demo.theme = m.themeNumber;
    demo.stream = inputs;
    demo.stream.resize(2 * demo.frames, 0);
    const SlotState atStart = slotState();
    for (int f = 0; f < kFrames; ++f) {
        for (int p = 0; p < 2; ++p)
            for (int bit = 0; bit < 7; ++bit)
                inputBlock()[7 * p + bit] = static_cast<uint8_t>((inputs[2 * f + p] >> bit) & 1);
        runHostFrames(1);
    }
    ASSERT_EQ(m.gamePhase, 3) << "the round should still be running";
    const SlotState live = slotState();
    ASSERT_TRUE(live.x[0] != atStart.x[0] || live.y[0] != atStart.y[0]) << "player 0 should have walked";
    ASSERT_TRUE(live.x[1] != atStart.x[1] || live.y[1] != atStart.y[1]) << "player 1 should have walked";
    uint8_t liveBricks[kGridBytes];
    std::memcpy(liveBricks, m.brickGrid, sizeof liveBricks);

    // The replay.
    startInMenu();
    m.pictureTime = 0;
    writeDemo(kFirstDemoItem, demo);
    startPlayingDemo();
    ASSERT_EQ(m.replayFlag, 2);
    runHostFrames(kFrames);
    const SlotState replayed = slotState();
    EXPECT_TRUE(live == replayed);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(live.x[p], replayed.x[p]) << "slot " << p;
        EXPECT_EQ(live.y[p], replayed.y[p]) << "slot " << p;
    }
    EXPECT_EQ(0, std::memcmp(liveBricks, m.brickGrid, sizeof liveBricks));

    // The demo ends by its length and the menu comes back, with the short
    // wait before the next demo.
    runHostFrames(19);
    EXPECT_EQ(m.gamePhase, 77);
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.replayFlag, 0);
    EXPECT_EQ(m.attractTimer, 179);
    EXPECT_EQ(m.frameCounter, demo.frameCounter + static_cast<int32_t>(demo.frames) + 1);
}

TEST_F(Demo, UsesTheRecordedFrameCounterThemeAndSeatKeys) {
    DemoRecording demo;
    demo.players = 3;
    demo.frames = 50;
    demo.frameCounter = 1234;
    demo.theme = 4;
    demo.stream.assign(3 * 50, 0);
    demo.stream[0] = 0x41;  // seat 0: up and jump
    demo.stream[2] = 0x0A;  // seat 2: right and down
    writeDemo(kFirstDemoItem, demo);
    startPlayingDemo();
    ASSERT_EQ(m.screenMode, 1);
    EXPECT_EQ(m.playerCount, 3);
    EXPECT_EQ(m.monsterSlots, 5);
    EXPECT_EQ(m.themeNumber, 4);
    EXPECT_EQ(m.frameCounter, 1235);
    EXPECT_EQ(m.matchTeamMode, 0);
    EXPECT_EQ(m.demoPosition, 4u + 3u);
    const uint8_t expected[21] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(m.replayInput, expected, sizeof expected));
}

TEST_F(Demo, AKeyEndsTheDemoAndPutsTheNextOneOff) {
    DemoRecording demo;
    demo.frames = 500;
    demo.stream.assign(2 * 500, 0);
    writeDemo(kFirstDemoItem, demo);
    startPlayingDemo();
    runHostFrames(10);
    m.input.inputChangedFlag = 1;
    runHostFrames(1);
    EXPECT_EQ(m.gamePhase, 77);
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.attractTimer, 3199);
}

TEST_F(Demo, EscapeDuringADemoIsTheWayOut) {
    DemoRecording demo;
    demo.frames = 500;
    demo.stream.assign(2 * 500, 0);
    writeDemo(kFirstDemoItem, demo);
    startPlayingDemo();
    pauseGameButton();  // during a demo the pause button asks for escape
    runHostFrames(2);
    EXPECT_EQ(m.screenMode, 83);
}

TEST_F(Demo, DamagedRecordingsAreNotPlayed) {
    struct Case {
        const char* name;
        uint32_t players;
        uint32_t frames;
        uint8_t theme;
        bool plays;
    };
    // The stream starts at 0x124: eight players fit 7963 frames.
    const Case cases[] = {
        {"no players", 0, 100, 1, false},
        {"nine players", 9, 100, 1, false},
        {"a huge player count", 0x01000002, 100, 1, false},
        {"no frames", 2, 0, 1, false},
        {"longer than the item", 8, 7964, 1, false},
        {"a length that wraps round", 8, 0x20000001, 1, false},
        {"theme 0", 2, 100, 0, false},
        {"theme 9", 2, 100, 9, false},
        {"the longest that fits", 8, 7963, 1, true},
        {"one player", 1, 100, 8, true},
    };
    for (const Case& c : cases) {
        startInMenu();
        m.pictureTime = 0;
        DemoRecording demo;
        demo.players = c.players;
        demo.frames = c.frames;
        demo.theme = c.theme;
        writeDemo(kFirstDemoItem, demo);
        EXPECT_EQ(demoRecordingValid(kFirstDemoItem), c.plays) << c.name;
        startPlayingDemo();
        EXPECT_EQ(m.screenMode, c.plays ? 1 : 83) << c.name;
        EXPECT_EQ(m.replayFlag, c.plays ? 2 : 0) << c.name;
        EXPECT_EQ(m.nextDemoIndex, 8) << c.name << ": the skipped demo still takes its turn";
        if (!c.plays) {
            EXPECT_EQ(m.attractTimer, 180) << c.name;
            EXPECT_EQ(m.playerCount, 0) << c.name;
        }
    }
}

TEST_F(Demo, StreamThatRunsOutEndsTheDemo) {
    DemoRecording demo;
    demo.frames = 100;
    demo.stream.assign(2 * 100, 0);
    writeDemo(kFirstDemoItem, demo);
    startPlayingDemo();
    // Bonus codes read from the stream can take the read position to the
    // end of the item before the length runs out.
    m.demoPosition = kPictureBytes - kDemoStreamBase - 1;
    runHostFrames(1);
    EXPECT_EQ(m.gamePhase, 77);
    EXPECT_EQ(m.demoPosition, static_cast<uint32_t>(kPictureBytes - kDemoStreamBase - 1));
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.attractTimer, 179) << "the demo's own end: the short wait";
}

TEST_F(Demo, TheDemoTableWrapsAround) {
    m.nextDemoIndex = 60;
    DemoRecording demo;
    demo.frames = 10;
    demo.stream.assign(20, 0);
    writeDemo(46, demo);  // the last entry
    startPlayingDemo();
    EXPECT_EQ(m.demoStart, 46u);
    EXPECT_EQ(m.nextDemoIndex, 0);
}

} // namespace
