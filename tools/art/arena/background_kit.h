// Shared pieces of the eight arena backgrounds: the cell grid of the theme
// template, the floor pass with the walls' cast shadows, and helpers that
// the theme painters use for blocks and small shapes.
#pragma once

#include "core/theme_layouts.h"
#include "raster.h"

namespace art::bg {

// The theme template seen as cells; cells outside the arena count as walls.
struct Layout {
    int theme;
    char at(int c, int r) const {
        if (c < 0 || r < 0 || c >= zorvik::kArenaColumns || r >= zorvik::kArenaRows) return '#';
        return zorvik::kThemeBrickRows[theme - 1][r][c];
    }
    bool solid(int c, int r) const { return at(c, r) == '#' || at(c, r) == 'o'; }
};

inline int cellX(int c) {
    return 8 + 16 * c;
}
inline int cellY(int r) {
    return 16 * r - 8;
}

// Floor colour at screen (x, y); `shade` is 1 inside a wall's shadow.
using FloorFn = int (*)(int x, int y, int shade, int frame);

// Fills every non-wall cell with the floor, darkened where a wall to the
// left or above (lit from the top left) casts its shadow.
void paintFloor(Picture& p, const Layout& l, FloorFn floor, int frame);

// A raised block with a light top-left rim and a dark bottom-right rim over
// the ramp's middle shades; `ramp` must have at least four shades.
void bevelBlock(Picture& p, int x, int y, int w, int h, int ramp, bool outlined);

// Screen x, y -> cell column, row and the pixel inside the cell.
inline int cellOfX(int x) {
    return (x - 8) >> 4;
}
inline int cellOfY(int y) {
    return (y + 8) >> 4;
}

void paintTheme1(Picture& p, const Layout& l, int frame); // Candy
void paintTheme2(Picture& p, const Layout& l, int frame); // Pinguine
void paintTheme3(Picture& p, const Layout& l, int frame); // Board
void paintTheme4(Picture& p, const Layout& l, int frame); // Jungle
void paintTheme5(Picture& p, const Layout& l, int frame); // Sky
void paintTheme6(Picture& p, const Layout& l, int frame); // Pink
void paintTheme7(Picture& p, const Layout& l, int frame); // Aliens
void paintTheme8(Picture& p, const Layout& l, int frame); // Soccer

} // namespace art::bg
