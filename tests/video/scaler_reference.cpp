// The plain scaler of scaler_reference.h: each block classified from its
// 4 x 4 neighbourhood, each corner of each pixel tested, each texel's wedge
// coverage counted on its own sample grid.
#include "tests/video/scaler_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace testpic {
namespace {

constexpr float tolerance = 30.0f, dominance = 3.6f, steepness = 2.2f;

// The colour distance: luminance weighted 1, colour differences of the
// difference, in single precision in this order.
float distance(uint32_t a, uint32_t b) {
    if (a == b) return 0.0f;
    const float dr = float(int(a >> 16 & 255) - int(b >> 16 & 255));
    const float dg = float(int(a >> 8 & 255) - int(b >> 8 & 255));
    const float db = float(int(a & 255) - int(b & 255));
    const float kRed = 0.2627f, kGreen = 0.6780f, kBlue = 0.0593f;
    const float y = kRed * dr + kGreen * dg + kBlue * db;
    const float cb = (db - y) * (0.5f / (1.0f - kBlue));
    const float cr = (dr - y) * (0.5f / (1.0f - kRed));
    const float ly = 1.0f * y;
    return std::sqrt(ly * ly + cb * cb + cr * cr);
}

struct Picture {
    const std::vector<uint32_t>& pixels;
    int width, height;
    // Outside the picture the border pixel repeats.
    uint32_t at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
    }
    float pair(int x1, int y1, int x2, int y2) const { return distance(at(x1, y1), at(x2, y2)); }
    bool near(int x1, int y1, int x2, int y2) const { return pair(x1, y1, x2, y2) < tolerance; }
};

bool alike(uint32_t a, uint32_t b) {
    return distance(a, b) < tolerance;
}

// Whether pixel (x, y) belongs to a letter's stroke: across one axis unlike
// both neighbours, which are of exactly one colour or one of which is a one-pixel shadow
// (beyond it the other's colour or the pixel's); along the other axis a
// neighbour alike and as thin, or the one past a join; and no part of a
// thin stair: at an end of the stroke no diagonal pixel beyond it of its
// colour from which its colour goes on in the same direction or diagonally,
// at a join no joining stroke that goes on in the same direction.
bool strokePixel(const Picture& pic, int x, int y) {
    const uint32_t p = pic.at(x, y);
    for (const auto& [ax, ay] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const int cx = ay, cy = ax; // across
        auto thinAt = [&](int u, int v) {
            return !alike(p, pic.at(u - cx, v - cy)) && !alike(p, pic.at(u + cx, v + cy));
        };
        if (!thinAt(x, y)) continue;
        const uint32_t m1 = pic.at(x - cx, y - cy), m2 = pic.at(x + cx, y + cy);
        const uint32_t f1 = pic.at(x - 2 * cx, y - 2 * cy), f2 = pic.at(x + 2 * cx, y + 2 * cy);
        if (!(m1 == m2 || m1 == f2 || p == f2 || m2 == f1 || p == f1)) continue;
        bool along = false, sloped = false;
        for (int e : {-1, 1}) {
            const int ux = x + e * ax, uy = y + e * ay;
            if (alike(p, pic.at(ux, uy))) {
                // Thin there, or a join: on a stair the joining stroke goes
                // on in the same direction, else the stroke goes on past it.
                const bool thinThere = thinAt(ux, uy);
                for (int k : {-1, 1})
                    sloped = sloped || (!thinThere && alike(p, pic.at(ux + k * cx, uy + k * cy)) &&
                                        alike(p, pic.at(ux + k * cx + e * ax, uy + k * cy + e * ay)));
                along = along || thinThere ||
                        (alike(p, pic.at(ux + e * ax, uy + e * ay)) && thinAt(ux + e * ax, uy + e * ay));
                continue;
            }
            for (int k : {-1, 1}) {
                const int dx = ux + k * cx, dy = uy + k * cy;
                sloped = sloped || (alike(p, pic.at(dx, dy)) &&
                                    (alike(p, pic.at(dx + e * ax, dy + e * ay)) ||
                                     alike(p, pic.at(dx + e * ax + k * cx, dy + e * ay + k * cy))));
            }
        }
        if (along && !sloped) return true;
    }
    return false;
}

// Whether the block at pixel (x, y)'s corner toward (sx, sy) holds a pixel
// of a letter's stroke: then the corner is not cut.
bool inStroke(const Picture& pic, int x, int y, int sx, int sy) {
    return strokePixel(pic, x, y) || strokePixel(pic, x + sx, y) || strokePixel(pic, x, y + sy) ||
           strokePixel(pic, x + sx, y + sy);
}

// What a block [a b / c d] with a at (x, y) allows: for each of its pixels
// (0 = a, 1 = b, 2 = c, 3 = d) whether its corner at the block may be cut,
// and whether the block's line is dominant.
struct Block {
    bool cut[4] = {false, false, false, false};
    bool dominant = false;
};

Block classify(const Picture& p, int x, int y) {
    Block block;
    const uint32_t a = p.at(x, y), b = p.at(x + 1, y), c = p.at(x, y + 1), d = p.at(x + 1, y + 1);
    // Only a pixel that differs from both its side neighbours in the block
    // may be blended at the block's corner.
    const bool ab = a != b, ac = a != c, bd = b != d, cd = c != d;
    const bool unlike[4] = {ab && ac, ab && bd, ac && cd, bd && cd};
    if (!(unlike[0] || unlike[1] || unlike[2] || unlike[3])) return block;
    // Variation along each diagonal: four times the middle pair and its
    // four neighbouring pairs, added in this grouping.
    auto back = [&](int u, int v) { return p.pair(u, v, u + 1, v + 1); };
    auto slash = [&](int u, int v) { return p.pair(u + 1, v, u, v + 1); };
    const float backslash =
        4.0f * back(x, y) + ((back(x, y - 1) + back(x - 1, y)) + (back(x + 1, y) + back(x, y + 1)));
    const float slashSum =
        4.0f * slash(x, y) + ((slash(x, y - 1) + slash(x + 1, y)) + (slash(x - 1, y) + slash(x, y + 1)));
    if (backslash < slashSum) {
        // The calmer diagonal a-d is the line; b and c may be cut.
        block.cut[1] = unlike[1];
        block.cut[2] = unlike[2];
        block.dominant = dominance * backslash < slashSum;
    } else if (slashSum < backslash) {
        // The line runs b-c; a and d may be cut.
        block.cut[0] = unlike[0];
        block.cut[3] = unlike[3];
        block.dominant = dominance * slashSum < backslash;
    }
    return block;
}

enum Shape { diagonalCut, shallowCut, steepCut, bothCut, cornerCut, flatCut, sheerCut };

struct Cut {
    int sx, sy; // the corner: +1 = right / bottom
    Shape shape;
    uint32_t color;
};

// A pixel unlike its four side neighbours and like none or three or four of
// its diagonal ones (a lone pixel, dithering) is not blended.
bool keepsSquare(const Picture& pic, int x, int y) {
    if (pic.near(x, y, x - 1, y) || pic.near(x, y, x + 1, y) || pic.near(x, y, x, y - 1) ||
        pic.near(x, y, x, y + 1))
        return false;
    const int diagonals = int(pic.near(x, y, x - 1, y - 1)) + int(pic.near(x, y, x + 1, y - 1)) +
                          int(pic.near(x, y, x - 1, y + 1)) + int(pic.near(x, y, x + 1, y + 1));
    return diagonals == 0 || diagonals >= 3;
}

// The blend of pixel (x, y) at its corner toward (x + sx, y + sy), when the
// block there allows it; besideR, besideD: whether the blocks at the corners
// toward (sx, -sy) and (-sx, sy) allow one too.
bool tryCut(const Picture& pic, int x, int y, int sx, int sy, bool dominant, bool besideR, bool besideD,
            Cut& cut) {
    const uint32_t p = pic.at(x, y), r = pic.at(x + sx, y), d = pic.at(x, y + sy);
    const uint32_t ahead = pic.at(x + sx, y - sy), behind = pic.at(x - sx, y + sy);
    const bool aheadOnP = pic.near(x, y, x + sx, y - sy), behindOnP = pic.near(x, y, x - sx, y + sy);
    const bool acrossOnP = pic.near(x, y, x + sx, y + sy);
    const float pr = distance(p, r), pd = distance(p, d);
    const uint32_t far = pr < pd ? r : pd < pr ? d : std::min(r, d);
    if (!aheadOnP && !behindOnP) {
        // Only where a 2:1 or 1:2 stair of a solid shape ends on a straight edge.
        const bool alongSide = pic.near(x, y, x - sx, y) && pic.near(x, y, x - 2 * sx, y + sy);
        const bool alongAbove = pic.near(x, y, x, y - sy) && pic.near(x, y, x + sx, y - 2 * sy);
        if ((!alongSide && !alongAbove) || !pic.near(x, y, x - sx, y - sy)) return false;
        cut = Cut{sx, sy, alongSide && alongAbove ? bothCut : alongSide ? shallowCut : steepCut, far};
        return !inStroke(pic, x, y, sx, sy);
    }
    bool line = dominant;
    if (!dominant) {
        const bool eaten = (besideR && !behindOnP) || (besideD && !aheadOnP);
        const bool insideL = !acrossOnP && pic.near(x - sx, y + sy, x, y + sy) &&
                             pic.near(x, y + sy, x + sx, y + sy) && pic.near(x + sx, y + sy, x + sx, y) &&
                             pic.near(x + sx, y, x + sx, y - sy);
        line = !eaten && !insideL;
    }
    Shape shape = cornerCut;
    if (line) {
        const float rb = distance(r, behind), da = distance(d, ahead);
        const uint32_t side = pic.at(x - sx, y), above = pic.at(x, y - sy);
        const bool shallow =
            steepness * rb <= da && p != behind && side != behind && pic.near(x, y, x - sx, y);
        const bool steep = steepness * da <= rb && p != ahead && above != ahead && pic.near(x, y, x, y - sy);
        // 3:1 (1:3) when the colour beyond D (R) runs on under two pixels.
        const bool flat = shallow && pic.near(x, y + sy, x - 2 * sx, y + sy);
        const bool sheer = steep && pic.near(x + sx, y, x + sx, y - 2 * sy);
        shape = shallow && steep ? bothCut
                : flat           ? flatCut
                : sheer          ? sheerCut
                : shallow        ? shallowCut
                : steep          ? steepCut
                                 : diagonalCut;
    }
    if ((shape == diagonalCut || shape == cornerCut) && !(aheadOnP && behindOnP) && !acrossOnP) return false;
    cut = Cut{sx, sy, shape, far};
    return !inStroke(pic, x, y, sx, sy);
}

// Whether sample (u, v) of the bottom-right corner's frame (units of 1/(2 *
// grid) pixel, sample centres odd) is inside the wedge: 2, on its edge: 1.
int inside(Shape shape, int u, int v, int grid) {
    auto count = [](int e) { return e > 0 ? 2 : e == 0 ? 1 : 0; };
    switch (shape) {
    case diagonalCut:
        return count(u + v - 3 * grid);
    case shallowCut:
        return count(u + 2 * v - 4 * grid);
    case steepCut:
        return count(2 * u + v - 4 * grid);
    case bothCut:
        return count(std::max(u + 2 * v - 4 * grid, 2 * u + v - 4 * grid));
    case flatCut:
        return count(u + 3 * v - 5 * grid);
    case sheerCut:
        return count(3 * u + v - 5 * grid);
    default:
        return u > grid && v > grid ? count((u - grid) * (u - grid) + (v - grid) * (v - grid) - grid * grid)
                                    : 0;
    }
}

// Share (0 .. 512) of texel (i, j) of an n x n pixel inside the wedge of a
// cut: 16 x 16 samples.
int share(int n, const Cut& cut, int i, int j) {
    // Into the bottom-right corner's frame.
    if (cut.sy < 0) i = n - 1 - i;
    if (cut.sx < 0) j = n - 1 - j;
    const int grid = 16 * n;
    int total = 0;
    for (int mv = 16 * i; mv < 16 * i + 16; ++mv)
        for (int mu = 16 * j; mu < 16 * j + 16; ++mu)
            total += inside(cut.shape, 2 * mu + 1, 2 * mv + 1, grid);
    return total;
}

} // namespace

std::vector<uint32_t> referenceScale(int n, const std::vector<uint32_t>& pixels, int width, int height) {
    const Picture pic{pixels, width, height};
    std::vector<uint32_t> out(size_t(width) * size_t(n) * size_t(height) * size_t(n));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel is corner a, b, c or d of the blocks around it.
            struct Corner {
                int bx, by, which, sx, sy;
            };
            const Corner corners[4] = {
                {x, y, 0, +1, +1}, {x - 1, y, 1, -1, +1}, {x, y - 1, 2, +1, -1}, {x - 1, y - 1, 3, -1, -1}};
            // The corners beside each: on the side of R, then of D.
            const int besideR[4] = {2, 3, 0, 1}, besideD[4] = {1, 0, 3, 2};
            Block blocks[4];
            for (int k = 0; k < 4; ++k)
                blocks[k] = classify(pic, corners[k].bx, corners[k].by);
            auto allows = [&](int k) { return blocks[k].cut[corners[k].which]; };
            std::vector<Cut> cuts;
            for (int k = 0; k < 4 && !keepsSquare(pic, x, y); ++k) {
                const Corner& c = corners[k];
                Cut cut;
                if (allows(k) && tryCut(pic, x, y, c.sx, c.sy, blocks[k].dominant, allows(besideR[k]),
                                        allows(besideD[k]), cut))
                    cuts.push_back(cut);
            }
            const uint32_t p = pic.at(x, y);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    // Shares add up; scaled down where they exceed the texel.
                    int total = 0, rgb[3] = {0, 0, 0};
                    for (const Cut& cut : cuts) {
                        const int s = share(n, cut, i, j);
                        total += s;
                        for (int k = 0; k < 3; ++k)
                            rgb[k] += s * int(cut.color >> (16 - 8 * k) & 255);
                    }
                    uint32_t texel = p;
                    if (total > 0) {
                        const int whole = std::max(total, 512);
                        texel = 0;
                        for (int k = 0; k < 3; ++k) {
                            const int value =
                                rgb[k] + (512 - std::min(total, 512)) * int(p >> (16 - 8 * k) & 255);
                            texel = texel << 8 | uint32_t((value + whole / 2) / whole);
                        }
                    }
                    out[(size_t(y) * size_t(n) + size_t(i)) * size_t(width) * size_t(n) +
                        size_t(x) * size_t(n) + size_t(j)] = texel;
                }
        }
    return out;
}

} // namespace testpic
