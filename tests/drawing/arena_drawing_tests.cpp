// The arena frame's fixed steps: the background animation (15-frame steps
// in the Pinguine theme, 25 elsewhere), the lists rebuilt from the cell
// layers, the two sprite passes (source 0x1470 and the large pictures only
// in the second), and the pause sign's sequence of pictures.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/game_frame.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

namespace at = zorvik::atlas;
using namespace zorvik_test;

// Marks every picture item with its own number (plus one) in a pixel of
// the bottom border that no layer covers, so the frame tells which
// background was copied.
constexpr int kMark = 320 * 199 + 160;

void markBackgrounds() {
    for (int item = 0; item < kItemCount; ++item)
        if (uint8_t* p = picture(item)) p[kMark] = static_cast<uint8_t>(item + 1);
}

TEST(Background, StepsEveryFifteenFramesInPinguineAndTwentyFiveElsewhere) {
    for (int theme = 1; theme <= 8; ++theme) {
        beginRound(2);
        markBackgrounds();
        m.themeNumber = static_cast<uint8_t>(theme);
        m.backgroundFrame = 0;
        m.animationDelay = 1; // the first step comes on the first frame
        const uint32_t delay = theme == 2 ? 15 : 25;
        const uint32_t length = theme == 2 ? 3 : 4;
        std::vector<uint32_t> shown;
        for (uint32_t frame = 0; frame < delay * length * 2; ++frame) {
            drawArenaFrame();
            shown.push_back(m.backgroundFrame);
            EXPECT_EQ(m.loadBuffer[kMark], m.tables.backgroundTable[theme - 1][m.backgroundFrame] + 1)
                << "theme " << theme << ", frame " << frame;
        }
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], (i / delay + 1) % length) << "theme " << theme << ", frame " << i;
    }
}

// The draw screen steps through its two pictures every 25 frames, the
// victory screen through its four every 5.
TEST(Background, EndScreensStepOnTheSharedDelay) {
    struct Case {
        void (*draw)();
        uint32_t* frame;
        int firstItem;
        uint32_t delay, length;
    };
    const Case cases[] = {{drawDrawScreen, &m.drawFrame, 7, 25, 2},
                          {drawVictoryScreen, &m.victoryFrame, 11, 5, 4}};
    for (const Case& c : cases) {
        beginRound(2);
        markBackgrounds();
        *c.frame = 0;
        m.animationDelay = 1;
        for (uint32_t i = 0; i < 3 * c.delay * c.length; ++i) {
            c.draw();
            const uint32_t expected = (i / c.delay + 1) % c.length;
            ASSERT_EQ(*c.frame, expected) << "first item " << c.firstItem << ", frame " << i;
            ASSERT_EQ(m.loadBuffer[kMark], c.firstItem + static_cast<int>(expected) + 1);
        }
    }
}

TEST(DrawingLists, AreRebuiltFromTheCellLayers) {
    beginRound(1);
    loadArena({"###################", "#.bX*+.............", "###################"});
    m.brickGrid[32 * 1 + 5] = 7; // a burning brick
    m.bombDrawShiftX[32 * 1 + 4] = -3;
    m.bombDrawShiftY[32 * 1 + 4] = 2;
    m.itemGrid[32 * 1 + 6] = 193;
    m.bombList[0].owner = 0; // a player's bomb, not one of the rain
    draw::buildTileList();
    ASSERT_EQ(m.tileCount, 3);
    EXPECT_EQ(m.tileList[0].source, at::brickTileSource(1, 2));
    EXPECT_EQ(m.tileList[0].destination, at::cellDestination(2, 1));
    EXPECT_EQ(m.tileList[1].source, at::brickTileSource(1, 11));
    EXPECT_EQ(m.tileList[2].source, at::brickTileSource(1, 7));
    draw::buildSpriteList();
    ASSERT_EQ(m.spriteCount, 3);
    EXPECT_EQ(m.spriteList[0].source, at::kBombSource);
    EXPECT_EQ(m.spriteList[0].destination, at::cellDestination(4, 1) + 2 * 320 - 3)
        << "a sliding bomb is shifted";
    EXPECT_EQ(m.spriteList[1].source, at::flameSource(0, 0));
    EXPECT_EQ(m.spriteList[2].source, at::kEggSource);
}

TEST(DrawingLists, RainBombsAreLargePicturesAndAirborneRidersCastAShadow) {
    beginRound(1);
    loadArena({"###################", "#0.*...............", "###################"});
    m.bombList[0].owner = kNoOwner;
    m.ridingFlag[0] = 1;
    m.jumpState[0] = 2;
    m.jumpHeight[0] = 9;
    draw::buildSpriteList();
    ASSERT_EQ(m.spriteCount, 2);
    EXPECT_EQ(m.spriteList[0].source, at::rainBombSource(0));
    EXPECT_EQ(m.spriteList[1].source, at::kLeapShadowSource);
}

// A sheet of all 9s; each pass draws only the entries that belong to it.
TEST(SpritePasses, SourceX1470AndLargePicturesWaitForTheSecondPass) {
    beginRound(1);
    std::memset(picture(at::kSpriteSheet), 9, kPictureBytes);
    const int destination = 320 * 60 + 100;
    struct Case {
        uint16_t source;
        bool firstPass;
        int pixelsSecondPass;
        int topLeft;
    };
    const Case cases[] = {
        {0x1470, false, 16 * 16 / 2, destination},
        {0xD700, false, at::kLargeWidth * at::kLargeHeight, destination + at::kLargeOffset},
        {0x1460, true, 0, destination},
        {0xD6F0, true, 0, destination},
    };
    for (const Case& c : cases) {
        std::memset(m.loadBuffer, 0, kPictureBytes);
        m.spriteCount = 1;
        m.spriteList[0] = DrawEntry{c.source, static_cast<uint16_t>(destination)};
        draw::drawSpriteListFirstPass();
        int written = 0;
        for (int i = 0; i < kPictureBytes; ++i)
            written += m.loadBuffer[i] != 0;
        EXPECT_EQ(written, c.firstPass ? 256 : 0) << "source " << c.source;
        std::memset(m.loadBuffer, 0, kPictureBytes);
        draw::drawSpriteListSecondPass();
        written = 0;
        for (int i = 0; i < kPictureBytes; ++i)
            written += m.loadBuffer[i] != 0;
        EXPECT_EQ(written, c.pixelsSecondPass) << "source " << c.source;
        if (c.pixelsSecondPass > 0) {
            const int row = c.topLeft / 320, column = c.topLeft % 320;
            // The shadow leaves out every other pixel, starting where
            // column + row is odd.
            const int first = ((row + column) & 1) == 0 ? c.topLeft : c.topLeft + 1;
            EXPECT_EQ(m.loadBuffer[first], 9) << "source " << c.source;
        }
    }
}

// The tile sheet's four sign pictures are told apart by their colour.
TEST(PauseSign, RepeatsItsSequenceEvery640Frames) {
    beginRound(2);
    loadArena({"###################", "#0.1...............", "###################"});
    uint8_t* tiles = picture(at::kTileSheet);
    for (int row = 0; row < at::kPauseHeight; ++row)
        for (int column = 0; column < 4 * 48; ++column)
            tiles[320 * row + column] = static_cast<uint8_t>(1 + column / 48);
    m.pauseFlag = 4;
    m.frameCounter = 0;
    const int probe = at::kPauseDestination + 320 * 10 + 10;
    std::vector<int> shown;
    for (int frame = 0; frame < 3 * 640; ++frame) {
        ASSERT_FALSE(arenaRulesFrame()) << "the paused arena does not advance";
        drawArenaFrame();
        shown.push_back(m.loadBuffer[probe]);
        m.frameCounter += 1;
    }
    // The first frame (frameCounter 0) already moves to entry 2; then the
    // entries follow every 16 frames.
    const int expectedStart[6] = {1, 2, 1, 2, 3, 4};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(shown[static_cast<size_t>(16 * k + 8)], expectedStart[k]) << "entry " << k + 1;
    for (size_t i = 0; i + 640 < shown.size(); ++i)
        ASSERT_EQ(shown[i], shown[i + 640]) << "frame " << i;
    for (size_t i = 1; i < shown.size(); ++i)
        if (shown[i] != shown[i - 1]) {
            EXPECT_EQ(i % 16, 0u) << "the sign changes only every 16 frames";
        }
    EXPECT_NE(std::find(shown.begin(), shown.end(), 4), shown.end()) << "all four pictures appear";
}

} // namespace

namespace {

// Theme 1's spiral, 27 ticks after time ran out: column 17 holds the
// blocks of ticks 18 (row 2) to 27 (row 11).
TEST(FallingBlocks, DropIntoTheirCellsOverTheirFirstFrames) {
    beginRound(1);
    loadArena({"###################"});
    m.themeNumber = 1;
    m.hurryFlag = 1;
    m.apocalypseActive = 1;
    m.apocalypseTickMask = 0;
    const ApocalypseBlock& start = m.tables.apocalypseBlocks[0];
    constexpr int kTicks = 27;
    for (int cell = 0; cell < kGridBytes; ++cell) {
        const int s = start.cells[cell];
        m.apocalypseCellTable[cell] = static_cast<uint8_t>(s > kTicks ? s - kTicks : 0);
        m.brickGrid[cell] =
            s != 0 && s <= kTicks ? 11 : (cell % 32 < 19 && cell / 32 >= 1 && cell / 32 <= 11 ? 0 : 1);
    }
    uint8_t* tiles = picture(at::kTileSheet);
    for (int row = 0; row < 16; ++row)
        std::memset(tiles + at::brickTileSource(1, 11) + 320 * row, 9, 16);
    struct Case {
        int row, dropRows;
    };
    const Case cases[] = {{11, 72}, {6, 2}, {2, 0}}; // landing now, 5 frames ago, long ago
    draw::buildTileList();
    std::memset(m.loadBuffer, 0, kPictureBytes);
    draw::drawTileList();
    for (const Case& c : cases) {
        const int top = at::cellScreenY(c.row) - c.dropRows;
        const int x = at::cellScreenX(17);
        EXPECT_EQ(m.loadBuffer[320 * top + x], 9) << "row " << c.row;
        EXPECT_EQ(m.loadBuffer[320 * (top + 15) + x + 15], 9) << "row " << c.row;
    }
    EXPECT_EQ(m.loadBuffer[320 * (at::cellScreenY(11) + 15) + at::cellScreenX(17)], 0)
        << "the block landing now is not in its cell yet";
}

} // namespace

namespace {

// The round clock over the top border, digits told apart by colour: digit n
// of the clock sheet is colour 10 + n, the colon 30. A place without a
// digit shows the clock's plate (near black, 241) unless the whole clock is
// hidden.
TEST(RoundClock, ShowsMinutesAndSecondsWithTheHidingBits) {
    struct Case {
        uint16_t timer;
        int32_t frameCounter;
        int shown[4]; // colour at each of the four places, 0 = nothing drawn
    };
    constexpr int kPlate = 241;
    const Case cases[] = {
        {0x0159, 0, {11, 30, 15, 19}},     // 1:59
        {0x4159, 0, {11, kPlate, 15, 19}}, // the colon hidden
        {0x8159, 0, {0, 0, 0, 0}},         // the whole clock hidden
        {0x0207, 0, {12, 30, 10, 17}},     // 2:07
        {0x0000, 0, {10, 30, 10, 10}},     // run out: 0:00 flashes on its plate
        {0x0000, 16, {kPlate, kPlate, kPlate, kPlate}},
    };
    for (const Case& c : cases) {
        beginRound(2);
        uint8_t* sheet = picture(at::kClockSheet);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 88; ++column)
                sheet[at::at(168 + row, column)] = static_cast<uint8_t>(column < 80 ? 10 + column / 8 : 30);
        std::memset(m.loadBuffer, 0, kPictureBytes);
        m.apocalypseTimer = c.timer;
        m.frameCounter = c.frameCounter;
        draw::drawTimerLayer();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m.loadBuffer[at::at(at::kClockScreenRow + 3, at::kClockScreenColumns[k] + 3)],
                      c.shown[k])
                << "timer " << std::hex << c.timer << ", place " << k;
    }
}

} // namespace

namespace {

// The end-of-round clock: two big digits, placed by roundClockSlide, shown
// only once the hurry has started and only with more than one seat.
TEST(EndOfRoundClock, IsPlacedByItsSlideAndHiddenUntilTheHurry) {
    struct Case {
        const char* what;
        uint8_t hurry;
        uint16_t slide;
        int players;
        char tens, units;
        int rowsDown; // -1 = not shown
    };
    const Case cases[] = {
        {"in place", 1, 0, 2, '2', '7', 0},         {"sliding in", 1, 3200, 2, '3', '0', 10},
        {"not started", 1, 16000, 2, '3', '0', -1}, {"no hurry", 0, 0, 2, '2', '7', -1},
        {"a single seat", 1, 0, 1, '2', '7', -1},   {"time over", 1, 0, 2, '9', '9', -1},
    };
    for (const Case& c : cases) {
        beginRound(c.players);
        uint8_t* sheet = picture(at::kLayerSheet);
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 160; ++column)
                sheet[at::at(row, column)] = static_cast<uint8_t>(100 + column / 16);
        std::memset(m.loadBuffer, 0, kPictureBytes);
        m.hurryFlag = c.hurry;
        m.roundClockSlide = c.slide;
        m.roundClock[0] = c.tens;
        m.roundClock[1] = c.units;
        draw::drawRoundClock();
        int written = 0;
        for (int i = 0; i < kPictureBytes; ++i)
            written += m.loadBuffer[i] != 0;
        if (c.rowsDown < 0) {
            EXPECT_EQ(written, 0) << c.what;
            continue;
        }
        const int place = at::kRoundClockDestination + 320 * c.rowsDown + 320 * 10 + 5;
        EXPECT_EQ(m.loadBuffer[place], 100 + (c.tens - '0')) << c.what;
        EXPECT_EQ(m.loadBuffer[place + 16], 100 + (c.units - '0')) << c.what;
    }
}

} // namespace
