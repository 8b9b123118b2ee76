// The constant tables of the record: theme rules, arena templates, the
// apocalypse schedules, the start shuffle, the bonus, disease and blink
// tables, the monster script and the bomb rain. They are written once, by
// resetRecord(), into the read-only region of the record.
#include "core/tables.h"

#include "core/record.h"
#include "core/theme_layouts.h"
#include "core/stored_palettes.h"

#include <cstring>

namespace {

// Themes are numbered from 1 here, while the per-theme tables below are indexed by theme - 1. The
// end mark 'B' is 66, outside 1..8, so it cannot be mistaken for a theme.
constexpr uint8_t kLevelSequence[9] = {1, 2, 6, 4, 3, 8, 5, 7, 'B'};
constexpr uint8_t kDemoTable[16] = {55, 37, 44, 31, 32, 33, 30, 34, 56, 51, 45, 50, 49, 48, 47, 46};
// Row 0 gives each slot its own team, row 1 is slot / 2 and row 2 is slot % 2. Slot 5, for
// example, is in team 5, 2 or 1.
constexpr uint8_t kTeamTables[3][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 0, 1, 1, 2, 2, 3, 3},
    {0, 1, 0, 1, 0, 1, 0, 1},
};
// One entry per arena column. Values must stay in 0..15, because requestSound keeps only four bits
// of the position; the middle column 9 gives 7, the centre.
constexpr uint8_t kColumnPan[19] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr uint8_t kDiseaseTable[16] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 6, 5, 1, 2, 4, 2, 4};
// Every value lies in 0..15, the range of the brick half of a level bonus table. The length 99 is
// no power of two, so a position running through it cannot be wrapped with a bit mask.
constexpr uint8_t kBonusRandomTable[99] = {
    0, 1, 0, 14, 11, 2, 0, 13, 1, 11, 2, 14, 0, 6, 15, 0, 10, 0, 1, 14, 11, 0, 3, 0, 1, 0, 15, 0, 4, 0, 11, 2, 0,
    2, 1, 0, 14, 0, 0, 15, 0, 0, 5, 11, 0, 15, 0, 7, 2, 15, 11, 0, 1, 3, 0, 0, 0, 14, 0, 2, 0, 14, 0, 11, 14, 9,
    0, 15, 0, 11, 7, 0, 13, 1, 0, 14, 2, 11, 0, 15, 0, 1, 4, 0, 2, 6, 0, 11, 7, 8, 2, 1, 0, 1, 2, 11, 14, 15, 11};
// Indexed by jumpTimer - 15. The timer counts down, so a jump plays the table from its end: timer
// 49 reads entry 34 (height 0), timer 32 reads entry 17 (the peak of 22) and timer 15 reads entry
// 0 (height 2).
constexpr uint8_t kHopHeights[35] = {2,  4,  5,  7,  8,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22,
                                     21, 20, 19, 18, 17, 16, 15, 14, 13, 11, 10, 8,  7,  5,  4,  2,  0};
// Indexed like the hop table, with a lower peak of 14. The last three entries are 0, so at timers
// 48 and 47 a leaping rider already moves forward while still on the ground.
constexpr uint8_t kLeapHeights[35] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11, 12, 12, 13, 13, 14, 14,
                                      13, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0,  0};
// Indexed by the timer itself, which kangarooStep clamps to 32; hence 33 entries. The fall starts
// at 2, rises to 25 at timer 22 and ends at 0, which is also read while the rider waits at timer 0
// to be dismounted.
constexpr uint8_t kLossHeights[33] = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 17,
                                      18, 20, 21, 23, 24, 25, 24, 23, 21, 20, 18, 17, 15, 14, 12, 2};
// Each row is a permutation of 0..7. Keep it so when editing: a repeated number would give two
// slots the same place and leave another place unused.
constexpr uint32_t kStartShuffle[16][8] = {
    {5, 2, 1, 3, 7, 6, 0, 4}, {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {4, 7, 6, 5, 2, 3, 0, 1},
    {2, 5, 3, 1, 6, 7, 4, 0}, {1, 2, 3, 0, 4, 5, 7, 6}, {2, 1, 0, 6, 5, 7, 4, 3}, {6, 7, 4, 3, 5, 0, 2, 1},
    {7, 3, 6, 0, 2, 1, 4, 5}, {4, 1, 3, 2, 5, 6, 7, 0}, {0, 5, 2, 7, 3, 6, 1, 4}, {1, 6, 3, 4, 0, 7, 5, 2},
    {2, 7, 4, 5, 1, 0, 6, 3}, {7, 2, 5, 4, 0, 1, 3, 6}, {5, 0, 2, 7, 1, 4, 6, 3}, {3, 5, 7, 0, 2, 1, 6, 4},
};
constexpr uint32_t kRoundTimeTable[8] = {0x200, 0x200, 0x30, 0x200, 0x100, 0x200, 0x200, 0x130};
constexpr uint32_t kMonsterScript[16] = {8, 24, 16, 0, 16, 24, 8, 0, 8, 24, 8, 0, 8, 24, 16, 0};
constexpr uint32_t kRainDelayTable[18] = {16, 2, 21, 8, 17, 9, 5, 20, 15, 8, 12, 20, 15, 12, 10, 6, 25, 17};
// Pairs of (column, row). The column is 1 or 17 throughout, and fillRecordTables derives the
// sliding direction from it: any column other than 1 is launched toward the left.
constexpr uint8_t kRainCells[31][2] = {
    {1, 5},  {1, 9},  {17, 3}, {1, 5},  {17, 9}, {1, 1},  {17, 5}, {1, 11}, {17, 11}, {1, 5},  {17, 9},
    {1, 1},  {17, 1}, {1, 7},  {17, 5}, {1, 11}, {17, 9}, {1, 3},  {17, 11}, {1, 9},  {17, 3}, {1, 1},
    {17, 1}, {1, 11}, {17, 5}, {1, 9},  {17, 7}, {1, 1},  {17, 1}, {1, 3},  {17, 11}};
// Each row must hold four items, so a theme with fewer pictures repeats them: theme 1 runs 0, 1, 2
// and back through 1, while theme 3 shows item 20 in all four places.
constexpr uint8_t kBackgroundTable[8][4] = {
    {0, 1, 2, 1}, {17, 16, 15, 15}, {20, 20, 20, 20}, {23, 23, 23, 23},
    {21, 22, 21, 22}, {35, 35, 35, 35}, {43, 43, 43, 43}, {53, 53, 53, 53},
};
constexpr uint16_t kPauseAnimation[40] = {48, 0,  48, 0,  48, 96, 144, 96, 48, 0,  48, 0,  48, 0,
                                          48, 0,  48, 0,  48, 96, 144, 96, 48, 0,  48, 0,  48, 0,
                                          48, 0,  48, 0,  48, 0,  48, 0,  48, 0,  48, 0};
constexpr const char kLoadErrorText[] =
    "Error while loading ! corrupted datas or not ran from current directory.\r\n$";

// Start positions of the eight themes, position i = (x, y).
constexpr uint16_t kStartPositions[8][8][2] = {
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {116, 41}, {116, 137}, {180, 41}, {180, 137}},
    {{20, 9}, {20, 169}, {277, 9}, {245, 169}, {84, 41}, {116, 137}, {212, 41}, {180, 105}},
    {{20, 9}, {20, 169}, {276, 9}, {276, 170}, {116, 41}, {116, 137}, {180, 41}, {180, 137}},
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {116, 41}, {116, 105}, {180, 41}, {180, 137}},
    {{84, 9}, {84, 169}, {213, 9}, {213, 170}, {20, 73}, {20, 105}, {277, 73}, {277, 105}},
    {{20, 9}, {20, 169}, {277, 9}, {277, 169}, {20, 73}, {20, 105}, {277, 73}, {277, 105}},
    {{52, 41}, {52, 105}, {244, 73}, {244, 137}, {116, 73}, {116, 137}, {180, 41}, {180, 105}},
    {{52, 41}, {52, 137}, {244, 41}, {244, 137}, {100, 73}, {100, 105}, {196, 73}, {196, 105}},
};

// The compact source of a RulesBlock. Speed, push and lives are given per monster slot, but the
// frozen and invincible values are single numbers that fillRulesBlock copies to all eight slots.
struct ThemeRules {
    BombStats player;
    uint32_t playerPush;
    uint32_t monsterSpeed[8];
    uint32_t monsterPush[8];
    uint32_t monsterLives[8];
    uint32_t monsterFrozen;
    uint32_t monsterInvincible;
};

// Row theme - 1. The first braces follow the field order of BombStats, so {1, 1, 210, 3, 0} means
// one bomb, reach 1, a fuse of 210, speed class 3 and no remote. Theme 3 stands apart: players
// start with 8 bombs and reach 8, and it alone gives monsters nonzero frozen and invincible
// timers.
constexpr ThemeRules kThemeRules[8] = {
    {{1, 1, 210, 3, 0}, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0},
    {{1, 1, 210, 3, 0}, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    {{8, 8, 210, 3, 0}, 1, {3, 3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 250, 200},
    {{1, 1, 210, 3, 0}, 0, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0},
    {{1, 1, 210, 3, 0}, 0, {3, 3, 2, 3, 3, 3, 3, 2}, {0, 0, 0, 0, 1, 0, 0, 0}, {1, 1, 0, 1, 1, 2, 0, 2}, 0, 0},
    {{1, 1, 210, 3, 0}, 1, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 0, 0},
    {{1, 1, 210, 3, 0}, 0, {3, 3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    {{1, 1, 210, 3, 0}, 1, {3, 3, 3, 2, 3, 2, 3, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}, 0, 0},
};

// The bonus codes left by bricks (entries 0..15) and monsters (16..31).
constexpr uint8_t kBonusesA[32] = {0,  54, 64, 74, 84,  94, 104, 114, 124, 134, 144, 0,  0,  193, 0,   0,
                                   94, 114, 94, 94, 124, 94, 94,  74,  144, 104, 0,   94, 84, 94,  114, 94};
// Differs from kBonusesA in three entries: 13 is 0 instead of 193, and in the monster half the 124
// stands at entry 26 instead of 20.
constexpr uint8_t kBonusesTheme2[32] = {0,  54,  64, 74, 84, 94, 104, 114, 124, 134, 144, 0,  0,  0,  0,   0,
                                        94, 114, 94, 94, 0,  94, 94,  74,  144, 104, 124, 94, 84, 94, 114, 94};
constexpr uint8_t kBonusesTheme6[32] = {0,  54, 64, 74, 84,  94, 104, 114, 124, 134, 144, 0,  0,  0,  104, 193,
                                        94, 94, 94, 94, 124, 94, 94,  74,  144, 94,  124, 94, 84, 94, 94,  94};
// Only the brick half differs from kBonusesA: entries 9 and 13 are 0 and entry 11 is 154.
constexpr uint8_t kBonusesTheme7[32] = {0,  54,  64, 74, 84,  94, 104, 114, 124, 0,   144, 154, 0,  0,  0,   0,
                                        94, 114, 94, 94, 124, 94, 94,  74,  144, 104, 0,   94,  84, 94, 114, 94};

// Themes 1, 3, 4, 5 and 8 share the default table. The caller copies 32 bytes from the returned
// pointer, so each table must keep that length.
const uint8_t* levelBonusesOf(int theme) {
    switch (theme) {
    case 2: return kBonusesTheme2;
    case 6: return kBonusesTheme6;
    case 7: return kBonusesTheme7;
    default: return kBonusesA;
    }
}

// Expects a theme in 1..8 and a block that is already zeroed: only entries 0..17 of the 112
// drawing values are written here, and the rest keep the zeros from fillRecordTables.
void fillRulesBlock(RulesBlock& block, int theme) {
    const ThemeRules& rules = kThemeRules[theme - 1];
    for (int i = 0; i < 8; ++i) {
        block.startX[i] = kStartPositions[theme - 1][i][0];
        block.startY[i] = kStartPositions[theme - 1][i][1];
        block.extraLives[i] = rules.monsterLives[i];
        // Monsters differ between themes only in speed class here; their fuse of 220 is slightly
        // longer than the players' 210.
        block.slotDefaultStats[i] = BombStats{1, 1, 220, rules.monsterSpeed[i], 0};
        block.invincibilityTimer[i] = rules.monsterInvincible;
        block.frozenTimer[i] = rules.monsterFrozen;
        block.hasPushFlag[i] = rules.monsterPush[i];
        // Drawing values: a monster's sprite height and width per slot, the
        // slot's phase in the walk cycle and the frames per walk picture
        // (the slower monsters of a theme step through their cycle more
        // slowly by their speed class).
        block.drawingValues[i] = 20;
        // Entries 0..7 hold the heights and 8..15 the widths of the monster slots; 16 and 17 hold
        // the player's pair.
        block.drawingValues[8 + i] = 16;
        // Gives 0, 3, 2, 1, 0, 3, 2, 1 for slots 0 to 7, so neighbouring monsters do not walk in
        // step.
        block.animationChoice[i] = static_cast<uint32_t>((3 * i) & 3);
        block.animationTiming[i] = 4;
    }
    // A player's sprite height and width.
    block.drawingValues[16] = 24;
    block.drawingValues[17] = 16;
    block.humanDefaultStats = rules.player;
    // Players start with both timers at 0 in every theme, so theme 3's values of 250 and 200 reach
    // the monster slots only.
    block.playerInvincibilityTimer = 0;
    block.playerFrozenTimer = 0;
    block.playerHasPushFlag = rules.playerPush;
    block.playerHasRollersFlag = 0;
    std::memcpy(block.levelBonusTable, levelBonusesOf(theme), 32);
}

void fillBrickTemplate(uint8_t* grid, int theme) {
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Columns 19..31 pad each row to 32 bytes and stay solid. Offsets that run over a side
            // edge therefore meet a wall: a leap to the left from column 1 of row 3 targets offset
            // 95, which is column 31 of row 2, and brickFree rejects it.
            uint8_t code = 1;
            if (x < 19) {
                switch (zorvik::kThemeBrickRows[theme - 1][y][x]) {
                case '.': code = 0; break;
                case 'b': code = 2; break;
                case 'o': code = 66; break;
                // Any character not listed above becomes a solid cell, so a stray character in a
                // layout closes a cell rather than opening it.
                default: code = 1; break;
                }
            }
            grid[32 * y + x] = code;
        }
    }
}

void fillItemTemplate(uint8_t* grid, int theme) {
    // Only themes 5 and 7 place items in advance; for the other themes the layer stays empty.
    std::memset(grid, 0, kGridBytes);
    if (theme == 5) {
        grid[32 * 1 + 8] = 114;
        grid[32 * 1 + 9] = 74;
        grid[32 * 1 + 10] = 84;
        grid[32 * 11 + 8] = 104;
        grid[32 * 11 + 9] = 74;
        grid[32 * 11 + 10] = 94;
    } else if (theme == 7) {
        grid[32 * 1 + 17] = 94;
    }
}

// The clockwise three-ring spiral of themes 1, 2, 4, 7 and 8: the rings from
// the outside in, numbered 1..132, with the 5 x 11 centre left open (255).
void fillSpiral(uint8_t* cells) {
    // Ring 1 takes steps 1..52, ring 2 takes 53..96 and ring 3 takes 97..132. The numbers must
    // stay below 255, both to fit the byte and to remain distinct from the mark of the open
    // centre.
    int step = 1;
    for (int ring = 1; ring <= 3; ++ring) {
        int left = ring, right = 18 - ring, top = ring, bottom = 12 - ring;
        for (int x = left; x <= right; ++x) cells[32 * top + x] = static_cast<uint8_t>(step++);
        // This run and the next two start one cell past the corner where the previous run ended,
        // and the last stops short of the ring's first cell, so no cell is numbered twice.
        for (int y = top + 1; y <= bottom; ++y) cells[32 * y + right] = static_cast<uint8_t>(step++);
        for (int x = right - 1; x >= left; --x) cells[32 * bottom + x] = static_cast<uint8_t>(step++);
        for (int y = bottom - 1; y > top; --y) cells[32 * y + left] = static_cast<uint8_t>(step++);
    }
    for (int y = 4; y <= 8; ++y)
        for (int x = 4; x <= 14; ++x) cells[32 * y + x] = 255;
}

void fillBoardRows(uint8_t* cells) {
    constexpr uint8_t kRowSteps[10] = {0, 1, 15, 30, 45, 60, 75, 90, 105, 120};
    // Whole rows share one value, from 1 in row 1 to 120 in row 9. Rows 10 and 11 get 255, and the
    // test on y also keeps the index inside kRowSteps, whose entry 0 is only filler.
    for (int y = 1; y <= 11; ++y)
        for (int x = 1; x <= 17; ++x) cells[32 * y + x] = y <= 9 ? kRowSteps[y] : 255;
    // Must come after the loop, which gave this cell 105 like the rest of row 8; with 102 it
    // precedes its row.
    cells[32 * 8 + 4] = 102;
}

// Theme 5: single cells first, then the four 5 x 5 corner areas.
void fillSkySchedule(uint8_t* cells) {
    // Marks the whole interior 255 first, so that cells not overwritten below, such as the middle
    // of the arena, keep that value.
    for (int y = 1; y <= 11; ++y)
        for (int x = 1; x <= 17; ++x) cells[32 * y + x] = 255;
    // Bounds are inclusive. The four corner areas use columns 1..5 and 13..17, clear of the single
    // cells in columns 6..12, so the order of the two groups of writes does not matter.
    auto area = [&](int x0, int x1, int y0, int y1, uint8_t value) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells[32 * y + x] = value;
    };
    area(1, 5, 1, 5, 100);
    area(13, 17, 1, 5, 85);
    area(1, 5, 7, 11, 70);
    area(13, 17, 7, 11, 110);
    const uint8_t row1[5] = {40, 41, 42, 43, 44};
    // Descends from left to right, so the numbers 51 to 55 run from column 11 back to column 7,
    // opposite to the direction of row 1.
    const uint8_t row11[5] = {55, 54, 53, 52, 51};
    for (int i = 0; i < 5; ++i) {
        cells[32 * 1 + 7 + i] = row1[i];
        cells[32 * 11 + 7 + i] = row11[i];
    }
    cells[32 * 2 + 7] = 47;
    cells[32 * 2 + 9] = 46;
    cells[32 * 2 + 11] = 45;
    cells[32 * 10 + 7] = 56;
    cells[32 * 10 + 9] = 57;
    cells[32 * 10 + 11] = 58;
    // The four lowest values of the schedule, 1, 10, 20 and 30, lie on either side of the middle
    // in columns 6 and 12.
    cells[32 * 5 + 6] = 1;
    cells[32 * 5 + 12] = 20;
    cells[32 * 7 + 6] = 30;
    cells[32 * 7 + 12] = 10;
}

void fillApocalypseBlock(ApocalypseBlock& block, int theme) {
    // The fill helpers write only rows 1..11 and columns 1..17, so the border and the padding
    // columns keep this 0.
    std::memset(block.cells, 0, sizeof block.cells);
    switch (theme) {
    case 3:
        fillBoardRows(block.cells);
        // The mask selects low bits of a count: with 7 the result is zero once in eight counts,
        // with 3 once in four, and with 0 at every count.
        block.tickMask = 7;
        break;
    case 5:
        fillSkySchedule(block.cells);
        block.tickMask = 3;
        break;
    case 6:
        // Every interior cell gets the same number, so this theme has no order among its cells;
        // 134 lies just past the spiral's last step, 132.
        for (int y = 1; y <= 11; ++y)
            for (int x = 1; x <= 17; ++x) block.cells[32 * y + x] = 134;
        block.tickMask = 0;
        break;
    default:
        fillSpiral(block.cells);
        block.tickMask = 0;
        break;
    }
}

// Runs of 0s and 1s after sixteen 1s; the runs shorten toward the end of a
// count so that a blink slows down during its last 192 frames.
void fillBlinkTable(uint8_t* table) {
    // These runs add up to 176; with the sixteen leading 1s they fill entries 0..191. From there
    // on each run is 9 long.
    constexpr int kRuns[12] = {17, 17, 17, 17, 17, 16, 15, 14, 13, 12, 11, 10};
    int i = 0;
    for (; i < 16; ++i) table[i] = 1;
    // Starts at 0 so that the first run contrasts with the sixteen 1s before it; the value then
    // flips after each run.
    uint8_t value = 0;
    for (int run = 0; i < 1024; ++run) {
        int length = run < 12 ? kRuns[run] : 9;
        // The bound on i is needed because the 832 entries after the first 192 are no multiple of
        // 9: after 92 full runs the last is cut to 4.
        for (int k = 0; k < length && i < 1024; ++k) table[i++] = value;
        value ^= 1;
    }
}

} // namespace

void fillRecordTables(RecordTables& t) {
    // Must come first. The fill functions leave gaps, such as the unused drawing values and the
    // spare bytes, and these have to be the same in every run because the record is hashed and
    // compared as bytes.
    std::memset(&t, 0, sizeof t);
    std::memcpy(t.levelSequence, kLevelSequence, sizeof kLevelSequence);
    std::memcpy(t.demoTable, kDemoTable, sizeof kDemoTable);
    std::memcpy(t.teamTables, kTeamTables, sizeof kTeamTables);
    // Gives the padding columns 19..31 the centre position before the real columns are copied
    // over; cellPan masks with 31 and can reach them.
    std::memset(t.columnPan, 7, sizeof t.columnPan);
    std::memcpy(t.columnPan, kColumnPan, sizeof kColumnPan);
    std::memcpy(t.diseaseTable, kDiseaseTable, sizeof kDiseaseTable);
    std::memcpy(t.bonusRandomTable, kBonusRandomTable, sizeof kBonusRandomTable);
    for (int i = 0; i < 16; ++i) t.monsterBonusTable[i] = static_cast<uint8_t>(i);
    fillBlinkTable(t.blinkTable);
    std::memcpy(t.hopHeights, kHopHeights, sizeof kHopHeights);
    std::memcpy(t.leapHeights, kLeapHeights, sizeof kLeapHeights);
    std::memcpy(t.lossHeights, kLossHeights, sizeof kLossHeights);
    std::memcpy(t.startShuffle, kStartShuffle, sizeof kStartShuffle);
    std::memcpy(t.roundTimeTable, kRoundTimeTable, sizeof kRoundTimeTable);
    for (int theme = 1; theme <= 8; ++theme) {
        // The rules blocks are stored in theme order, so the index is the identity; storing them
        // in another order would require changing this line too.
        t.levelRulesIndex[theme - 1] = static_cast<uint32_t>(theme - 1);
        fillRulesBlock(t.rulesBlocks[theme - 1], theme);
        fillBrickTemplate(t.brickTemplates[theme - 1], theme);
        fillItemTemplate(t.itemTemplates[theme - 1], theme);
        fillApocalypseBlock(t.apocalypseBlocks[theme - 1], theme);
    }
    std::memcpy(t.monsterScript, kMonsterScript, sizeof kMonsterScript);
    for (int i = 0; i < 8; ++i) t.monsterScriptStart[i] = static_cast<uint32_t>(4 * i);
    std::memcpy(t.rainDelayTable, kRainDelayTable, sizeof kRainDelayTable);
    for (int i = 0; i < 31; ++i) {
        const int column = kRainCells[i][0];
        const int row = kRainCells[i][1];
        const bool fromLeft = column == 1;
        // The cell (1, 5) becomes offset 161 with shift -6 and slide 1, and (17, 3) becomes 113
        // with shift 6 and slide -1. The slide's sign is opposite to the shift's, so the bomb
        // starts on the wall side of its cell centre and heads inward.
        t.rainLaunchTable[i] = RainLaunch{static_cast<uint32_t>(32 * row + column),
                                          static_cast<int16_t>(fromLeft ? -6 : 6),
                                          static_cast<int16_t>(fromLeft ? 1 : -1), 155};
    }
    std::memcpy(t.backgroundTable, kBackgroundTable, sizeof kBackgroundTable);
    // The 40 stored values go to entries 1..40, between this 0 and the end mark in entry 41, which
    // fills the 42 entries exactly.
    t.pauseAnimation[0] = 0;
    std::memcpy(&t.pauseAnimation[1], kPauseAnimation, sizeof kPauseAnimation);
    t.pauseAnimation[41] = kSpriteEndMark;
    // Text colours: the font's lower (245) and upper (246) faces per colour;
    // the shadow (240) stays black. 0 white, 1 green, 2 red, 3 blue (the
    // seats' colours, seat / 2), 4 gold.
    constexpr uint8_t kGlyphFaces[5][2] = {{245, 246}, {251, 246}, {250, 255}, {252, 253}, {248, 247}};
    for (int colour = 0; colour < 16; ++colour) {
        // Starts each row as the identity, so the shadow and all values other than 245 and 246
        // pass unchanged. Colours 5..15 have no faces of their own and therefore look like colour
        // 0. For colour 2, 245 becomes 250 and 246 becomes 255.
        for (int v = 0; v < 16; ++v) t.glyphColours[colour][v] = static_cast<uint8_t>(240 + v);
        if (colour < 5) {
            t.glyphColours[colour][5] = kGlyphFaces[colour][0];
            t.glyphColours[colour][6] = kGlyphFaces[colour][1];
        }
    }
    std::memcpy(t.titlePalette, kStoredTitlePalette, kPaletteBytes);
    std::memcpy(t.arenaPalette, kStoredArenaPalette, kPaletteBytes);
    std::memcpy(t.scorePalette, kStoredScorePalette, kPaletteBytes);
    std::memcpy(t.victoryPalette, kStoredVictoryPalette, kPaletteBytes);
    std::memcpy(t.drawPalette, kStoredDrawPalette, kPaletteBytes);
    // The size includes the closing zero. The text has to stay within the field's 80 bytes, or the
    // copy would run into panelStartText.
    std::memcpy(t.loadErrorText, kLoadErrorText, sizeof kLoadErrorText);
    // The text is eight lines of 16 glyphs without separators, so unused places must be spaces.
    // Each literal is exactly 16 characters, and its closing zero is not copied.
    std::memset(t.panelStartText, ' ', 128);
    std::memcpy(t.panelStartText, " join   us    !!", 16);
    std::memcpy(t.panelStartText + 64, " push  fire   !!", 16);
    t.panelStartText[128] = 0;
}
