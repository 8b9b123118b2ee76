// Matches: the frame-step contract, the round start, the end screens with
// their key thresholds, five wins to the victory screen, ESC back to the
// menu, and the rules of a match with a single seat.
#include "core/ZorvikHelper.h"
#include "core/arena_setup.h"
#include "core/match_flow.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zorvik_test;

namespace {

// Two humans from the menu into a running match without monsters.
void startTwoPlayerMatch() {
    startInMenu();
    m.pictureTime = 0;
    setNoMonsterMode(1);
    // The keys of a seat take seven bytes, so offsets 0 and 7 are the first two seats. The lay key
    // is held for one whole frame and then released, because the menu has to see the press in a
    // frame of its own before the seat counts as joined.
    for (int offset : {0, 7}) {
        inputBlock()[offset + kLay] = 1;
        runHostFrames(1);
        inputBlock()[offset + kLay] = 0;
    }
    pressStart();
    runHostFrames(1);
}

// Frames until `gamePhase` leaves `phase`, at most `limit`; a key is
// pressed on every frame when `keys` is set.
int framesInPhase(uint8_t phase, bool keys, int limit = 3000) {
    // Counting starts at 1, so the result includes the frame that changed the phase. A phase that
    // outlasts the limit gives -1, which no expected count can match. The default of 3000 lies
    // well above the longest wait tested here, 1200 frames.
    for (int frame = 1; frame <= limit; ++frame) {
        if (keys) m.input.inputChangedFlag = 1;
        runHostFrames(1);
        if (m.gamePhase != phase) return frame;
    }
    return -1;
}

// The walk of one pixel per frame serves as a second clock: a call that ran two game frames would
// show as centreX(1) + 2 at the first check, even if the frame counter had gone up by one.
// resumeSelector reads 1 after a menu step and 2 after an arena step.
TEST(FrameStep, EveryCallIsOneFrame) {
    startInMenu();
    int before = m.frameCounter;
    runFrames(2);
    EXPECT_EQ(m.frameCounter, before + 2);
    EXPECT_EQ(m.resumeSelector, 1);

    beginRound(1);
    loadArena({"######",
               "#0...#",
               "######"});
    holdKey(0, kRight);
    before = m.frameCounter;
    runFrames(1);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 1) << "exactly one game frame";
    EXPECT_EQ(m.frameCounter, before + 1);
    EXPECT_EQ(m.resumeSelector, 2);
    runFrames(1);
    EXPECT_EQ(m.playerPixelX[0], centreX(1) + 2);
    EXPECT_EQ(m.frameCounter, before + 2);
}

// With executionFinished set, runFrames() can still be called, but the frame counter no longer
// moves.
TEST(FrameStep, AfterTheGameHasEndedNothingHappens) {
    beginRound(1);
    m.executionFinished = 1;
    const int before = m.frameCounter;
    runFrames(3);
    EXPECT_EQ(m.frameCounter, before);
}

// roundStart() takes the theme from the current level and then moves the level on. Level 2 gives
// theme 6 and leaves 3; level 7 gives theme 7 and wraps to 0; 42 is treated as 0, so it gives
// theme 1 and leaves 1. Mode 1 pairs neighbouring seats, mode 2 alternates two teams.
TEST(RoundStart, LevelSequenceAndTeamTables) {
    struct Case {
        int teamMode;
        int chosenLevel;
        int theme;
        int nextLevel;
        int teams[8];
    };
    const Case cases[] = {
        {0, 0, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, 2, 6, 3, {0, 0, 1, 1, 2, 2, 3, 3}},
        {2, 6, 5, 7, {0, 1, 0, 1, 0, 1, 0, 1}},
        {4, 7, 7, 0, {0, 1, 2, 3, 4, 5, 6, 7}},  // humans against bots: the host sets the teams
        {0, 42, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7}},  // a level out of range starts over
    };
    for (const Case& c : cases) {
        beginRound(4);
        m.teamModeValue = static_cast<uint8_t>(c.teamMode);
        m.chosenLevel = c.chosenLevel;
        roundStart();
        EXPECT_EQ(m.themeNumber, c.theme) << "level " << c.chosenLevel;
        EXPECT_EQ(m.chosenLevel, c.nextLevel) << "level " << c.chosenLevel;
        // The match keeps the low two bits of the mode, so mode 4 turns into 0 while 1 and 2 stay
        // as they are.
        EXPECT_EQ(m.matchTeamMode, c.teamMode & 3);
        for (int p = 0; p < 8; ++p) EXPECT_EQ(m.playerTeam[p], c.teams[p]) << "mode " << c.teamMode << " seat " << p;
        EXPECT_EQ(m.bombsBlocked, 120u);
        EXPECT_EQ(m.gamePhase, 3);
        EXPECT_EQ(m.roundClock[0], '3');
        EXPECT_EQ(m.roundClockSlide, 16000);
    }
}

TEST(RoundStart, EveryCounterStartsAfresh) {
    beginRound(3);
    // Each field gets a value that differs from its start value, so a field that roundStart()
    // fails to set shows up below. A new counter of the round belongs in both lists.
    m.allDeadCountdown = m.roundEndCountdown = m.drawTime = m.scoreTime = m.victoryTime = 7;
    m.backgroundFrame = 3;
    m.screenSourceFlag = 0;
    m.gamePhase = 37;
    m.escPressed = 1;
    m.roundClock[0] = m.roundClock[1] = '9';
    m.roundClockSubTicks = 1;
    m.hurryFlag = 1;
    m.roundClockSlide = 5;
    m.clockSubTicks = 2;
    m.apocalypseActive = 1;
    m.noBonusTimer = 9;
    m.bombRainLevel = 4;
    roundStart();
    EXPECT_EQ(m.allDeadCountdown, 100u);
    EXPECT_EQ(m.roundEndCountdown, 100u);
    EXPECT_EQ(m.drawTime, 500u);
    EXPECT_EQ(m.scoreTime, 1200u);
    EXPECT_EQ(m.victoryTime, 1200u);
    EXPECT_EQ(m.backgroundFrame, 0u);
    EXPECT_EQ(m.screenSourceFlag, 1) << "a fade out";
    EXPECT_EQ(m.gamePhase, 3);
    EXPECT_EQ(m.escPressed, 0);
    EXPECT_EQ(m.roundClock[0], '3');
    EXPECT_EQ(m.roundClock[1], '0');
    EXPECT_EQ(m.roundClockSubTicks, 60);
    EXPECT_EQ(m.hurryFlag, 0);
    EXPECT_EQ(m.roundClockSlide, 16000);
    EXPECT_EQ(m.clockSubTicks, 59);
    EXPECT_EQ(m.apocalypseActive, 0);
    EXPECT_EQ(m.noBonusTimer, 0u);
    EXPECT_EQ(m.bombRainLevel, 0u);
    EXPECT_EQ(m.bombsBlocked, 120u);
}

// State left by a match is planted first, with values unlike those expected afterwards.
// teamModeValue is the exception: it is a setting that survives, and the teams are dealt from it
// again, which for mode 2 gives p % 2.
TEST(MenuEntry, EmptiesTheSeatsAndTheInputs) {
    beginRound(4);
    m.teamModeValue = 2;
    m.replayFlag = 2;
    m.botJoinCounter = 3;
    m.escPressed = 1;
    m.screenSourceFlag = 0;
    m.gamePhase = 77;
    std::memset(&m.input, 1, sizeof m.input);
    std::memset(m.replayInput, 1, sizeof m.replayInput);
    for (int p = 0; p < 8; ++p) {
        m.nameState[p] = 4;
        m.nameRepeat[p] = 1;
        m.ridingFlag[p] = 1;
        m.panelTexts[p][0] = 'x';
    }
    enterMenu();
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.gamePhase, 3);
    EXPECT_EQ(m.screenSourceFlag, 1);
    EXPECT_EQ(m.escPressed, 0);
    EXPECT_EQ(m.matchTeamMode, 2);
    EXPECT_EQ(m.playerCount, 0);
    EXPECT_EQ(m.botJoinCounter, 0);
    EXPECT_EQ(m.replayFlag, 0);
    const uint8_t* input = inputBlock();
    // ASSERT ends the test at the first byte that is still set, instead of reporting up to 512
    // failures.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(input[i], 0) << "input byte " << i;
    for (uint8_t byte : m.replayInput) ASSERT_EQ(byte, 0);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(m.playerControl[p], kNoInputSlot) << p;
        EXPECT_EQ(m.playerTeam[p], p % 2) << p;
        EXPECT_EQ(m.nameState[p], 0) << p;
        EXPECT_EQ(m.nameRepeat[p], 15) << p;
        EXPECT_EQ(m.ridingFlag[p], 0) << p;
        EXPECT_EQ(0, std::memcmp(m.panelTexts[p], m.tables.panelStartText, 128)) << p;
    }
}

TEST(RoundStart, ArenaComesFromTheThemeRules) {
    beginRound(2);
    m.chosenLevel = 4;  // theme 3, the board
    m.frameCounter = 0x12;  // start shuffle row 2: 7 6 5 4 3 2 1 0
    std::memset(&m.input, 1, sizeof m.input);
    // A bomb mark left from an earlier round; the new arena must not inherit it.
    m.itemGrid[cellAt(5, 5)] = 1;
    roundStart();
    ASSERT_EQ(m.themeNumber, 3);
    // By the shuffle row, slot 0 takes start place 7 and slot 7 takes place 0, so the two stand in
    // opposite corners.
    EXPECT_EQ(m.playerPixelX[0], 180);
    EXPECT_EQ(m.playerPixelY[0], 137);
    EXPECT_EQ(m.playerPixelX[7], 20);
    EXPECT_EQ(m.playerPixelY[7], 9);
    EXPECT_EQ(m.lastCell[0], slotCell(0));
    EXPECT_EQ(m.apocalypseTimer, 0x30);
    // Themes count from 1 and the templates from 0, so theme 3 uses entry 2.
    EXPECT_EQ(0, std::memcmp(m.brickGrid, m.tables.brickTemplates[2], kGridBytes));
    EXPECT_EQ(m.itemGrid[cellAt(5, 5)], 0);
    EXPECT_EQ(m.input.humanInputSlots[3][2], 0) << "no key held at round start";
    // Players: their own stats and none of the monsters' gifts.
    EXPECT_EQ(m.playerBombStats[1].bombsAvailable, 8u);
    EXPECT_EQ(m.playerBombStats[1].flameSize, 8u);
    EXPECT_EQ(m.hasPushFlag[1], 1);
    EXPECT_EQ(m.extraLives[1], 0u);
    EXPECT_EQ(m.frozenTimer[1], 0u);
    EXPECT_EQ(m.invincibilityTimer[1], 0u);
    // Monsters: frozen and invincible on the board, one life more.
    EXPECT_EQ(m.frozenTimer[2], 250u);
    EXPECT_EQ(m.invincibilityTimer[7], 200u);
    EXPECT_EQ(m.extraLives[5], 1u);
    EXPECT_EQ(m.playerBombStats[5].fuseLength, 220u);
    EXPECT_EQ(m.playerStatus[6], 1);
    EXPECT_EQ(m.moveDirection[6], 0u);

    // The second round is the same but for the monster switch: the seats are alive with status 1,
    // while slot 2 starts with 14 instead of joining as a monster.
    beginRound(2);
    setNoMonsterMode(1);
    roundStart();
    EXPECT_EQ(m.playerStatus[1], 1);
    EXPECT_EQ(m.playerStatus[2], 14) << "no monsters: absent from the start";
}

// A replay feeds recorded keys into the rules, so it gives the same match again only if it begins
// from the same state, whatever was played before it.
TEST(RoundStart, AReplayStartsFromTheRecordedStateAndALiveRoundCarriesOver) {
    // What a live round leaves (the walking pose, the monsters' script
    // positions, the bomb rain's cursor) carries over into the next live
    // round; a demo replay starts from the start values instead.
    for (uint8_t replay : {uint8_t{0}, uint8_t{2}}) {
        beginRound(2);
        m.replayFlag = replay;
        for (int p = 0; p < 8; ++p) {
            m.movingFlag[p] = 1;
            m.monsterScriptPos[p] = 11;
        }
        m.bombRainDelay = 3;
        m.bombRainPos = 4;
        m.bombRainCursor = 5;
        // setUpRoundArena() is called directly here, without the part of roundStart() that picks
        // the theme from the level, so the theme is set by hand.
        m.themeNumber = 4;
        setUpRoundArena();
        const bool carried = replay == 0;
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(m.movingFlag[p], carried ? 1u : 0u) << "replay " << int{replay} << " slot " << p;
            // The start position of the monster script is looked up for each slot and is not
            // simply zero like the other reset values.
            EXPECT_EQ(m.monsterScriptPos[p], carried ? 11u : m.tables.monsterScriptStart[p]) << int{replay};
        }
        EXPECT_EQ(m.bombRainDelay, carried ? 3u : 0u);
        EXPECT_EQ(m.bombRainPos, carried ? 4u : 0u);
        EXPECT_EQ(m.bombRainCursor, carried ? 5u : 0u);
    }
}

// One end screen: the phase to enter, the frame on which it is left with a key down all the time
// and with no key at all, and the phase that must follow.
struct ScreenCase {
    const char* name;
    uint8_t phase;
    bool timeUp;
    int framesWithKeys;
    int framesWithoutKeys;
    uint8_t next;
};

// Without keys a screen lasts for its full counter, the 500 for drawTime and 1200 for scoreTime
// and victoryTime that roundStart() sets. A key pressed earlier is ignored until the threshold: on
// the score screen the first 89 frames with a key change nothing and the 90th leaves.
TEST(EndScreens, KeysLeaveThemOnlyAfterTheirThresholds) {
    const ScreenCase cases[] = {
        {"draw", 68, false, 50, 500, 37},
        {"draw after time up", 68, true, 100, 500, 37},
        {"score", 90, false, 90, 1200, 37},
        {"victory", 86, false, 60, 1200, 77},
    };
    for (const ScreenCase& c : cases) {
        for (bool keys : {true, false}) {
            // A new match for each run, because the run before has used up part of the screen's
            // counter.
            startTwoPlayerMatch();
            m.gamePhase = c.phase;
            // Both digits at '9' stand for a clock that has run out. The draw screen then holds
            // out against keys for 100 frames instead of 50.
            if (c.timeUp) m.roundClock[0] = m.roundClock[1] = '9';
            EXPECT_EQ(framesInPhase(c.phase, keys), keys ? c.framesWithKeys : c.framesWithoutKeys)
                << c.name << (keys ? " with keys" : " without keys");
            EXPECT_EQ(m.gamePhase, c.next) << c.name;
        }
    }
}

// Each turn runs through the same phases: 3 while playing, 90 for the score, 37 for one frame,
// then 3 again. After the fifth win 37 leads to 86, the victory screen, and from there 77 goes
// back to the menu.
TEST(Matches, FiveWinsLeadToTheVictoryScreenAndBackToTheMenu) {
    startTwoPlayerMatch();
    for (int win = 1; win <= 5; ++win) {
        ASSERT_EQ(m.gamePhase, 3) << "round " << win;
        // Slots 2 to 7 are absent in a match without monsters, so the fall of slot 1 leaves slot 0
        // as the winner. The status is set again each time because the new round brings the slot
        // back to life.
        m.playerStatus[1] = 16;
        const int frames = framesInPhase(3, false, 400);
        EXPECT_EQ(frames, 99) << "the countdown after the last enemy fell, round " << win;
        ASSERT_EQ(m.gamePhase, 90);
        EXPECT_EQ(m.victoryCount[0], win);
        EXPECT_EQ(m.victoryCount[1], 0);
        EXPECT_EQ(m.roundWinner, 0);
        framesInPhase(90, true);
        ASSERT_EQ(m.gamePhase, 37);
        runHostFrames(1);
        // The fifth win is left out here, since it must not start another round; the check after
        // the loop covers it.
        if (win < 5) {
            EXPECT_EQ(m.gamePhase, 3) << "the next round starts after win " << win;
        }
    }
    EXPECT_EQ(m.gamePhase, 86);
    framesInPhase(86, true);
    EXPECT_EQ(m.gamePhase, 77);
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.playerCount, 0);
}

TEST(Matches, HumansAgainstBotsScoreForTheWholeSide) {
    startTwoPlayerMatch();
    m.teamModeValue = 4;
    // The teams are written after the round has started, because in mode 4 they come from the
    // host. With both seats on team 0, slot 0 wins for slot 1 as well, and each of them gets a
    // victory.
    m.playerTeam[0] = 0;
    m.playerTeam[1] = 0;
    m.playerStatus[1] = 16;  // the team mate falls, the side still wins
    framesInPhase(3, false, 400);
    ASSERT_EQ(m.gamePhase, 90);
    EXPECT_EQ(m.victoryCount[0], 1);
    EXPECT_EQ(m.victoryCount[1], 1);
}

// Without the flame the round would end on frame 99. One frame has already run when the second
// count starts, so 98 more would be enough; a count above 99 shows that the countdown was held
// back while item 12 was burning.
TEST(Matches, NoWinnerWhileFlamesBurn) {
    startTwoPlayerMatch();
    m.playerStatus[1] = 16;
    m.itemGrid[cellAt(9, 5)] = 12;
    runHostFrames(1);
    EXPECT_EQ(m.roundEndCountdown, 99u) << "about to win, waiting for the flames";
    EXPECT_TRUE(isAboutToWin());
    const int frames = framesInPhase(3, false, 400);
    EXPECT_GT(frames, 99) << "the countdown starts once the flame is gone";
    EXPECT_EQ(m.gamePhase, 90);
}

// The first frame after escape just changes the phase to 77, with the arena still on screen; the
// second one enters the menu and clears the request.
TEST(Matches, EscapeLeavesForTheMenuInTwoFrames) {
    startTwoPlayerMatch();
    runHostFrames(10);
    pressESC();
    runHostFrames(1);
    EXPECT_EQ(m.gamePhase, 77);
    EXPECT_EQ(m.screenMode, 1);
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.resumeSelector, 1);
    EXPECT_EQ(m.escPressed, 0);

    // The flag must be cleared in the menu too, or it would stay set and end the next match as
    // soon as it began.
    pressESC();  // in the menu escape is the host's business
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
    EXPECT_EQ(m.escPressed, 0);
}

TEST(Matches, PausedArenaStandsStill) {
    startTwoPlayerMatch();
    // A pause set in the first frames of a round does not take effect yet, so bombsBlocked would
    // run on and the comparison below would fail.
    runHostFrames(20);  // past the first frames of the round
    m.pauseFlag = 4;
    const int counter = m.frameCounter;
    const uint32_t blocked = m.bombsBlocked;
    runHostFrames(64);
    EXPECT_EQ(m.bombsBlocked, blocked);
    // The frame counter keeps running during the pause because the pause sign is animated by it.
    // 64 frames are four changes of 16 frames, and the sign has to stay within its sequence from 4
    // to 160.
    EXPECT_EQ(m.frameCounter, counter + 64);
    EXPECT_GE(m.pauseFlag, 4);
    EXPECT_LE(m.pauseFlag, 160);
}

class SingleSeat : public ::testing::Test {
protected:
    // One seat, the monsters of the theme around it: a match as a demo
    // recorded with one player starts it.
    void SetUp() override {
        // The seat is filled in by hand instead of through the lay and start keys. Screen mode 1
        // with one player makes the next frame start the round. A failed ASSERT in SetUp() keeps
        // the test body from running on a match that never began.
        startInMenu();
        m.pictureTime = 0;
        m.playerCount = 1;
        m.playerControl[0] = 0;
        m.screenMode = 1;
        runHostFrames(1);
        ASSERT_EQ(m.gamePhase, 3);
        ASSERT_EQ(m.bombsBlocked, 0u);
    }
};

// The phase goes from 3 straight to 37, past the score screen 90, and no victory is counted. The
// level still moves on, so the next round is played in theme 2.
TEST_F(SingleSeat, LastSlotStandingStartsTheNextRoundWithoutScore) {
    for (int p = 1; p < 8; ++p) m.playerStatus[p] = 16;
    EXPECT_EQ(framesInPhase(3, false, 400), 99);
    EXPECT_EQ(m.gamePhase, 37);
    EXPECT_EQ(m.victoryCount[0], 0);
    runHostFrames(1);
    EXPECT_EQ(m.gamePhase, 3);
    EXPECT_EQ(m.themeNumber, 2);
}

// Here the survivor is slot 7, a monster. The round ends after the same 99 frames and in the same
// phase as when the player survives.
TEST_F(SingleSeat, LastMonsterStandingAlsoEndsTheRound) {
    for (int p = 0; p < 7; ++p) m.playerStatus[p] = 16;
    EXPECT_EQ(framesInPhase(3, false, 400), 99);
    EXPECT_EQ(m.gamePhase, 37);
}

// With nobody alive a different countdown runs, allDeadCountdown, which takes 100 frames instead
// of 99. It leads to 77 and the menu, not to another round.
TEST_F(SingleSeat, NobodyLeftEndsTheMatch) {
    for (int p = 0; p < 8; ++p) m.playerStatus[p] = 16;
    EXPECT_EQ(framesInPhase(3, false, 400), 100);
    EXPECT_EQ(m.gamePhase, 77);
    runHostFrames(1);
    EXPECT_EQ(m.screenMode, 83);
}

// With a single seat the run-out clock ends the match within one frame and without a draw screen.
TEST_F(SingleSeat, TimeUpEndsTheMatch) {
    m.roundClock[0] = m.roundClock[1] = '9';
    runHostFrames(1);
    EXPECT_EQ(m.gamePhase, 77);
}

} // namespace
