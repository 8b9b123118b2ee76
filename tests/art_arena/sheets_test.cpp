// The sheets against the atlas: every box the atlas names holds a picture,
// every pixel outside the boxes stays 0 (so a masked draw of a neighbour
// never picks up stray pixels), the font lies at its fixed place in its
// three colours, opaque tiles have no holes, and each item renders to the
// same bytes every time (golden hashes catch unintended changes).
#include <gtest/gtest.h>

#include <vector>

#include "art_items.h"
#include "core/atlas.h"

namespace {

namespace at = zorvik::atlas;
using art_test::pixel;
using art_test::render;

// A rectangle in pixels on a 320 x 200 sheet: x and y are its top left corner, w and h its size.
struct Box {
    int x, y, w, h;
};

// Atlas sources are linear pixel offsets, y * 320 + x, so the remainder gives the column and the
// quotient the row: 3210 becomes x = 10, y = 10. The size is taken as given; whether the box stays
// on the sheet is checked by the test that walks it.
Box box(int source, int w, int h) {
    return {source % 320, source / 320, w, h};
}

// Collects the boxes in stages: the switch handles the sheets with a layout of their own, then the
// seat, theme and item checks below append theirs. No stage returns early, so a sheet that holds
// several groups gets all their boxes. An item that matches nothing yields an empty list, which
// the caller treats as a failure.
std::vector<Box> boxesOf(int item) {
    std::vector<Box> b;
    switch (item) {
    case at::kSpriteSheet:
        // A negative source means the code has no sprite. It has to be skipped, because box would
        // turn -1 into x = -1, y = 0 and the caller would index with it.
        for (int code = 1; code <= 200; ++code)
            if (at::itemSpriteSource(code) >= 0) b.push_back(box(at::itemSpriteSource(code), 16, 16));
        b.push_back(box(at::kLeapShadowSource, 16, 16));
        for (int n = 0; n < 40; ++n)
            b.push_back(box(at::glyphSource(n), at::kGlyphWidth, at::kGlyphHeight));
        b.push_back(box(at::kQuestionSource, 8, 6));
        b.push_back(box(at::kMinusSource, 8, 6));
        for (int k = 0; k < 4; ++k)
            b.push_back(box(at::rainBombSource(k), at::kLargeWidth, at::kLargeHeight));
        break;
    case at::kTileSheet:
        for (int c : at::kPauseColumns)
            b.push_back(box(at::at(at::kPauseRow, c), at::kPauseWidth, at::kPauseHeight));
        for (int t = 1; t <= 8; ++t)
            for (int code = 2; code <= 11; ++code)
                b.push_back(box(at::brickTileSource(t, code), 16, 16));
        break;
    case at::kRidingSheet:
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < 2; ++f)
                b.push_back(box(at::ridingSource(d, f), at::kRidingWidth, at::kRidingHeight));
        break;
    case at::kLayerSheet:
        for (int d = 0; d < 10; ++d)
            b.push_back(box(at::roundClockDigitSource(d), 16, 20));
        b.push_back(box(at::kLeftNetSource, at::kNetWidth, at::kNetHeight));
        b.push_back(box(at::kRightNetSource, at::kNetWidth, at::kNetHeight));
        for (int f = 0; f < 4; ++f)
            b.push_back(box(at::saucerSource(f), at::kSaucerWidth, at::kSaucerHeight));
        b.push_back(box(at::kHurrySource, at::kHurryWidth, 6));
        break;
    case at::kPuzzleSheet:
        b.push_back(box(at::kPuzzleLeftSource, at::kPuzzleBorderWidth, at::kPuzzleBorderHeight));
        b.push_back(box(at::kPuzzleRightSource, at::kPuzzleBorderWidth, at::kPuzzleBorderHeight));
        for (int s : at::kSignSources)
            b.push_back(box(s, at::kSignSize, at::kSignSize));
        break;
    default:
        break;
    }
    // Seats are asked for their sheet instead of being listed per item, so this follows the atlas
    // if a seat moves. A matching seat adds 80 boxes: 3 looks x 4 directions x 6 figures (four
    // walking, one riding, one jumping), plus 8 dying ones.
    for (int seat = 0; seat < 8; ++seat) {
        if (at::playerSheet(seat) != item) continue;
        for (int look = 0; look < 3; ++look)
            for (int d = 0; d < 4; ++d) {
                for (int f = 0; f < 4; ++f)
                    b.push_back(box(at::playerWalkSource(seat, look, d, f), 16, 24));
                b.push_back(box(at::playerRideSource(seat, look, d), 16, 24));
                b.push_back(box(at::playerJumpSource(seat, look, d), 16, 24));
            }
        // The dying step takes the even values 0 to 14, which makes eight boxes.
        for (int s = 0; s <= 14; s += 2)
            b.push_back(box(at::playerDyingSource(seat, s), 16, 24));
    }
    // Works like the seats, with themes counted from 1. A matching theme adds 2 x 4 x 4 = 32
    // walking boxes and 8 dying ones, 20 pixels high where players have 24.
    for (int theme = 1; theme <= 8; ++theme) {
        if (at::monsterSheet(theme) != item) continue;
        for (int look = 0; look < 2; ++look)
            for (int d = 0; d < 4; ++d)
                for (int f = 0; f < 4; ++f)
                    b.push_back(box(at::monsterWalkSource(theme, look, d, f), 16, 20));
        for (int s = 0; s <= 14; s += 2)
            b.push_back(box(at::monsterDyingSource(theme, s), 16, 20));
    }
    // These are plain checks after the switch, so they add to whatever the seat and theme loops
    // found for the same sheet.
    if (item == at::kClockSheet) {
        for (int d = 0; d < 10; ++d)
            b.push_back(box(at::clockDigitSource(d), 8, 8));
        b.push_back(box(at::kClockColonSource, 8, 8));
        for (int k = 0; k < 2; ++k)
            b.push_back(box(at::canopySource(k), at::kCanopyWidth, at::kCanopyHeight));
        for (int f = 0; f < 2; ++f)
            b.push_back(box(at::butterflySource(f), 8, 8));
    }
    if (item == at::kSnowSheet)
        for (int f = 0; f < 4; ++f)
            b.push_back(box(at::snowflakeSource(f), at::kSnowflakeSize, at::kSnowflakeSize));
    if (item == at::kSoccerSheet) {
        for (int f = 0; f < 8; ++f)
            b.push_back(box(at::footballSource(f), 16, 16));
        for (int f = 0; f < 4; ++f)
            b.push_back(box(at::flagSource(f), 8, 16));
    }
    if (item == at::kHeadSheet)
        for (int seat = 0; seat < 8; ++seat)
            for (int look = 0; look < 2; ++look)
                b.push_back(box(at::headSource(seat, look), 16, at::kHeadHeight));
    if (item == at::kLineUpSheet)
        for (int seat = 0; seat < 8; ++seat)
            for (int pose = 0; pose < 2; ++pose)
                b.push_back(box(at::lineUpSource(seat, pose), 16, 24));
    return b;
}

TEST(ArenaSheets, EveryBoxHoldsAPictureAndNothingLiesOutside) {
    // These 14 items are the entries of kArenaItems that the wall test does not draw as
    // backgrounds. A new sheet needs an entry here and its boxes in boxesOf.
    for (int item : {3, 4, 6, 10, 24, 25, 36, 38, 39, 40, 41, 42, 52, 54}) {
        const art::Picture p = render(item);
        const std::vector<Box> boxes = boxesOf(item);
        ASSERT_FALSE(boxes.empty()) << item;
        // One flag for each of the 320 * 200 = 64000 pixels. Flags are only ever set, so
        // overlapping boxes do no harm.
        std::vector<bool> inside(64000, false);
        for (const Box& b : boxes) {
            bool any = false;
            for (int y = b.y; y < b.y + b.h; ++y)
                for (int x = b.x; x < b.x + b.w; ++x) {
                    // Must come before the write below: x = 320 would wrap to the start of the
                    // next row, and y = 200 would index past the end of the flags.
                    ASSERT_TRUE(x < 320 && y < 200) << "item " << item << " box off the sheet";
                    inside[size_t(y * 320 + x)] = true;
                    any = any || pixel(p, x, y) != 0;
                }
            // Glyph 38 is only the lower half of "-" and glyph 36..39 are small.
            EXPECT_TRUE(any) << "item " << item << " empty box at (" << b.x << ", " << b.y << ")";
        }
        // Strays are counted first and checked once, so a misplaced picture gives one message per
        // sheet instead of one per pixel.
        int stray = 0;
        for (int i = 0; i < 64000; ++i)
            if (!inside[size_t(i)] && p.pixels[size_t(i)] != 0) ++stray;
        EXPECT_EQ(stray, 0) << "item " << item << " has pixels outside its atlas boxes";
    }
}

TEST(ArenaSheets, FontGlyphsLieAtTheirFixedPlaces) {
    const art::Picture p = render(at::kSpriteSheet);
    // 40 glyphs at a pitch of 8 pixels fill the sheet's width of 320. The place is computed here
    // as 8 * n rather than taken from glyphSource, so moving the font in the atlas alone cannot go
    // unnoticed.
    for (int n = 0; n < 40; ++n) {
        int lit = 0;
        for (int y = 0; y < at::kGlyphHeight; ++y)
            for (int x = 0; x < at::kGlyphWidth; ++x) {
                const uint8_t c = pixel(p, 8 * n + x, at::kFontRow + y);
                EXPECT_TRUE(c == 0 || c == 240 || c == 245 || c == 246)
                    << "glyph " << n << " colour " << int(c);
                // Colour 240 is allowed but not counted, so a glyph drawn in 240 alone fails.
                lit += c == 246 || c == 245;
            }
        EXPECT_GT(lit, 0) << "glyph " << n;
    }
    // "a" is a 5 x 5 letter starting at column 1 of its cell; "." a single dot low down.
    EXPECT_EQ(pixel(p, 2, at::kFontRow), 246);
    EXPECT_EQ(pixel(p, 8 * 37 + 3, at::kFontRow + 4), 245);
    EXPECT_EQ(pixel(p, 8 * 37 + 3, at::kFontRow + 1), 0);
    // "-" read from row 167 is a bar across the middle of its 8 x 6 box.
    const int mx = at::kMinusSource % 320, my = at::kMinusSource / 320;
    for (int x = 2; x <= 4; ++x)
        EXPECT_EQ(pixel(p, mx + x, my + 2), 245) << x;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixel(p, mx + x, my), 0) << x;
    // "?" at row 172, column 256.
    const int qx = at::kQuestionSource % 320, qy = at::kQuestionSource / 320;
    EXPECT_EQ(pixel(p, qx + 2, qy), 246);
    EXPECT_EQ(pixel(p, qx + 3, qy + 4), 245);
    // The character after "z" takes number 26, the colon takes 39, the last of the 40 glyphs, and
    // a space gives -1 because it has no glyph.
    EXPECT_EQ(at::glyphNumber('z' + 1), 26);
    EXPECT_EQ(at::glyphNumber(':'), 39);
    EXPECT_EQ(at::glyphNumber(' '), -1);
}

TEST(ArenaSheets, OpaqueTilesHaveNoHoles) {
    const art::Picture p = render(at::kTileSheet);
    for (int t = 1; t <= 8; ++t) {
        // In a masked theme, pixels of 0 are left out when drawing, so there they are not holes.
        if (at::bricksMasked(t)) continue;
        for (int code = 2; code <= 11; ++code) {
            const Box b = box(at::brickTileSource(t, code), 16, 16);
            for (int y = b.y; y < b.y + 16; ++y)
                for (int x = b.x; x < b.x + 16; ++x)
                    ASSERT_NE(pixel(p, x, y), 0) << "theme " << t << " code " << code;
        }
    }
}

TEST(ArenaPlacement, ScreenGeometry) {
    // With cells of 16 pixels, 19 columns span x = 8 to 8 + 18 * 16 + 15 = 311. The 13 rows need
    // 208 pixels, so the top row starts at -8 and only its lower half is visible, while the bottom
    // row ends at 199.
    EXPECT_EQ(at::cellScreenX(0), 8);
    EXPECT_EQ(at::cellScreenY(0), -8);
    EXPECT_EQ(at::cellScreenY(12) + 15, 199);
    EXPECT_EQ(at::cellScreenX(18) + 15, 311);
    // A centred slot's figure stands with its feet on its cell's bottom edge.
    for (int c : {1, 9, 17})
        for (int r : {1, 6, 11}) {
            const int x = at::slotCentreX(c), y = at::slotCentreY(r);
            EXPECT_EQ(at::figureLeft(x), at::cellScreenX(c));
            EXPECT_EQ(at::figureTop(y, at::kFigureHeight) + at::kFigureHeight - 1, at::cellScreenY(r) + 15);
            // The shift divides by 16 and must give back the cell the centre came from. For column
            // 1 this holds for x from 13 to 28, and for row 1 the next check holds for y from 2 to
            // 17.
            EXPECT_EQ((x + 3) >> 4, c);
            EXPECT_EQ((y + 14) >> 4, r);
        }
}

// Hashes the pixels, then the palette, so a change of colour values alone also shows. The unsigned
// product wraps modulo 2^64 by definition. Changing the constants or the order of the steps
// invalidates all the stored hashes.
uint64_t fnv1a(const art::Picture& p) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : p.pixels)
        h = (h ^ b) * 1099511628211ull;
    for (uint8_t b : p.palette)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(ArenaPictures, RenderedTwiceTheSameAndMatchTheirGoldenHashes) {
    // Regenerate after an intended change of the art with
    //   art_arena_tests --gtest_filter='*Golden*' and copy the printed values.
    struct Golden {
        int item;
        uint64_t hash;
    };
    // The included text lands inside the braces, so it must consist of {item, hash} entries
    // separated by commas.
    static const Golden kGolden[] = {
#include "golden_hashes.inc"
    };
    ASSERT_EQ(sizeof(kGolden) / sizeof(kGolden[0]), art_test::kArenaItems.size());
    for (const Golden& g : kGolden) {
        const uint64_t h = fnv1a(render(g.item));
        // A second, fresh rendering separates the two kinds of failure: if this check fails the
        // drawing varies between calls, if only the next one fails the art has changed.
        EXPECT_EQ(h, fnv1a(render(g.item))) << "item " << g.item << " is not deterministic";
        // The message has the form of a table entry, ready to copy. The item is written before
        // std::hex takes effect, so it stays decimal.
        EXPECT_EQ(h, g.hash) << "    {" << g.item << ", 0x" << std::hex << h << "ull},";
    }
}

} // namespace
