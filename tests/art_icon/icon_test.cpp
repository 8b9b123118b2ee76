// The program's icon: every theme size is drawn, the larger sizes are exact
// block copies of their grid, the small grid is its own drawing, and the PNG
// bytes decode back to the same pixels.
#include "tools/art/icon/icon_art.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

using art::icon::IconImage;

uint32_t pixel(const IconImage& image, int x, int y) {
    uint32_t v;
    std::memcpy(&v, &image.rgba[4 * (static_cast<size_t>(y) * image.size + x)], 4);
    return v;
}

uint8_t alpha(const IconImage& image, int x, int y) {
    return image.rgba[4 * (static_cast<size_t>(y) * image.size + x) + 3];
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

TEST(Icon, OnlyTheThemeSizesAreDrawn) {
    for (int size : art::icon::kIconSizes) {
        IconImage image;
        ASSERT_TRUE(art::icon::drawIcon(size, image)) << size;
        EXPECT_EQ(image.size, size);
        EXPECT_EQ(image.rgba.size(), 4u * size * size);
    }
    for (int size : {0, 8, 24, 31, 96, 1024}) {
        IconImage image;
        EXPECT_FALSE(art::icon::drawIcon(size, image)) << size;
    }
}

// Each larger size repeats the pixels of its grid in exact square blocks.
TEST(Icon, LargerSizesAreBlockCopiesOfTheirGrid) {
    struct Case {
        int size, grid;
    };
    for (const Case c : {Case{48, 16}, Case{64, 32}, Case{128, 32}, Case{256, 32}, Case{512, 32}}) {
        IconImage big, base;
        ASSERT_TRUE(art::icon::drawIcon(c.size, big));
        ASSERT_TRUE(art::icon::drawIcon(c.grid, base));
        const int scale = c.size / c.grid;
        int mismatches = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                mismatches += pixel(big, x, y) != pixel(base, x / scale, y / scale);
        EXPECT_EQ(mismatches, 0) << c.size;
    }
}

// The 16-pixel icon is a drawing of its own, not the 32-pixel one halved:
// sampling every other pixel of the large grid gives a different picture.
// It fills a good part of its square, with the corners left clear, and
// every pixel is either fully clear or fully opaque (no blurred edges).
TEST(Icon, TheSmallIconIsItsOwnCrispDrawing) {
    IconImage small, large;
    ASSERT_TRUE(art::icon::drawIcon(16, small));
    ASSERT_TRUE(art::icon::drawIcon(32, large));
    int differing = 0, opaque = 0, partial = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            differing += pixel(small, x, y) != pixel(large, 2 * x, 2 * y);
            opaque += alpha(small, x, y) == 255;
            partial += alpha(small, x, y) != 0 && alpha(small, x, y) != 255;
        }
    EXPECT_GT(differing, 16);
    EXPECT_GT(opaque, 256 * 4 / 10);
    EXPECT_EQ(partial, 0);
    for (const IconImage* image : {&small, &large}) {
        const int last = image->size - 1;
        EXPECT_EQ(alpha(*image, 0, 0), 0);
        EXPECT_EQ(alpha(*image, last, 0), 0);
        EXPECT_EQ(alpha(*image, 0, last), 0);
    }
}

TEST(Icon, ThePngDecodesToTheSamePixels) {
    for (int size : {16, 48, 512}) {
        IconImage image;
        std::vector<uint8_t> png;
        ASSERT_TRUE(art::icon::drawIcon(size, image));
        ASSERT_TRUE(art::icon::encodeIconPng(image, png));
        ASSERT_GT(png.size(), 33u + 12u);
        const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
        EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
        EXPECT_EQ(read32(png, 16), static_cast<uint32_t>(size));
        EXPECT_EQ(read32(png, 20), static_cast<uint32_t>(size));
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 6); // RGBA
        // Every chunk's CRC covers its type and data.
        std::vector<uint8_t> packed;
        size_t at = 8;
        while (at + 12 <= png.size()) {
            const uint32_t length = read32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            EXPECT_EQ(crc32(0, &png[at + 4], length + 4), read32(png, at + 8 + length));
            if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
                packed.insert(packed.end(), &png[at + 8], &png[at + 8 + length]);
            at += 12 + length;
        }
        EXPECT_EQ(at, png.size());
        std::vector<uint8_t> raw((4 * size + 1) * static_cast<size_t>(size));
        uLongf rawSize = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
        ASSERT_EQ(rawSize, raw.size());
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            EXPECT_EQ(raw[y * (4 * size + 1)], 0) << "filter of row " << y;
            mismatches += std::memcmp(&raw[y * (4 * size + 1) + 1],
                                      &image.rgba[4 * static_cast<size_t>(y) * size], 4 * size) != 0;
        }
        EXPECT_EQ(mismatches, 0) << size;
    }
}

} // namespace
