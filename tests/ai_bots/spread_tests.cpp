// How the bots spread over equally good choices: two bots in one cell part
// ways instead of walking side by side for ever.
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

INSTANTIATE_TEST_SUITE_P(Levels, Spread, ::testing::Values(BotLevel::Classic, BotLevel::Clever),
                         [](const auto& param) { return std::string(botLevelName(param.param)); });

} // namespace
