// The figures: the order of the slots' sprites by lower edge, the picture
// each slot's state selects (walking, dying, dead, sick, invincible,
// riding, jumping), and clipping at the frame's borders, where a figure
// may stand partly above row 0 and nothing may be written past the frame.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace at = zorvik::atlas;
using namespace zorvik_test;

// The destination is the single offset 320 * row + column, so a negative row gives a negative
// offset. Row -10, column 312 becomes -2888; division that rounds toward zero would read that as
// row -9, column -8, so whoever takes the offset apart has to round the row down. Source 0 takes
// the sheet's top left corner, and the width stays at 16.
SlotSprite spriteAt(int row, int column, int height, uint16_t sheet = 38) {
    SlotSprite s{};
    s.sheet = sheet;
    s.source = 0;
    s.destination = 320 * row + column;
    s.height = static_cast<uint16_t>(height);
    s.width = 16;
    return s;
}

// The sort key is row + height, then column, then slot number. In the second case the edges are 10
// + 24 = 34 and 10 + 20 = 30, so the odd slots come first; in the third 10 + 24 and 14 + 20 both
// give 34, which leaves the column to decide. The fourth uses -5 + 20 = 0 + 15 = 15, so that rows
// above the frame must compare correctly too.
TEST(FigureOrder, LowerEdgeThenColumnThenSlot) {
    struct Case {
        const char* what;
        int rows[8], columns[8], heights[8];
        int order[8];
    };
    const Case cases[] = {
        {"by lower edge",
         {50, 40, 30, 20, 10, 0, -10, -20},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {24, 24, 24, 24, 24, 24, 24, 24},
         {7, 6, 5, 4, 3, 2, 1, 0}},
        {"a taller figure with the same top stands lower",
         {10, 10, 10, 10, 10, 10, 10, 10},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {24, 20, 24, 20, 24, 20, 24, 20},
         {1, 3, 5, 7, 0, 2, 4, 6}},
        {"equal edges by column",
         {10, 14, 10, 14, 10, 14, 10, 14},
         {90, 80, 70, 60, 50, 40, 30, 20},
         {24, 20, 24, 20, 24, 20, 24, 20},
         {7, 6, 5, 4, 3, 2, 1, 0}},
        {"equal edges and columns by slot",
         {-5, -5, -5, -5, 0, 0, 0, 0},
         {8, 8, 8, 8, 8, 8, 8, 8},
         {20, 20, 20, 20, 15, 15, 15, 15},
         {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        resetRecord();
        for (int p = 0; p < kSlots; ++p)
            m.slotSprites[p] = spriteAt(c.rows[p], c.columns[p], c.heights[p]);
        // Filled with slot numbers from the first drawn to the last, so a later place covers an
        // earlier one.
        int order[8];
        draw::slotSpriteOrder(order);
        for (int i = 0; i < kSlots; ++i)
            EXPECT_EQ(order[i], c.order[i]) << c.what << ", place " << i;
    }
}

// Slot 0 fills rows 100 to 123 and columns 100 to 115, slot 5 rows 90 to 113 and columns 104 to
// 119. Pixel (105, 110) lies in both and must show slot 0's sheet, while row 95 belongs to slot 5
// alone. Drawing in plain slot order would put slot 5 on top and fail.
TEST(FigureOrder, TheLowerFigureCoversTheOneAboveAndTheEndMarkIsNotDrawn) {
    resetRecord();
    std::memset(picture(38), 1, kPictureBytes);
    std::memset(picture(41), 2, kPictureBytes);
    std::memset(picture(42), 3, kPictureBytes);
    // Source 0 is a drawable position, so a slot that shall stay empty needs the mark set
    // explicitly.
    for (int p = 0; p < kSlots; ++p)
        m.slotSprites[p].source = kSpriteEndMark;
    m.slotSprites[0] = spriteAt(100, 100, 24, 38); // lower
    m.slotSprites[5] = spriteAt(90, 104, 24, 41);  // higher, drawn first
    m.slotSprites[6] = spriteAt(120, 104, 24, 42);
    // Sheet, place and size stay valid, so the mark alone must suppress the figure. Row 130 is
    // inside slot 6's rows 120 to 143 and below slot 0's last row, so any colour there would come
    // from slot 6.
    m.slotSprites[6].source = kSpriteEndMark;
    draw::drawSlotSprites();
    EXPECT_EQ(m.loadBuffer[320 * 105 + 110], 1) << "the overlap shows the lower figure";
    EXPECT_EQ(m.loadBuffer[320 * 95 + 110], 2);
    EXPECT_EQ(m.loadBuffer[320 * 130 + 110], 0) << "the end mark draws nothing";
}

// Slot 0 a player (seat 0, white boy), slot 7 a monster of theme 1.
TEST(FigureLooks, FollowTheSlotsState) {
    // The lambdas capture nothing and reach the global record directly, which is why they fit a
    // plain function pointer. Each changes just the fields that matter to its case.
    struct Case {
        const char* what;
        int slot;
        void (*set)();
        int source;
    };
    // Directions as the atlas counts them. A moveDirection of 8 selects right, with or without 128
    // added, and 128 alone selects down.
    constexpr int kDown = 0, kRight = 1;
    const Case cases[] = {
        {"standing", 0, [] { m.moveDirection[0] = 128 + 8; },
         at::playerWalkSource(0, at::kLookNormal, kRight, 0)},
        {"walking, picture by frame", 0,
         [] {
             m.moveDirection[0] = 8;
             m.movingFlag[0] = 1;
             m.frameCounter = 9; // timing 4, phase 0: picture 2
         },
         at::playerWalkSource(0, at::kLookNormal, kRight, 2)},
        {"blocked walker stands", 0,
         [] {
             m.moveDirection[0] = 8;
             m.movingFlag[0] = 0;
         },
         at::playerWalkSource(0, at::kLookNormal, kRight, 0)},
        {"dying", 0, [] { m.playerStatus[0] = 6; }, at::playerDyingSource(0, 6)},
        {"dead", 0, [] { m.playerStatus[0] = 16; }, kSpriteEndMark},
        {"sick on a 0 of the blink table", 0,
         [] {
             m.diseaseState[0] = DiseaseState{2, 20};
         },
         at::playerWalkSource(0, at::kLookSick, kDown, 0)},
        {"sick on a 1 of the blink table", 0,
         [] {
             // Only the second number differs from the case before: 20 meets a 0 of the blink
             // table and shows the sick look, 10 meets a 1 and shows the normal one.
             m.diseaseState[0] = DiseaseState{2, 10};
         },
         at::playerWalkSource(0, at::kLookNormal, kDown, 0)},
        {"a sick rider keeps its look", 0,
         [] {
             // The same disease state that gives a walker the sick look, so the riding flag must
             // be what keeps the normal one.
             m.diseaseState[0] = DiseaseState{2, 20};
             m.ridingFlag[0] = 1;
         },
         at::playerRideSource(0, at::kLookNormal, kDown)},
        {"invincible, blink frame", 0,
         [] {
             m.invincibilityTimer[0] = 20;
             m.invincibleBlink[0] = 0;
         },
         at::playerWalkSource(0, at::kLookFlash, kDown, 0)},
        {"invincible, other frame", 0,
         [] {
             m.invincibilityTimer[0] = 20;
             m.invincibleBlink[0] = 1;
         },
         at::playerWalkSource(0, at::kLookNormal, kDown, 0)},
        {"rider in the air", 0,
         [] {
             // The rider's jump picture has to win over the riding picture while both states are
             // set. Only the source is compared here, not how far the height lifts the figure.
             m.ridingFlag[0] = 1;
             m.jumpState[0] = 2;
             m.jumpHeight[0] = 10;
         },
         at::playerJumpSource(0, at::kLookNormal, kDown)},
        {"monster walking", 7,
         [] {
             m.moveDirection[7] = 8;
             m.movingFlag[7] = 1;
             m.frameCounter = 0; // slot 7's phase is 1
         },
         at::monsterWalkSource(1, 0, kRight, 1)},
        {"sick monster", 7,
         [] {
             m.diseaseState[7] = DiseaseState{1, 20};
         },
         at::monsterWalkSource(1, 1, kDown, 0)},
        {"invincible monster flickers", 7,
         [] {
             // A monster has no flash look in this test: on the blink frame its sprite gets the
             // end mark and is left out altogether.
             m.invincibilityTimer[7] = 20;
             m.invincibleBlink[7] = 0;
         },
         kSpriteEndMark},
        {"dying monster", 7, [] { m.playerStatus[7] = 10; }, at::monsterDyingSource(1, 10)},
    };
    for (const Case& c : cases) {
        beginRound(2);
        // The expected walking pictures depend on the timing, phase and choice tables of rules
        // block 0, so these are copied in before any sprite is built.
        std::memcpy(m.slotDrawValues, m.tables.rulesBlocks[0].drawingValues, sizeof m.slotDrawValues);
        std::memcpy(m.slotAnimationChoice, m.tables.rulesBlocks[0].animationChoice,
                    sizeof m.slotAnimationChoice);
        std::memcpy(m.slotAnimationTiming, m.tables.rulesBlocks[0].animationTiming,
                    sizeof m.slotAnimationTiming);
        placeSlot(0, 3, 3);
        placeSlot(7, 5, 5);
        // Both figures face down at rest unless the case says otherwise, so this must come before
        // c.set(); the cases that expect kDown rely on it.
        m.moveDirection[0] = m.moveDirection[7] = 128;
        c.set();
        draw::buildSlotSprites();
        EXPECT_EQ(m.slotSprites[c.slot].source, c.source) << c.what;
    }
}

// The pose changes after 8 frames: frame 0 gives pose 0, and frame 8 gives pose 1, drawn 2 rows
// higher, which makes the destination 640 smaller.
TEST(FigureLooks, TheRoundsWinnersCheerAndJump) {
    beginRound(2);
    placeSlot(0, 3, 3);
    m.roundEndCountdown = 99;
    for (int32_t frame = 0; frame < 16; frame += 8) {
        m.frameCounter = frame;
        draw::buildSlotSprites();
        const int pose = frame / 8;
        EXPECT_EQ(m.slotSprites[0].sheet, at::kLineUpSheet);
        EXPECT_EQ(m.slotSprites[0].source, at::lineUpSource(0, pose));
        EXPECT_EQ(m.slotSprites[0].destination,
                  320 * (at::figureTop(centreY(3), at::kFigureHeight) - 2 * pose) +
                      at::figureLeft(centreX(3)));
    }
}

// Every sheet full of colour 5 so that every figure and layer writes.
void fillAllSheets() {
    // An item for which picture() returns null is skipped.
    for (int item = 0; item < kItemCount; ++item)
        if (uint8_t* p = picture(item)) std::memset(p, 5, kPictureBytes);
}

TEST(Clipping, FiguresAtTheBordersStayInsideTheFrame) {
    struct Case {
        const char* what;
        int x, y, jump;
    };
    const Case cases[] = {
        {"top left, leaping high", 0, 0, 25}, {"top right", 315, 2, 0},        {"bottom right", 318, 199, 0},
        {"bottom left", 0, 199, 0},           {"above the frame", 100, 0, 40},
    };
    for (const Case& c : cases) {
        beginRound(8);
        fillAllSheets();
        for (int p = 0; p < kSlots; ++p) {
            m.playerStatus[p] = 1;
            m.playerPixelX[p] = static_cast<uint16_t>(c.x);
            m.playerPixelY[p] = static_cast<uint16_t>(c.y);
            // Odd slots ride and even ones do not, so each border case clips both kinds of figure
            // in one frame.
            m.ridingFlag[p] = p & 1;
            m.jumpState[p] = c.jump != 0 ? 2 : 3;
            m.jumpHeight[p] = static_cast<uint32_t>(c.jump);
            m.jumpTimer[p] = 5;
        }
        m.hurryFlag = 1;
        m.roundClockSlide = 0xFFFF - 320;
        m.pauseFlag = 4;
        // Guard bytes behind the frame, in the screen buffer and in spare4. The sheets hold only
        // colour 5, so a stray figure pixel landing on a guard would change it. The screen buffer
        // is guarded over its whole picture because composing a frame must write to the load
        // buffer alone.
        std::memset(m.loadBuffer + kPictureBytes, 0xAB, kLoadBufferBytes - kPictureBytes);
        std::memset(m.screenBuffer, 0xCD, kPictureBytes);
        m.spare4 = 0xEF;
        // The guards are checked once after all eight themes, so a failure names the border case
        // but not the theme that caused it.
        for (int theme = 1; theme <= 8; ++theme) {
            m.themeNumber = static_cast<uint8_t>(theme);
            drawArenaFrame();
        }
        for (int i = kPictureBytes; i < kLoadBufferBytes; ++i)
            ASSERT_EQ(m.loadBuffer[i], 0xAB) << c.what << ": byte " << i << " behind the frame";
        EXPECT_EQ(m.spare4, 0xEF) << c.what;
        for (int i = 0; i < kPictureBytes; ++i)
            ASSERT_EQ(m.screenBuffer[i], 0xCD) << c.what << ": screen byte " << i;
    }
}

// Of the 16 columns only 312 to 319 fit, and of rows -10 to 13 only 0 to 13, which leaves 8 * 14 =
// 112 pixels. A missing right clip would write columns 0 to 7 of the following row.
TEST(Clipping, AFigureAtTheRightEdgeDoesNotWrapIntoTheNextRow) {
    resetRecord();
    std::memset(picture(38), 5, kPictureBytes);
    for (int p = 0; p < kSlots; ++p)
        m.slotSprites[p].source = kSpriteEndMark;
    m.slotSprites[0] = spriteAt(-10, 312, 24, 38);
    draw::drawSlotSprites();
    int written = 0;
    for (int i = 0; i < kPictureBytes; ++i)
        if (m.loadBuffer[i] != 0) {
            written += 1;
            EXPECT_GE(i % 320, 312) << "pixel " << i;
        }
    // The column check alone would also pass if nothing were drawn; the count rules that out, as
    // well as clipping too much.
    EXPECT_EQ(written, 8 * 14) << "8 columns of the 14 rows below row 0";
}

} // namespace
