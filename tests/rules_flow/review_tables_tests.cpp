// The constant tables of the match flow and the arena set-up, value by
// value: where each theme places its eight start positions, the sixteen
// start shuffle rows, the three jump height tables, the level sequence, the
// demo order, the team tables and the start contents of the cell layers.
// A wrong entry plays a different game and breaks every recorded demo.
#include "core/arena_setup.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zorvik_test;

namespace {

// Indexed by theme minus one, then position, then x and y in pixels. Most values lie on steps of
// 16 from x 20 and y 9, but x 213, 245 and 277 and y 170 are one pixel further. These offsets
// belong to the data and must not be rounded away.
constexpr int kStartPositions[8][8][2] = {
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {116, 41}, {116, 137}, {180, 41}, {180, 137}},
    {{20, 9}, {20, 169}, {277, 9}, {245, 169}, {84, 41}, {116, 137}, {212, 41}, {180, 105}},
    {{20, 9}, {20, 169}, {276, 9}, {276, 170}, {116, 41}, {116, 137}, {180, 41}, {180, 137}},
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {116, 41}, {116, 105}, {180, 41}, {180, 137}},
    {{84, 9}, {84, 169}, {213, 9}, {213, 170}, {20, 73}, {20, 105}, {277, 73}, {277, 105}},
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {20, 73}, {20, 105}, {277, 73}, {277, 105}},
    {{52, 41}, {52, 105}, {244, 73}, {244, 137}, {116, 73}, {116, 137}, {180, 41}, {180, 105}},
    {{52, 41}, {52, 137}, {244, 41}, {244, 137}, {100, 73}, {100, 105}, {196, 73}, {196, 105}},
};

// Each row holds the numbers 0 to 7 once, so no two slots can be given the same start position. An
// edit that repeats a number would break that.
constexpr uint32_t kShuffle[16][8] = {
    {5, 2, 1, 3, 7, 6, 0, 4}, {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {4, 7, 6, 5, 2, 3, 0, 1},
    {2, 5, 3, 1, 6, 7, 4, 0}, {1, 2, 3, 0, 4, 5, 7, 6}, {2, 1, 0, 6, 5, 7, 4, 3}, {6, 7, 4, 3, 5, 0, 2, 1},
    {7, 3, 6, 0, 2, 1, 4, 5}, {4, 1, 3, 2, 5, 6, 7, 0}, {0, 5, 2, 7, 3, 6, 1, 4}, {1, 6, 3, 4, 0, 7, 5, 2},
    {2, 7, 4, 5, 1, 0, 6, 3}, {7, 2, 5, 4, 0, 1, 3, 6}, {5, 0, 2, 7, 1, 4, 6, 3}, {3, 5, 7, 0, 2, 1, 6, 4},
};

TEST(ArenaTables, EveryThemePlacesItsSlotsOnItsStartPositions) {
    // Shuffle row 1 is the identity; row 2 reverses it.
    for (int theme = 1; theme <= 8; ++theme) {
        // Two rows are enough here because the shuffle table has its own test. The identity shows
        // the positions themselves, and the reversed row shows that the shuffle is really applied.
        for (int row : {1, 2}) {
            beginRound(2);
            m.themeNumber = static_cast<uint8_t>(theme);
            // The theme and the counter must be set before setUpRoundArena, which works from both.
            // The 32 is there to be ignored: 33 and 34 have the low bits 1 and 2.
            m.frameCounter = 32 + row;  // only the low four bits choose the row
            setUpRoundArena();
            for (int slot = 0; slot < 8; ++slot) {
                // Under row 2, slot 0 takes position 7, which in theme 1 is x 180, y 137.
                const int position = row == 1 ? slot : 7 - slot;
                const std::string where = "theme " + std::to_string(theme) + " slot " + std::to_string(slot);
                EXPECT_EQ(m.playerPixelX[slot], kStartPositions[theme - 1][position][0]) << where;
                EXPECT_EQ(m.playerPixelY[slot], kStartPositions[theme - 1][position][1]) << where;
                EXPECT_EQ(m.lastCell[slot], slotCell(slot)) << where;
                EXPECT_EQ(m.brickGrid[m.lastCell[slot]], 0) << where << ": a start cell is free";
            }
        }
    }
}

TEST(ArenaTables, StartShuffleRows) {
    resetRecord();
    for (int row = 0; row < 16; ++row)
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(m.tables.startShuffle[row][slot], kShuffle[row][slot]) << "row " << row << " slot " << slot;
}

TEST(ArenaTables, JumpHeights) {
    // The first entry belongs to timer 15 and the last to timer 49. Both the hop and the leap are
    // highest at timers 31 and 32, with 22 and 14 pixels.
    constexpr uint8_t kHop[35] = {2,  4,  5,  7,  8,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22,
                                  21, 20, 19, 18, 17, 16, 15, 14, 13, 11, 10, 8,  7,  5,  4,  2,  0};
    constexpr uint8_t kLeap[35] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11, 12, 12, 13, 13, 14, 14,
                                   13, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0,  0};
    // This table is indexed by the timer itself, from 0 to 32, without the offset of 15. It peaks
    // at 25 for timer 22.
    constexpr uint8_t kLoss[33] = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 17,
                                   18, 20, 21, 23, 24, 25, 24, 23, 21, 20, 18, 17, 15, 14, 12, 2};
    resetRecord();
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(m.tables.hopHeights[i], kHop[i]) << "hop, timer " << i + 15;
        EXPECT_EQ(m.tables.leapHeights[i], kLeap[i]) << "leap, timer " << i + 15;
    }
    for (int i = 0; i < 33; ++i) EXPECT_EQ(m.tables.lossHeights[i], kLoss[i]) << "loss, timer " << i;
}

TEST(MatchTables, LevelsDemosAndTeams) {
    resetRecord();
    // The first eight bytes name each level from 1 to 8 once. The ninth is the letter B, not a
    // level number, and is compared as part of the table.
    const uint8_t levels[9] = {1, 2, 6, 4, 3, 8, 5, 7, 'B'};
    EXPECT_EQ(0, std::memcmp(m.tables.levelSequence, levels, sizeof levels));
    // The order counts as much as the values: the menu's attract tests rely on item 37 being entry
    // 1.
    const uint8_t demos[16] = {55, 37, 44, 31, 32, 33, 30, 34, 56, 51, 45, 50, 49, 48, 47, 46};
    EXPECT_EQ(0, std::memcmp(m.tables.demoTable, demos, sizeof demos));
    // Row 0 gives each of the eight a team of its own, row 1 joins neighbours into four pairs, and
    // row 2 alternates between two teams.
    const uint8_t teams[3][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 1, 2, 2, 3, 3}, {0, 1, 0, 1, 0, 1, 0, 1}};
    EXPECT_EQ(0, std::memcmp(m.tables.teamTables, teams, sizeof teams));
    // Two blocks of 64 characters, each with 16 characters of text followed by 48 blanks. The
    // spaces inside the texts count too, because they fix the columns.
    std::string panel(" join   us    !!");
    panel += std::string(48, ' ') + " push  fire   !!" + std::string(48, ' ');
    // The length is given explicitly, so the comparison covers all 128 characters and needs no
    // terminating zero in the table.
    EXPECT_EQ(std::string(m.tables.panelStartText, 128), panel);
}

TEST(ArenaTables, CellLayersAtRoundStart) {
    // Bonuses lie in the Sky and the Aliens themes from the start; every
    // other cell of the item layer is empty, and bytes 19..31 of each row
    // are walls that nothing enters.
    struct Item {
        int theme, column, row;
        uint8_t code;
    };
    const Item items[] = {{5, 8, 1, 114}, {5, 9, 1, 74}, {5, 10, 1, 84}, {5, 8, 11, 104},
                          {5, 9, 11, 74}, {5, 10, 11, 94}, {7, 17, 1, 94}};
    resetRecord();
    for (int theme = 1; theme <= 8; ++theme) {
        const uint8_t* bricks = m.tables.brickTemplates[theme - 1];
        const uint8_t* layer = m.tables.itemTemplates[theme - 1];
        for (int cell = 0; cell < kGridBytes; ++cell) {
            // A cell is expected to be empty unless the list names it for this theme, so a stray
            // bonus fails the test just as a missing one does.
            uint8_t expected = 0;
            for (const Item& item : items)
                if (item.theme == theme && cellAt(item.column, item.row) == static_cast<uint32_t>(cell))
                    expected = item.code;
            EXPECT_EQ(layer[cell], expected) << "theme " << theme << " cell " << cell;
            const uint8_t brick = bricks[cell];
            // The remainder by 32 is the column. Cell 50 gives 18 and may hold any of the codes
            // below; cell 51 gives 19 and must be a wall.
            if (cell % 32 >= 19) {
                EXPECT_EQ(brick, 1) << "theme " << theme << " cell " << cell;
            } else {
                // Inside the field only the set of codes is checked, not which cell holds which.
                // The code is converted to int for the message because a uint8_t would print as a
                // character.
                EXPECT_TRUE(brick == 0 || brick == 1 || brick == 2 || brick == 66)
                    << "theme " << theme << " cell " << cell << " code " << int{brick};
            }
        }
    }
}

} // namespace
