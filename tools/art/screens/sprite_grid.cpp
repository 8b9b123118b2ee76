// Drawing of text-grid sprites (see sprite_grid.h).
#include "tools/art/screens/sprite_grid.h"

#include <cstring>

namespace art::screens {

// Paints text rows as square blocks on a canvas. Rows may differ in length, so the longest one
// sets the width that mirroring uses.
int gridWidth(Grid grid) {
    int w = 0;
    for (int r = 0; r < grid.height; ++r) {
        const int n = static_cast<int>(std::strlen(grid.rows[r]));
        if (n > w) w = n;
    }
    return w;
}

void drawGrid(Canvas& c, int x, int y, Grid grid, std::initializer_list<Legend> legend, int scale,
              bool mirror) {
    const int w = gridWidth(grid);
    for (int r = 0; r < grid.height; ++r) {
        const char* row = grid.rows[r];
        const int n = static_cast<int>(std::strlen(row));
        for (int k = 0; k < n; ++k) {
            // The first legend entry with a matching key wins; without one the canvas keeps its
            // pixels.
            for (const Legend& l : legend) {
                if (l.key != row[k]) continue;
                // In a grid 5 wide, column 1 mirrors to column 3.
                const int col = mirror ? w - 1 - k : k;
                fillRect(c, x + col * scale, y + r * scale, scale, scale, l.colour);
                break;
            }
        }
    }
}

} // namespace art::screens
