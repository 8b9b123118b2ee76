// The letter font of the sprite sheet: 5 x 5 capitals with a drop shadow, in
// 8 x 6 cells at rows 165..170 of item 4, plus the "?" and "-" signs that the
// text drawing takes from their own places.
//
// The face uses UI entry 246 in its top three rows and 245 below (a light
// catching the top), the shadow 240; text colours come from glyphColours.
#include <cstring>

#include "core/atlas.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

constexpr uint8_t kShadow = 240;
constexpr uint8_t kFaceLow = 245;
constexpr uint8_t kFaceHigh = 246;

// Glyph n in glyph-number order (a-z, 0-9, "!", ".", "-", ":"), 5 rows of 5.
constexpr const char* kGlyphs[40][5] = {
    {".###.", "#...#", "#####", "#...#", "#...#"}, // a
    {"####.", "#...#", "####.", "#...#", "####."}, // b
    {".####", "#....", "#....", "#....", ".####"}, // c
    {"####.", "#...#", "#...#", "#...#", "####."}, // d
    {"#####", "#....", "####.", "#....", "#####"}, // e
    {"#####", "#....", "####.", "#....", "#...."}, // f
    {".####", "#....", "#..##", "#...#", ".###."}, // g
    {"#...#", "#...#", "#####", "#...#", "#...#"}, // h
    {".###.", "..#..", "..#..", "..#..", ".###."}, // i
    {"..###", "...#.", "...#.", "#..#.", ".##.."}, // j
    {"#..#.", "#.#..", "##...", "#.#..", "#..#."}, // k
    {"#....", "#....", "#....", "#....", "#####"}, // l
    {"#...#", "##.##", "#.#.#", "#...#", "#...#"}, // m
    {"#...#", "##..#", "#.#.#", "#..##", "#...#"}, // n
    {".###.", "#...#", "#...#", "#...#", ".###."}, // o
    {"####.", "#...#", "####.", "#....", "#...."}, // p
    {".###.", "#...#", "#.#.#", "#..#.", ".##.#"}, // q
    {"####.", "#...#", "####.", "#..#.", "#...#"}, // r
    {".####", "#....", ".###.", "....#", "####."}, // s
    {"#####", "..#..", "..#..", "..#..", "..#.."}, // t
    {"#...#", "#...#", "#...#", "#...#", ".###."}, // u
    {"#...#", "#...#", "#...#", ".#.#.", "..#.."}, // v
    {"#...#", "#...#", "#.#.#", "##.##", "#...#"}, // w
    {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}, // x
    {"#...#", ".#.#.", "..#..", "..#..", "..#.."}, // y
    {"#####", "...#.", "..#..", ".#...", "#####"}, // z
    {".###.", "#..##", "#.#.#", "##..#", ".###."}, // 0
    {"..#..", ".##..", "..#..", "..#..", ".###."}, // 1
    {"####.", "....#", ".###.", "#....", "#####"}, // 2
    {"####.", "....#", ".###.", "....#", "####."}, // 3
    {"#..#.", "#..#.", "#####", "...#.", "...#."}, // 4
    {"#####", "#....", "####.", "....#", "####."}, // 5
    {".###.", "#....", "####.", "#...#", ".###."}, // 6
    {"#####", "....#", "...#.", "..#..", "..#.."}, // 7
    {".###.", "#...#", ".###.", "#...#", ".###."}, // 8
    {".###.", "#...#", ".####", "....#", ".###."}, // 9
    {"..#..", "..#..", "..#..", ".....", "..#.."}, // !
    {".....", ".....", ".....", ".....", "..#.."}, // .
    // Glyph 38 holds the minus sign low in its cell: read from row 167 (two
    // rows further down) it is a centred "-".
    {".....", ".....", ".....", ".....", ".###."}, // -
    {".....", "..#..", ".....", "..#..", "....."}, // :
};

constexpr const char* kQuestion[5] = {".###.", "#...#", "..##.", ".....", "..#.."};

// Draws a 5 x 5 grid into the 8 x 6 cell whose top-left is (x, y).
void drawGlyph(Picture& p, int x, int y, const char* const rows[5]) {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == '#') put(p, x + 2 + c, y + r + 1, kShadow); // face pixels cover it
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == '#') put(p, x + 1 + c, y + r, r < 3 ? kFaceHigh : kFaceLow);
}

} // namespace

void drawLabel(Picture& p, int x, int y, const char* text, int faceHigh, int faceLow, int shadow) {
    for (int k = 0; text[k]; ++k) {
        const int n = zorvik::atlas::glyphNumber(text[k]);
        if (n < 0) continue;
        const char* const* rows = kGlyphs[n];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r][c] == '#') put(p, x + 8 * k + 2 + c, y + r + 1, shadow);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r][c] == '#') put(p, x + 8 * k + 1 + c, y + r, r < 3 ? faceHigh : faceLow);
    }
}

void paintFont(Picture& p) {
    using namespace zorvik::atlas;
    fillRect(p, 0, kFontRow, 320, kGlyphHeight, 0);
    for (int n = 0; n < 40; ++n)
        drawGlyph(p, kGlyphWidth * n, kFontRow, kGlyphs[n]);
    // The "-" read from row 167 reaches rows 171..172: keep them clear.
    fillRect(p, kMinusSource % 320, 171, kGlyphWidth, 2, 0);
    fillRect(p, kQuestionSource % 320, kQuestionSource / 320, kGlyphWidth, kGlyphHeight, 0);
    drawGlyph(p, kQuestionSource % 320, kQuestionSource / 320, kQuestion);
}

} // namespace art
