// The 5 x 7 capital alphabet and the big and small lettering drawn from it
// (see lettering.h).
#include "tools/art/screens/lettering.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "tools/art/screens/palette.h"

namespace art::screens {
namespace {

// Turns text into pixels from a table of letters five cells wide and seven high. Large lettering
// enlarges each letter into a mask, collects the slanted masks on one layer, and builds depth,
// shaded face and outline on a second layer before that reaches the canvas. Captions skip the
// layers and set one pixel per cell, with a dark shadow beneath. Both kinds look letters up in the
// same way, and a character without a glyph leaves a gap of normal width. The centred variants
// measure the text first and then call the plain ones.
struct Glyph {
    char ch;
    const char* rows[7];
};

// '#' is ink. Lower-case letters in captions are drawn as capitals.
constexpr Glyph kAlphabet[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "##.##", ".#.#.", ".###.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {',', {".....", ".....", ".....", ".....", ".....", "..#..", ".#..."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
};

// Returns null for a character not in the table, the space among them. Callers must cope with
// that, as `ink` does.
const Glyph* findGlyph(char ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const Glyph& g : kAlphabet)
        if (g.ch == ch) return &g;
    return nullptr;
}

// Cells outside the grid, and a null glyph, count as empty. That lets the smoothing ask for
// neighbours of border cells without checks of its own.
bool ink(const Glyph* g, int col, int row) {
    if (!g || col < 0 || col > 4 || row < 0 || row > 6) return false;
    return g->rows[row][col] == '#';
}

// Spacing is counted in cells, not pixels: the ZORVIK logo, with cell 2 and spacing 1, moves on by
// (5 + 1) * 2 = 12 pixels.
int advance(const LetterStyle& s) {
    return (5 + s.spacing) * s.cell;
}

// The face mask of one letter, `cell` pixels per cell, with the concave steps
// of its strokes filled by half-cell triangles so that diagonals run smooth.
void letterMask(const Glyph* g, int cell, bool smooth, std::vector<uint8_t>& mask) {
    const int w = 5 * cell, h = 7 * cell;
    // Resizes and clears the mask, so one vector can serve letter after letter with nothing left
    // over from the last.
    mask.assign(static_cast<size_t>(w * h), 0);
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (ink(g, col, row)) {
                for (int j = 0; j < cell; ++j)
                    for (int i = 0; i < cell; ++i)
                        mask[(row * cell + j) * w + col * cell + i] = 1;
                continue;
            }
            if (!smooth) continue;
            const bool up = ink(g, col, row - 1), down = ink(g, col, row + 1);
            const bool left = ink(g, col - 1, row), right = ink(g, col + 1, row);
            // With ink on all four sides the triangles would together fill the cell and close a
            // hole in the letter.
            if (up && down && left && right) continue;
            for (int j = 0; j < cell; ++j) {
                for (int i = 0; i < cell; ++i) {
                    // Position inside the cell, 0..1, sampled at pixel centres.
                    const double u = (i + 0.5) / cell, v = (j + 0.5) / cell;
                    // Each pair of adjoining inked neighbours fills the half of the cell that
                    // touches both. In the top right cell of D, the left and lower neighbours are
                    // ink, so the lower left half is filled. Pixels exactly on the diagonal stay
                    // empty: at cell 2 one pixel of four is set, at cell 1 none.
                    const bool fill = (up && left && u + v < 1.0) || (up && right && v < u) ||
                                      (down && left && u < v) || (down && right && u + v > 1.0);
                    if (fill) mask[(row * cell + j) * w + col * cell + i] = 1;
                }
            }
        }
    }
}

} // namespace

// Every character counts, known or not, less the spacing after the last, plus the room for the
// slant. ZORVIK gives 6 * 12 - 2 + 3 = 73. Depth and outline are not included, so they reach
// beyond this width.
int letteringWidth(const char* text, const LetterStyle& style) {
    const int n = static_cast<int>(std::strlen(text));
    if (n == 0) return 0;
    return n * advance(style) - style.spacing * style.cell +
           static_cast<int>(std::ceil(style.slant * 7 * style.cell));
}

int drawLettering(Canvas& c, const char* text, int x, int y, const LetterStyle& s) {
    const int h = 7 * s.cell;
    // The face of all letters, slanted, in a layer of its own.
    Canvas face;
    // Kept outside the loop to reuse its memory.
    std::vector<uint8_t> mask;
    int penX = x;
    for (const char* p = text; *p; ++p, penX += advance(s)) {
        const Glyph* g = findGlyph(*p);
        // The pen still moves on, because the advance stands in the loop header; this is how
        // spaces get their width.
        if (!g) continue;
        letterMask(g, s.cell, s.smooth, mask);
        const int w = 5 * s.cell;
        for (int j = 0; j < h; ++j) {
            // The bottom row stays in place and rows above it shift further right. For DRAW GAME,
            // 35 pixels high with slant 0.15, the top row moves by 34 * 0.15, rounded to 5.
            const int shift = static_cast<int>(std::lround(s.slant * (h - 1 - j)));
            for (int i = 0; i < w; ++i)
                if (mask[j * w + i]) face.set(penX + i + shift, y + j, 1);
        }
    }
    Canvas out;
    // Extrusion: copies of the face moved down and right, darker further back.
    for (int d = s.depth; d >= 1; --d) {
        const uint8_t colour = shade(s.depthRamp, s.depthShade - (d * 3) / (s.depth + 1));
        // Near the left and top borders this reads the face at negative coordinates, as the edge
        // test below also does at 0, so it depends on `at` accepting them.
        for (int j = 0; j < kHeight; ++j)
            for (int i = 0; i < kWidth; ++i)
                if (face.at(i - d, j - d)) out.set(i, j, colour);
    }
    for (int j = 0; j < kHeight; ++j) {
        for (int i = 0; i < kWidth; ++i) {
            if (!face.at(i, j)) continue;
            const double t = static_cast<double>(j - y) / h;
            int level;
            // Two separate ramps with a jump at half height give the look of polished metal. DRAW
            // GAME runs from 15 to 10 in the upper half, then starts again at 5 and climbs towards
            // 11.
            if (t < 0.5) {
                level = s.top + static_cast<int>(std::lround((s.upperMid - s.top) * t * 2.0));
            } else {
                level = s.lowerMid + static_cast<int>(std::lround((s.bottom - s.lowerMid) * (t - 0.5) * 2.0));
            }
            // Light falls from the upper left. A pixel on both a lit and a dark edge, as in a
            // stroke one pixel wide, counts as lit. The level may leave the range 0 to 15 here (15
            // + 3 = 18), so `shade` has to take such values.
            if (!face.at(i - 1, j) || !face.at(i, j - 1))
                level += 3;
            else if (!face.at(i + 1, j) || !face.at(i, j + 1))
                level -= 3;
            out.set(i, j, shade(s.faceRamp, level));
        }
    }
    // Each pass works on the result of the one before, and an outline of 0 skips the step. Doing
    // this on `out` keeps the picture already on `c` out of the outlining.
    for (int k = 0; k < s.outline; ++k)
        outlineLayer(out, kOutline);
    drawLayer(c, out);
    return letteringWidth(text, s);
}

// The slant is part of the measured width, so the whole slanted shape is centred and the foot of
// the text sits a little to the left.
void drawLetteringCentred(Canvas& c, const char* text, int cx, int y, const LetterStyle& style) {
    drawLettering(c, text, cx - letteringWidth(text, style) / 2, y, style);
}

int captionWidth(const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    // Six pixels per letter less the gap after the last: nine characters take 53. Empty text gives
    // 0 rather than -1.
    return n > 0 ? 6 * n - 1 : 0;
}

void drawCaption(Canvas& c, const char* text, int x, int y, uint8_t colour) {
    // The shadow of the whole text comes first. Drawn letter by letter, it would be harder to keep
    // a shadow from landing on a neighbour's ink.
    for (int pass = 0; pass < 2; ++pass) {
        const int off = pass == 0 ? 1 : 0;
        const uint8_t ink8 = pass == 0 ? kOutline : colour;
        int penX = x;
        for (const char* p = text; *p; ++p, penX += 6) {
            // Needs no null check, since `ink` reports every cell of a missing glyph as empty.
            const Glyph* g = findGlyph(*p);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (ink(g, col, row)) {
                        c.set(penX + col + off, y + row + off, ink8);
                        // A second shadow pixel straight below the ink joins the diagonal one, so
                        // the dark edge has no gaps under the strokes.
                        if (pass == 0) c.set(penX + col + off - 1, y + row + off, ink8);
                    }
        }
    }
}

// Centres the letters alone; the shadow's extra pixel on the right is not counted.
void drawCaptionCentred(Canvas& c, const char* text, int cx, int y, uint8_t colour) {
    drawCaption(c, text, cx - captionWidth(text) / 2, y, colour);
}

} // namespace art::screens
