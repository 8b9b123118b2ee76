// How the bots spread over equally good choices: two bots in one cell part
// ways instead of walking side by side for ever, and equal refuges and
// equal bomb cells go by the noise of the frame counter's epoch rather than
// by the row order, so that rounds that start alike do not replay alike.
#include "ai/BotTree.h"
#include "ai/bot_level.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

namespace {

using aitest::loadArena;

int cellOf(int x, int y) { return x + 19 * y; }

class Spread : public ::testing::TestWithParam<BotLevel> {
protected:
    void SetUp() override { setAllBotLevels(GetParam()); }
    void TearDown() override { setAllBotLevels(BotLevel::Classic); }
};

// Bots 0 and 1 stand in one cell on a bomb; the nearest refuges, two
// crossings beyond the flame on either side, are equally near and so are
// the two behind them.
void loadStack(bool sameTeam) {
    loadArena(2, {"#################",
                  "#.......0.......#"});
    aitest::placeSlot(1, 8, 1);
    aitest::addBomb(8, 1, 100, 3);
    if (sameTeam) m.playerTeam[1] = m.playerTeam[0];
}

TEST_P(Spread, TwoEnemiesInOneCellFleeToDifferentRefuges) {
    loadStack(false);
    BotTree first(0), second(1);
    first.updateGrids();
    second.updateGrids();
    ASSERT_FALSE(first.amISafe());
    const int refuge = first.bestSafeCell();
    const int other = second.bestSafeCell();
    EXPECT_TRUE(refuge == cellOf(4, 1) || refuge == cellOf(12, 1)) << refuge;
    // Within one crossing of the best: the cells beyond the flame.
    EXPECT_TRUE(other == cellOf(3, 1) || other == cellOf(4, 1) || other == cellOf(12, 1) ||
                other == cellOf(13, 1))
        << other;
    EXPECT_NE(other, refuge);
    // The lowest slot keeps the choice it makes alone.
    m.playerStatus[1] = 16;
    aitest::nextFrame();
    first.updateGrids();
    EXPECT_EQ(first.bestSafeCell(), refuge);
}

TEST_P(Spread, TeammatesInOneCellKeepTheirChoice) {
    loadStack(true);
    BotTree first(0), second(1);
    first.updateGrids();
    second.updateGrids();
    EXPECT_EQ(second.bestSafeCell(), first.bestSafeCell());
}

TEST_P(Spread, EqualRefugesGoByTheFrameCountersEpoch) {
    // A bomb under the bot: the free cells two crossings away on either side.
    loadArena(1, {"#######",
                  "#..0..#"});
    aitest::addBomb(3, 1, 100, 1);
    BotTree bot(0);
    const int expected[2] = {cellOf(5, 1), cellOf(1, 1)};
    for (const int epoch : {0, 4}) {
        m.frameCounter = epoch << 11;
        bot.updateGrids();
        ASSERT_EQ(bot.travelGrid.cost[1][1], bot.travelGrid.cost[5][1]);
        EXPECT_EQ(bot.bestSafeCell(), expected[epoch / 4]) << "epoch " << epoch;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Spread, ::testing::Values(BotLevel::Classic, BotLevel::Clever),
                         [](const auto& param) { return std::string(botLevelName(param.param)); });

// Two bomb cells two crossings away whose worth per crossing the division
// makes equal: the noise decides between them, not the row order. The
// bot stands at (3,3); A = (4,2) comes first in the row order, B = (5,3).
TEST(SpreadBombCells, EqualWorthGoesByTheNoise) {
    loadArena(1, {"#######",
                  "#.....#",
                  "#.....#",
                  "#..0..#",
                  "#.....#",
                  "#######"});
    BotTree bot(0);
    struct Case {
        int epoch;
        int cell;
    };
    // Epochs 3 and 6: equal worth, B has the higher noise; epoch 0: A is
    // worth more per crossing.
    for (const Case c : {Case{3, cellOf(5, 3)}, Case{6, cellOf(5, 3)}, Case{0, cellOf(4, 2)}}) {
        m.frameCounter = c.epoch << 11;
        bot.updateGrids();
        for (auto& column : bot.bestExplosionsGrid)
            for (int32_t& v : column) v = 0;
        bot.bestExplosionsGrid[4][2] = 1;
        bot.bestExplosionsGrid[5][3] = 1;
        ASSERT_EQ(bot.travelGrid.cost[4][2], bot.travelGrid.cost[5][3]);
        EXPECT_EQ(bot.bestCellToDropABomb(), c.cell) << "epoch " << c.epoch;
    }
}

} // namespace
