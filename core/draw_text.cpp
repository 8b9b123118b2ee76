// Text: 8 x 6 glyphs of the sprite sheet's font, one every 8 columns, with
// the font's pixels mapped through a colour set of `glyphColours`. Texts are
// lower case; the name-entry signs after "z" (codes 0x7B..0x86) reuse the
// digit and sign glyphs, and a space or the blank code 0x87 leaves its cell
// empty.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/record.h"

namespace {

namespace at = zorvik::atlas;

int glyphSourceOf(uint8_t c) {
    if (c == '?') return at::kQuestionSource;
    if (c == '-') return at::kMinusSource;
    const int n = at::glyphNumber(c);
    return n < 0 ? -1 : at::glyphSource(n);
}

} // namespace

namespace draw {

void drawTextClipped(const char* text, int x, int y, int colour, int left, int right) {
    const uint8_t* sheet = picture(at::kSpriteSheet);
    if (sheet == nullptr) return;
    const uint8_t* colours = m.tables.glyphColours[colour & 15];
    if (left < 0) left = 0;
    if (right > kWidth) right = kWidth;
    for (const char* c = text; *c != 0; ++c, x += at::kGlyphWidth) {
        if (x >= right) break;
        if (x + at::kGlyphWidth <= left) continue;
        const int source = glyphSourceOf(static_cast<uint8_t>(*c));
        if (source < 0) continue;
        for (int j = 0; j < at::kGlyphHeight; ++j) {
            if (y + j < 0 || y + j >= kHeight) continue;
            for (int i = 0; i < at::kGlyphWidth; ++i) {
                if (x + i < left || x + i >= right) continue;
                const uint8_t v = sheet[source + kWidth * j + i];
                if (v == 0) continue;
                m.loadBuffer[kWidth * (y + j) + x + i] = v >= 240 ? colours[v - 240] : v;
            }
        }
    }
}

} // namespace draw

void drawText(const char* text, int destination, int colour) {
    draw::drawTextClipped(text, draw::positionColumn(destination), draw::positionRow(destination), colour, 0,
                          draw::kWidth);
}
