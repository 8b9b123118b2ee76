// Paints the icon's grids into RGBA pixels: the figure first, the bomb over it.
#include "tools/art/icon/icon_art.h"

#include "tools/art/icon/icon_grids.h"

#include <cstring>

namespace art::icon {
namespace {

// Turns character grids into pixels. drawIcon accepts a size, picks the grid pair and scale that
// fit it, clears the image and stamps both layers. For each cell that is not '.', stamp asks
// findInk for a colour and fills a square of opaque pixels, so the later layer replaces the
// earlier one wherever it has ink.
struct Ink {
    char key;
    uint8_t r, g, b;
};

constexpr Ink kInks[] = {
    {'k', 24, 18, 36},    {'1', 112, 20, 32},   {'2', 168, 34, 42},   {'3', 218, 62, 52},
    {'4', 250, 124, 92},  {'p', 250, 206, 56},  {'P', 255, 246, 176}, {'S', 252, 204, 164},
    {'s', 220, 152, 118}, {'t', 172, 96, 84},   {'w', 255, 255, 255}, {'W', 238, 240, 252},
    {'b', 72, 48, 40},    {'g', 150, 156, 176}, {'B', 52, 60, 104},   {'D', 30, 34, 64},
    {'h', 140, 160, 228}, {'H', 232, 240, 255}, {'f', 214, 170, 104}, {'o', 255, 112, 32},
    {'y', 255, 200, 40},  {'Y', 255, 240, 150}, {'X', 255, 255, 255},
};

const Ink* findInk(char key) {
    for (const Ink& ink : kInks)
        if (ink.key == key) return &ink;
    return nullptr;
}

// Stamps a grid of n x n cells, each `scale` pixels wide; '.' leaves the
// pixels as they are.
bool stamp(const char* const* grid, int n, int scale, IconImage& image) {
    for (int y = 0; y < n; ++y) {
        // Checked before the row's cells are read. Rows above are already painted by then, so a
        // false result can leave a partial picture.
        if (static_cast<int>(std::strlen(grid[y])) != n) return false;
        for (int x = 0; x < n; ++x) {
            if (grid[y][x] == '.') continue;
            const Ink* ink = findInk(grid[y][x]);
            if (!ink) return false;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // Four bytes per pixel, row-major. At size 48 and scale 3, cell x 2, y 1
                    // starts at pixel 3 * 48 + 6 = 150, byte 600.
                    uint8_t* p =
                        &image.rgba[4 * (static_cast<size_t>(y * scale + dy) * image.size + x * scale + dx)];
                    p[0] = ink->r;
                    p[1] = ink->g;
                    p[2] = ink->b;
                    p[3] = 255;
                }
        }
    }
    return true;
}

} // namespace

bool drawIcon(int size, IconImage& image) {
    const bool small = size == 16 || size == 48;
    const bool large = size == 32 || size == 64 || size == 128 || size == 256 || size == 512;
    if (!small && !large) return false;
    image.size = size;
    // Zero alpha keeps cells that are '.' in both layers transparent.
    image.rgba.assign(4 * static_cast<size_t>(size) * size, 0);
    // The grid side times the scale must equal the size, or stamp would write outside the buffer.
    if (small) return stamp(kFigure16, 16, size / 16, image) && stamp(kBomb16, 16, size / 16, image);
    return stamp(kFigure32, 32, size / 32, image) && stamp(kBomb32, 32, size / 32, image);
}

} // namespace art::icon
