// The apocalypse of each theme, driven from the moment the round clock has
// run out: which cells receive falling blocks on which step, the clearing of
// the part that stays open, the end-of-round clock it starts and the end of
// `apocalypseActive`.
#include "core/arena_setup.h"
#include "core/bombs.h"
#include "core/clocks.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace zorvik_test;
using rules_test::clearSounds;
using rules_test::Sound;
using rules_test::sounds;

using Sounds = std::vector<Sound>;

namespace {

// Checks the end phase of a round in two ways. The first tests copy a theme's tables into the
// record and call the clock updates by hand, noting when each cell changes and comparing that with
// the schedule; the later ones run whole frames with players in the arena. Both rest on one code
// per cell: 0 does nothing, 1 to 132 is the step on which a block falls, and a value above 133
// clears a brick on step value - 133. The frame counter and the tick mask decide which frames are
// steps.
struct Spot {
    int column, row, value;
};

// Schedule values as the arena themes define them, a few per shape.
const Spot kSpiral[] = {{1, 1, 1},    {17, 1, 17},  {17, 2, 18},  {17, 11, 27}, {16, 11, 28}, {1, 11, 43},
                        {1, 10, 44},  {1, 2, 52},   {2, 2, 53},   {16, 2, 67},  {16, 3, 68},  {16, 10, 75},
                        {15, 10, 76}, {2, 10, 89},  {2, 9, 90},   {2, 3, 96},   {3, 3, 97},   {15, 3, 109},
                        {15, 4, 110}, {15, 9, 115}, {14, 9, 116}, {3, 9, 127},  {3, 8, 128},  {3, 4, 132},
                        {4, 4, 255},  {14, 8, 255}, {9, 6, 255},  {0, 5, 0},    {18, 5, 0},   {5, 0, 0}};
// Theme 3 steps once every 8 frames, so the block with value 120 falls on frame 119 * 8 = 952.
// Cells marked 255 stay open until step 122.
const Spot kRows[] = {{5, 1, 1},    {17, 2, 15},   {1, 3, 30},  {9, 5, 60},  {5, 8, 105}, {4, 8, 102},
                      {12, 9, 120}, {5, 10, 255},  {17, 11, 255}, {0, 3, 0}, {5, 12, 0}};
// Several cells may share a step: (1, 11) and (5, 7) both have 70, so two blocks fall at once.
const Spot kSky[] = {{6, 5, 1},    {12, 7, 10},  {12, 5, 20},   {6, 7, 30},   {7, 1, 40},    {11, 1, 44},
                     {11, 2, 45},  {9, 2, 46},   {7, 2, 47},    {8, 2, 255},  {11, 11, 51},  {7, 11, 55},
                     {7, 10, 56},  {9, 10, 57},  {11, 10, 58},  {1, 11, 70},  {5, 7, 70},    {13, 1, 85},
                     {17, 5, 85},  {1, 1, 100},  {5, 5, 100},   {17, 11, 110}, {13, 7, 110}, {6, 6, 255},
                     {9, 9, 255},  {6, 1, 255},  {12, 11, 255}, {1, 6, 255}};
// Every spot inside the border has 134, so its brick is cleared on step 134 - 133 = 1 and no block
// falls there.
const Spot kRain[] = {{1, 1, 134}, {17, 11, 134}, {9, 6, 134}, {0, 6, 0}, {18, 1, 0}};

// The pointer refers to one of the constant arrays above, which outlive the tests; nothing is
// copied or freed.
struct ThemeCase {
    int theme;
    uint32_t tickMask;
    const Spot* spots;
    size_t spotCount;
};

// N is deduced from the array, so spotCount follows when spots are added or removed.
template <size_t N>
ThemeCase themeCase(int theme, uint32_t mask, const Spot (&spots)[N]) {
    return ThemeCase{theme, mask, spots, N};
}

class Apocalypse : public testing::TestWithParam<ThemeCase> {};

// The schedule a round copies from its theme, with the step on which each
// cell receives its block (0 = never) and the step on which its brick is
// cleared, as observed.
struct Observed {
    std::array<int, kGridBytes> blockStep{};
    std::array<int, kGridBytes> clearStep{};
    // Frames start at -1 because frame 0 is a real result: in theme 6 the hurry flag rises on the
    // very first frame. Steps count from 1, so 0 can mean "not seen".
    int hurryStep = 0, hurryFrame = -1, drawFrame = -1, lastActiveFrame = -1, lastStepFrame = -1;
};

// Themes are numbered from 1 and the tables from 0, hence theme - 1. The grids are filled straight
// from the templates, after beginRound, so the tests can compare them with the theme's own data.
void startApocalypse(int theme) {
    beginRound(2);
    m.themeNumber = static_cast<uint8_t>(theme);
    std::memcpy(m.brickGrid, m.tables.brickTemplates[theme - 1], kGridBytes);
    std::memcpy(m.itemGrid, m.tables.itemTemplates[theme - 1], kGridBytes);
    const ApocalypseBlock& block = m.tables.apocalypseBlocks[theme - 1];
    std::memcpy(m.apocalypseCellTable, block.cells, kGridBytes);
    m.apocalypseTickMask = block.tickMask;
    m.apocalypseTimer = 0;  // the clock has just run out
    // Zero passes any tick mask, so step 1 falls on frame 0 in every theme.
    m.frameCounter = 0;
}

Observed runApocalypse(int frames) {
    Observed seen;
    int step = 0;
    std::array<uint8_t, kGridBytes> bricks{};
    std::memcpy(bricks.data(), m.brickGrid, kGridBytes);
    for (int frame = 0; frame < frames; ++frame) {
        // With mask 7 the steps fall on frames 0, 8, 16 and so on, which puts step n on frame (n -
        // 1) * 8. The step is counted before the clocks run, so that the changes they make are
        // recorded under the right number.
        const bool tick = (static_cast<uint32_t>(m.frameCounter) & m.apocalypseTickMask) == 0;
        if (tick) step += 1;
        bool anyChange = false;
        updateRoundClock();
        // Runs after the round clock, so a hurry flag raised in this frame is already seen by the
        // hurry clock in the same frame.
        updateHurryClock();
        for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
            // Only the first sighting is kept, because a block may stay in its cell for many
            // frames.
            if (m.brickGrid[cell] == kFallingBlock && seen.blockStep[cell] == 0) {
                seen.blockStep[cell] = step;
                anyChange = true;
            }
            // Compared with the grid as it was at the start. A brick replaced by a falling block
            // is not a cleared one, so that value is excluded.
            if (bricks[cell] == 2 && m.brickGrid[cell] != 2 && m.brickGrid[cell] != kFallingBlock &&
                seen.clearStep[cell] == 0) {
                seen.clearStep[cell] = step;
                anyChange = true;
            }
        }
        if (anyChange) seen.lastStepFrame = frame;
        if (m.hurryFlag == 1 && seen.hurryFrame < 0) {
            seen.hurryFrame = frame;
            seen.hurryStep = step;
        }
        // Two nines in the clock's digits are taken as the sign that the hurry clock has run out;
        // only the first such frame is kept.
        if (m.roundClock[0] == '9' && m.roundClock[1] == '9' && seen.drawFrame < 0) seen.drawFrame = frame;
        if (m.apocalypseActive == 1) seen.lastActiveFrame = frame;
        // Nothing else advances the counter here, as only the two clocks are called and not the
        // whole frame.
        m.frameCounter += 1;
    }
    return seen;
}

TEST_P(Apocalypse, BlocksClearingAndTheEndOfRoundClock) {
    const ThemeCase& c = GetParam();
    const ApocalypseBlock& block = m.tables.apocalypseBlocks[c.theme - 1];
    EXPECT_EQ(block.tickMask, c.tickMask);
    for (size_t i = 0; i < c.spotCount; ++i) {
        const Spot& s = c.spots[i];
        EXPECT_EQ(block.cells[cellAt(s.column, s.row)], s.value) << s.column << "," << s.row;
    }

    startApocalypse(c.theme);
    std::array<uint8_t, kGridBytes> schedule{}, bricks{};
    // Copied before the run, since the run changes the brick grid and the expected results depend
    // on its first state.
    std::memcpy(schedule.data(), m.apocalypseCellTable, kGridBytes);
    std::memcpy(bricks.data(), m.brickGrid, kGridBytes);
    const int ticksPerStep = static_cast<int>(c.tickMask) + 1;
    // Long enough for the slowest theme: theme 3 opens on step 122, frame 121 * 8 = 968, and its
    // clock runs out on frame 2827, below the 2900 frames run.
    const Observed seen = runApocalypse(125 * ticksPerStep + 1900);

    int lastBlock = 0, lastScheduled = 0;
    bool anyCleared = false;
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        const int value = schedule[cell];
        // A wall (1) never receives a block, even if the schedule gives its cell a step.
        const bool falls = value >= 1 && value < 133 && bricks[cell] != 1;
        // The grid is 32 cells wide, so the low five bits are the column and the rest the row.
        EXPECT_EQ(seen.blockStep[cell], falls ? value : 0) << "block at " << (cell & 31) << "," << (cell >> 5);
        const bool cleared = value > 133 && bricks[cell] == 2;
        EXPECT_EQ(seen.clearStep[cell], cleared ? value - 133 : 0) << "brick at " << (cell & 31) << "," << (cell >> 5);
        if (cleared) {
            // Theme 6 leaves a 3 in the cell instead of an empty one. Only the clocks run here;
            // the last test of the file shows that whole frames turn it into 0.
            EXPECT_EQ(m.brickGrid[cell], c.theme == 6 ? 3 : 0);
        }
        if (falls) lastBlock = std::max(lastBlock, value);
        anyCleared = anyCleared || cleared;
        // Walls are counted here though not in lastBlock. In themes 4 and 8 the last block falls
        // on step 131, but the step of the walled cell, 132, still keeps the apocalypse active
        // until frame 131.
        if (value != 0) lastScheduled = std::max(lastScheduled, value > 133 ? value - 133 : value);
    }
    // These are the two clearing codes turned into steps: 134 - 133 = 1 for theme 6 and 255 - 133
    // = 122 for the others.
    const int openStep = c.theme == 6 ? 1 : 122;
    EXPECT_EQ(seen.hurryStep, openStep);
    // The + 1 counts both the frame that raised the flag and the one that ended the clock.
    EXPECT_EQ(seen.drawFrame - seen.hurryFrame + 1, 1860);
    // Active up to the frame of the last step of any cell, walls included.
    EXPECT_EQ(seen.lastActiveFrame, (lastScheduled - 1) * ticksPerStep);
    // The clearing can come after the last block: theme 3 has its last block on step 120 and opens
    // on 122. It counts only if a brick was really cleared, because otherwise the grid does not
    // change on that step.
    const int lastChange = std::max(lastBlock, anyCleared ? openStep : 0);
    EXPECT_EQ(seen.lastStepFrame, (lastChange - 1) * ticksPerStep);
    // The last block: step 132 at (3, 4) unless a wall stands there (themes 4 and 8).
    const int lastBlocks[8] = {132, 132, 120, 131, 110, 0, 132, 131};
    EXPECT_EQ(lastBlock, lastBlocks[c.theme - 1]);
}

// The masks give a step on every frame, except theme 3 with one in 8 and theme 5 with one in 4.
// Each theme number appears once, which keeps the generated test names unique.
INSTANTIATE_TEST_SUITE_P(Themes, Apocalypse,
                         testing::Values(themeCase(1, 0, kSpiral), themeCase(2, 0, kSpiral), themeCase(3, 7, kRows),
                                         themeCase(4, 0, kSpiral), themeCase(5, 3, kSky), themeCase(6, 0, kRain),
                                         themeCase(7, 0, kSpiral), themeCase(8, 0, kSpiral)),
                         [](const testing::TestParamInfo<ThemeCase>& param) {
                             return "Theme" + std::to_string(param.param.theme);
                         });

TEST(Apocalypse, SoundsOfABlockAtItsColumnAndOfTheClearingInTheCentre) {
    startApocalypse(1);
    clearSounds();
    updateRoundClock();
    EXPECT_EQ(sounds(), (Sounds{{4, 1}}));  // (1, 1)
    EXPECT_EQ(m.itemGrid[cellAt(1, 1)], kBurningBonus);
    // Theme 1 steps on every frame, so frames 1 to 120 run steps 2 to 121 and leave step 122 to be
    // examined alone.
    for (int frame = 1; frame < 121; ++frame) {
        m.frameCounter = frame;
        updateRoundClock();
    }
    // Empties the open centre and then puts back a single brick, so that exactly one clearing
    // sound is expected.
    for (int row = 4; row <= 8; ++row)
        for (int column = 4; column <= 14; ++column)
            if (m.brickGrid[cellAt(column, row)] == 2) m.brickGrid[cellAt(column, row)] = 0;
    m.brickGrid[cellAt(13, 6)] = 2;
    clearSounds();
    m.frameCounter = 121;
    updateRoundClock();  // step 122: the centre's last brick, then the block at (8, 9)
    // The order matters: the clearing sounds before the block. The clearing has the fixed pan 7
    // although its brick is in column 13, while the block's pan is looked up by its column. Row 9
    // is filled leftwards from (14, 9) on step 116, so step 122 reaches column 8.
    EXPECT_EQ(sounds(), (Sounds{{4, 7}, {4, m.tables.columnPan[8]}}));
    EXPECT_EQ(m.brickGrid[cellAt(13, 6)], 0);
    EXPECT_EQ(m.itemGrid[cellAt(13, 6)], kBurningBonus);
    EXPECT_EQ(m.brickGrid[cellAt(8, 9)], kFallingBlock);
    EXPECT_EQ(m.hurryFlag, 1);
    EXPECT_EQ(m.noBonusTimer, 60u);
}

// Through the whole frame of the rules: the first block of theme 1 falls on
// (1, 1) on the first frame after the clock has reached 0:00.
TEST(ApocalypseInPlay, FirstBlockKillsAWalkerAndUnseatsARider) {
    for (const bool rides : {false, true}) {
        beginRound(2);
        m.themeNumber = 1;
        setUpRoundArena();
        for (int p = 2; p < kSlots; ++p) m.playerStatus[p] = 16;  // no monsters
        // The cell with schedule value 1. The second player stands on a cell with value 27, out of
        // reach during this test.
        placeSlot(0, 1, 1);
        placeSlot(1, 17, 11);
        m.bombsBlocked = 0;
        m.ridingFlag[0] = rides ? 1 : 0;
        // One unit and one sub-tick are left, so a single frame brings the clock to zero.
        m.apocalypseTimer = 0x001;
        m.clockSubTicks = 1;
        runArenaFrames(1);
        // Only the low twelve bits are compared, so other bits in the timer do not matter.
        EXPECT_EQ(m.apocalypseTimer & 0x0FFF, 0);
        EXPECT_EQ(m.playerStatus[0], 1);
        runArenaFrames(1);
        EXPECT_EQ(m.brickGrid[cellAt(1, 1)], kFallingBlock);
        // The block costs a rider the mount but not the life: he is thrown into jump state 3,
        // while the walker dies at once.
        EXPECT_EQ(m.playerStatus[0], rides ? 1 : 0) << (rides ? "rider" : "walker");
        EXPECT_EQ(m.jumpState[0], rides ? 3u : 0u);
    }
}

// Each theme's round driven through the whole frame from time up: two
// invincible players in cells that receive no block outlive the apocalypse,
// and the round ends in a draw when the end-of-round clock runs out, 1860
// frames after it started.
TEST(ApocalypseInPlay, EveryThemesRoundEndsInADrawWhenTheEndOfRoundClockRunsOut) {
    for (int theme = 1; theme <= 8; ++theme) {
        beginRound(2);
        m.themeNumber = static_cast<uint8_t>(theme);
        setUpRoundArena();
        for (int p = 2; p < kSlots; ++p) m.playerStatus[p] = 16;  // no monsters
        int placed = 0;
        for (uint32_t cell = 0; cell < kGridBytes && placed < 2; ++cell) {
            // Skips walls and every cell that is never cleared, including those with value 0, so
            // the players stand where no block will fall.
            if (m.apocalypseCellTable[cell] <= 133 || m.brickGrid[cell] == 1) continue;
            // The player needs an empty cell, so a brick standing there is removed.
            m.brickGrid[cell] = 0;
            placeSlot(placed, static_cast<int>(cell & 31), static_cast<int>(cell >> 5));
            // More than the 3000 frames the loop below can run.
            m.invincibilityTimer[placed] = 5000;
            placed += 1;
        }
        ASSERT_EQ(placed, 2) << "theme " << theme;
        m.bombsBlocked = 0;
        m.apocalypseTimer = 0;
        int hurryFrame = -1, frame = 0;
        // Leaving phase 3 ends the loop. The limit stops a round that never ends, and still leaves
        // room for theme 3, whose draw comes some 2830 frames after time up.
        for (; frame < 3000 && m.gamePhase == 3; ++frame) {
            runArenaFrames(1);
            if (hurryFrame < 0 && m.hurryFlag == 1) hurryFrame = frame;
        }
        EXPECT_EQ(m.gamePhase, 68) << "theme " << theme << "\n" << arenaText();
        EXPECT_EQ(m.playerStatus[0], 1) << "theme " << theme;
        EXPECT_EQ(m.playerStatus[1], 1) << "theme " << theme;
        // The loop has already added 1 to frame after the final pass, so the difference counts the
        // first and the last frame without a + 1.
        EXPECT_EQ(frame - hurryFrame, 1860) << "theme " << theme;
    }
}

TEST(ApocalypseInPlay, ThemeSixBricksBurnWithoutLeavingBonuses) {
    beginRound(2);
    m.themeNumber = 6;
    setUpRoundArena();
    m.bombsBlocked = 0;
    m.apocalypseTimer = 0;
    uint8_t bricks[kGridBytes];
    // Taken after the arena is set up, so that the loop below looks only at cells that held a
    // brick when the burning began.
    std::memcpy(bricks, m.brickGrid, kGridBytes);
    // The bricks are cleared on step 1, the first frame; the other frames let the fire burn out.
    runArenaFrames(40);
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        if (bricks[cell] != 2) continue;
        EXPECT_EQ(m.brickGrid[cell], 0) << cell;
        // Item values from 54 to 193 must not appear where a brick has burnt; other values are
        // allowed.
        EXPECT_FALSE(m.itemGrid[cell] >= 54 && m.itemGrid[cell] <= 193) << cell;
    }
    EXPECT_EQ(m.hurryFlag, 1);
}

} // namespace
