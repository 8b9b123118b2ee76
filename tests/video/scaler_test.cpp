// Tests of our pixel-art scaler: flat areas and dithering stay exact, slices
// add up to the whole, the output is symmetric, a small staircase comes out
// texel for texel as drawn below, and golden hashes pin the look of the
// showcase pictures.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sdl2/xbrz/xbrz.h"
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

std::vector<Rgb> fixtures() {
    return {testpic::showcase(), testpic::randomBlocks(37, 23, 11), testpic::randomBlocks(30, 30, 5, 8),
            testpic::toRgb(testpic::gameScreen())};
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
        {"showcase x2", testpic::showcase(), 2, 16067227419170031963ull},
        {"showcase x3", testpic::showcase(), 3, 7110298955382896571ull},
        {"showcase x6", testpic::showcase(), 6, 12002161413550356107ull},
        {"game x4", testpic::toRgb(testpic::gameScreen()), 4, 1955616437359139157ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testpic::hashPixels(scaled(c.picture, c.factor).pixels), c.hash) << c.name;
}

} // namespace
