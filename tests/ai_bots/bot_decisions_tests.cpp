// The bot's decisions on small text arenas: the shiver escalation, the
// inverted press, the bonus scores and the fallbacks of the cell choices.
#include "ai/BotTree.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using aitest::loadArena;

// Input bytes of a bot slot.
constexpr int kRight = 1, kLeft = 2, kLay = 4, kIgnite = 5, kJump = 6;
const uint8_t* botKeys(int p) { return m.input.botInputSlots[p]; }
void clearBotKeys(int p) {
    for (int k = 0; k < 7; ++k) m.input.botInputSlots[p][k] = 0;
}

int cellOf(int x, int y) { return x + 19 * y; }

TEST(BotWalk, ShiveringLaysThenJumpsThenIgnites) {
    loadArena(1, {"#####",
                  "#.0.#"});
    BotTree bot(0);
    bot.updateGrids();
    // Walking right, then turning back and forth: the first turn is call 1.
    ASSERT_TRUE(bot.walkToCell(cellOf(3, 1)));
    for (int call = 1; call <= 10; ++call) {
        clearBotKeys(0);
        ASSERT_TRUE(bot.walkToCell(call % 2 == 1 ? cellOf(1, 1) : cellOf(3, 1)));
        EXPECT_EQ(botKeys(0)[call % 2 == 1 ? kLeft : kRight], 1) << call;
        EXPECT_EQ(botKeys(0)[kLay], call >= 4 ? 1 : 0) << call;
        EXPECT_EQ(botKeys(0)[kJump], call >= 7 ? 1 : 0) << call;
        EXPECT_EQ(botKeys(0)[kIgnite], call >= 10 ? 1 : 0) << call;
        EXPECT_EQ(bot.isPushingBombDropButton, call >= 4) << call;
    }
    // The same direction again ends the oscillation.
    clearBotKeys(0);
    bot.isPushingBombDropButton = false;
    bot.walkToCell(cellOf(3, 1));
    EXPECT_EQ(bot.shiverCount, 0);
    EXPECT_EQ(botKeys(0)[kLay], 0);
}

TEST(BotWalk, InvertedControlsPressTheOppositeDirection) {
    loadArena(1, {"#####",
                  "#.0.#"});
    setDisease(0, 4, 500);
    BotTree bot(0);
    bot.updateGrids();
    ASSERT_TRUE(bot.walkToCell(cellOf(1, 1)));
    EXPECT_EQ(botKeys(0)[kRight], 1);
    EXPECT_EQ(botKeys(0)[kLeft], 0);
    // The direction memory holds what was pressed, as its saved state shows.
    EXPECT_EQ(bot.lastDirection, kDirRight);
    ASSERT_TRUE(bot.walkToCell(cellOf(3, 1)));
    EXPECT_EQ(botKeys(0)[kLeft], 1);
    EXPECT_EQ(bot.previousDirection, kDirRight);
    EXPECT_EQ(bot.lastDirection, kDirLeft);
}

TEST(BotWalk, WithoutASafePathTheBotWalksThroughDanger) {
    // The only way to the right runs through a cell next to a sick player.
    loadArena(2, {"#######",
                  "#0...1#"});
    setDisease(1, 2, 500);
    BotTree bot(0);
    bot.updateGrids();
    ASSERT_EQ(bot.travelSafeGrid.cost[4][1], kUnreachable);
    EXPECT_TRUE(bot.walkToCell(cellOf(4, 1)));
    EXPECT_EQ(botKeys(0)[kRight], 1);
}

struct BonusCase {
    const char* name;
    int kind;
    uint32_t cost;   // safe travel cost of the bot to the bonus
    bool rivalNearer;
    bool alreadyHas;  // the bot holds the lasting bonus already
    bool rivalIsTeammate;
    int score;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class BonusScore : public ::testing::TestWithParam<BonusCase> {};

TEST_P(BonusScore, WeighsDistanceKindAndRace) {
    const BonusCase& c = GetParam();
    // The bot at (1,1), the bonus at (6,1); the other player at (8,1) is two
    // cells from it, or at (16,3) far away.
    loadArena(2, {"###################",
                  "#0................#",
                  "#.................#",
                  "#.................#"});
    aitest::placeSlot(1, c.rivalNearer ? 8 : 16, 3);
    if (c.rivalIsTeammate) m.playerTeam[1] = m.playerTeam[0];
    if (c.alreadyHas) {
        m.playerBombStats[0].remoteFlag = 1;
        m.hasRollersFlag[0] = 1;
        m.ridingFlag[0] = 1;
    }
    BotTree bot(0);
    bot.travelSafeGrid.cost[6][1] = c.cost;
    EXPECT_EQ(bot.scoreForBonus(c.kind, 6, 1), c.score) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusScore,
    ::testing::Values(BonusCase{"extra bomb 120 frames away, fastest", 1, 120, false, false, false, 9879},
                      BonusCase{"extra bomb 120 frames away, a rival nearer", 1, 120, true, false, false, 0},
                      BonusCase{"extra bomb 99 frames away, a rival nearer", 1, 99, true, false, false, 9900},
                      BonusCase{"rollers 790 frames away count as 98", 8, 790, true, false, false, 9901},
                      BonusCase{"invincibility 400 frames away counts as 100", 4, 400, true, false, false, 0},
                      BonusCase{"unreachable", 1, kUnreachable, false, false, false, 0},
                      BonusCase{"held remote, fastest two of one team", 6, 40, false, true, true, 0},
                      BonusCase{"held remote, denied to the enemy", 6, 40, false, true, false, 9989}),
    [](const auto& param) { return std::to_string(param.index); });

TEST(BotChoices, BonusScanAndTarget) {
    loadArena(1, {"######",
                  "#0..x#"});
    BotTree bot(0);
    // Right after initBot the target is cell 0, a border cell: no target.
    EXPECT_EQ(bot.bonusCell, 0);
    bot.updateGrids();  // frame 1000: slot 0 scans
    EXPECT_EQ(bot.bonusCell, cellOf(4, 1));
    EXPECT_EQ(bot.bestBonusCell(), cellOf(4, 1));
    bot.initBot();
    EXPECT_EQ(bot.bestBonusCell(), -1);
    // A scan that finds nothing gives 255.
    m.itemGrid[32 * 1 + 4] = 0;
    EXPECT_EQ(bot.calculateBestCellToPickUpBonus(), 255);
}

TEST(BotChoices, NoBombCellAndNoRefuge) {
    loadArena(1, {"#####",
                  "#.0.#"});
    BotTree bot(0);
    bot.updateGrids();
    for (auto& column : bot.bestExplosionsGrid)
        for (int32_t& v : column) v = 0;
    bot.bestExplosionsGrid[1][1] = -5;  // a bomb without escape is never chosen
    EXPECT_EQ(bot.bestCellToDropABomb(), -1);
    bot.bestExplosionsGrid[3][1] = 2;
    EXPECT_EQ(bot.bestCellToDropABomb(), cellOf(3, 1));
    // Every cell burns: the refuge is the bot's own cell.
    for (auto& column : bot.flameGrid)
        for (uint32_t& v : column) v = 200;
    EXPECT_EQ(bot.bestSafeCell(), cellOf(2, 1));
}

// Between two equally good bomb cells the spread picks by the frame
// counter's epoch of 2,048 frames, so that rounds that start alike (a drawn
// round leaves the arena as it found it) do not replay one another.
TEST(BotChoices, EqualBombCellsAreSpreadByTheFrameCountersEpoch) {
    loadArena(1, {"#####",
                  "#.0.#"});
    BotTree bot(0);
    bot.updateGrids();
    for (auto& column : bot.bestExplosionsGrid)
        for (int32_t& v : column) v = 0;
    bot.bestExplosionsGrid[1][1] = 1;
    bot.bestExplosionsGrid[3][1] = 1;
    ASSERT_EQ(bot.travelGrid.cost[1][1], bot.travelGrid.cost[3][1]);
    int chosen[8] = {};
    for (int epoch = 0; epoch < 8; ++epoch) {
        m.frameCounter = epoch << 11;
        chosen[epoch] = bot.bestCellToDropABomb();
        ASSERT_TRUE(chosen[epoch] == cellOf(1, 1) || chosen[epoch] == cellOf(3, 1)) << epoch;
        // Within an epoch the choice stays put.
        m.frameCounter = (epoch << 11) + 2047;
        EXPECT_EQ(bot.bestCellToDropABomb(), chosen[epoch]) << epoch;
    }
    EXPECT_EQ(chosen[0], cellOf(3, 1));
    EXPECT_EQ(chosen[4], cellOf(1, 1));
    // The top of the counter (negative as a signed number) wraps.
    m.frameCounter = -1;
    EXPECT_NE(bot.bestCellToDropABomb(), -1);
}

// A place to lay a bomb counts as a nearer refuge only for a bot that has
// a bomb to lay; without one the bot stays in its own safe cell instead of
// going from refuge to refuge after bomb cells it cannot use.
TEST(BotChoices, ARefugeThatIsABombCellDrawsOnlyABotWithBombs) {
    for (const int bombs : {1, 0}) {
        loadArena(1, {"#######",
                      "#.0...#"});
        m.playerBombStats[0].bombsAvailable = static_cast<uint32_t>(bombs);
        BotTree bot(0);
        bot.updateGrids();
        for (auto& column : bot.bestExplosionsGrid)
            for (int32_t& v : column) v = 0;
        bot.bestExplosionsGrid[5][1] = 3;
        EXPECT_EQ(bot.bestSafeCell(), bombs > 0 ? cellOf(5, 1) : cellOf(2, 1)) << bombs << " bombs";
    }
}

// A bomb set off by the flame of one listed after it burns at that one's
// time: the bot's flame grid follows every chain, whatever the order.
TEST(BotGrids, ChainReactionsInAnyListOrder) {
    loadArena(1, {"##########",
                  "#0..A.C..#"},
              {{'C', 100, 2}, {'A', 20, 2}});
    BotTree bot(0);
    bot.updateGrids();
    EXPECT_EQ(bot.flameGrid[6][1], 148u) << "C goes off with A";
    EXPECT_EQ(bot.flameGrid[8][1], 148u) << "and so does its far end";
    EXPECT_EQ(bot.flameGrid[2][1], 148u);
}

// The grid dump draws the arena with one legend entry per cell: only a wall
// of value 1 is drawn as a wall, so a burning brick shows as an empty cell.
TEST(BotDiagnostics, GridDumpDrawsTheArenaLegend) {
    loadArena(2, {"###################",
                  "#%0M.x.............",
                  "###################"});
    m.brickGrid[32 * 1 + 4] = 3;  // a burning brick
    BotTree bot(0);
    bot.updateGrids();
    const int savedMask = traceMask;
    traceMask = 1 | 256;
    testing::internal::CaptureStdout();
    bot.printGrid();
    const std::string dump = testing::internal::GetCapturedStdout();
    traceMask = savedMask;

    std::istringstream lines(dump);
    std::string row0, row1;
    std::getline(lines, row0);
    std::getline(lines, row1);
    std::string wall;
    for (int x = 0; x < 19; ++x) wall += "[======]";
    EXPECT_EQ(row0, wall);
    std::string expected = std::string("[======]") + "(******)" + "   8)   " + "   8(   " + "        " + "   (1)  ";
    for (int x = 6; x < 19; ++x) expected += "        ";
    EXPECT_EQ(row1, expected);
    EXPECT_NE(dump.find("bestExplosionsGrid player 0\n"), std::string::npos);

    // Without the grid-dump bit nothing is written.
    traceMask = 1;
    testing::internal::CaptureStdout();
    bot.printGrid();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    traceMask = savedMask;
}

} // namespace
