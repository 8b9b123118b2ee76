// Text drawing against a known glyph sheet: every character's glyph number
// (letters, digits, signs, the name-entry codes after "z", "?" and "-"),
// the masking of index 0, the colour table, empty cells and clipping.
#include "core/atlas.h"
#include "core/frame_composition.h"
#include "core/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace at = zorvik::atlas;

// A sheet in which every pixel tells where it lies: 0 now and then, else a
// font value 240..255.
uint8_t sheetPixel(int row, int column) {
    if ((column + 2 * row) % 5 == 0) return 0;
    return static_cast<uint8_t>(240 + (3 * column + row + row * column) % 16);
}

class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRecord();
        uint8_t* sheet = picture(at::kSpriteSheet);
        for (int row = 0; row < 200; ++row)
            for (int column = 0; column < 320; ++column)
                sheet[320 * row + column] = sheetPixel(row, column);
        // Colour set 3 maps every font value to its own colour.
        for (int v = 0; v < 16; ++v)
            m.tables.glyphColours[3][v] = static_cast<uint8_t>(100 + v);
        std::memset(m.loadBuffer, 7, kPictureBytes);
    }

    // The frame expected after drawing one glyph from `source` at (x, y).
    static void expectGlyph(int source, int x, int y, const std::string& what) {
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 8; ++i) {
                const uint8_t v = sheetPixel(source / 320 + j, source % 320 + i);
                const uint8_t want = v == 0 ? 7 : static_cast<uint8_t>(100 + v - 240);
                ASSERT_EQ(m.loadBuffer[320 * (y + j) + x + i], want)
                    << what << " at (" << i << ", " << j << ")";
            }
    }
};

TEST_F(Text, DrawsEachCharacterFromItsGlyph) {
    const std::string text = "az09!.:?-\x7b\x86";
    const int glyphs[] = {at::glyphSource(0),  at::glyphSource(25), at::glyphSource(26), at::glyphSource(35),
                          at::glyphSource(36), at::glyphSource(37), at::glyphSource(39), at::at(172, 256),
                          at::at(167, 304),    at::glyphSource(26), at::glyphSource(37)};
    drawText(text.c_str(), 320 * 50 + 20, 3);
    for (size_t k = 0; k < text.size(); ++k)
        expectGlyph(glyphs[k], 20 + 8 * static_cast<int>(k), 50, "character " + std::to_string(k));
}

TEST_F(Text, LeavesBlanksAndUnknownCharactersEmpty) {
    drawText("a \x87"
             "A,b",
             320 * 10 + 0, 3);
    expectGlyph(at::glyphSource(0), 0, 10, "a");
    expectGlyph(at::glyphSource(1), 40, 10, "b");
    for (int j = 0; j < 6; ++j)
        for (int i = 8; i < 40; ++i)
            EXPECT_EQ(m.loadBuffer[320 * (10 + j) + i], 7) << "cell " << i / 8;
}

TEST_F(Text, IsClippedAtTheRightEdgeAndTheLastRow) {
    drawText("zzzz", 320 * 197 + 300, 3);
    for (int i = 64000; i < kLoadBufferBytes; ++i)
        ASSERT_EQ(m.loadBuffer[i], 0) << "byte " << i;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m.loadBuffer[320 * (198 + j) + i], 7) << "no glyph wraps into the next row";
}

} // namespace
