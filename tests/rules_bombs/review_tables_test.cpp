// The constant tables the bomb, bonus, monster and clock rules read, checked
// value by value against the game's own list of them: the monsters' and
// players' start values of each theme, the round times, the bonus codes
// bricks and monsters leave per theme, the blink runs and the stereo
// positions of the columns. A wrong entry here plays a different game and
// breaks every recorded demo, so each one is worth its line.
#include "core/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Expected values that differ between themes; those shared by all themes stand as plain numbers in
// the test. The arrays are indexed by slot, and the round time uses the clock's digit form, so
// 0x130 is 1:30.
struct ThemeValues {
    int theme;
    uint32_t playerBombs, playerFlame, playerPush;
    uint32_t monsterSpeed[8], monsterPush[8], monsterLives[8];
    uint32_t monsterFrozen, monsterInvincible;
    uint32_t roundTime;
};

// Theme 3 stands apart with 8 bombs, flame 8 and push for the players, half a minute on the clock,
// and monsters that begin frozen and invincible. Themes 5 and 8 mix speed classes between slots,
// and theme 5 also varies push and lives, so there the order inside the arrays matters.
constexpr ThemeValues kThemes[8] = {
    {1, 1, 1, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0, 0x200},
    {2, 1, 1, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0x200},
    {3, 8, 8, 1, {3, 3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 250, 200, 0x030},
    {4, 1, 1, 0, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0, 0x200},
    {5, 1, 1, 0, {3, 3, 2, 3, 3, 3, 3, 2}, {0, 0, 0, 0, 1, 0, 0, 0}, {1, 1, 0, 1, 1, 2, 0, 2}, 0, 0, 0x100},
    {6, 1, 1, 1, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0x200},
    {7, 1, 1, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0x200},
    {8, 1, 1, 1, {3, 3, 3, 2, 3, 2, 3, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0, 0x130},
};

TEST(ThemeTables, StartValuesOfPlayersAndMonsters) {
    resetRecord();
    for (const ThemeValues& t : kThemes) {
        // Themes count from 1 and the tables from 0. The block is reached through the index table,
        // as its position need not follow the theme number, so a wrong index fails here as well as
        // a wrong value.
        const RulesBlock& block = m.tables.rulesBlocks[m.tables.levelRulesIndex[t.theme - 1]];
        const std::string theme = "theme " + std::to_string(t.theme);
        EXPECT_EQ(m.tables.roundTimeTable[t.theme - 1], t.roundTime) << theme;
        const BombStats& player = block.humanDefaultStats;
        EXPECT_EQ(player.bombsAvailable, t.playerBombs) << theme;
        EXPECT_EQ(player.flameSize, t.playerFlame) << theme;
        // Players' fuses are 210 and monsters' 220, in every theme.
        EXPECT_EQ(player.fuseLength, 210u) << theme;
        EXPECT_EQ(player.speedClass, 3u) << theme;
        EXPECT_EQ(player.remoteFlag, 0u) << theme;
        EXPECT_EQ(block.playerHasPushFlag, t.playerPush) << theme;
        EXPECT_EQ(block.playerHasRollersFlag, 0u) << theme;
        EXPECT_EQ(block.playerInvincibilityTimer, 0u) << theme;
        EXPECT_EQ(block.playerFrozenTimer, 0u) << theme;
        // Every slot is checked, the low ones too, because the number of players decides which
        // slots are left for monsters.
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string where = theme + ", slot " + std::to_string(slot);
            const BombStats& monster = block.slotDefaultStats[slot];
            EXPECT_EQ(monster.bombsAvailable, 1u) << where;
            EXPECT_EQ(monster.flameSize, 1u) << where;
            EXPECT_EQ(monster.fuseLength, 220u) << where;
            EXPECT_EQ(monster.speedClass, t.monsterSpeed[slot]) << where;
            EXPECT_EQ(monster.remoteFlag, 0u) << where;
            EXPECT_EQ(block.hasPushFlag[slot], t.monsterPush[slot]) << where;
            EXPECT_EQ(block.extraLives[slot], t.monsterLives[slot]) << where;
            EXPECT_EQ(block.frozenTimer[slot], t.monsterFrozen) << where;
            EXPECT_EQ(block.invincibilityTimer[slot], t.monsterInvincible) << where;
        }
    }
}

TEST(ThemeTables, BonusCodesLeftByBricksAndMonsters) {
    // The first row holds the codes for bricks and the second those for monsters: monster entry 1
    // is entry 17 of the whole table, 114. A 0 stands for no bonus.
    constexpr uint8_t kCommon[32] = {0,  54,  64, 74, 84,  94, 104, 114, 124, 134, 144, 0,  0,  193, 0,   0,
                                     94, 114, 94, 94, 124, 94, 94,  74,  144, 104, 0,   94, 84, 94,  114, 94};
    // Differs from the common table in three places: entry 13 is empty, and 124 has moved from
    // entry 20 to entry 26.
    constexpr uint8_t kTheme2[32] = {0,  54,  64, 74, 84, 94, 104, 114, 124, 134, 144, 0,  0,  0,  0,   0,
                                     94, 114, 94, 94, 0,  94, 94,  74,  144, 104, 124, 94, 84, 94, 114, 94};
    // In the first row 193 moves from entry 13 to 15 and entry 14 gains 104. In the second,
    // entries 17, 25 and 30 become 94 and entry 26 becomes 124.
    constexpr uint8_t kTheme6[32] = {0,  54, 64, 74, 84,  94, 104, 114, 124, 134, 144, 0,  0,  0,  104, 193,
                                     94, 94, 94, 94, 124, 94, 94,  74,  144, 94,  124, 94, 84, 94, 94,  94};
    // Only the first row differs: entries 9 and 13 are empty and entry 11 holds 154.
    constexpr uint8_t kTheme7[32] = {0,  54,  64, 74, 84,  94, 104, 114, 124, 0,   144, 154, 0,  0,  0,   0,
                                     94, 114, 94, 94, 124, 94, 94,  74,  144, 104, 0,   94,  84, 94, 114, 94};
    const uint8_t* expected[8] = {kCommon, kTheme2, kCommon, kCommon, kCommon, kTheme6, kTheme7, kCommon};
    resetRecord();
    for (int theme = 1; theme <= 8; ++theme) {
        const RulesBlock& block = m.tables.rulesBlocks[m.tables.levelRulesIndex[theme - 1]];
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(block.levelBonusTable[i], expected[theme - 1][i]) << "theme " << theme << ", entry " << i;
    }
}

// Sixteen 1s, then runs of 0s and 1s, starting with 0s, of the lengths
// below, and runs of 9 from entry 192 to the end.
TEST(BlinkTable, RunsShortenTowardTheEndOfACount) {
    resetRecord();
    const uint8_t* table = m.tables.blinkTable;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(table[i], 1) << i;
    // The sixteen 1s and these twelve runs fill 16 + 176 = 192 entries. A countdown reads the
    // table from high entries to low, so it passes the runs of 9 first and these longer ones last.
    constexpr int kRuns[12] = {17, 17, 17, 17, 17, 16, 15, 14, 13, 12, 11, 10};
    int at = 16;
    uint8_t value = 0;
    for (int run = 0; at < 1024; ++run, value ^= 1) {
        const int length = run < 12 ? kRuns[run] : 9;
        if (run == 12) {
            EXPECT_EQ(at, 192);
        }
        // The second condition cuts the last run short: 832 entries remain after 192, which is 92
        // runs of 9 and 4 entries over.
        for (int k = 0; k < length && at < 1024; ++k, ++at)
            ASSERT_EQ(table[at], value) << "entry " << at << " in run " << run;
    }
}

TEST(ColumnPan, ColumnsFromLeftToRightThenTheCentre) {
    // Nineteen columns share sixteen positions, so 6, 7 and 8 each serve two neighbouring columns.
    // The 32-byte rows have 13 more columns beyond the arena, and those take the middle value 7,
    // the same as column 9.
    constexpr uint8_t kPan[19] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15};
    resetRecord();
    for (int column = 0; column < 32; ++column)
        EXPECT_EQ(m.tables.columnPan[column], column < 19 ? kPan[column] : 7) << column;
}

} // namespace
