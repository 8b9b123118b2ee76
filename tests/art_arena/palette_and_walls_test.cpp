// The arena palette and the backgrounds: every arena picture carries the one
// arena palette with the shared UI colours, uses only the entries it defines,
// and every background draws its walls exactly on the template's wall cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "../../tools/art/arena/palette.h"
#include "../../tools/art/ui_palette.h"
#include "art_items.h"
#include "core/atlas.h"
#include "core/theme_layouts.h"

namespace {

using art_test::kArenaItems;
using art_test::pixel;
using art_test::render;

TEST(ArenaPalette, UiColoursAndSixBitIntensities) {
    const auto& pal = art::arenaPalette();
    for (int u = 0; u < 16; ++u)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pal[size_t(3 * (art::kUiFirst + u) + k)], art::kUiColours[size_t(u)][size_t(k)]) << u;
    for (uint8_t v : pal)
        EXPECT_LE(v, 63);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pal[size_t(k)], 0) << "index 0 is black";
}

TEST(ArenaPalette, EveryPictureUsesOnlyDefinedEntries) {
    for (int item : kArenaItems) {
        const art::Picture p = render(item);
        EXPECT_EQ(p.palette, art::arenaPalette()) << "item " << item;
        for (uint8_t c : p.pixels) {
            const bool defined = c < art::pal::kFirstFree || c >= art::kUiFirst;
            ASSERT_TRUE(defined) << "item " << item << " uses undefined entry " << int(c);
        }
    }
}

TEST(ArenaPalette, OtherItemsAreRefused) {
    art::Picture p{};
    p.pixels.fill(7);
    for (int item : {5, 7, 8, 9, 11, 18, 19, 26, 27, 28, 30, 56, 57, -1})
        EXPECT_FALSE(art::makeArenaPicture(item, p)) << item;
    EXPECT_EQ(p.pixels[0], 7) << "a refused item leaves the picture alone";
}

// A wall cell must look unlike the floor: at least a quarter of its visible
// pixels carry colours that no free cell of the same background uses. A
// missing wall (floor drawn instead) fails this at once; a wall drawn on a
// free cell brings its outline into the floor.
TEST(ArenaBackgrounds, WallsStandOnTheTemplateWallCells) {
    struct Background {
        int item, theme;
    };
    const Background kBackgrounds[] = {{0, 1},  {1, 1},  {2, 1},  {17, 2}, {16, 2}, {15, 2}, {20, 3},
                                       {23, 4}, {21, 5}, {22, 5}, {35, 6}, {43, 7}, {53, 8}};
    namespace at = zorvik::atlas;
    for (const Background& b : kBackgrounds) {
        const art::Picture p = render(b.item);
        const auto& rows = zorvik::kThemeBrickRows[b.theme - 1];
        auto isWall = [&](int c, int r) { return rows[r][c] == '#' || rows[r][c] == 'o'; };
        std::set<uint8_t> floor;
        for (int r = 1; r < 12; ++r)
            for (int c = 1; c < 18; ++c)
                if (!isWall(c, r))
                    for (int j = 0; j < 16; ++j)
                        for (int i = 0; i < 16; ++i)
                            floor.insert(pixel(p, at::cellScreenX(c) + i, at::cellScreenY(r) + j));
        // The other way round: the dark outline belongs to walls and sprites,
        // never to the floor, so a wall drawn on a free cell shows up there.
        for (int r = 1; r < 12; ++r)
            for (int c = 1; c < 18; ++c) {
                if (isWall(c, r)) continue;
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i) {
                        ASSERT_NE(pixel(p, at::cellScreenX(c) + i, at::cellScreenY(r) + j),
                                  art::pal::kOutline)
                            << "item " << b.item << " free cell (" << c << ", " << r << ")";
                    }
            }
        for (int r = 0; r < 13; ++r)
            for (int c = 0; c < 19; ++c) {
                if (!isWall(c, r)) continue;
                int visible = 0, foreign = 0;
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i) {
                        const int y = at::cellScreenY(r) + j;
                        if (y < 0) continue;
                        ++visible;
                        if (!floor.count(pixel(p, at::cellScreenX(c) + i, y))) ++foreign;
                    }
                EXPECT_GE(4 * foreign, visible) << "item " << b.item << " cell (" << c << ", " << r << ")";
            }
    }
}

TEST(ArenaBackgrounds, AnimatedThemesChangeBetweenFrames) {
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {17, 16}, {16, 15}, {21, 22}})
        EXPECT_NE(render(a).pixels, render(b).pixels) << a << " and " << b;
}

} // namespace

namespace {

// A brick must read as breakable: unlike every fixed wall of its theme, the
// border's too. Their colours are compared as shares of the cell (index 0
// of a masked brick counts as the floor it shows): the overlap of the two,
// the sum over colours of the smaller share, stays at most one half for
// every wall cell of the background.
TEST(ArenaBricks, EveryBrickIsUnlikeEveryWallOfItsTheme) {
    namespace at = zorvik::atlas;
    constexpr int kFirstBackground[8] = {0, 17, 20, 23, 21, 35, 43, 53};
    const art::Picture tiles = render(at::kTileSheet);
    for (int theme = 1; theme <= 8; ++theme) {
        const art::Picture background = render(kFirstBackground[theme - 1]);
        const int source = at::brickTileSource(theme, 2);
        std::array<int, 256> brick{};
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                brick[tiles.pixels[size_t(source + 320 * j + i)]] += 1;
        brick[0] = 0; // the floor
        double worst = 0;
        for (int row = 1; row < 13; ++row)
            for (int column = 0; column < 19; ++column) {
                if (zorvik::kThemeBrickRows[theme - 1][row][column] != '#') continue;
                std::array<int, 256> wall{};
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        wall[pixel(background, at::cellScreenX(column) + i, at::cellScreenY(row) + j)] += 1;
                int overlap = 0;
                for (int c = 0; c < 256; ++c)
                    overlap += std::min(brick[size_t(c)], wall[size_t(c)]);
                const double share = overlap / 256.0;
                worst = std::max(worst, share);
                EXPECT_LE(share, 0.5) << "theme " << theme << ": the brick looks like the wall at (" << column
                                      << ", " << row << ")";
            }
        std::printf("theme %d: the brick shares at most %.0f%% of a wall's colours\n", theme, 100 * worst);
    }
}

} // namespace
