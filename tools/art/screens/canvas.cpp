// Drawing primitives of the full-screen pictures (see canvas.h).
#include "tools/art/screens/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/art/screens/palette.h"

namespace art::screens {
namespace {

// The light comes from the top left and a little from the viewer.
constexpr double kLightX = -0.48, kLightY = -0.62, kLightZ = 0.62;

// Splits 0..1 evenly over the shades lo to hi, both included. With lo 6 and hi 15, lit 0.5 gives 6
// + floor(5.0) = 11. The clamp keeps a lit of exactly 1.0 at hi instead of one above it.
int shadeFor(double lit, int lo, int hi) {
    const int level = lo + static_cast<int>(std::floor(lit * (hi - lo + 1)));
    return std::clamp(level, lo, hi);
}

// Brightness 0..1 of a surface with normal (nx, ny, nz): a soft ambient part,
// diffuse light and a small highlight.
double lighting(double nx, double ny, double nz) {
    // Dividing by the light's length makes d the plain cosine between light and normal, provided
    // the normal itself has length 1, as the ball and rod code supplies it.
    const double len = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    const double d = (nx * kLightX + ny * kLightY + nz * kLightZ) / len;
    const double diffuse = d > 0 ? d : 0;
    const double highlight = diffuse > 0.93 ? (diffuse - 0.93) * 3.0 : 0;
    // A surface turned away keeps 0.12. Facing the light the sum would reach 0.12 + 0.80 + 0.21 =
    // 1.13, so it is capped just below 1, where shadeFor still lands on its top shade.
    return std::min(0.999, 0.12 + 0.80 * diffuse + highlight);
}

} // namespace

uint8_t shifted(uint8_t c, int k) {
    // Indices from kOutline upwards are not arranged in ramps, so the split into ramp and shade
    // below would turn them into unrelated colours.
    if (c >= kOutline) return c;
    return shade(c / kShades, c % kShades + k);
}

// A width or height of zero or less paints nothing. Clipping happens pixel by pixel in
// Canvas::set, so the rectangle may hang over the edge.
void fillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            c.set(i, j, colour);
}

// The frame lies inside the rectangle, on its outermost pixels. The corners are painted twice in
// the same colour.
void frameRect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    fillRect(c, x, y, w, 1, colour);
    fillRect(c, x, y + h - 1, w, 1, colour);
    fillRect(c, x, y, 1, h, colour);
    fillRect(c, x + w - 1, y, 1, h, colour);
}

void verticalRamp(Canvas& c, int x, int y, int w, int h, int ramp, int top, int bottom) {
    const int steps = std::abs(bottom - top) + 1;
    const int dir = bottom >= top ? 1 : -1;
    for (int j = 0; j < h; ++j) {
        // Since j stays below h, band stays below steps and never runs past `bottom`. With 37 rows
        // from shade 7 to 11 there are 5 steps: rows 0 to 7 get band 0, row 8 gets 40 / 37 = 1,
        // and the last row gets 180 / 37 = 4, which is shade 11.
        const int band = j * steps / h;
        fillRect(c, x, y + j, w, 1, shade(ramp, top + dir * band));
    }
}

void bevelBox(Canvas& c, int x, int y, int w, int h, int ramp, int face, bool raised) {
    // The bottom and right edges use the negated value, so a sunk box simply swaps its lit and
    // dark sides. A raised face of 9 gets edges of 13 and 5, and a corner pixel of 15.
    const int light = raised ? 4 : -3;
    fillRect(c, x, y, w, h, shade(ramp, face));
    fillRect(c, x + 1, y + 1, w - 2, 1, shade(ramp, face + light));
    fillRect(c, x + 1, y + 1, 1, h - 2, shade(ramp, face + light));
    fillRect(c, x + 1, y + h - 2, w - 2, 1, shade(ramp, face - light));
    // Starts one row lower than the left edge does, so that the top right corner keeps the colour
    // of the top edge.
    fillRect(c, x + w - 2, y + 2, 1, h - 3, shade(ramp, face - light));
    if (raised) c.set(x + 1, y + 1, shade(ramp, face + light + 2));
    frameRect(c, x, y, w, h, kOutline);
}

// Bresenham's line for all directions, with both end points painted; equal end points give a
// single pixel. It walks the full length even where the canvas clips it.
void line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Both tests below must use this one value, taken before err changes, so that a step can
        // go diagonally. From (0, 0) to (2, 1) the pixels are (0, 0), (1, 1) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Paints each pixel whose centre is within `radius` of the segment, searching only the box around
// it.
void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double radius, uint8_t colour) {
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - radius));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - radius));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + radius));
    const double vx = x1 - x0, vy = y1 - y0;
    const double len2 = vx * vx + vy * vy;
    for (int j = minY; j <= maxY; ++j) {
        for (int i = minX; i <= maxX; ++i) {
            const double px = i + 0.5 - x0, py = j + 0.5 - y0;
            double t = len2 > 0 ? (px * vx + py * vy) / len2 : 0;
            // Limiting t to the segment makes the nearest point an end point beyond either end,
            // which rounds the ends. A segment of no length has t = 0 and becomes a disc.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * vx, ey = py - t * vy;
            if (ex * ex + ey * ey <= radius * radius) c.set(i, j, colour);
        }
    }
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour) {
    for (int j = static_cast<int>(std::floor(cy - ry)); j <= static_cast<int>(std::ceil(cy + ry)); ++j) {
        for (int i = static_cast<int>(std::floor(cx - rx)); i <= static_cast<int>(std::ceil(cx + rx)); ++i) {
            // Measured from the pixel's centre, hence the 0.5: around cx = 10 with rx = 2 the
            // middle rows cover columns 8 to 11, evenly on both sides.
            const double nx = (i + 0.5 - cx) / rx, ny = (j + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) c.set(i, j, colour);
        }
    }
}

void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, int ramp, int lo, int hi,
                bool outlined) {
    if (outlined) fillEllipse(c, cx, cy, rx + 1.0, ry + 1.0, kOutline);
    for (int j = static_cast<int>(std::floor(cy - ry)); j <= static_cast<int>(std::ceil(cy + ry)); ++j) {
        for (int i = static_cast<int>(std::floor(cx - rx)); i <= static_cast<int>(std::ceil(cx + rx)); ++i) {
            const double nx = (i + 0.5 - cx) / rx, ny = (j + 0.5 - cy) / ry;
            const double d2 = nx * nx + ny * ny;
            if (d2 > 1.0) continue;
            // Treats the ellipse as a unit sphere seen from the front: the scaled offset is the
            // normal's x and y, and the root is its z. The test above keeps the root's argument
            // from going negative.
            c.set(i, j, shade(ramp, shadeFor(lighting(nx, ny, std::sqrt(1.0 - d2)), lo, hi)));
        }
    }
}

void shadedRod(Canvas& c, double x0, double y0, double x1, double y1, double radius, int ramp, int lo, int hi,
               bool outlined) {
    if (outlined) thickLine(c, x0, y0, x1, y1, radius + 1.0, kOutline);
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - radius));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - radius));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + radius));
    const double vx = x1 - x0, vy = y1 - y0;
    const double len2 = vx * vx + vy * vy;
    for (int j = minY; j <= maxY; ++j) {
        for (int i = minX; i <= maxX; ++i) {
            const double px = i + 0.5 - x0, py = j + 0.5 - y0;
            double t = len2 > 0 ? (px * vx + py * vy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            // The offset from the nearest axis point, in units of the radius, serves as the
            // normal. Along the straight part it has no component along the axis, which shades
            // like a cylinder; past the ends it turns in every direction, like a ball.
            const double ex = (px - t * vx) / radius, ey = (py - t * vy) / radius;
            const double d2 = ex * ex + ey * ey;
            if (d2 > 1.0) continue;
            c.set(i, j, shade(ramp, shadeFor(lighting(ex, ey, std::sqrt(1.0 - d2)), lo, hi)));
        }
    }
}

// Even-odd scanline fill: each row is cut with all edges at its pixel centres, and the stretches
// between crossings 1 and 2, 3 and 4 and so on are painted. Areas a polygon covers twice therefore
// stay empty.
void fillPolygon(Canvas& c, const std::vector<Point>& points, uint8_t colour) {
    if (points.size() < 3) return;
    double minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> crossings;
    for (int j = static_cast<int>(std::floor(minY)); j <= static_cast<int>(std::ceil(maxY)); ++j) {
        const double y = j + 0.5;
        crossings.clear();
        for (size_t k = 0; k < points.size(); ++k) {
            const Point& a = points[k];
            const Point& b = points[(k + 1) % points.size()];
            // One end counts as included and the other not, so a corner lying exactly on y is not
            // counted twice where the outline passes through it. Level edges never match, which
            // also keeps the division below from dividing by zero.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Takes the pixels whose centres lie between the crossings: 2.0 to 5.0 gives columns 2
            // to 4.
            const int from = static_cast<int>(std::ceil(crossings[k] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[k + 1] - 0.5));
            for (int i = from; i <= to; ++i)
                c.set(i, j, colour);
        }
    }
}

void outlineLayer(Canvas& layer, uint8_t colour) {
    // Neighbours are looked up in a copy, because outline pixels just set would otherwise count as
    // painted and spread the outline across the layer.
    const Canvas before = layer;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (before.at(x, y) != 0) continue;
            if (before.at(x - 1, y) || before.at(x + 1, y) || before.at(x, y - 1) || before.at(x, y + 1))
                layer.set(x, y, colour);
        }
    }
}

// Index 0 is skipped as empty, so a layer cannot paint that colour onto the picture. The clip of
// `dst` applies, not that of the layer.
void drawLayer(Canvas& dst, const Canvas& layer) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (const uint8_t v = layer.at(x, y)) dst.set(x, y, v);
}

// Call it before drawLayer, or the shadow also darkens the figure itself. Each target pixel is
// looked up backwards and so darkened at most once: with an offset of (3, 2), a painted pixel at
// (10, 10) darkens (13, 12).
void shadowLayer(Canvas& dst, const Canvas& layer, int dx, int dy, int darken) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (layer.at(x - dx, y - dy)) dst.set(x, y, shifted(dst.at(x, y), -darken));
}

} // namespace art::screens
