// Tests of our pixel-art scaler: flat areas and dithering stay exact, slices
// add up to the whole, the output is symmetric, a small staircase comes out
// texel for texel as drawn below, golden hashes pin the look of the
// showcase pictures, the fast scaler equals the plain one of
// scaler_reference.h, and the frame-to-frame scaler equals scaling each
// frame whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "sdl2/xbrz/xbrz.h"
#include "tests/video/scaler_reference.h"
#include "tests/video/test_pictures.h"

namespace {

using testpic::Rgb;

Rgb scaled(const Rgb& in, int factor) {
    Rgb out;
    out.width = in.width * factor;
    out.height = in.height * factor;
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0xDEADBEEF);
    xbrz::scale(size_t(factor), in.pixels.data(), out.pixels.data(), in.width, in.height,
                xbrz::ColorFormat::RGB);
    return out;
}

// Each pixel as a factor x factor square.
Rgb nearest(const Rgb& in, int factor) {
    Rgb out;
    out.width = in.width * factor;
    out.height = in.height * factor;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.at(x, y) = in.at(x / factor, y / factor) & 0xFFFFFF;
    return out;
}

Rgb mirrored(const Rgb& in) {
    Rgb out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            out.at(x, y) = in.at(in.width - 1 - x, y);
    return out;
}

Rgb transposed(const Rgb& in) {
    Rgb out;
    out.width = in.height;
    out.height = in.width;
    out.pixels = in.pixels;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.at(x, y) = in.at(y, x);
    return out;
}

// Letters as the game's font draws them: one-pixel strokes, a one-pixel
// shadow down and to the right, corners cut by one diagonal step, on a flat
// ground.
Rgb gameLetters() {
    return testpic::fromText({
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bb####bbb#####bb#bbb#bbbb###bb####bbbb####bb",
        "bb#...#bb#.....b#.bb#.bbbb#..b#...#bb#b....b",
        "bb####b.b####bbb#####.bbbb#.bb####b.bb###bbb",
        "bb#...#bb#....bb#...#.b#bb#.bb#....bbbb..#bb",
        "bb####b.b#####bb#.bb#.bb##b.bb#.bbbbb####b.b",
        "bbb....bbb.....bb.bbb.bbb..bbbb.bbbbbb....bb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    });
}

std::vector<Rgb> fixtures() {
    return {testpic::showcase(), testpic::randomBlocks(37, 23, 11), testpic::randomBlocks(30, 30, 5, 8),
            testpic::toRgb(testpic::gameScreen()), gameLetters()};
}

TEST(VideoScaler, FlatPictureStaysFlatAndIgnoresTheTopByte) {
    Rgb flat;
    flat.width = 9;
    flat.height = 7;
    flat.pixels.assign(63, 0xAB3366CC);
    for (int factor = 2; factor <= 6; ++factor) {
        const Rgb out = scaled(flat, factor);
        for (uint32_t v : out.pixels)
            ASSERT_EQ(v, 0x003366CCu) << "factor " << factor;
    }
}

TEST(VideoScaler, DitheringStaysExact) {
    const Rgb checker = testpic::fromText({
        "#.#.#.#.",
        ".#.#.#.#",
        "#.#.#.#.",
        ".#.#.#.#",
        "#.#.#.#.",
        ".#.#.#.#",
    });
    const Rgb sparse = testpic::fromText({
        "r.r.r.r.",
        "........",
        "r.r.r.r.",
        "........",
        "r.r.r.r.",
        "........",
    });
    for (int factor = 2; factor <= 6; ++factor) {
        EXPECT_EQ(scaled(checker, factor).pixels, nearest(checker, factor).pixels) << "factor " << factor;
        EXPECT_EQ(scaled(sparse, factor).pixels, nearest(sparse, factor).pixels) << "factor " << factor;
    }
}

// The hypotenuse of a right triangle becomes a line through the corners of
// its steps (half-covered corner texels '+'); the apex, the right angle and
// the foot stay sharp.
TEST(VideoScaler, StaircaseComesOutExactly) {
    const Rgb triangle = testpic::fromText({
        "........",
        "........",
        "..#.....",
        "..##....",
        "..###...",
        "..####..",
        "........",
        "........",
    });
    const std::vector<std::string> expected = {
        "................", "................", "................", "................",
        "....##..........", "....##+.........", "....###+........", "....####+.......",
        "....#####+......", "....######+.....", "....########....", "....########....",
        "................", "................", "................", "................",
    };
    const Rgb out = scaled(triangle, 2);
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            const uint32_t v = out.at(x, y);
            row += v == 0 ? '.' : v == 0xFFFFFF ? '#' : v == 0x808080 ? '+' : '?';
        }
        EXPECT_EQ(row, expected[size_t(y)]) << "row " << y;
    }
}

// The share of white in a grey texel, 0..1.
double whiteShare(uint32_t v) {
    return double(v & 255) / 255.0;
}

// A 2:1 stair comes out as the straight line through the middles of its
// risers: every texel along it is covered as that line covers it (within
// the rounding of the coverage samples); nearest-neighbour is off by up to
// half a texel and more.
TEST(VideoScaler, TwoToOneStairBecomesAStraightEdge) {
    const Rgb stair = testpic::fromText({
        "..............",
        "............##",
        "..........####",
        "........######",
        "......########",
        "....##########",
        "..############",
        "##############",
        "##############",
    });
    // White right of x = 15 - 2y, in pixels: through the middles of the risers.
    auto exact = [](double x0, double y0, double size) {
        int inside = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                inside += x0 + (i + 0.5) * size / 16 > 15 - 2 * (y0 + (j + 0.5) * size / 16);
        return inside / 256.0;
    };
    for (int factor = 2; factor <= 6; ++factor) {
        const Rgb out = scaled(stair, factor);
        double worst = 0;
        // Rows 2..5: the stair away from its two ends.
        for (int y = 2 * factor; y < 6 * factor; ++y)
            for (int x = 0; x < out.width; ++x)
                worst =
                    std::max(worst, std::abs(whiteShare(out.at(x, y)) -
                                             exact(double(x) / factor, double(y) / factor, 1.0 / factor)));
        EXPECT_LE(worst, 0.07) << "factor " << factor;
    }
}

// A 3:1 stair comes out close to the straight line through the middles of
// its risers: the mean distance between the drawn edge and that line (the
// area between them per pixel of length) is a small part of a pixel, where
// nearest-neighbour's and 2:1 wedges' are several times larger.
TEST(VideoScaler, ThreeToOneStairBecomesAStraightEdge) {
    std::vector<std::string> rows(9, std::string(24, '.'));
    for (int y = 1; y < 9; ++y)
        for (int x = std::max(0, 22 - 3 * y); x < 24; ++x)
            rows[size_t(y)][size_t(x)] = '#';
    const Rgb stair = testpic::fromText(rows);
    // White right of x = 23.5 - 3y, in pixels.
    auto exact = [](double x0, double y0, double size) {
        int inside = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                inside += x0 + (i + 0.5) * size / 16 > 23.5 - 3 * (y0 + (j + 0.5) * size / 16);
        return inside / 256.0;
    };
    for (int factor = 2; factor <= 6; ++factor) {
        const Rgb out = scaled(stair, factor);
        double area = 0;
        // Rows 2..6: the stair away from its two ends, four steps.
        for (int y = 2 * factor; y < 7 * factor; ++y)
            for (int x = 0; x < out.width; ++x)
                area += std::abs(whiteShare(out.at(x, y)) -
                                 exact(double(x) / factor, double(y) / factor, 1.0 / factor));
        const double distance = area / (factor * factor) / (5 * std::sqrt(10.0));
        EXPECT_LE(distance, 0.04) << "factor " << factor;
    }
}

// A disc of radius 4 at 4x is convex: its left edge moves out row by row by
// steps that shrink toward the middle (allowing a texel of rounding), with
// no texel notched in or left sticking out, and each row is one run.
TEST(VideoScaler, RadiusFourDiscHasNoNotch) {
    const Rgb disc = testpic::fromText({
        "..........",
        "...####...",
        "..######..",
        ".########.",
        ".########.",
        ".########.",
        ".########.",
        "..######..",
        "...####...",
        "..........",
    });
    const Rgb out = scaled(disc, 4);
    std::vector<int> left;
    for (int y = 4; y < 36; ++y) {
        int first = -1, runs = 0;
        for (int x = 0; x < out.width; ++x) {
            const bool white = whiteShare(out.at(x, y)) >= 0.5;
            const bool before = x > 0 && whiteShare(out.at(x - 1, y)) >= 0.5;
            if (white && !before) {
                ++runs;
                if (first < 0) first = x;
            }
        }
        ASSERT_EQ(runs, 1) << "row " << y;
        left.push_back(first);
    }
    for (size_t k = 1; k + 1 < left.size() / 2; ++k) {
        EXPECT_LE(left[k], left[k - 1]) << "row " << k + 4;
        EXPECT_GE(left[k - 1] + left[k + 1] - 2 * left[k], -1) << "notch at row " << k + 4;
    }
}

// Lone pixels (sparks, eyes, confetti) keep their whole square, on a flat
// background and beside a shape; a checkerboard patch beside a solid area
// stays a checkerboard inside.
TEST(VideoScaler, LonePixelsAndCheckerboardsStaySquare) {
    const Rgb lone = testpic::fromText({
        "...........",
        ".r.....g...",
        "...........",
        "....#......",
        "...........",
        ".......####",
        "..r....####",
        "...........",
    });
    const Rgb checker = testpic::fromText({
        "............",
        ".#.#.#.#####",
        "#.#.#.#.####",
        ".#.#.#.#####",
        "#.#.#.#.####",
        ".#.#.#.#####",
        "#.#.#.#.####",
        "............",
    });
    for (int factor = 2; factor <= 6; ++factor) {
        EXPECT_EQ(scaled(lone, factor).pixels, nearest(lone, factor).pixels) << "factor " << factor;
        const Rgb out = scaled(checker, factor), flat = nearest(checker, factor);
        // Rows 2..5 of the checkerboard, columns 1..6.
        for (int y = 2 * factor; y < 6 * factor; ++y)
            for (int x = factor; x < 7 * factor; ++x)
                ASSERT_EQ(out.at(x, y), flat.at(x, y)) << "factor " << factor << " texel " << x << "," << y;
    }
}

// Letters as the game's font draws them come out exactly as
// nearest-neighbour draws them; a thin 2:1 line
// on the same ground and the one-pixel outline of a disc are still smoothed.
TEST(VideoScaler, LetterStrokesStayAsDrawn) {
    const Rgb letters = gameLetters();
    const Rgb thinLine = testpic::fromText({
        "bbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbb##b",
        "bbbbbbbbbbb##bbb",
        "bbbbbbbbb##bbbbb",
        "bbbbbbb##bbbbbbb",
        "bbbbb##bbbbbbbbb",
        "bbb##bbbbbbbbbbb",
        "bbbbbbbbbbbbbbbb",
    });
    const Rgb outline = testpic::fromText({
        "gggggggggggg",
        "gggg....gggg",
        "ggg.yyyy.ggg",
        "gg.yyyyyy.gg",
        "g.yyyyyyyy.g",
        "g.yyyyyyyy.g",
        "g.yyyyyyyy.g",
        "g.yyyyyyyy.g",
        "gg.yyyyyy.gg",
        "ggg.yyyy.ggg",
        "gggg....gggg",
        "gggggggggggg",
    });
    for (int factor = 2; factor <= 6; ++factor) {
        EXPECT_EQ(scaled(letters, factor).pixels, nearest(letters, factor).pixels) << "factor " << factor;
        EXPECT_NE(scaled(thinLine, factor).pixels, nearest(thinLine, factor).pixels) << "factor " << factor;
        EXPECT_NE(scaled(outline, factor).pixels, nearest(outline, factor).pixels) << "factor " << factor;
    }
}

TEST(VideoScaler, SlicesAddUpToTheWhole) {
    for (const Rgb& picture : fixtures()) {
        for (int factor = 2; factor <= 6; ++factor) {
            const Rgb whole = scaled(picture, factor);
            std::vector<uint32_t> pieces(whole.pixels.size(), 0xDEADBEEF);
            const int cuts[] = {0, 1, 2, picture.height / 2, picture.height - 1, INT_MAX};
            for (size_t k = 0; k + 1 < std::size(cuts); ++k)
                xbrz::scale(size_t(factor), picture.pixels.data(), pieces.data(), picture.width,
                            picture.height, xbrz::ColorFormat::RGB, xbrz::ScalerCfg(), cuts[k], cuts[k + 1]);
            EXPECT_EQ(pieces, whole.pixels) << picture.width << "x" << picture.height << " factor " << factor;
        }
    }
}

TEST(VideoScaler, MirrorAndTransposeCommuteWithScaling) {
    for (const Rgb& picture : fixtures()) {
        for (int factor = 2; factor <= 6; ++factor) {
            const Rgb out = scaled(picture, factor);
            EXPECT_EQ(scaled(mirrored(picture), factor).pixels, mirrored(out).pixels)
                << picture.width << "x" << picture.height << " factor " << factor;
            EXPECT_EQ(scaled(transposed(picture), factor).pixels, transposed(out).pixels)
                << picture.width << "x" << picture.height << " factor " << factor;
        }
    }
}

TEST(VideoScaler, PitchedTargetHoldsTheSameRows) {
    const Rgb picture = testpic::randomBlocks(21, 13, 3);
    const Rgb out = scaled(picture, 3);
    const ptrdiff_t pitch = out.width + 5;
    std::vector<uint32_t> target(size_t(pitch) * size_t(out.height), 0xDEADBEEF);
    xbrz::scaleToPitch(3, picture.pixels.data(), target.data(), pitch, picture.width, picture.height,
                       xbrz::ColorFormat::RGB);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x)
            ASSERT_EQ(target[size_t(y * pitch + x)], out.at(x, y));
        for (int x = out.width; x < pitch; ++x)
            ASSERT_EQ(target[size_t(y * pitch + x)], 0xDEADBEEFu) << "padding written";
    }
}

// Pins the look: a change of these hashes is a change of the scaler's
// output, to be looked at with zorvik_scale_preview before updating them.
TEST(VideoScaler, GoldenOutputs) {
    struct Case {
        const char* name;
        Rgb picture;
        int factor;
        uint64_t hash;
    };
    const Case cases[] = {
        {"showcase x2", testpic::showcase(), 2, 5558280053239837483ull},
        {"showcase x3", testpic::showcase(), 3, 11157445478507946143ull},
        {"showcase x6", testpic::showcase(), 6, 12709599311131890183ull},
        {"game x4", testpic::toRgb(testpic::gameScreen()), 4, 16258119956707684049ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testpic::hashPixels(scaled(c.picture, c.factor).pixels), c.hash) << c.name;
}

// Random flat runs whose colours are shaded a little here and there (near
// colours, on both sides of the tolerance) and carry junk in the top byte.
Rgb shadedBlocks(int w, int h, uint32_t seed, int colours) {
    Rgb p = testpic::randomBlocks(w, h, seed, colours);
    uint32_t s = seed * 2654435761u;
    for (uint32_t& v : p.pixels) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        if (s % 5 == 0) v ^= (s >> 8) & 0x0F0F0F;
        if (s % 11 == 0) v |= 0xAB000000;
    }
    return p;
}

// The game screen as a blended frame shows it: each pixel the average of
// seven frames of walking sprites, so colours that are in no palette.
Rgb blendedGameScreen() {
    const testpic::PaletteScreen screen = testpic::gameScreen();
    std::vector<uint32_t> sum(64000 * 3, 0);
    for (int frame = 0; frame < 7; ++frame) {
        testpic::PaletteScreen walked = screen;
        testpic::walkingSprites(screen, 3 * frame, walked.indices);
        const Rgb rgb = testpic::toRgb(walked);
        for (size_t i = 0; i < 64000; ++i)
            for (int k = 0; k < 3; ++k)
                sum[3 * i + size_t(k)] += rgb.pixels[i] >> (16 - 8 * k) & 255;
    }
    Rgb out;
    out.width = 320;
    out.height = 200;
    out.pixels.resize(64000);
    for (size_t i = 0; i < 64000; ++i)
        out.pixels[i] = (sum[3 * i] / 7) << 16 | (sum[3 * i + 1] / 7) << 8 | sum[3 * i + 2] / 7;
    return out;
}

TEST(VideoScaler, MatchesThePlainScalerTexelForTexel) {
    std::vector<Rgb> pictures = fixtures();
    pictures.push_back(blendedGameScreen());
    // Widths around the 64-pixel words of the masks and the eight-pixel
    // vectors, heights of one and two rows.
    const int sizes[][2] = {{1, 1}, {7, 2}, {9, 1}, {63, 5}, {64, 9}, {65, 12}, {130, 17}, {23, 40}};
    for (uint32_t k = 0; k < std::size(sizes); ++k)
        pictures.push_back(shadedBlocks(sizes[k][0], sizes[k][1], 17 + k, 2 + int(k % 7)));
    // With AVX2 and with the code that machines without it run.
    for (const bool vectors : {true, false}) {
        xbrz::allowVectorCode(vectors);
        for (const Rgb& picture : pictures)
            for (int factor = 2; factor <= 6; ++factor)
                ASSERT_EQ(scaled(picture, factor).pixels,
                          testpic::referenceScale(factor, picture.pixels, picture.width, picture.height))
                    << picture.width << "x" << picture.height << " factor " << factor << " vectors "
                    << vectors;
    }
    xbrz::allowVectorCode(true);
}

// Frames with a few changed patches, the factor changing between them, into
// a padded target whose old contents are junk.
TEST(VideoScaler, FrameScalerEqualsEachFrameScaledWhole) {
    xbrz::FrameScaler frames;
    Rgb picture = testpic::showcase();
    const int w = picture.width, h = picture.height;
    auto check = [&](int factor, const char* what, int k) {
        const ptrdiff_t pitch = w * factor + 3;
        std::vector<uint32_t> fast(size_t(pitch) * size_t(h * factor), 0xDEADBEEF);
        std::vector<uint32_t> whole = fast;
        frames.scale(size_t(factor), picture.pixels.data(), fast.data(), pitch, w, h, xbrz::ColorFormat::RGB);
        xbrz::scaleToPitch(size_t(factor), picture.pixels.data(), whole.data(), pitch, w, h,
                           xbrz::ColorFormat::RGB);
        return fast == whole ? testing::AssertionSuccess()
                             : testing::AssertionFailure() << what << " " << k << " factor " << factor;
    };
    // Patches here and there, the factor changing between frames.
    uint32_t s = 99;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    };
    for (int k = 0; k < 16; ++k) {
        for (int patch = int(next() % 3); patch > 0; --patch) {
            const int x0 = int(next() % uint32_t(w)), y0 = int(next() % uint32_t(h)),
                      size = 1 + int(next() % 4);
            const uint32_t colour = testpic::legendColor("#.rgby"[next() % 6]);
            for (int y = y0; y < std::min(h, y0 + size); ++y)
                for (int x = x0; x < std::min(w, x0 + size); ++x)
                    picture.at(x, y) = colour;
        }
        ASSERT_TRUE(check(k < 6 ? 2 : 2 + k % 5, "frame", k));
    }
    // One pixel changed and changed back, at every place of the stair
    // wedges and thin lines, reaches as far as it reaches in the whole; and
    // on letters, whose strokes are told from what lies three pixels away.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 52; ++x) {
            const uint32_t old = picture.at(x, y);
            picture.at(x, y) = old ^ 0x00FFFFFF;
            ASSERT_TRUE(check(2, "pixel", y * 1000 + x));
            picture.at(x, y) = old;
            ASSERT_TRUE(check(2, "pixel back", y * 1000 + x));
        }
    xbrz::FrameScaler letterFrames;
    Rgb letters = gameLetters();
    auto checkLetters = [&](int k) {
        const int lw = letters.width, lh = letters.height;
        std::vector<uint32_t> fast(size_t(lw * 2) * size_t(lh * 2), 0xDEADBEEF), whole = fast;
        letterFrames.scale(2, letters.pixels.data(), fast.data(), lw * 2, lw, lh, xbrz::ColorFormat::RGB);
        xbrz::scale(2, letters.pixels.data(), whole.data(), lw, lh, xbrz::ColorFormat::RGB);
        return fast == whole ? testing::AssertionSuccess() : testing::AssertionFailure() << "letters " << k;
    };
    // A few pixels of the letters changed from frame to frame, and the
    // letters drawn anew every eighth frame.
    const uint32_t colours[] = {0x000000u, 0xFFFFFFu, 0x2040E0u};
    for (int k = 0; k < 400; ++k) {
        if (k % 8 == 0) letters = gameLetters();
        for (int n = 1 + int(next() % 3); n > 0; --n)
            letters.at(int(next() % uint32_t(letters.width)), int(next() % uint32_t(letters.height))) =
                colours[next() % 3];
        ASSERT_TRUE(checkLetters(k));
    }
    // Each pixel of the letters changed to each colour and back: a stroke
    // told apart two rows from a change moves the cuts a row further.
    letters = gameLetters();
    for (int y = 0; y < letters.height; ++y)
        for (int x = 0; x < letters.width; ++x)
            for (const uint32_t colour : colours) {
                const uint32_t old = letters.at(x, y);
                letters.at(x, y) = colour;
                ASSERT_TRUE(checkLetters(y * 1000 + x));
                letters.at(x, y) = old;
                ASSERT_TRUE(checkLetters(y * 1000 + x));
            }
    // A pixel changed two rows from a stroke pixel changes whether it is one,
    // and so the cuts of the pixels beside it, three rows from the change.
    letters = testpic::fromText({
        "............",
        "............",
        "............",
        ".....######.",
        ".......-....",
        ".........##.",
        "..........--",
        ".......#.###",
        "........-.-#",
        ".......#####",
        ".........--#",
        "...........#",
    });
    ASSERT_TRUE(checkLetters(-1));
    letters.at(10, 8) = 0xFFFFFF;
    ASSERT_TRUE(checkLetters(-2));
}

// Palette pictures scaled frame after frame equal their colours scaled
// whole: sprites walking, the palette fading, a picture of colours (a blended
// frame) in between, the factor changing, junk in the palette's top bytes.
TEST(VideoScaler, IndexedFramesEqualTheirColoursScaledWhole) {
    xbrz::FrameScaler frames;
    const testpic::PaletteScreen screen = testpic::gameScreen();
    std::array<uint32_t, 256> palette{};
    for (size_t i = 0; i < 256; ++i)
        palette[i] = 0xAB000000u | uint32_t(screen.palette[3 * i] * 4) << 16 |
                     uint32_t(screen.palette[3 * i + 1] * 4) << 8 | uint32_t(screen.palette[3 * i + 2] * 4);
    std::vector<uint8_t> indices;
    for (int k = 0; k < 14; ++k) {
        const int factor = k < 8 ? 2 : 2 + k % 5;
        testpic::walkingSprites(screen, k / 2, indices); // every other frame the same picture
        if (k == 5 || k == 6)
            for (uint32_t& c : palette)
                c = (c & 0xFF000000u) | ((c & 0xFEFEFE) >> 1); // a fade step
        std::vector<uint32_t> colours(indices.size());
        for (size_t i = 0; i < indices.size(); ++i)
            colours[i] = palette[indices[i]];
        const ptrdiff_t pitch = 320 * factor + 5;
        std::vector<uint32_t> fast(size_t(pitch) * size_t(200 * factor), 0xDEADBEEF), whole = fast;
        if (k == 9)
            frames.scale(size_t(factor), colours.data(), fast.data(), pitch, 320, 200,
                         xbrz::ColorFormat::RGB);
        else
            frames.scaleIndexed(size_t(factor), indices.data(), palette.data(), fast.data(), pitch, 320, 200);
        xbrz::scaleToPitch(size_t(factor), colours.data(), whole.data(), pitch, 320, 200,
                           xbrz::ColorFormat::RGB);
        ASSERT_TRUE(fast == whole) << "frame " << k << " factor " << factor;
    }
}

} // namespace
