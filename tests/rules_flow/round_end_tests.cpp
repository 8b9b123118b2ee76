// The round-end check: sides counted by team, the about-to-win countdown
// and what holds it (flames, theme 5's apocalypse), the winner of a team,
// and the countdown of a round in which nobody is alive.
#include "core/match_flow.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;

namespace {

struct SideCase {
    const char* name;
    int teams[4];
    bool alive[4];
    uint8_t theme;
    uint8_t apocalypseActive;
    uint32_t expectedCountdown;  // after one check
};

TEST(RoundEnd, SidesAndWhatHoldsTheCountdown) {
    const SideCase cases[] = {
        {"two rivals", {0, 1, 2, 3}, {true, true, false, false}, 1, 0, 100},
        {"one left", {0, 1, 2, 3}, {false, false, true, false}, 1, 0, 98},
        {"colour team mates", {0, 0, 1, 1}, {true, true, false, false}, 1, 0, 98},
        {"colour rivals", {0, 0, 1, 1}, {true, false, true, false}, 1, 0, 100},
        {"sex team mates apart", {0, 1, 0, 1}, {true, false, true, false}, 1, 0, 98},
        {"sex teams interleaved count as three", {0, 1, 0, 1}, {true, true, true, false}, 1, 0, 100},
        {"theme 5 waits for its apocalypse", {0, 1, 2, 3}, {true, false, false, false}, 5, 1, 99},
        {"other themes do not", {0, 1, 2, 3}, {true, false, false, false}, 4, 1, 98},
    };
    for (const SideCase& c : cases) {
        beginRound(4);
        loadArena({"#######", "#0.1.2#", "#3....#", "#######"});
        for (int p = 0; p < 4; ++p) {
            m.playerTeam[p] = c.teams[p];
            m.playerStatus[p] = c.alive[p] ? 1 : 16;
        }
        m.themeNumber = c.theme;
        m.apocalypseActive = c.apocalypseActive;
        roundEndCheck();
        EXPECT_EQ(m.roundEndCountdown, c.expectedCountdown) << c.name;
        EXPECT_EQ(m.gamePhase, 3) << c.name;
    }
}

TEST(RoundEnd, BombsAndFlamesHoldTheWinButBonusesDoNot) {
    // Any item code from 1 to 53 holds the countdown at 99: a bomb still
    // to explode may yet take the last survivor with it.
    struct Case {
        uint8_t code;
        uint32_t expectedCountdown;
    };
    const Case cases[] = {{1, 99}, {4, 99}, {5, 99}, {53, 99}, {54, 98}, {193, 98}, {194, 98}};
    for (const Case& c : cases) {
        beginRound(2);
        loadArena({"#######", "#0...1#", "#######"});
        m.playerStatus[1] = 16;
        m.itemGrid[cellAt(3, 1)] = c.code;
        roundEndCheck();
        EXPECT_EQ(m.roundEndCountdown, c.expectedCountdown) << "item code " << int{c.code};
    }
}

TEST(RoundEnd, FirstSeatOfTheWinningTeamScores) {
    beginRound(4);
    loadArena({"#######", "#0.1.2#", "#3....#", "#######"});
    m.teamModeValue = 1;
    const int teams[4] = {0, 0, 1, 1};
    for (int p = 0; p < 4; ++p) m.playerTeam[p] = teams[p];
    m.playerStatus[0] = m.playerStatus[1] = m.playerStatus[2] = 16;  // seat 3 is left
    m.roundEndCountdown = 1;
    roundEndCheck();
    EXPECT_EQ(m.gamePhase, 90);
    EXPECT_EQ(m.victoryCount[2], 1) << "the first seat of the team is counted";
    EXPECT_EQ(m.victoryCount[3], 0);
    EXPECT_EQ(m.roundWinner, 8);
}

TEST(RoundEnd, NobodyAliveIsADrawAfter100Frames) {
    beginRound(2);
    loadArena({"#####", "#0.1#", "#####"});
    m.playerStatus[0] = m.playerStatus[1] = 16;
    for (int i = 0; i < 99; ++i) roundEndCheck();
    EXPECT_EQ(m.gamePhase, 3);
    EXPECT_EQ(m.roundEndCountdown, 100u);
    roundEndCheck();
    EXPECT_EQ(m.gamePhase, 68);
}

} // namespace
