// Shared scenery of the screens (see scenery.h).
#include "tools/art/screens/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/art/screens/figures.h"
#include "tools/art/screens/palette.h"

namespace art::screens {

// One Dice supplies every random choice in a fixed order: column, row, kind and, for plain stars,
// brightness. An extra draw anywhere would therefore move the stars that come after it.
void starField(Canvas& c, int x, int y, int w, int h, int count, uint32_t seed, int ramp) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const int sx = x + dice.below(w), sy = y + dice.below(h);
        const int kind = dice.below(16);
        if (kind == 0) {
            drawSparkle(c, sx, sy, 3, ramp);
        } else if (kind < 4) {
            c.set(sx, sy, shade(ramp, 15));
            c.set(sx + 1, sy, shade(ramp, 10));
            c.set(sx, sy + 1, shade(ramp, 10));
        } else {
            c.set(sx, sy, shade(ramp, 8 + dice.below(7)));
        }
    }
}

// Reads back what is already on the canvas, so the background must be painted first. Pixels of
// other ramps, and the outline colour, stay as they are. Overlapping glows add up until shade()
// stops them at 15.
void glow(Canvas& c, double cx, double cy, double rx, double ry, int ramp, int peak) {
    for (int j = static_cast<int>(cy - ry); j <= static_cast<int>(cy + ry); ++j) {
        for (int i = static_cast<int>(cx - rx); i <= static_cast<int>(cx + rx); ++i) {
            const double nx = (i + 0.5 - cx) / rx, ny = (j + 0.5 - cy) / ry;
            const double d = std::sqrt(nx * nx + ny * ny);
            if (d >= 1.0) continue;
            const uint8_t v = c.at(i, j);
            if (v / kShades != ramp) continue;
            // The factor peak + 1 gives the full peak a band of its own instead of a single centre
            // point. With peak 3, a distance of 0.5 adds 2 shades, 0.2 adds 3 and 0.8 adds none;
            // min() covers the exact centre.
            const int add = static_cast<int>((1.0 - d) * (peak + 1));
            c.set(i, j, shade(ramp, v % kShades + std::min(add, peak)));
        }
    }
}

void brickWall(Canvas& c, int x, int y, int w, int h, int ramp) {
    // Mortar: it shows through the one-pixel gap that each 15 x 7 brick leaves in its 16 x 8 cell.
    fillRect(c, x, y, w, h, shade(ramp, 2));
    for (int row = 0; row * 8 < h; ++row) {
        const int by = y + row * 8;
        // Odd rows start half a brick to the left, outside the wall, so that they are filled from
        // the edge; the clip cuts off the overhang.
        const int offset = (row & 1) ? -8 : 0;
        for (int bx = x + offset; bx < x + w; bx += 16) {
            // The face shade is 7 to 10. Since bx moves in steps of 16, the bricks of one row
            // share a shade and it changes from row to row: with x = 0 the rows go 7, 8, 9, 10, 7.
            const int face = 7 + ((bx * 7 + row * 13) & 3);
            const Canvas::Clip keep = c.saveClip();
            // Intersects the wall with the clip already in force, so that a caller's narrower clip
            // still holds; it is put back after each brick.
            c.clip(std::max(x, keep.x0), std::max(y, keep.y0),
                   std::min(x + w, keep.x1) - std::max(x, keep.x0),
                   std::min(y + h, keep.y1) - std::max(y, keep.y0));
            fillRect(c, bx, by, 15, 7, shade(ramp, face));
            fillRect(c, bx, by, 15, 1, shade(ramp, face + 3));
            fillRect(c, bx, by, 1, 7, shade(ramp, face + 2));
            fillRect(c, bx, by + 6, 15, 1, shade(ramp, face - 3));
            fillRect(c, bx + 14, by + 1, 1, 6, shade(ramp, face - 2));
            c.restoreClip(keep);
        }
    }
}

void stoneBlock(Canvas& c, int x, int y, int size, int ramp) {
    bevelBox(c, x, y, size, size, ramp, 8, true);
    // The inner face is dark at the top and left and light at the bottom and right, so it looks
    // sunk into the raised block. A size of 20 gives an inset of 4 and a face of 12 x 12.
    const int inset = std::max(3, size / 5);
    fillRect(c, x + inset, y + inset, size - 2 * inset, size - 2 * inset, shade(ramp, 9));
    fillRect(c, x + inset, y + inset, size - 2 * inset, 1, shade(ramp, 6));
    fillRect(c, x + inset, y + inset, 1, size - 2 * inset, shade(ramp, 6));
    fillRect(c, x + inset, y + size - inset - 1, size - 2 * inset, 1, shade(ramp, 12));
    fillRect(c, x + size - inset - 1, y + inset, 1, size - 2 * inset, shade(ramp, 12));
}

void slantedFloor(Canvas& c, int top, int bottom, int ramp, int a, int b) {
    // The horizon lies 60 rows above the first floor row, which keeps dist at 60.5 or more and the
    // divisions below well defined.
    const double horizonY = top - 60.0;
    for (int y = top; y < bottom; ++y) {
        // Depth grows like 1/(distance below the horizon): rows of tiles get
        // taller towards the viewer.
        const double dist = y + 0.5 - horizonY;
        const double depth = 900.0 / dist;
        // Equal steps of depth cover more rows as dist grows: band 8 is about 8 rows tall, band 5
        // about 19.
        const int band = static_cast<int>(std::floor(depth / 1.6));
        const int rowShade = std::clamp(static_cast<int>((y - top) * 4 / std::max(1, bottom - top)), 0, 3);
        for (int x = 0; x < kWidth; ++x) {
            const double u = (x + 0.5 - 160.0) * 60.0 / dist;
            // A tile is 18 * dist / 60 pixels wide, about 18 at the top and 36 sixty rows further
            // down. The added 100 is even, so it leaves the checker pattern unchanged.
            const int col = static_cast<int>(std::floor(u / 18.0 + 100.0));
            const bool dark = ((col + band) & 1) != 0;
            c.set(x, y, shade(ramp, (dark ? b : a) + rowShade));
        }
    }
}

void panel(Canvas& c, int x, int y, int w, int h, int frameRamp, int faceRamp, int faceTop) {
    bevelBox(c, x, y, w, h, frameRamp, 9, true);
    const int ix = x + 3, iy = y + 3, iw = w - 6, ih = h - 6;
    // Leaves a one-pixel black line between frame and face. The face must be painted after it, and
    // the two dark edges last: with faceTop 6 the face runs from shade 6 to 2 and its top and left
    // edges have shade 1.
    fillRect(c, ix - 1, iy - 1, iw + 2, ih + 2, kOutline);
    verticalRamp(c, ix, iy, iw, ih, faceRamp, faceTop, std::max(0, faceTop - 4));
    fillRect(c, ix, iy, iw, 1, shade(faceRamp, std::max(0, faceTop - 5)));
    fillRect(c, ix, iy, 1, ih, shade(faceRamp, std::max(0, faceTop - 5)));
}

} // namespace art::screens
