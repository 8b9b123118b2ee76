// The host's work around the frame step: the one-frame inputs, the
// humans-against-bots teams, the input slots, the read-only self-check, the
// demo check and the test-mode step.
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "sdl2/demo_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Exercises the helpers that run around the frame step: a test writes fields of the global record
// m, calls a helper and reads back what it changed. SetUp resets the record, then the query
// memories and the select and picture-exit globals, which are reset separately and would otherwise
// carry over from one test to the next. The team tests share roundStarts(), while the others build
// their own menu, picture or round state.
class HostLoop : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecord();
        resetQueryMemories();
        pic_timeExit = 0;
        selectPressed = 0;
        selectPressedPlayerNumber = 0;
    }
    void TearDown() override { pic_timeExit = 0; }
    // Humans get the control values 7 * i and bots 64 + 7 * i, so roundStarts(2, 3) stores 0, 7,
    // 64, 71 and 78. The order matters: the team helper first has to see screenMode 83, so that
    // its next call, with screenMode 1 and gamePhase 3, counts as the start of a round.
    void roundStarts(int humans, int bots) {
        m.playerCount = humans + bots;
        for (int i = 0; i < humans; ++i) m.playerControl[i] = 7 * i;
        for (int i = 0; i < bots; ++i) m.playerControl[humans + i] = 64 + 7 * i;
        m.teamModeValue = 4;
        m.screenMode = 83;
        zorvik_deal_with_skynet_team_mode();  // seen outside a round first
        m.screenMode = 1;
        m.gamePhase = 3;
    }
};

TEST_F(HostLoop, OneFrameInputsEndAfterTheStep) {
    m.input.botInputSlots[3][5] = 1;
    // Byte 4 is a held input and must survive the reset, whereas byte 5 lasts for one step.
    m.input.botInputSlots[3][4] = 1;
    m.input.startPressed = 1;
    m.input.startPressedHigh = 1;
    m.input.inputChangedFlag = 1;
    zorvik_reset_special_keys();
    EXPECT_EQ(m.input.botInputSlots[3][5], 0);
    EXPECT_EQ(m.input.botInputSlots[3][4], 1);
    EXPECT_EQ(m.input.startPressed, 0);
    EXPECT_EQ(m.input.startPressedHigh, 0);
    EXPECT_EQ(m.input.inputChangedFlag, 0);
    // Once a press came during a timed picture, the flag is raised again
    // after every step while the picture is shown.
    pic_timeExit = 1;
    // Both conditions are needed to raise the flag: a remembered press and picture time left. With
    // the time at 0 further down, the flag stays cleared.
    m.pictureTime = 100;
    zorvik_reset_special_keys();
    EXPECT_EQ(m.input.inputChangedFlag, 1);
    m.pictureTime = 0;
    zorvik_reset_special_keys();
    EXPECT_EQ(m.input.inputChangedFlag, 0);
}

TEST_F(HostLoop, SkynetPutsHumansAgainstBotsAtRoundStart) {
    roundStarts(2, 3);
    zorvik_deal_with_skynet_team_mode();
    // Seats 0 and 1 are the humans on team 0, seats 2 to 4 the bots on team 1, and the unused
    // seats 5 to 7 are expected to hold 0.
    const int expected[8] = {0, 0, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.playerTeam[i], expected[i]) << i;
    // The helper gives out teams 0 and 1 here, so a surviving 5 proves that it did not assign
    // again.
    m.playerTeam[0] = 5;  // later frames of the round leave the teams alone
    zorvik_deal_with_skynet_team_mode();
    EXPECT_EQ(m.playerTeam[0], 5);
}

TEST_F(HostLoop, SkynetWithoutBotsFallsBackToEveryoneAlone) {
    roundStarts(4, 0);
    testing::internal::CaptureStdout();
    zorvik_deal_with_skynet_team_mode();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "skynet_team_mode without robots or humans: switching to normal team mode.\n");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.playerTeam[i], i);
    m.gamePhase = 90;
    zorvik_deal_with_skynet_team_mode();  // the round ends; the next round start checks again
}

TEST_F(HostLoop, SelectAddsOneBotPerPressAndOneSeatHoldsIt) {
    // The arguments are the action code, the input slot, the pressed value and whether a bot sends
    // it. Slot 0 owns select until it lets go, so the press and release from slot 6 neither add a
    // bot nor end the hold.
    zorvik_update_input(2, 0, 1, false);  // a controller holds select
    EXPECT_EQ(m.botJoinCounter, 1);
    zorvik_update_input(2, 6, 1, false);  // the keyboard's Space: ignored
    zorvik_update_input(2, 6, 0, false);
    EXPECT_EQ(m.botJoinCounter, 1);
    zorvik_update_input(2, 0, 0, false);
    zorvik_update_input(2, 6, 1, false);
    EXPECT_EQ(m.botJoinCounter, 2);
}

TEST_F(HostLoop, StartIsWrittenOnlyWhenPressed) {
    zorvik_update_input(3, 6, 1, false);
    EXPECT_EQ(m.input.startPressed, 1);
    EXPECT_EQ(m.input.inputChangedFlag, 1);
    // A release must not write 0, or a press and release between two steps would be lost. Clearing
    // is left to zorvik_reset_special_keys().
    zorvik_update_input(3, 6, 0, false);
    EXPECT_EQ(m.input.startPressed, 1);
    zorvik_update_input(4, 2, 1, true);  // a bot's "up"
    EXPECT_EQ(m.input.botInputSlots[2][0], 1);
    EXPECT_EQ(m.input.botInputChangedFlag, 1);
}

TEST_F(HostLoop, ActionCodesLandOnTheirSlotBytes) {
    // The index is the action code and the value is the slot byte it sets, with -1 for codes that
    // touch no slot byte. Code 4 sets byte 0, codes 8 and 11 share byte 5, and codes 9 and 10
    // share byte 6.
    const int expectedByte[12] = {4, -1, -1, -1, 0, 3, 2, 1, 5, 6, 6, 5};
    for (int type = 0; type < 12; ++type) {
        // Without a reset for each code, bytes set by earlier codes would still be 1 and break the
        // comparison.
        resetRecord();
        selectPressed = 0;
        zorvik_update_input(type, 5, 1, false);
        for (int b = 0; b < 7; ++b)
            EXPECT_EQ(m.input.humanInputSlots[5][b], b == expectedByte[type] ? 1 : 0) << type << " " << b;
    }
}

TEST_F(HostLoop, APressDuringATimedPictureIsRemembered) {
    m.pictureTime = 0;
    zorvik_update_input(0, 7, 1, false);
    EXPECT_EQ(pic_timeExit, 0);
    m.pictureTime = 50;
    zorvik_update_input(0, 7, 0, false);
    EXPECT_EQ(pic_timeExit, 0);
    zorvik_update_input(0, 7, 1, false);
    EXPECT_EQ(pic_timeExit, 1);
}

TEST_F(HostLoop, ReadOnlySelfCheckReportsTheLowerChangedByteOnce) {
    // With the copy forgotten, the first check has nothing to compare with and returns false; the
    // second compares and finds no change.
    zorvik_forget_state_copy();
    EXPECT_FALSE(zorvik_debug_state_failed());
    EXPECT_FALSE(zorvik_debug_state_failed());
    // Two tables are altered, yet the message names one offset, that of columnPan[3], because it
    // lies lower in the record.
    m.tables.blinkTable[100] ^= 1;
    m.tables.columnPan[3] ^= 1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(zorvik_debug_state_failed());
    char expected[64];
    snprintf(expected, sizeof expected, "RO variable changed at %x\n",
             static_cast<unsigned>(offsetof(Record, tables) + offsetof(RecordTables, columnPan) + 3));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    // Neither byte has been restored, so this false shows that a reported change is not reported
    // again.
    EXPECT_FALSE(zorvik_debug_state_failed());
    zorvik_forget_state_copy();
}

TEST_F(HostLoop, DemoCheckPassesSixteenMatchesAndFailsAtTheFirstMismatch) {
    const int expected[16] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160};
    DemoCheck check;
    testing::internal::CaptureStdout();
    int status = -1;
    for (int demo = 0; demo < 16 && status < 0; ++demo) {
        // A status of -1 means that checking goes on, 0 that all sixteen matched and 1 that one
        // failed. A result is compared on the change into the menu, so each check needs a call
        // outside the menu before it.
        EXPECT_EQ(demoCheckStep(check, false, 0, expected), -1);
        status = demoCheckStep(check, true, expected[demo], expected);
        // The sixteenth match already yields the final status, so the repeated menu call is made
        // for the first fifteen demos.
        if (demo < 15) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(demoCheckStep(check, true, expected[demo], expected), -1);  // still in the menu: no check
        }
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Checked demo 1/16 10:OK\n"), std::string::npos);
    EXPECT_NE(out.find("SUCCESS check demos\n"), std::string::npos);

    DemoCheck failing;
    testing::internal::CaptureStdout();
    demoCheckStep(failing, false, 0, expected);
    EXPECT_EQ(demoCheckStep(failing, true, 11, expected), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed check on demo 1\n");
}

// In the menu manageTestAI() requests bots while playerCount is below testAI, then presses start
// once. No frame step runs here to seat the bots or consume the press, so the test changes
// playerCount and startPressed itself.
TEST_F(HostLoop, TestModeFillsTheSeatsThenStartsOnce) {
    testAI = 2;
    m.screenMode = 83;
    manageTestAI();
    EXPECT_EQ(m.input.botInputSlots[0][5], 1);
    m.playerCount = 2;
    m.input.startPressed = 0;
    manageTestAI();
    EXPECT_EQ(m.input.startPressed, 1);
    m.input.startPressed = 0;
    manageTestAI();
    EXPECT_EQ(m.input.startPressed, 0);
    // SetUp does not restore testAI, so the test has to leave it at 0.
    testAI = 0;
}

TEST_F(HostLoop, TestModeStartsAgainInEveryNewMenuVisit) {
    testAI = 1;
    for (int visit = 0; visit < 2; ++visit) {
        m.screenMode = 83;  // the menu, with every seat free
        m.playerCount = 0;
        m.input.botInputSlots[0][5] = 0;
        manageTestAI();
        EXPECT_EQ(m.input.botInputSlots[0][5], 1) << visit;
        m.playerCount = 1;
        m.input.startPressed = 0;
        manageTestAI();
        EXPECT_EQ(m.input.startPressed, 1) << visit;
        // Leaving the menu for a match is what allows a new start press; in one unbroken menu
        // visit a second press would not come.
        m.screenMode = 1;  // the match runs
        m.gamePhase = 3;
        m.input.startPressed = 0;
        manageTestAI();
        EXPECT_EQ(m.input.startPressed, 0) << visit;
    }
    testAI = 0;
}

} // namespace

namespace {

TEST(ChristmasSwap, TheFestiveMenuPictureReplacesTheJoinScreenOncePerRun) {
    resetRecord();
    resetQueryMemories();
    // Fixing the date inside the Christmas period makes the result independent of the day on which
    // the test runs.
    setQueryDate(12, 24);
    std::memset(menuPicture(), 3, kPictureBytes);
    zorvik_hotpatch();
    // Menu_christmas holds 768 palette bytes first and the picture behind them.
    EXPECT_EQ(0, std::memcmp(m.loadedPalette, Menu_christmas, 768));
    EXPECT_EQ(0, std::memcmp(menuPicture(), Menu_christmas + 768, kPictureBytes));
    std::memset(menuPicture(), 3, kPictureBytes);
    zorvik_hotpatch();  // considered once: not again
    EXPECT_EQ(menuPicture()[0], 3);
    EXPECT_EQ(Menu_christmas_len, 768u + kPictureBytes);
    setQueryDate(0, 0);
}

} // namespace
