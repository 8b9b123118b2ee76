// Test cards with a large item number over a colour grid.
#include "tools/assetgen/test_card.h"

#include "tools/art/ui_palette.h"

namespace {

// 3 x 5 digit shapes, one row per three bits, top row first.
constexpr uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// Bit 14 of a shape is its top left cell and bit 0 its bottom right; each set bit becomes a square
// of scale x scale pixels. Nothing is clipped, so the digit must be 0..9 and the whole box must
// lie inside the picture.
void drawDigit(art::Picture& out, int digit, int x0, int y0, int scale, uint8_t colour) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (kDigits[digit] & (1 << (14 - 3 * row - col)))
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        out.pixels[320 * (y0 + row * scale + y) + x0 + col * scale + x] = colour;
}

} // namespace

void makeTestCard(int item, art::Picture& out) {
    for (int i = 0; i < 240; ++i) {
        out.palette[3 * i] = static_cast<uint8_t>((i * 7 + item * 5) & 63);
        out.palette[3 * i + 1] = static_cast<uint8_t>((i * 3) & 63);
        out.palette[3 * i + 2] = static_cast<uint8_t>((63 - i) & 63);
    }
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) out.palette[3 * (art::kUiFirst + i) + c] = art::kUiColours[i][c];
    // Tiles of 16 pixels alternate by 8 and each band of 40 rows adds 16: pixel (16, 40) gets 1 +
    // 8 + 16 = 25. The highest value is 73, inside the 240 generated colours.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            out.pixels[320 * y + x] = static_cast<uint8_t>(1 + ((x / 16 + y / 16) % 2) * 8 + (y / 40) * 16);
    // Item 7 shows as 07; two digits cover items 0..99.
    const int tens = item / 10, units = item % 10;
    drawDigit(out, tens, 100, 60, 16, 246);
    drawDigit(out, units, 172, 60, 16, 246);
}
