// Bots in the seats where they belong, on the real core headless: a lone
// human who presses start plays against a bot, and in the humans-against-
// bots mode the bots added from the menu form one side and play.
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tools/league/headless_session.h"

#include <gtest/gtest.h>

namespace {

// Frames until a round runs, at most `limit`.
bool runUntilRound(int limit) {
    for (int i = 0; i < limit && !isGameActive(); ++i) league::hostFrame();
    return isGameActive();
}

// Whether bot seat p moves or lays a bomb within `frames` frames of play.
bool botPlays(int p, int frames) {
    const uint16_t x = m.playerPixelX[p], y = m.playerPixelY[p];
    for (int i = 0; i < frames && isGameActive(); ++i) {
        league::hostFrame();
        if (m.playerPixelX[p] != x || m.playerPixelY[p] != y) return true;
    }
    return false;
}

void humanJoins(int slot) {
    m.input.humanInputSlots[slot][4] = 1;
    league::hostFrame();
    m.input.humanInputSlots[slot][4] = 0;
    league::hostFrame();
}

TEST(BotSeats, ALoneHumanPlaysAgainstABot) {
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    humanJoins(0);
    ASSERT_EQ(numberOfPlayers(), 1);
    pressStart();
    ASSERT_TRUE(runUntilRound(400));
    ASSERT_EQ(numberOfPlayers(), 2);
    EXPECT_FALSE(isAIActiveForPlayer(0));
    EXPECT_TRUE(isAIActiveForPlayer(1));
    EXPECT_TRUE(botPlays(1, 600));
}

TEST(BotSeats, HumansAgainstBotsPutTheBotsOnOneSide) {
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    setTeamMode(4);
    humanJoins(0);
    for (int bots = 0; bots < 3; ++bots) {
        zorvik_update_input(2, 6, 1, false);  // Space: select on seat 6 adds a bot
        league::hostFrame();
        zorvik_update_input(2, 6, 0, false);
        league::hostFrame();
    }
    ASSERT_EQ(numberOfPlayers(), 4);
    pressStart();
    ASSERT_TRUE(runUntilRound(400));
    EXPECT_EQ(m.playerTeam[0], 0);
    for (int p = 1; p < 4; ++p) {
        EXPECT_TRUE(isAIActiveForPlayer(p)) << p;
        EXPECT_EQ(m.playerTeam[p], 1) << p;
    }
    EXPECT_TRUE(botPlays(2, 600));
}

} // namespace
