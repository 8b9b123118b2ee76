// The drawing surface of the full-screen pictures and its primitives.
//
// A Canvas is a 320 x 200 picture of palette indices. Pictures are painted
// back to front: flat fills, banded gradients along one ramp, spheres and
// boxes lit from the top left, polygons and lines. A canvas also serves as a
// layer, where index 0 means "nothing here": a figure is painted into a
// layer, given its dark one-pixel outline, and then laid onto the picture.
// Everything is integer or plain double arithmetic, so the same calls give
// the same bytes on every run.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace art::screens {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

struct Canvas {
    std::array<uint8_t, kWidth * kHeight> px{};
    // Drawing is clipped to columns clipX0..clipX1-1 and rows clipY0..clipY1-1.
    int clipX0 = 0, clipY0 = 0, clipX1 = kWidth, clipY1 = kHeight;

    void set(int x, int y, uint8_t c) {
        if (x >= clipX0 && x < clipX1 && y >= clipY0 && y < clipY1) px[y * kWidth + x] = c;
    }
    uint8_t at(int x, int y) const {
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
        return px[y * kWidth + x];
    }
    void clip(int x, int y, int w, int h) {
        clipX0 = x < 0 ? 0 : x;
        clipY0 = y < 0 ? 0 : y;
        clipX1 = x + w > kWidth ? kWidth : x + w;
        clipY1 = y + h > kHeight ? kHeight : y + h;
    }
    void unclip() { clip(0, 0, kWidth, kHeight); }

    struct Clip {
        int x0, y0, x1, y1;
    };
    Clip saveClip() const { return {clipX0, clipY0, clipX1, clipY1}; }
    void restoreClip(Clip k) {
        clipX0 = k.x0;
        clipY0 = k.y0;
        clipX1 = k.x1;
        clipY1 = k.y1;
    }
};

struct Point {
    double x, y;
};

// The same colour `k` shades darker (negative) or lighter within its ramp;
// user-interface colours are left as they are.
uint8_t shifted(uint8_t c, int k);

void fillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void frameRect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
// Rows y..y+h-1 run through ramp shades `top` to `bottom` in even bands.
void verticalRamp(Canvas& c, int x, int y, int w, int h, int ramp, int top, int bottom);
// A raised (or sunk) box of one ramp: face shade `face`, lit edges on the top
// and left, shaded edges on the bottom and right, outlined.
void bevelBox(Canvas& c, int x, int y, int w, int h, int ramp, int face, bool raised);

void line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
// A line drawn with a round pen of the given radius.
void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double radius, uint8_t colour);
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour);
// A ball of ramp `ramp`, lit from the top left, shades `lo`..`hi`, with a
// one-pixel outline when `outlined` (the outline is drawn first, so a ball
// painted over another one is rimmed in black where it overlaps).
void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, int ramp, int lo, int hi,
                bool outlined = true);
// A rod with rounded ends, lit from the top left like a cylinder.
void shadedRod(Canvas& c, double x0, double y0, double x1, double y1, double radius, int ramp, int lo, int hi,
               bool outlined = true);
void fillPolygon(Canvas& c, const std::vector<Point>& points, uint8_t colour);

// Layers: every empty pixel (index 0) next to a painted one becomes `colour`.
void outlineLayer(Canvas& layer, uint8_t colour);
// Lays the painted pixels of `layer` onto `dst`.
void drawLayer(Canvas& dst, const Canvas& layer);
// Darkens the pixels of `dst` under the painted pixels of `layer` moved by
// (dx, dy): a drop shadow.
void shadowLayer(Canvas& dst, const Canvas& layer, int dx, int dy, int darken);

// A small deterministic random source for scattered detail (stars, snow,
// confetti): the same seed gives the same sequence everywhere.
struct Dice {
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

} // namespace art::screens
