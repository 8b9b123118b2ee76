// Text-grid sprites: a picture written as rows of characters, one character
// per pixel, with a legend that gives each character its palette index.
// Characters missing from the legend ('.' by habit) are left transparent.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "tools/art/screens/canvas.h"

namespace art::screens {

struct Legend {
    char key;
    uint8_t colour;
};

struct Grid {
    const char* const* rows;
    int height;
};

// Draws `grid` with its top-left corner at (x, y), each character as a
// `scale` x `scale` block, mirrored left to right when `mirror` is set.
void drawGrid(Canvas& c, int x, int y, Grid grid, std::initializer_list<Legend> legend, int scale = 1,
              bool mirror = false);

int gridWidth(Grid grid);

} // namespace art::screens
