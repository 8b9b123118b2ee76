// Drawing of the test pictures declared in test_pictures.h.
#include "tests/video/test_pictures.h"

#include <cstdio>
#include <cstdlib>

namespace testpic {
namespace {

// A 5 x 7 font for the few letters the pictures write.
struct Glyph {
    char c;
    // Top row first, each string five characters wide; drawText reads exactly 7 x 5 of them and
    // lights those that are '#'.
    const char* rows[7];
};

const Glyph font[] = {
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
};

// Null for a character the font lacks, the space among them, so callers have to test the result.
const Glyph* findGlyph(char c) {
    for (const Glyph& g : font)
        if (g.c == c) return &g;
    return nullptr;
}

// Hands each lit pixel to `plot` and does no clipping, which is left to the callback. Characters
// advance by six columns, five of glyph and one of gap, so character 2 of a text at x0 = 32 starts
// at column 44.
template <typename Plot> void drawText(const char* text, int x0, int y0, Plot plot) {
    for (int n = 0; text[n] != 0; ++n) {
        const Glyph* g = findGlyph(text[n]);
        // `n` still counts a skipped character, so a space leaves a gap six columns wide.
        if (g == nullptr) continue;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (g->rows[y][x] == '#') plot(x0 + 6 * n + x, y0 + y);
    }
}

// A xorshift generator: the same seed gives the same pictures on every machine. A state of 0 would
// stay 0 for ever, so it must start nonzero.
struct Random {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Clips pixel by pixel, so a rectangle may hang over any edge.
void fillRect(Rgb& p, int x0, int y0, int w, int h, uint32_t c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.at(x, y) = c;
}

} // namespace

uint32_t legendColor(char c) {
    switch (c) {
    case '.':
        return 0x000000;
    case '#':
        return 0xFFFFFF;
    case 'r':
        return 0xE02020;
    case 'g':
        return 0x20C040;
    case 'b':
        return 0x2040E0;
    case 'y':
        return 0xF0E020;
    case 'o':
        return 0x603010;
    default:
        // Any character outside the legend becomes this grey instead of failing.
        return 0x808080;
    }
}

Rgb fromText(const std::vector<std::string>& rows) {
    Rgb p;
    p.height = int(rows.size());
    // The first row sets the width: later rows must be at least as long, and what they have beyond
    // it is ignored. No rows give a 0 x 0 picture.
    p.width = rows.empty() ? 0 : int(rows[0].size());
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = legendColor(rows[size_t(y)][size_t(x)]);
    return p;
}

// Coordinates are fixed and much of the drawing has no bounds test here; it reaches column 151 and
// row 96, so the picture must be at least 152 x 97. Changing a pixel changes the golden hashes in
// scaler_test.cpp.
Rgb showcase(int w, int h) {
    Rgb p;
    p.width = w;
    p.height = h;
    p.pixels.assign(size_t(w) * size_t(h), 0x102040);
    const uint32_t white = 0xF0F0F0, orange = 0xE08020, green = 0x30B040, red = 0xC02020, yellow = 0xF0E040;
    // Filled wedges under stair edges of slope 1:1, 1:2 (steep) and 2:1 (shallow).
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (x <= y) p.at(2 + x, 2 + y) = orange;
            // Widens by one pixel every second row: one pixel in rows 0 and 1, two in rows 2 and
            // 3, twelve in row 23.
            if (2 * x <= y) p.at(28 + x, 2 + y) = green;
            // Empty down to row 11, then two pixels wider per row: one at y = 12, three at y = 13,
            // 23 at y = 23.
            if (x <= 2 * y - 24 && x < 24) p.at(44 + x, 2 + y) = yellow;
        }
    // One-pixel lines at 1:1, 2:1 and 1:2.
    for (int t = 0; t < 20; ++t) {
        p.at(72 + t, 2 + t) = white;
        // Integer halving makes the steps: t = 0 and 1 share a row here, and share a column in the
        // steep line below.
        p.at(95 + t, 2 + t / 2) = white;
        p.at(95 + t / 2, 6 + t) = white;
    }
    // Circles: two filled, one outline.
    auto disc = [&](int cx, int cy, int r, uint32_t c, bool outline) {
        for (int y = -r - 1; y <= r + 1; ++y)
            for (int x = -r - 1; x <= r + 1; ++x) {
                const int d2 = x * x + y * y;
                // r * r + r is the whole part of (r + 0.5) squared, which gives a rounder edge
                // than r * r. With r = 4 the limit is 20, so (4, 2) is inside and (3, 4), at 25,
                // is not.
                const bool inside = d2 <= r * r + r;
                // The outline drops what lies well within the next smaller disc: radius 10 keeps
                // squared distances 90 to 110, a ring about one pixel wide.
                const bool edge = inside && d2 >= (r - 1) * (r - 1) + (r - 1);
                if (cx + x >= 0 && cy + y >= 0 && cx + x < w && cy + y < h && (outline ? edge : inside))
                    p.at(cx + x, cy + y) = c;
            }
    };
    disc(128, 12, 10, red, false);
    disc(150, 10, 6, yellow, false);
    disc(14, 44, 10, white, true);
    disc(14, 44, 4, green, false);
    // Text, plain and on a box.
    drawText("ZORVIK 123", 32, 32, [&](int x, int y) { p.at(x, y) = white; });
    // The box goes first, as it would cover the text; it leaves two rows free above and below the
    // letters.
    fillRect(p, 30, 42, 64, 11, red);
    drawText("ARENA", 32, 44, [&](int x, int y) { p.at(x, y) = yellow; });
    // Dither patches: checkerboard, one dot in four, stripes.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            p.at(100 + x, 30 + y) = ((x + y) & 1) ? white : red;
            p.at(118 + x, 30 + y) = ((x & 1) == 0 && (y & 1) == 0) ? yellow : 0x102040;
            p.at(136 + x, 30 + y) = (x & 1) ? green : 0x000000;
        }
    // Rectangles, a frame, single dots and a plus.
    fillRect(p, 4, 62, 14, 10, green);
    for (int x = 22; x < 40; ++x) {
        p.at(x, 62) = white;
        p.at(x, 73) = white;
    }
    for (int y = 62; y < 74; ++y) {
        p.at(22, y) = white;
        p.at(39, y) = white;
    }
    for (int k = 0; k < 5; ++k)
        p.at(46 + 4 * k, 66) = yellow;
    fillRect(p, 72, 60, 1, 9, white);
    fillRect(p, 68, 64, 9, 1, white);
    // A diamond and a sprite-like head with an outline.
    for (int y = -8; y <= 8; ++y)
        for (int x = -8; x <= 8; ++x)
            if (std::abs(x) + std::abs(y) <= 8) p.at(96 + x, 70 + y) = orange;
    // The black disc must come before the smaller one, which leaves only its rim showing as the
    // outline.
    disc(130, 72, 9, 0x000000, false);
    disc(130, 72, 8, 0xF0C090, false);
    fillRect(p, 126, 69, 2, 3, 0x000000);
    fillRect(p, 133, 69, 2, 3, 0x000000);
    // The division bends the line: offsets 0, 0, 1, 2 for x = 0 to 3, and the same to the left, so
    // the ends hang two rows below the middle.
    for (int x = -3; x <= 3; ++x)
        p.at(130 + x, 76 + (x * x) / 4) = 0x000000;
    // Thin slopes of other angles.
    for (int t = 0; t < 30; ++t)
        p.at(4 + t, 96 - t / 3) = yellow;
    return p;
}

// `colours` picks from the first entries of `set` and must be 1 to 8: 0 would divide by zero and
// more would read past the table.
Rgb randomBlocks(int w, int h, uint32_t seed, int colours) {
    static const uint32_t set[] = {0x000000, 0xFFFFFF, 0xE02020, 0x2040E0,
                                   0x20C040, 0xF0E020, 0x808080, 0x603010};
    // Setting the low bit keeps the state from being 0; seeds 10 and 11 therefore give the same
    // picture.
    Random rnd{seed | 1};
    Rgb p;
    p.width = w;
    p.height = h;
    p.pixels.resize(size_t(w) * size_t(h));
    uint32_t c = 0;
    for (auto& px : p.pixels) {
        // About one pixel in three draws a colour and the others repeat the last, which makes the
        // horizontal runs. A run carries on from the end of one row into the next.
        if (rnd.next() % 3 == 0) c = set[rnd.next() % uint32_t(colours)];
        px = c;
    }
    // Vertical runs as well: copy some pixels from the row above.
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rnd.next() % 2 == 0) p.at(x, y) = p.at(x, y - 1);
    // The copying went from the top down, so a colour could be handed on through several rows.
    return p;
}

// Builds a 320 x 200 screen of palette indices, painted back to front: later sprites and text
// overwrite the arena and panel. The palette holds 256 triples of six-bit values, 0 to 63, which
// toRgb widens.
PaletteScreen gameScreen() {
    PaletteScreen s;
    s.indices.assign(64000, 1);
    s.palette.assign(768, 0);
    auto setColour = [&](int i, int r, int g, int b) {
        s.palette[size_t(3 * i)] = uint8_t(r);
        s.palette[size_t(3 * i + 1)] = uint8_t(g);
        s.palette[size_t(3 * i + 2)] = uint8_t(b);
    };
    setColour(0, 0, 0, 0);     // black outline
    setColour(1, 10, 28, 12);  // grass
    setColour(2, 8, 24, 10);   // grass, darker
    setColour(3, 40, 20, 8);   // brick
    setColour(4, 50, 30, 14);  // brick highlight
    setColour(5, 30, 30, 30);  // wall
    setColour(6, 63, 63, 63);  // white
    setColour(7, 63, 50, 36);  // skin
    setColour(8, 10, 10, 50);  // bomb blue
    setColour(9, 63, 56, 10);  // yellow text
    setColour(10, 20, 20, 24); // panel
    setColour(11, 40, 40, 48); // panel dither
    // The mask keeps the filler in six bits: entry 12 becomes 12, 20, 28. The drawing here uses
    // indices 0 to 11 only.
    for (int i = 12; i < 256; ++i)
        setColour(i, i & 63, (i * 7) & 63, (i * 13) & 63);
    auto put = [&](int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < 320 && y < 200) s.indices[size_t(320 * y + x)] = c;
    };
    // Arena cells of 16 x 16 from row 24 down: walls on the border and every
    // other cell, bricks scattered, grass with a darker tuft pattern.
    for (int cy = 0; cy < 11; ++cy)
        for (int cx = 0; cx < 20; ++cx) {
            // 20 x 11 cells of 16 pixels below row 24 fill the screen exactly. Inner walls stand
            // where both cell numbers are even.
            const bool wall = cy == 0 || cy == 10 || cx == 0 || cx == 19 || (cx % 2 == 0 && cy % 2 == 0);
            // Walls win over bricks. Cell (1, 1) gives 7 + 3 = 10, a multiple of 5, and is a
            // brick.
            const bool brick = !wall && ((cx * 7 + cy * 3) % 5 == 0);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    uint8_t c = 1;
                    // The order of the tests settles the corners: a wall's top right pixel is
                    // white, not black. In a brick every fourth row is a joint, and the upright
                    // joint moves by eight pixels per course: x = 0 in rows 0 to 3, x = 8 in rows
                    // 4 to 7.
                    if (wall)
                        c = (x == 0 || y == 0) ? 6 : (x == 15 || y == 15) ? 0 : 5;
                    else if (brick)
                        c = (y % 4 == 0 || (x + (y / 4) * 8) % 16 == 0) ? 0 : (y % 4 == 1 ? 4 : 3);
                    else if ((x * 3 + y * 5) % 23 == 0)
                        c = 2;
                    put(cx * 16 + x, 24 + cy * 16 + y, c);
                }
        }
    // Sprites: round heads with outline, bombs.
    auto disc = [&](int cx, int cy, int r, uint8_t c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r + r) put(cx + x, cy + y, c);
    };
    for (int k = 0; k < 6; ++k) {
        const int cx = 40 + 48 * k, cy = 56 + 24 * (k % 3);
        // Outline first, then the fill one pixel smaller, then the eyes on top.
        disc(cx, cy, 7, 0);
        disc(cx, cy, 6, 7);
        put(cx - 2, cy - 1, 0);
        put(cx + 2, cy - 1, 0);
        disc(cx + 16, cy + 32, 5, 0);
        disc(cx + 16, cy + 32, 4, 8);
        put(cx + 15, cy + 30, 6);
    }
    // Top panel with text and a dithered patch.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 320; ++x)
            put(x, y, (x >= 240 && ((x + y) & 1)) ? 11 : 10);
    drawText("ZORVIK 1 2 3", 8, 8, [&](int x, int y) { put(x, y, 9); });
    drawText("SCORE 0 1 2", 100, 8, [&](int x, int y) { put(x, y, 6); });
    return s;
}

// `frame` must not be negative, or a remainder could go negative and put a sprite outside the
// screen. The motion repeats every 256 frames.
void walkingSprites(const PaletteScreen& screen, int32_t frame, std::vector<uint8_t>& out) {
    // Starting from the bare screen each time keeps sprites of an earlier frame from leaving a
    // trail.
    out = screen.indices;
    for (int k = 0; k < 8; ++k) {
        const int t = int(frame % 256);
        // Odd sprites move right and even ones left, a pixel per frame; heights change every
        // second frame. Sprite 1 at t = 10 is at 24 + 47 = 71, 40 + 58 = 98. Centres stay within
        // 24 to 295 and 40 to 189, so the unclipped writes below stay on the screen.
        const int cx = 24 + (k * 37 + (k % 2 ? t : 255 - t)) % 272;
        const int cy = 40 + (k * 53 + (k % 3 ? t / 2 : 127 - t / 2)) % 150;
        for (int y = -7; y <= 7; ++y)
            for (int x = -7; x <= 7; ++x) {
                const int d = x * x + y * y;
                // 56 is 7 * 7 + 7, the disc rule used above; from 36 outward the pixel is outline.
                if (d <= 56) out[size_t(320 * (cy + y) + cx + x)] = uint8_t(d >= 36 ? 0 : 7 + k % 3);
            }
    }
}

// The size is fixed: the screen must hold 64000 indices and a palette entry for each index used.
Rgb toRgb(const PaletteScreen& screen) {
    Rgb p;
    p.width = 320;
    p.height = 200;
    p.pixels.resize(64000);
    for (size_t i = 0; i < 64000; ++i) {
        const size_t c = screen.indices[i];
        uint32_t v = 0;
        for (int k = 0; k < 3; ++k) {
            const uint32_t six = screen.palette[3 * c + size_t(k)];
            // Repeating the top two bits at the bottom stretches 0..63 over the full 0..255: 63
            // becomes 252 + 3 = 255 and 32 becomes 128 + 2 = 130.
            v = (v << 8) | ((six * 4) | (six / 16));
        }
        p.pixels[i] = v;
    }
    return p;
}

bool writePpm(const Rgb& picture, const std::string& path) {
    // Binary mode, since a text mode may alter bytes that look like line ends.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
    for (uint32_t v : picture.pixels) {
        const unsigned char rgb[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        std::fwrite(rgb, 1, 3, f);
    }
    // Closing writes out what is still buffered, so a failure at that point is reported too.
    return std::fclose(f) == 0;
}

// Works in the manner of FNV-1a, xor then multiply, wrapping at 64 bits. Bytes are taken by
// shifts, lowest first, so the byte order of the machine does not matter. The top byte counts, the
// picture's size does not.
uint64_t hashPixels(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : pixels)
        for (int k = 0; k < 4; ++k) {
            h ^= (v >> (8 * k)) & 255;
            h *= 1099511628211ull;
        }
    return h;
}

} // namespace testpic
