// Golden images: composed frames of the title, the join screen, a round of
// every theme and the three score screens, made from the data file the
// build generates and loaded as the game loads it, compared by hash so that
// any change of the composition or of the art shows.
//
// After an intended change, run the tests with ZORVIK_PRINT_GOLDEN=1: they
// print the new table for golden_frames.inc.
#include "core/frame_composition.h"
#include "core/match_flow.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"
#include "tests/drawing/loaded_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The name is the key that checkFrame looks up, so it must match the string given there exactly.
struct Golden {
    const char* name;
    uint64_t hash;
};

constexpr Golden kGolden[] = {
#include "golden_frames.inc"
};

// The 64-bit FNV-1a hash: xor the byte in first, then multiply, with unsigned overflow wrapping.
// It covers colour indices of the visible frame only, so a change to the palette alone goes
// unnoticed.
uint64_t frameHash() {
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < kPictureBytes; ++i) {
        h ^= m.loadBuffer[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Printing comes before the lookup, so a frame without an entry still yields its table line. The
// comparison runs even while printing, so a refresh run reports failures until the new table is
// built in. Failures are not fatal, and the remaining frames are still checked.
void checkFrame(const char* name) {
    const uint64_t hash = frameHash();
    if (std::getenv("ZORVIK_PRINT_GOLDEN") != nullptr)
        std::printf("    {\"%s\", 0x%016llxull},\n", name, static_cast<unsigned long long>(hash));
    for (const Golden& g : kGolden) {
        if (std::strcmp(g.name, name) != 0) continue;
        EXPECT_EQ(hash, g.hash) << name
                                << ": the composed frame changed. If the art or the drawing changed on "
                                   "purpose, refresh golden_frames.inc with ZORVIK_PRINT_GOLDEN=1 "
                                   "drawing_tests --gtest_filter='GoldenFrames*'";
        return;
    }
    ADD_FAILURE() << name << ": no golden hash";
}

class GoldenFrames : public LoadedRecordTest {};

// Writes only where both grids are empty and otherwise does nothing, so bricks and earlier codes
// stay. The grids are 32 cells wide.
void putCode(int column, int row, uint8_t code) {
    if (m.brickGrid[32 * row + column] == 0 && m.itemGrid[32 * row + column] == 0)
        m.itemGrid[32 * row + column] = code;
}

TEST_F(GoldenFrames, TitleAndJoinScreen) {
    m.pictureTime = 200;
    drawMenuFrame();
    checkFrame("title");
    m.pictureTime = 0;
    m.frameCounter = 64;
    m.menuScroll = 200;
    m.playerCount = 2;
    // Panel texts are rows of 16 characters without a terminator; offsets 0, 16 and 64 are rows 0,
    // 1 and 4.
    std::memcpy(m.panelTexts[0], "      zor       ", 16);
    std::memcpy(m.panelTexts[0] + 16, "       -        ", 16);
    std::memcpy(m.panelTexts[0] + 64, "  enter  name   ", 16);
    std::memcpy(m.panelTexts[1], "      bot       ", 16);
    std::memcpy(m.panelTexts[1] + 16, "                ", 16);
    std::memcpy(m.panelTexts[1] + 64, "     ready      ", 16);
    drawMenuFrame();
    checkFrame("join screen");
}

TEST_F(GoldenFrames, ARoundOfEveryTheme) {
    // Indexed by theme, with entry 0 unused: theme 3 is reached through level 4. The ASSERT_EQ
    // after roundStart catches a table that no longer fits the levels.
    constexpr int kLevelOf[9] = {0, 0, 1, 4, 3, 6, 2, 7, 5};
    for (int theme = 1; theme <= 8; ++theme) {
        std::memcpy(&m, &start, sizeof m);
        m.screenMode = 1;
        m.playerCount = 4;
        for (int p = 0; p < 4; ++p)
            m.playerControl[p] = 7 * p;
        m.chosenLevel = kLevelOf[theme];
        m.frameCounter = 1234;
        roundStart();
        ASSERT_EQ(m.themeNumber, theme);
        // A bomb, flames, every bonus, a burning brick, a rider and a
        // walker, a sick and an invincible player.
        for (int column = 1; column <= 17; ++column)
            putCode(column, 11, static_cast<uint8_t>(54 + 10 * (column % 11)));
        // Codes 12 to 18 in turn: column 1 gets 13, column 6 gets 18 and column 7 gets 12. With 17
        // columns each code is offered at least twice, as some cells may be taken.
        for (int column = 1; column <= 17; ++column)
            putCode(column, 1, static_cast<uint8_t>(12 + column % 7));
        putCode(9, 5, 2);
        putCode(9, 7, 193);
        // Only the first brick of value 2 is changed; the reference is what makes the assignment
        // reach the grid.
        for (uint8_t& b : m.brickGrid)
            if (b == 2) {
                b = 6;
                break;
            }
        m.ridingFlag[1] = 1;
        m.moveDirection[2] = 8;
        m.movingFlag[2] = 1;
        m.diseaseState[3] = DiseaseState{4, 20};
        m.invincibilityTimer[0] = 40;
        m.invincibleBlink[0] = 0;
        m.frameCounter = 1301;
        m.animationDelay = 10;
        drawArenaFrame();
        checkFrame(("arena theme " + std::to_string(theme)).c_str());
    }
}

TEST_F(GoldenFrames, ScoreScreens) {
    m.screenMode = 1;
    m.gamePhase = 90;
    m.playerCount = 8;
    // Unsorted and with ties, slots 1 and 6 at 1 and slots 2 and 5 at 0, so the images cover equal
    // scores too.
    const int wins[8] = {3, 1, 0, 5, 2, 0, 1, 4};
    for (int p = 0; p < kSlots; ++p) {
        m.victoryCount[p] = wins[p];
        m.playerControl[p] = 7 * p;
    }
    m.roundWinner = 4 * 3;
    m.scoreTime = 1100;
    // The mode and its row of the team table are set together; the rest of the record carries over
    // from one image to the next.
    for (int mode = 0; mode < 3; ++mode) {
        m.matchTeamMode = static_cast<uint8_t>(mode);
        for (int p = 0; p < kSlots; ++p)
            m.playerTeam[p] = m.tables.teamTables[mode][p];
        drawScoreScreen();
        checkFrame(("score screen, team mode " + std::to_string(mode)).c_str());
    }
}

} // namespace
