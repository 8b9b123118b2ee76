// The drawing kit: text grids, sprite transforms and picture pixels.
#include "raster.h"

#include <cmath>
#include <cstring>

#include "palette.h"

namespace art {

// Keys index the 128-entry table directly, so they must be 7-bit characters. A character listed
// twice keeps its last colour.
Legend::Legend(std::initializer_list<std::pair<char, int>> entries) {
    colour.fill(-1);
    for (const auto& e : entries)
        colour[std::size_t(e.first)] = int16_t(e.second);
}

Sprite fromGrid(std::initializer_list<const char*> rows, const Legend& legend) {
    const int h = int(rows.size());
    // The first row sets the width: longer rows are cut off there, and shorter ones stop at their
    // terminator and leave the rest transparent.
    const int w = h ? int(std::strlen(*rows.begin())) : 0;
    Sprite s(w, h);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w && row[x]; ++x) {
            const int c = legend[row[x]];
            if (c >= 0) s.set(x, y, c);
        }
        ++y;
    }
    return s;
}

// Sprite::set drops pixels that land outside the base, so the offsets may be negative or run past
// its edge.
void stamp(Sprite& base, const Sprite& top, int dx, int dy) {
    for (int y = 0; y < top.h; ++y)
        for (int x = 0; x < top.w; ++x)
            if (const uint8_t c = top.get(x, y)) base.set(x + dx, y + dy, c);
}

Sprite mirrored(const Sprite& s) {
    Sprite m(s.w, s.h);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            m.set(s.w - 1 - x, y, s.get(x, y));
    return m;
}

// The size stays the same, so pixels pushed over an edge are lost and the vacated ones become
// index 0.
Sprite shifted(const Sprite& s, int dx, int dy) {
    Sprite m(s.w, s.h);
    stamp(m, s, dx, dy);
    return m;
}

Sprite recoloured(const Sprite& s, const std::array<uint8_t, 256>& map) {
    Sprite m = s;
    // Index 0 goes through the table too, so map[0] must stay 0 for transparent pixels to remain
    // transparent.
    for (uint8_t& c : m.px)
        c = map[c];
    return m;
}

std::array<uint8_t, 256> identityMap() {
    std::array<uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i)
        map[std::size_t(i)] = uint8_t(i);
    return map;
}

void outline(Sprite& s, int colour) {
    // Neighbours are read from an untouched copy; reading s itself would let fresh outline pixels
    // count as shape and spread the outline further.
    const Sprite src = s;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (src.get(x, y)) continue;
            // Only the four straight neighbours count, so corners stay open. A shape touching the
            // sprite's edge gets no outline on that side.
            if (src.get(x - 1, y) || src.get(x + 1, y) || src.get(x, y - 1) || src.get(x, y + 1))
                s.set(x, y, colour);
        }
}

void put(Picture& p, int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < 320 && y < 200) p.pixels[std::size_t(y * 320 + x)] = uint8_t(c);
}

uint8_t get(const Picture& p, int x, int y) {
    return (x >= 0 && y >= 0 && x < 320 && y < 200) ? p.pixels[std::size_t(y * 320 + x)] : 0;
}

void fillRect(Picture& p, int x, int y, int w, int h, int c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            put(p, i, j, c);
}

void blit(Picture& p, const Sprite& s, int x, int y, bool masked) {
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            const uint8_t c = s.get(i, j);
            if (c || !masked) put(p, x + i, y + j, c);
        }
}

void clearPicture(Picture& p) {
    p.pixels.fill(0);
    p.palette = pal::arenaPaletteBytes();
}

uint32_t noise(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative or large coordinates still give a
    // repeatable value.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) & 255u;
}

int ballShade(double px, double py, double cx, double cy, double rx, double ry, int shades) {
    const double nx = (px - cx) / rx;
    const double ny = (py - cy) / ry;
    const double d = nx * nx + ny * ny;
    // Leaving here also keeps the square root below from getting a negative argument.
    if (d > 1.0) return -1;
    const double nz = std::sqrt(1.0 - d);
    // Light from the upper left, a little in front.
    const double lx = -0.55, ly = -0.6, lz = 0.58;
    double i = nx * lx + ny * ly + nz * lz;
    // Maps -0.25..1 onto 0..1, and darker values clamp to shade 0 below. At the centre i is 0.58,
    // which becomes 0.664, so with 4 shades the result is 2.
    i = (i + 0.25) / 1.25;
    int s = int(i * shades);
    if (s < 0) s = 0;
    if (s >= shades) s = shades - 1;
    return s;
}

void fillBall(Sprite& s, double cx, double cy, double rx, double ry, int rampBase, int shades) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            // Adding 0.5 samples the pixel's centre.
            const int k = ballShade(x + 0.5, y + 0.5, cx, cy, rx, ry, shades);
            if (k >= 0) s.set(x, y, rampBase + k);
        }
}

void fillBall(Picture& p, double cx, double cy, double rx, double ry, int rampBase, int shades) {
    // The extra pixel on each side makes up for int() truncating; put clips whatever falls outside
    // the picture.
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const int k = ballShade(x + 0.5, y + 0.5, cx, cy, rx, ry, shades);
            if (k >= 0) put(p, x, y, rampBase + k);
        }
}

} // namespace art
