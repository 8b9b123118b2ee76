// The query and command functions: their encodings and edge cases.
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <gtest/gtest.h>

namespace {

// Covers functions that answer questions about the global record m or change it on command, some
// of which remember something between calls. SetUp clears both the record and those memories, so
// the first call in a test is a true first call. Tests then write the relevant fields, often on
// top of runningRound(), and compare the answers.
class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecord();
        resetQueryMemories();
    }
    // A running round with `players` seats, all alive, centred in cell (1, 1).
    void runningRound(int players) {
        m.screenMode = 1;
        m.gamePhase = 3;
        m.playerCount = players;
        // All eight slots are filled whatever the number of players, so the slots beyond
        // playerCount also look alive and a function has to respect the count.
        for (int p = 0; p < 8; ++p) {
            m.playerStatus[p] = 1;
            // The middle of a cell lies at x = 16 * column + 4 and y = 16 * row - 7, which gives
            // 20 and 9 for cell (1, 1).
            m.playerPixelX[p] = 20;
            m.playerPixelY[p] = 9;
        }
    }
};

TEST_F(Queries, BombsLeftAreZeroWhileTheRoundIsDecidedOrBlockedOrConstipated) {
    runningRound(2);
    m.playerBombStats[0].bombsAvailable = 3;
    EXPECT_EQ(nbBombsLeft(0), 3);
    // 99 counts as a decided round and 100 as an open one. Each cause is undone before the next is
    // set, so every zero below has a single reason.
    m.roundEndCountdown = 99;
    EXPECT_EQ(nbBombsLeft(0), 0);
    m.roundEndCountdown = 100;
    setDisease(0, 5, 100);
    EXPECT_EQ(nbBombsLeft(0), 0);
    setDisease(0, 0, 0);
    m.bombsBlocked = 1;
    EXPECT_EQ(nbBombsLeft(0), 0);
}

TEST_F(Queries, FlameSizeIsOneUnderTheSmallBombDisease) {
    m.playerBombStats[2].flameSize = 7;
    EXPECT_EQ(flameSize(2), 7);
    setDisease(2, 6, 800);
    EXPECT_EQ(flameSize(2), 1);
}

TEST_F(Queries, LevelIsMinusOneInTheMenuAndDuringADemo) {
    m.chosenLevel = 5;
    m.screenMode = 83;
    EXPECT_EQ(level(), -1);
    m.screenMode = 1;
    EXPECT_EQ(level(), 5);
    m.replayFlag = 2;
    EXPECT_EQ(level(), -1);
}

TEST_F(Queries, PauseDuringADemoRequestsEscapeInstead) {
    pauseGameButton();
    // The button switches pauseFlag between 0 and 4. With replayFlag at 2 it leaves the flag at 0
    // and sets escPressed.
    EXPECT_EQ(m.pauseFlag, 4);
    pauseGameButton();
    EXPECT_EQ(m.pauseFlag, 0);
    m.replayFlag = 2;
    pauseGameButton();
    EXPECT_EQ(m.pauseFlag, 0);
    EXPECT_EQ(m.escPressed, 1);
}

TEST_F(Queries, InputSlotOfSeats) {
    m.playerControl[0] = kNoInputSlot;
    // A seat stores 7 times its input slot, plus 64 for a bot: 49 is slot 7 of a human, and 71 =
    // 64 + 7 is slot 1 of a bot.
    m.playerControl[1] = 49;
    m.playerControl[2] = 71;
    EXPECT_EQ(getInputForPlayer(0), -1);
    EXPECT_EQ(getInputForPlayer(1), 7);
    EXPECT_TRUE(isAIActiveForPlayer(2));
    EXPECT_FALSE(isAIActiveForPlayer(1));
}

TEST_F(Queries, SuicideNeedsTwoLivesOnTheOwnSideAndOneOnTheOther) {
    runningRound(2);
    EXPECT_FALSE(isSuicideOK(0));  // one life each
    // The own side now has 1 + 1 = 2 lives against 1. The enemy's invincibility below raises the
    // other side to 2 as well, and the answer turns to false.
    m.extraLives[0] = 1;
    EXPECT_TRUE(isSuicideOK(0));
    m.invincibilityTimer[1] = 5;  // the enemy's invincibility counts as a life unit
    EXPECT_FALSE(isSuicideOK(0));
    m.playerCount = 0;
    EXPECT_FALSE(isSuicideOK(0));
}

TEST_F(Queries, CheatModeWithoutPlayersOnlySwitchesMonstersOff) {
    activeCheatMode();
    EXPECT_EQ(m.noMonsterMode, 1);
    EXPECT_EQ(m.extraLives[0], 0u);
    runningRound(2);
    // A control value below 64 marks a human, who receives one extra life and an invincibility
    // timer of 600.
    m.playerControl[0] = 0;
    m.playerControl[1] = 71;  // a bot: no gift
    activeCheatMode();
    EXPECT_EQ(m.extraLives[0], 1u);
    EXPECT_EQ(m.invincibilityTimer[0], 600u);
    EXPECT_EQ(m.extraLives[1], 0u);
}

TEST_F(Queries, CheatModeGivesOddSeatsTheSpeedDisease) {
    runningRound(2);
    m.playerControl[0] = 0;
    m.playerControl[1] = 7;
    activeCheatMode();
    EXPECT_EQ(m.diseaseState[0].kind, 0);
    EXPECT_EQ(m.diseaseState[1].kind, 1);
    EXPECT_EQ(m.diseaseState[1].framesLeft, 1000);
}

TEST_F(Queries, DangerousCellFollowsTheLastScriptDirection) {
    // Cells are numbered 19 to a row, so (5, 4) is 4 * 19 + 5 = 81. A step down or up changes the
    // number by 19, a step to the right by 1.
    m.playerPixelX[5] = 16 * 5 + 4;
    m.playerPixelY[5] = 16 * 4 - 7;  // cell (5, 4) = 81
    // The position points behind the entry in use and advances by 4, so 4 means entry 0 and 8
    // means entry 1, while 0 wraps back to the last of the sixteen entries.
    m.monsterScriptPos[5] = 0;       // last entry: index 15, down
    EXPECT_EQ(dangerousCellForMonster(5), 81 + 19);
    m.monsterScriptPos[5] = 4;  // entry 0: right
    EXPECT_EQ(dangerousCellForMonster(5), 82);
    m.monsterScriptPos[5] = 8;  // entry 1: up
    EXPECT_EQ(dangerousCellForMonster(5), 81 - 19);
}

TEST_F(Queries, SpeedTables) {
    struct Case {
        int rollers, disease, pixels, frames;
    };
    // Where the speed is at least one pixel, pixels times frames gives the 16 pixels of a cell, as
    // in 2 * 8. Disease 2 is slower than one pixel per frame, so the pixel count is 0 and only the
    // 64 or 32 frames describe it. Kinds 3 and 6 leave the speed unchanged.
    const Case cases[] = {{0, 0, 1, 16}, {0, 1, 4, 4}, {0, 2, 0, 64}, {1, 0, 2, 8},
                          {1, 1, 8, 2},  {1, 2, 0, 32}, {0, 3, 1, 16}, {1, 6, 2, 8}};
    for (const Case& c : cases) {
        m.hasRollersFlag[0] = c.rollers;
        setDisease(0, c.disease, 10);
        EXPECT_EQ(pixelsPerFrame(0), c.pixels) << c.rollers << " " << c.disease;
        EXPECT_EQ(framesToCrossACell(0), c.frames) << c.rollers << " " << c.disease;
    }
}

TEST_F(Queries, MiddleOfCellTolerance) {
    struct Case {
        int rollers, disease, dx, expected;
    };
    // The tolerance is half of pixelsPerFrame(). With rollers and disease 1 that is 8 / 2 = 4, so
    // an offset of 4 passes and 5 fails; at 1 or 0 pixels per frame only the exact middle counts.
    const Case cases[] = {{0, 0, 0, 1}, {0, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 2, 0}, {0, 1, 2, 1},
                          {0, 1, 3, 0}, {1, 1, 4, 1}, {1, 1, 5, 0}, {1, 2, 1, 0}, {1, 2, 0, 1}};
    for (const Case& c : cases) {
        m.hasRollersFlag[0] = c.rollers;
        setDisease(0, c.disease, 10);
        m.playerPixelX[0] = static_cast<uint16_t>(20 + c.dx);
        m.playerPixelY[0] = 9;
        EXPECT_EQ(isInMiddleOfCell(0), c.expected == 1) << c.rollers << " " << c.disease << " " << c.dx;
    }
}

TEST_F(Queries, VictoriesByTeamMode) {
    // The counts 10 to 17 are all different, so a result reveals whose count was read: for seat 5,
    // mode 1 answers with seat 4 (14) and mode 2 with seat 1 (11).
    for (int p = 0; p < 8; ++p) m.victoryCount[p] = 10 + p;
    m.teamModeValue = 0;
    EXPECT_EQ(victories(5), 15);
    m.teamModeValue = 1;
    EXPECT_EQ(victories(5), 14);
    m.teamModeValue = 2;
    EXPECT_EQ(victories(5), 11);
    m.teamModeValue = 4;
    EXPECT_EQ(victories(5), 15);
    m.teamModeValue = 3;
    EXPECT_EQ(victories(5), 0);
}

TEST_F(Queries, BonusesThePlayerWouldLike) {
    for (int kind : {0, 3, 9, 10}) EXPECT_FALSE(bonusPlayerWouldLike(0, kind)) << kind;
    for (int kind : {1, 2, 4, 5, 11, 13}) EXPECT_TRUE(bonusPlayerWouldLike(0, kind)) << kind;
    EXPECT_TRUE(bonusPlayerWouldLike(0, 6));
    m.playerBombStats[0].remoteFlag = 1;
    EXPECT_FALSE(bonusPlayerWouldLike(0, 6));
    // The three flags are set together, so the checks below do not show which flag makes which
    // bonus unwanted.
    m.hasPushFlag[0] = 1;
    m.hasRollersFlag[0] = 1;
    m.ridingFlag[0] = 1;
    EXPECT_FALSE(bonusPlayerWouldLike(0, 7));
    EXPECT_FALSE(bonusPlayerWouldLike(0, 8));
    EXPECT_FALSE(bonusPlayerWouldLike(0, 12));
}

TEST_F(Queries, UnpauseIsReportedOnceAndNeverOnTheFirstCall) {
    runningRound(2);
    m.pauseFlag = 4;
    // The first call only stores the paused state. The next one sees the change to 0, reports it
    // and stores the new state.
    EXPECT_FALSE(isGameUnPaused());
    m.pauseFlag = 0;
    EXPECT_TRUE(isGameUnPaused());
    EXPECT_FALSE(isGameUnPaused());
}

TEST_F(Queries, DiseaseCaughtIsReportedWhenTheCountGrows) {
    runningRound(3);
    EXPECT_FALSE(playerGotDisease());
    setDisease(1, 2, 800);
    EXPECT_TRUE(playerGotDisease());
    EXPECT_FALSE(playerGotDisease());
    setDisease(6, 2, 800);  // a monster slot does not count
    EXPECT_FALSE(playerGotDisease());
    // The cure must lower the remembered count to 0. Otherwise the disease of player 2 below would
    // bring the count back to 1 without being noticed as a rise.
    setDisease(1, 0, 0);
    EXPECT_FALSE(playerGotDisease());
    setDisease(2, 1, 800);
    EXPECT_TRUE(playerGotDisease());
}

TEST_F(Queries, ChristmasPeriodIsReadOnce) {
    struct Case {
        int month, day;
        bool expected;
    };
    const Case cases[] = {{12, 19, false}, {12, 20, true}, {12, 31, true}, {1, 1, false}, {11, 25, false}};
    for (const Case& c : cases) {
        // The answer is kept after the first call, so without this reset every case would return
        // the result of the first date.
        resetQueryMemories();
        setQueryDate(c.month, c.day);
        EXPECT_EQ(isXmasPeriod(), c.expected) << c.month << "-" << c.day;
    }
    resetQueryMemories();
    setQueryDate(12, 24);
    EXPECT_TRUE(isXmasPeriod());
    setQueryDate(1, 2);  // the date was read at the first call: the answer stays
    EXPECT_TRUE(isXmasPeriod());
    setQueryDate(0, 0);
}

TEST_F(Queries, HumansAliveAndNotDead) {
    runningRound(2);
    m.playerControl[0] = 0;
    m.playerControl[1] = 71;
    // Status 4 is neither alive nor dead, which is where the two questions differ; 16 is dead.
    // Seat 1 is alive but a bot, so it does not count for either.
    m.playerStatus[0] = 4;  // dying
    EXPECT_FALSE(someHumanPlayersAlive());
    EXPECT_TRUE(someHumanPlayersNotDead());
    m.playerStatus[0] = 16;
    EXPECT_FALSE(someHumanPlayersNotDead());
}

TEST_F(Queries, ApocalypseSoonAndAboutToWin) {
    runningRound(2);
    // Without bit 0x4000 the timer reads 3, which is not yet soon, and 2 below is.
    // activeApocalypse() stores a plain 2 without that bit.
    m.apocalypseTimer = 0x4003;  // the hidden colon bit does not count
    EXPECT_FALSE(isApocalypseSoon());
    m.apocalypseTimer = 0x4002;
    EXPECT_TRUE(isApocalypseSoon());
    activeApocalypse();
    EXPECT_EQ(m.apocalypseTimer, 2);
    EXPECT_FALSE(isAboutToWin());
    m.roundEndCountdown = 99;
    EXPECT_TRUE(isAboutToWin());
    // isAboutToWin() needs a running round, so phase 90 turns it off although the countdown is
    // still 99, and won() takes over.
    m.gamePhase = 90;
    EXPECT_FALSE(isAboutToWin());
    EXPECT_TRUE(won());
}

TEST_F(Queries, BotJoinRequestTakesTheNextBotSlot) {
    // Three seats are taken, so the request goes into byte 5 of bot slot 3.
    m.playerCount = 3;
    addOneAIPlayer();
    EXPECT_EQ(m.input.botInputSlots[3][5], 1);
    EXPECT_EQ(m.botJoinCounter, 1);
    EXPECT_EQ(m.input.inputChangedFlag, 1);
    resetRecord();
    // A request for no bots still raises the input flag but writes no join byte.
    addXAIPlayers(0);
    EXPECT_EQ(m.input.inputChangedFlag, 1);
    EXPECT_EQ(m.input.botInputSlots[0][5], 0);
    addXAIPlayers(3);
    EXPECT_EQ(m.input.botInputSlots[2][5], 1);
    EXPECT_EQ(m.input.botInputSlots[3][5], 0);
}

} // namespace
