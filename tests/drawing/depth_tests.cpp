// Depth and the clocks in composed arena frames, made from the data file
// the build generates.
//
// A figure, monster, bomb or flame standing in a cell is drawn whole: every
// opaque pixel of its picture shows in the frame, in every theme and on
// every free cell, whatever stands north of it or beside it (walls, bricks,
// the border and its layers). Only what flies over the arena (snow, saucers,
// the ball, butterfly and fireflies) and the two clocks may cover it.
// Nothing of the arena shows through either clock: the pixels of a clock's
// box are the same over any arena.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/match_flow.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"
#include "tests/drawing/loaded_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace at = zorvik::atlas;

class ComposedArena : public LoadedRecordTest {};

// A round of the theme with one player (slot 0) and no monster alive, no
// item on the arena, and no blinking.
void startRound(int theme, int32_t frame) {
    constexpr int kLevelOf[9] = {0, 0, 1, 4, 3, 6, 2, 7, 5};
    m.screenMode = 1;
    m.playerCount = 1;
    m.playerControl[0] = 0;
    m.chosenLevel = kLevelOf[theme];
    m.frameCounter = frame;
    roundStart();
    for (int p = 0; p < kSlots; ++p) {
        m.playerStatus[p] = 16;
        m.invincibilityTimer[p] = 0;
    }
    std::memset(m.itemGrid, 0, sizeof m.itemGrid);
}

// The pixels that what flies and the clocks draw, which may cover anything.
std::vector<bool> overEverything() {
    std::memset(m.loadBuffer, 0, kPictureBytes);
    draw::drawFlyingLayers();
    draw::drawRoundClock();
    draw::drawTimerLayer();
    std::vector<bool> mask(kPictureBytes);
    for (int i = 0; i < kPictureBytes; ++i)
        mask[i] = m.loadBuffer[i] != 0;
    return mask;
}

// Opaque pixels of a w x h picture at `source` of `sheet`, drawn at
// `destination`, that the frame does not show.
int hiddenPixels(int sheet, int source, int destination, int w, int h, const std::vector<bool>& mask) {
    const uint8_t* pixels = picture(sheet);
    int hidden = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t v = pixels[source + at::kSheetWidth * j + i];
            const int x = draw::positionColumn(destination) + i, y = draw::positionRow(destination) + j;
            if (v == 0 || x < 0 || y < 0 || x >= draw::kWidth || y >= draw::kHeight) continue;
            const int at = draw::kWidth * y + x;
            if (!mask[at] && m.loadBuffer[at] != v) hidden += 1;
        }
    return hidden;
}

struct Standing {
    const char* what;
    // Puts the thing on the cell; returns false when it has nothing to show.
    void (*put)(int column, int row);
};

void putSlot(int slot, int column, int row, uint32_t direction) {
    m.playerStatus[slot] = 1;
    m.playerPixelX[slot] = at::slotCentreX(column);
    m.playerPixelY[slot] = at::slotCentreY(row);
    m.moveDirection[slot] = direction;
    m.movingFlag[slot] = 0;
}

TEST_F(ComposedArena, WhatStandsInACellIsDrawnInFrontOfWhatLiesNorthOrBesideIt) {
    const Standing kThings[] = {
        {"a player facing down", [](int c, int r) { putSlot(0, c, r, 128 + 0); }},
        {"a player facing right", [](int c, int r) { putSlot(0, c, r, 128 + 8); }},
        {"a player facing left", [](int c, int r) { putSlot(0, c, r, 128 + 16); }},
        {"a player facing up", [](int c, int r) { putSlot(0, c, r, 128 + 24); }},
        {"a monster", [](int c, int r) { putSlot(7, c, r, 128 + 0); }},
        {"a bomb", [](int c, int r) { m.itemGrid[32 * r + c] = 1; }},
        {"a flame", [](int c, int r) { m.itemGrid[32 * r + c] = 5; }},
    };
    for (int theme = 1; theme <= 8; ++theme) {
        startRound(theme, 1301);
        ASSERT_EQ(m.themeNumber, theme);
        const Record round = m;
        int cells = 0;
        for (int row = 1; row <= 11; ++row)
            for (int column = 1; column <= 17; ++column) {
                if (round.brickGrid[32 * row + column] != 0) continue;
                cells += 1;
                for (const Standing& thing : kThings) {
                    std::memcpy(&m, &round, sizeof m);
                    thing.put(column, row);
                    draw::buildTileList();
                    draw::buildSpriteList();
                    draw::buildSlotSprites();
                    const std::vector<bool> mask = overEverything();
                    drawArenaFrame();
                    int hidden = 0;
                    for (int p = 0; p < kSlots; ++p) {
                        const SlotSprite& s = m.slotSprites[p];
                        if (s.source != kSpriteEndMark)
                            hidden += hiddenPixels(s.sheet, s.source, s.destination, s.width, s.height, mask);
                    }
                    for (int i = 0; i < m.spriteCount; ++i)
                        hidden += hiddenPixels(at::kSpriteSheet, m.spriteList[i].source,
                                               m.spriteList[i].destination, at::kBlock, at::kBlock, mask);
                    EXPECT_EQ(hidden, 0) << "theme " << theme << ", cell (" << column << ", " << row
                                         << "): " << thing.what << " is partly covered";
                }
            }
        EXPECT_GT(cells, 20) << "theme " << theme;
    }
}

// The box of pixels a clock may draw, and what it holds.
std::vector<uint8_t> box(int x, int y, int w, int h) {
    std::vector<uint8_t> pixels;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            pixels.push_back(m.loadBuffer[draw::kWidth * j + i]);
    return pixels;
}

// Fills the arena under the clocks with figures and flames.
void crowdTheClocks() {
    for (int column = 7; column <= 11; ++column) {
        for (int row = 1; row <= 7; ++row)
            if (m.brickGrid[32 * row + column] == 0) m.itemGrid[32 * row + column] = 5 + 7 * (row % 7);
    }
    m.playerCount = 4;
    for (int p = 0; p < 4; ++p)
        putSlot(p, 8 + p % 3, p < 3 ? 1 : 6, 128);
    putSlot(6, 9, 6, 128);
    putSlot(7, 9, 5, 128);
}

TEST_F(ComposedArena, NothingOfTheArenaShowsThroughTheClocks) {
    // The round clock at 1:58, then the end-of-round clock at 27 in place.
    struct Clock {
        const char* what;
        int x, y, w, h;
    };
    const int bigX = draw::positionColumn(at::kRoundClockDestination) - at::kClockPlateMargin;
    const int bigY = draw::positionRow(at::kRoundClockDestination) - at::kClockPlateMargin;
    const Clock kClocks[] = {
        {"the round clock", at::kClockScreenColumns[0] - at::kClockPlateMargin, 0,
         4 * at::kClockDigitWidth + 2 * at::kClockPlateMargin, at::kClockDigitHeight + 1},
        {"the end-of-round clock", bigX, bigY, 2 * at::kRoundClockDigitWidth + 2 * at::kClockPlateMargin,
         at::kRoundClockDigitHeight + 2 * at::kClockPlateMargin},
    };
    for (const Clock& clock : kClocks) {
        std::vector<uint8_t> first;
        for (int theme = 1; theme <= 8; ++theme)
            for (int crowded = 0; crowded < 2; ++crowded) {
                startRound(theme, 1301);
                m.apocalypseTimer = 0x0158;
                if (clock.y > 0) {
                    m.playerCount = 4; // a lone player sees no end-of-round clock
                    m.hurryFlag = 1;
                    m.roundClockSlide = 0;
                    m.roundClock[0] = '2';
                    m.roundClock[1] = '7';
                }
                if (crowded) crowdTheClocks();
                drawArenaFrame();
                // The plate's cut corners may show the arena.
                std::vector<uint8_t> pixels = box(clock.x, clock.y, clock.w, clock.h);
                for (int corner : {0, clock.w - 1, clock.w * (clock.h - 1), clock.w * clock.h - 1})
                    pixels[corner] = 0;
                if (first.empty()) first = pixels;
                EXPECT_EQ(pixels, first)
                    << clock.what << " in theme " << theme << (crowded ? ", crowded" : "");
            }
    }
}

} // namespace
