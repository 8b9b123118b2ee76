// The menu: the order in which input slots take the seats, name entry with
// its wrap and samples, the start rules with their refusals and the bot
// added for a lone player, the title picture's key cut and the attract
// timer.
#include "core/ZorvikHelper.h"
#include "core/match_flow.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"
#include "tests/support/demo_builder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zorvik_test;

namespace {

// The samples requested by the last frame step, oldest first.
std::vector<int> samplesOfLastFrame(int writeIndexBefore) {
    std::vector<int> samples;
    for (int at = writeIndexBefore; at != m.soundRingWriteIndex; at = (at + 2) % 28)
        samples.push_back(m.soundRing[at] & 15);
    return samples;
}

std::vector<int> hostFrame() {
    const int before = m.soundRingWriteIndex;
    runHostFrames(1);
    return samplesOfLastFrame(before);
}

uint8_t* slotKeys(int offset) { return inputBlock() + offset; }

// Slot `offset` presses `key` for one frame and lets go.
std::vector<int> press(int offset, int key) {
    slotKeys(offset)[key] = 1;
    m.input.inputChangedFlag = 1;
    std::vector<int> samples = hostFrame();
    slotKeys(offset)[key] = 0;
    return samples;
}

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        startInMenu();
        m.pictureTime = 0;  // past the title
    }
};

TEST_F(Menu, SlotsJoinInTheirFixedOrder) {
    slotKeys(71)[kIgnite] = 1;
    slotKeys(14)[kLay] = 1;
    slotKeys(0)[kJump] = 1;
    slotKeys(7)[kUp] = 1;  // directions do not join
    const std::vector<int> samples = hostFrame();
    ASSERT_EQ(m.playerCount, 3);
    EXPECT_EQ(m.playerControl[0], 0);
    EXPECT_EQ(m.playerControl[1], 14);
    EXPECT_EQ(m.playerControl[2], 71);
    EXPECT_EQ(m.playerControl[3], kNoInputSlot);
    EXPECT_EQ(samples, (std::vector<int>{5, 5, 5}));
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(m.nameState[seat], 1) << seat;
    // Holding the key does not join the slot twice.
    hostFrame();
    EXPECT_EQ(m.playerCount, 3);
}

TEST_F(Menu, NoMoreThanEightSeats) {
    for (int offset : {0, 7, 14, 21, 28, 35, 64, 71, 78, 85}) slotKeys(offset)[kLay] = 1;
    hostFrame();
    EXPECT_EQ(m.playerCount, 8);
    EXPECT_EQ(m.playerControl[6], 64);
    EXPECT_EQ(m.playerControl[7], 71);
}

// Holds a key of a seat until the name entry has looked at it and
// accepted it; returns the samples of that frame.
std::vector<int> acceptKey(int seat, int key) {
    uint8_t* keys = slotKeys(m.playerControl[seat]);
    keys[key] = 1;
    std::vector<int> samples;
    for (int i = 0; i < 20; ++i) {
        const int before = m.nameRepeat[seat];
        samples = hostFrame();
        if (before == 1 && m.nameRepeat[seat] == 15) break;
    }
    keys[key] = 0;
    return samples;
}

TEST_F(Menu, NameLettersWrapAndTheNameCompletes) {
    press(0, kLay);  // joins; the name "aaa" is being edited at letter 1
    ASSERT_EQ(m.nameState[0], 1);
    slotKeys(0)[kDown] = 1;
    runHostFrames(13);
    EXPECT_EQ(m.nameLetters[0], 'a') << "the keys are looked at 15 frames after the join";
    runHostFrames(1);
    EXPECT_EQ(m.nameLetters[0], 0x87) << "below a comes the blank";
    slotKeys(0)[kDown] = 0;
    acceptKey(0, kUp);
    EXPECT_EQ(m.nameLetters[0], 0x61) << "above the blank comes a";
    acceptKey(0, kUp);
    EXPECT_EQ(m.nameLetters[0], 'b');

    EXPECT_EQ(acceptKey(0, kRight), (std::vector<int>{5}));
    EXPECT_EQ(m.nameState[0], 2);
    EXPECT_EQ(acceptKey(0, kLeft), (std::vector<int>{5}));
    EXPECT_EQ(m.nameState[0], 1);
    EXPECT_EQ(acceptKey(0, kLeft), (std::vector<int>{})) << "no move before the first letter";
    EXPECT_EQ(acceptKey(0, kLay), (std::vector<int>{5}));
    EXPECT_EQ(acceptKey(0, kJump), (std::vector<int>{5}));
    EXPECT_EQ(m.nameState[0], 3);
    EXPECT_EQ(m.panelTexts[0][16 + 8], '-') << "the mark stands under the third letter";
    EXPECT_EQ(acceptKey(0, kRight), (std::vector<int>{})) << "no move past the third letter";
    EXPECT_EQ(acceptKey(0, kIgnite), (std::vector<int>{3}));
    EXPECT_EQ(m.nameState[0], 4);
    // A complete name no longer changes.
    slotKeys(0)[kUp] = 1;
    runHostFrames(40);
    EXPECT_EQ(m.nameLetters[0], 'b');
    EXPECT_EQ(m.nameState[0], 4);
}

TEST_F(Menu, ANameKeptFromTheLastVisitIsEditedAgainOnJoining) {
    press(0, kLay);
    acceptKey(0, kLay);
    acceptKey(0, kLay);
    acceptKey(0, kLay);
    ASSERT_EQ(m.nameState[0], 4);
    m.nameLetters[0] = 'z';
    enterMenu();  // after a match
    EXPECT_EQ(m.nameState[0], 0);
    press(0, kLay);
    EXPECT_EQ(m.nameState[0], 1);
    EXPECT_EQ(m.nameLetters[0], 'z');
}

struct Refusal {
    const char* name;
    int humans;
    int bots;
    int teamMode;
};

TEST_F(Menu, StartIsRefusedWithSample14) {
    const Refusal cases[] = {
        {"nobody joined", 0, 0, 0},
        {"the asked-for bot alone", 0, 1, 0},
        {"two seats in colour teams", 1, 1, 1},
        {"two humans in colour teams", 2, 0, 1},
    };
    for (const Refusal& c : cases) {
        startInMenu();
        m.pictureTime = 0;
        setTeamMode(c.teamMode);
        for (int h = 0; h < c.humans; ++h) slotKeys(7 * h)[kLay] = 1;
        for (int b = 0; b < c.bots; ++b) addOneAIPlayer();
        hostFrame();
        ASSERT_EQ(m.playerCount, c.humans + c.bots) << c.name;
        pressStart();
        const std::vector<int> samples = hostFrame();
        EXPECT_EQ(m.screenMode, 83) << c.name;
        EXPECT_EQ(samples, (std::vector<int>{14})) << c.name;
    }
}

TEST_F(Menu, LonePlayerGetsABotSeat) {
    struct Case {
        int botJoinCounter;
        int expectedSlot;
    };
    // No bot asked for: slot 71. A counter past the table's end stays on its
    // last entry.
    const Case cases[] = {{0, 71}, {2, 85}, {6, 113}, {7, 113}, {200, 113}};
    for (const Case& c : cases) {
        startInMenu();
        m.pictureTime = 0;
        press(14, kLay);
        m.botJoinCounter = static_cast<uint8_t>(c.botJoinCounter);
        pressStart();
        const std::vector<int> samples = hostFrame();
        EXPECT_EQ(m.screenMode, 1) << c.botJoinCounter;
        EXPECT_EQ(m.playerCount, 2);
        EXPECT_EQ(m.playerControl[0], 14);
        EXPECT_EQ(m.playerControl[1], c.expectedSlot) << c.botJoinCounter;
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front(), 15);
        EXPECT_EQ(m.gamePhase, 3);
        EXPECT_EQ(m.resumeSelector, 2) << "the frame that starts a match ends in the game's frame loop";
    }
}

TEST_F(Menu, TwoPlayersStartAMatch) {
    press(0, kLay);
    press(7, kLay);
    const int frame = m.frameCounter;
    pressStart();
    hostFrame();
    EXPECT_EQ(m.screenMode, 1);
    EXPECT_EQ(m.playerCount, 2);
    EXPECT_EQ(m.monsterSlots, 6);
    EXPECT_EQ(m.playerSlotLimit, 8);
    EXPECT_EQ(m.themeNumber, 1);
    EXPECT_EQ(m.chosenLevel, 1);
    EXPECT_EQ(m.frameCounter, frame + 1);
}

TEST_F(Menu, StartKeyOnTheFrameADemoStartsStillMeetsTheStartRules) {
    // The attract timer starts a demo and the start key is pressed in the
    // same frame: the start rules run on the demo's seats. Accepted, the
    // start sound plays and the demo goes on (its round start clears the
    // key); refused, sample 14 plays, the menu frame goes on and the demo's
    // match starts at the top of the next frame. A demo's seats stay those
    // of its recording, with no bot for a lone seat and nobody joining:
    // anything else would replay a different match.
    struct Case {
        const char* name;
        int teamMode;
        uint32_t players;
        int sample;
        uint8_t resumeAfterFirst;
    };
    const Case cases[] = {
        {"accepted", 0, 2, 15, 2},
        {"refused in colour teams", 1, 2, 14, 1},
        {"a lone demo seat", 0, 1, 15, 2},
    };
    for (const Case& c : cases) {
        startInMenu();
        m.pictureTime = 0;
        setTeamMode(c.teamMode);
        DemoRecording demo;
        demo.players = c.players;
        demo.frames = 100;
        demo.stream.assign(c.players * 100, 0);
        writeDemo(37, demo);
        m.attractTimer = 1;
        pressStart();
        slotKeys(0)[kLay] = 1;  // a key that would join in the menu
        EXPECT_EQ(hostFrame(), (std::vector<int>{c.sample})) << c.name;
        slotKeys(0)[kLay] = 0;
        EXPECT_EQ(m.screenMode, 1) << c.name;
        EXPECT_EQ(m.replayFlag, 2) << c.name;
        EXPECT_EQ(m.playerCount, static_cast<int>(c.players)) << c.name;
        EXPECT_EQ(m.resumeSelector, c.resumeAfterFirst) << c.name;
        if (c.resumeAfterFirst == 1) {
            EXPECT_EQ(m.attractTimer, 3200) << c.name << ": the menu frame went on to its key rule";
            hostFrame();
            EXPECT_EQ(m.resumeSelector, 2) << c.name;
        }
        EXPECT_EQ(m.gamePhase, 3) << c.name;
        EXPECT_EQ(m.demoPosition, 4u + c.players) << c.name << ": the demo plays from its first frame";
    }
}

TEST(MenuTitle, KeyCutsTheTitleOnlyAfterItsFirst34Frames) {
    startInMenu();  // frame 1
    for (int frame = 2; frame <= 34; ++frame) {
        m.input.inputChangedFlag = 1;
        runHostFrames(1);
    }
    EXPECT_EQ(m.pictureTime, 420 - 34);
    m.input.inputChangedFlag = 1;
    runHostFrames(1);
    EXPECT_EQ(m.pictureTime, 16) << "cut to 17, then counted down";
    EXPECT_EQ(m.screenSourceFlag, 1) << "the fade out starts";
    runHostFrames(16);
    EXPECT_EQ(m.pictureTime, 0);
}

TEST(MenuTitle, TitleWithoutKeysFadesAt16) {
    startInMenu();
    runHostFrames(420 - 16 - 2);
    EXPECT_EQ(m.pictureTime, 17);
    m.screenSourceFlag = 0;
    runHostFrames(1);
    EXPECT_EQ(m.screenSourceFlag, 1);
}

TEST(MenuAttract, FirstDemoComes3200FramesAfterStartUnlessAKeyPutsItOff) {
    // The demo items are empty in a record without a data file, so each
    // demo is skipped, but it is taken from the table: entry 1, item 37,
    // comes first.
    startInMenu();  // menu frame 1
    runHostFrames(3198);
    EXPECT_EQ(m.nextDemoIndex, 4);
    runHostFrames(1);  // menu frame 3200
    EXPECT_EQ(m.nextDemoIndex, 8);
    EXPECT_EQ(m.attractTimer, 180);
    EXPECT_EQ(m.screenMode, 83);

    startInMenu();
    runHostFrames(3197);
    m.input.inputChangedFlag = 1;
    runHostFrames(1);
    EXPECT_EQ(m.attractTimer, 3200) << "a key reloads the timer";
    runHostFrames(3199);
    EXPECT_EQ(m.nextDemoIndex, 4);
    runHostFrames(1);
    EXPECT_EQ(m.nextDemoIndex, 8);
}

TEST(MenuAttract, TimerStandsWhileASeatIsTaken) {
    startInMenu();
    m.pictureTime = 0;
    press(0, kLay);
    const int timer = m.attractTimer;
    runHostFrames(50);
    EXPECT_EQ(m.attractTimer, timer);
}

} // namespace
