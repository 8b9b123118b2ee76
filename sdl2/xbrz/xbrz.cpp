// The pixel-art scaler: edge-directed upscaling by corner cuts.
//
// Method. Every source pixel is drawn as a square of factor x factor texels
// in its own colour; then some of its four corners are cut: a wedge of the
// square, bounded by a straight line, takes the colour of the neighbours
// across that corner, each texel mixed by the share of it the wedge covers.
// Which corners are cut, and how, is decided in three steps.
//
// 1. Blocks. Each group of 2 x 2 source pixels [a b / c d] is one block; the
//    point where the four meet is the corner of all four. A corner can only
//    be cut on a pixel unlike both its side neighbours in the block, so a
//    block without such a pixel (flat areas, straight edges, a texture of
//    near colours) is done at once. For the rest, the variation along each
//    diagonal is summed over the 4 x 4 neighbourhood: four times the
//    distance between the two diagonal pixels plus the distances of the four
//    neighbouring pairs that run the same way. The calmer diagonal, if one
//    is strictly calmer, is an edge line through the block, and the two
//    other pixels are the candidates for a cut at this block's corner. A tie
//    (checkerboards, dithering) cuts nothing. The line is dominant when the
//    calmer sum times dominantDirectionThreshold is still below the other.
//
// 2. Corners. A candidate P is cut toward the colour F of its side
//    neighbours R and D at that corner (the one nearer to P when they
//    differ) when P is unlike both, R and D are alike (a dominant line may
//    join two shades), and the line goes on: on a 1:1 edge both pixels
//    diagonally beside P along the line have P's colour. Where the pixel
//    across the corner has P's colour too, the far colour is a thin line
//    and one of them is enough. Rectangle corners, line ends, serifs and
//    one-pixel features fail this test and stay sharp; stair steps and thin
//    diagonals are smoothed.
//
// 3. Shapes. The default wedge is the triangle cut off by a 45-degree line
//    through the midpoints of the two sides that meet at the corner (1:1).
//    A 2:1 step is recognised when the far colour runs on for two pixels
//    beside P and for one beyond the corner while P's colour runs on behind
//    P and ahead along the line (each neighbour at least
//    steepDirectionThreshold times nearer to the colour it sides with); its
//    wedge is the triangle from the far end of P's side to the middle of the
//    other, and the same test across gives the steep 1:2 wedge. Two such
//    wedges on either side of each step make a 2:1 stair an exact line.
//
// Colours are compared by a weighted distance in a luminance/colour-difference
// space; colours nearer than equalColorTolerance count as the same. Wedge
// coverage is counted once per factor on a 16 x 16 sample grid per texel, in
// integers (a sample on the edge counting half), for one corner; the other
// corners mirror it and the steep wedge is its transpose. Where cuts
// overlap, their shares add up (scaled down when they exceed the texel), so
// the result does not depend on the order of the corners: the output is
// exactly symmetric under mirroring and transposition of the input, and a
// picture scaled in row slices equals the picture scaled whole.
//
// Speed: distances are memoised per colour pair and measured four at a time
// (SSE2, bit for bit as one at a time) only around blocks that can hold a
// cut; candidate pixels are found from bit masks of such blocks.
#include "sdl2/xbrz/xbrz.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xbrz {
namespace {

#if defined(__SSE2__)
inline __m128i load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

constexpr uint32_t rgbMask = 0x00FFFFFF;
constexpr int pad = 2;             // border pixels around the source copy (the 4 x 4 neighbourhood)
constexpr int samplesPerAxis = 16; // coverage samples per texel and axis
// A sample inside a wedge counts 2, one right on its edge 1: a texel halved by
// the edge gets exactly half.
constexpr int fullShare = 2 * samplesPerAxis * samplesPerAxis;

// Block classes: the line's result, the candidates whose corner at the
// block may be cut (a line b-c makes a and d candidates, a line a-d makes b
// and c candidates; a candidate with the exact colour of a side neighbour
// in the block is dropped at once), and whether the line is dominant.
constexpr uint8_t lineBackslash = 1;
constexpr uint8_t lineSlash = 2;
constexpr uint8_t cutA = 4;  // a's bottom-right corner
constexpr uint8_t cutB = 8;  // b's bottom-left corner
constexpr uint8_t cutC = 16; // c's top-right corner
constexpr uint8_t cutD = 32; // d's top-left corner
constexpr uint8_t lineDominant = 64;

enum Shape : uint8_t { diagonalCut = 0, shallowCut = 1, steepCut = 2 };

// Corner numbering: bit 0 = left side, bit 1 = top side.
constexpr int bottomRight = 0, bottomLeft = 1, topRight = 2, topLeft = 3;

struct CoverageTables {
    // [factor][shape][corner][row * factor + column]: samples of the texel inside the wedge.
    uint16_t share[maxFactor + 1][3][4][maxFactor * maxFactor];
};

CoverageTables buildCoverage() {
    CoverageTables t{};
    for (int n = 1; n <= int(maxFactor); ++n) {
        const int grid = n * samplesPerAxis;
        // In the bottom-right corner of one pixel; coordinates in units of
        // 1/(2 * grid) pixel, so sample centres are the odd numbers.
        std::array<uint16_t, maxFactor * maxFactor> diagonal{}, shallow{};
        for (int mv = 0; mv < grid; ++mv) {
            for (int mu = 0; mu < grid; ++mu) {
                const int u = 2 * mu + 1, v = 2 * mv + 1;
                const int texel = (mv / samplesPerAxis) * n + mu / samplesPerAxis;
                const int d = u + v - 3 * grid;     // u + v > 1.5 pixels
                const int s = u + 2 * v - 4 * grid; // u / 2 + v > 1 pixel
                diagonal[texel] = uint16_t(diagonal[texel] + (d > 0 ? 2 : d == 0 ? 1 : 0));
                shallow[texel] = uint16_t(shallow[texel] + (s > 0 ? 2 : s == 0 ? 1 : 0));
            }
        }
        for (int corner = 0; corner < 4; ++corner) {
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const int si = (corner & 2) ? n - 1 - i : i;
                    const int sj = (corner & 1) ? n - 1 - j : j;
                    t.share[n][diagonalCut][corner][i * n + j] = diagonal[si * n + sj];
                    t.share[n][shallowCut][corner][i * n + j] = shallow[si * n + sj];
                    t.share[n][steepCut][corner][i * n + j] = shallow[sj * n + si];
                }
            }
        }
    }
    return t;
}

const CoverageTables& coverage() {
    static const CoverageTables tables = buildCoverage();
    return tables;
}

// Distance between two colours: luminance and the two colour differences
// of the difference, the luminance weighted. Memoised per colour pair, since
// pixel art repeats few pairs.
class ColorDistance {
  public:
    explicit ColorDistance(double luminanceWeight) : lumWeight_(float(luminanceWeight)) {
        keys_.fill(0);
        values_.fill(0.0f);
    }

    float operator()(uint32_t a, uint32_t b) {
        if (a == b) return 0.0f;
        if (a > b) std::swap(a, b);
        const uint64_t key = (uint64_t(a) << 24) | b; // never 0, since b > a
        const size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - cacheBits));
        if (keys_[slot] != key) {
            keys_[slot] = key;
            values_[slot] = compute(a, b);
        }
        return values_[slot];
    }

#if defined(__SSE2__)
    // Four distances at once, bit for bit the same as one at a time: the
    // same single-precision operations in the same order.
    __m128 four(__m128i a, __m128i b) const {
        const __m128i low = _mm_set1_epi32(255);
        auto channel = [&](int shift) {
            const __m128i ca = _mm_and_si128(_mm_srli_epi32(a, shift), low);
            const __m128i cb = _mm_and_si128(_mm_srli_epi32(b, shift), low);
            return _mm_cvtepi32_ps(_mm_sub_epi32(ca, cb));
        };
        const __m128 dr = channel(16), dg = channel(8), db = channel(0);
        const __m128 y =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(kRed), dr), _mm_mul_ps(_mm_set1_ps(kGreen), dg)),
                       _mm_mul_ps(_mm_set1_ps(kBlue), db));
        const __m128 cb = _mm_mul_ps(_mm_sub_ps(db, y), _mm_set1_ps(kBlueScale));
        const __m128 cr = _mm_mul_ps(_mm_sub_ps(dr, y), _mm_set1_ps(kRedScale));
        const __m128 ly = _mm_mul_ps(_mm_set1_ps(lumWeight_), y);
        return _mm_sqrt_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(ly, ly), _mm_mul_ps(cb, cb)), _mm_mul_ps(cr, cr)));
    }
#endif

  private:
    static constexpr float kRed = 0.2627f, kGreen = 0.6780f, kBlue = 0.0593f;
    static constexpr float kBlueScale = 0.5f / (1.0f - kBlue), kRedScale = 0.5f / (1.0f - kRed);

    float compute(uint32_t a, uint32_t b) const {
        const float dr = float(int(a >> 16 & 255) - int(b >> 16 & 255));
        const float dg = float(int(a >> 8 & 255) - int(b >> 8 & 255));
        const float db = float(int(a & 255) - int(b & 255));
        const float y = kRed * dr + kGreen * dg + kBlue * db;
        const float cb = (db - y) * kBlueScale;
        const float cr = (dr - y) * kRedScale;
        const float ly = lumWeight_ * y;
        return std::sqrt(ly * ly + cb * cb + cr * cr);
    }

    static constexpr int cacheBits = 12;
    float lumWeight_;
    std::array<uint64_t, 1 << cacheBits> keys_;
    std::array<float, 1 << cacheBits> values_;
};

struct Cut {
    uint8_t corner;
    uint8_t shape;
    uint32_t color;
};

struct CutPixel {
    int x;
    uint32_t color;
    int count;
    Cut cuts[4];
};

class Scaler {
  public:
    Scaler(const uint32_t* src, int width, int height, const ScalerCfg& cfg, int yFirst, int yLast)
        : width_(width), stride_(size_t(width) + 2 * pad), yFirst_(yFirst), yLast_(yLast),
          rowBase_(yFirst - pad), tolerance_(float(cfg.equalColorTolerance)),
          dominance_(float(cfg.dominantDirectionThreshold)), steepness_(float(cfg.steepDirectionThreshold)),
          distance_(cfg.luminanceWeight) {
        // A masked copy of the rows in reach, with the border pixels repeated outward.
        const int rows = yLast - yFirst + 2 * pad;
        image_.resize(stride_ * size_t(rows));
        for (int r = 0; r < rows; ++r) {
            const int sy = std::clamp(rowBase_ + r, 0, height - 1);
            const uint32_t* in = src + size_t(sy) * size_t(width);
            uint32_t* out = &image_[size_t(r) * stride_];
            for (int x = 0; x < width; ++x)
                out[x + pad] = in[x] & rgbMask;
            for (int k = 0; k < pad; ++k) {
                out[k] = out[pad];
                out[pad + width + k] = out[pad + width - 1];
            }
        }
        for (auto& row : blocks_)
            row.assign(size_t(width) + 1, 0);
        for (auto& bits : lined_)
            bits.assign(size_t(width + 1) / 64 + 2, 0);
    }

    template <int N> void run(uint32_t* trg, ptrdiff_t pitch) {
        analyseBlockRow(yFirst_ - 1);
        for (int y = yFirst_; y < yLast_; ++y) {
            analyseBlockRow(y);
            findCuts(y);
            emitRow<N>(y, trg, pitch);
        }
    }

  private:
    uint32_t at(int x, int y) const { return image_[size_t(y - rowBase_) * stride_ + size_t(x + pad)]; }
    const uint32_t* row(int y) const { return &image_[size_t(y - rowBase_) * stride_ + pad]; }

    // Distances along the two diagonals between pixel rows r and r + 1, for
    // x = -2 .. width at index x + 2: back = (x, r) to (x+1, r+1), slash =
    // (x+1, r) to (x, r+1). Each pair is measured once, not once per block.
    struct DiagonalRow {
        int row = INT_MIN;
        std::vector<float> back, slash;
        std::vector<uint64_t> measured; // bit g: entries 4g .. 4g+3 are measured
    };

    // Row r of diagonal distances; its entries are measured on demand, four
    // at a time, by ensureMeasured.
    DiagonalRow& diagonals(int r) {
        DiagonalRow& d = diagonalRows_[size_t(r & 3)];
        if (d.row != r) {
            d.row = r;
            const size_t groups = size_t(width_ + 3 + 3) / 4;
            d.back.resize(4 * groups);
            d.slash.resize(4 * groups);
            d.measured.assign(groups / 64 + 1, 0);
        }
        return d;
    }

    void ensureMeasured(DiagonalRow& d, size_t i) {
        const size_t g = i >> 2;
        if (!(d.measured[g >> 6] >> (g & 63) & 1)) {
            d.measured[g >> 6] |= uint64_t(1) << (g & 63);
            measureGroup(d, g);
        }
    }

    __attribute__((noinline)) void measureGroup(DiagonalRow& d, size_t g) {
        const uint32_t* r0 = row(d.row) - 2;
        const uint32_t* r1 = row(d.row + 1) - 2;
        const size_t n = size_t(width_ + 3);
        size_t i = 4 * g;
#if defined(__SSE2__)
        if (i + 4 <= n) {
            const __m128i a0 = load4(r0 + i), a1 = load4(r0 + i + 1);
            const __m128i b0 = load4(r1 + i), b1 = load4(r1 + i + 1);
            // Equal colours are at distance 0 exactly, so all-equal groups
            // skip the arithmetic.
            const bool backEqual = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a0, b1))) == 15;
            const bool slashEqual = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a1, b0))) == 15;
            _mm_storeu_ps(&d.back[i], backEqual ? _mm_setzero_ps() : distance_.four(a0, b1));
            _mm_storeu_ps(&d.slash[i], slashEqual ? _mm_setzero_ps() : distance_.four(a1, b0));
            return;
        }
#endif
        for (; i < 4 * g + 4 && i < n; ++i) {
            d.back[i] = distance_(r0[i], r1[i + 1]);
            d.slash[i] = distance_(r0[i + 1], r1[i]);
        }
    }

    // Classes of the blocks whose top-left pixel is (x, by), x = -1 .. width-1,
    // stored at index x + 1. Only blocks with a pixel that differs exactly
    // from both its side neighbours can hold a cut; the rest are 0 at once.
    void analyseBlockRow(int by) {
        uint8_t* out = blocks_[size_t(by & 1)].data();
        std::vector<uint64_t>& lined = lined_[size_t(by & 1)];
        const uint32_t* r0 = row(by) - 1;
        const uint32_t* r1 = row(by + 1) - 1;
        const int n = width_ + 1;
        std::memset(out, 0, size_t(n));
        std::fill(lined.begin(), lined.end(), 0);
        DiagonalRow* rows[3] = {nullptr, nullptr, nullptr};
        auto classify = [&](int i) {
            // A corner can only be cut on a pixel that is unlike both its
            // side neighbours in the block; without one the block is done.
            const uint8_t unlike = unlikePixels(r0[i], r0[i + 1], r1[i], r1[i + 1]);
            if (unlike == 0) return;
            if (rows[0] == nullptr)
                for (int k = 0; k < 3; ++k)
                    rows[k] = &diagonals(by - 1 + k);
            const size_t di = size_t(i + 1);
            for (DiagonalRow* r : rows) {
                ensureMeasured(*r, di - 1);
                ensureMeasured(*r, di + 1);
            }
            uint8_t c = classifyBlock(di, *rows[0], *rows[1], *rows[2]);
            if (c & lineSlash) c |= uint8_t(unlike & (cutA | cutD));
            if (c & lineBackslash) c |= uint8_t(unlike & (cutB | cutC));
            if ((c & (cutA | cutB | cutC | cutD)) == 0) return;
            out[i] = c;
            lined[size_t(i >> 6)] |= uint64_t(1) << (i & 63);
        };
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            const __m128i a = load4(r0 + i), b = load4(r0 + i + 1), c = load4(r1 + i), d = load4(r1 + i + 1);
            const __m128i ab = _mm_cmpeq_epi32(a, b), ac = _mm_cmpeq_epi32(a, c);
            const __m128i bd = _mm_cmpeq_epi32(b, d), cd = _mm_cmpeq_epi32(c, d);
            const __m128i settled = _mm_and_si128(_mm_and_si128(_mm_or_si128(ab, ac), _mm_or_si128(ab, bd)),
                                                  _mm_and_si128(_mm_or_si128(ac, cd), _mm_or_si128(bd, cd)));
            const int open = ~_mm_movemask_ps(_mm_castsi128_ps(settled)) & 15;
            if (open != 0)
                for (int k = 0; k < 4; ++k)
                    if (open >> k & 1) classify(i + k);
        }
#endif
        for (; i < n; ++i) {
            const uint32_t a = r0[i], b = r0[i + 1], c = r1[i], d = r1[i + 1];
            const bool ab = a == b, ac = a == c, bd = b == d, cd = c == d;
            if (!((ab || ac) && (ab || bd) && (ac || cd) && (bd || cd))) classify(i);
        }
    }

    // The pixels of block [a b / c d] unlike both their side neighbours in
    // the block, as cut bits. Pixel art repeats the same few blocks (a dot
    // on a texture, the corner of a tile), so the answer is memoised per
    // block of colours.
    uint8_t unlikePixels(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const uint32_t h = (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u) ^ (c * 0xC2B2AE3Du) ^ (d * 0x27D4EB2Fu);
        BlockMemo& memo = blockMemo_[h >> (32 - blockMemoBits)];
        if (memo.valid && memo.a == a && memo.b == b && memo.c == c && memo.d == d) return memo.unlike;
        const bool farAB = distance_(a, b) >= tolerance_, farAC = distance_(a, c) >= tolerance_;
        const bool farBD = distance_(b, d) >= tolerance_, farCD = distance_(c, d) >= tolerance_;
        const uint8_t unlike = uint8_t((farAB && farAC ? cutA : 0) | (farAB && farBD ? cutB : 0) |
                                       (farAC && farCD ? cutC : 0) | (farBD && farCD ? cutD : 0));
        memo = BlockMemo{a, b, c, d, unlike, true};
        return unlike;
    }

    //     e f
    //   g a b h      a = (x, y); the diagonal pairs of this neighbourhood
    //   i c d j      come from the rows of diagonal distances.
    //     k l
    // i = x + 2; above, middle, below: the diagonal rows y - 1, y and y + 1.
    uint8_t classifyBlock(size_t i, const DiagonalRow& above, const DiagonalRow& middle,
                          const DiagonalRow& below) {
        // The pairs are grouped so that mirrored and transposed pictures add
        // the same numbers in the same order.
        const float backslash = 4.0f * middle.back[i] +
                                ((above.back[i] + middle.back[i - 1]) + (middle.back[i + 1] + below.back[i]));
        const float slash = 4.0f * middle.slash[i] +
                            ((above.slash[i] + middle.slash[i + 1]) + (middle.slash[i - 1] + below.slash[i]));
        if (backslash < slash)
            return uint8_t(lineBackslash | (dominance_ * backslash < slash ? lineDominant : 0));
        if (slash < backslash)
            return uint8_t(lineSlash | (dominance_ * slash < backslash ? lineDominant : 0));
        return 0;
    }

    // Whether q is clearly nearer to colour `near` than to colour `other`.
    bool sidesWith(uint32_t near, uint32_t other, uint32_t q) {
        return steepness_ * distance_(near, q) <= distance_(other, q);
    }

    // The cut of pixel (x, y) at its corner toward (sx, sy), if it has one.
    // The distance of two diagonal neighbours in pixel rows y - 1 .. y + 1,
    // from the diagonal rows of the row being cut.
    float diagonalPair(int x1, int y1, int x2, int y2) const {
        const DiagonalRow& d = *cutRows_[std::min(y1, y2) - cutRowBase_];
        const size_t i = size_t(std::min(x1, x2) + 2);
        return (x2 - x1) * (y2 - y1) > 0 ? d.back[i] : d.slash[i];
    }

    void tryCut(CutPixel& cp, int x, int y, int sx, int sy, bool dominant, int corner) {
        const uint32_t p = cp.color;
        // The two pixels diagonally beside P along the line: on a 1:1 edge
        // both have P's colour; on a 2:1 edge the one ahead has it.
        const float pAhead = diagonalPair(x, y, x + sx, y - sy), pBehind = diagonalPair(x, y, x - sx, y + sy);
        const bool aheadOnP = pAhead < tolerance_, behindOnP = pBehind < tolerance_;
        if (!aheadOnP && !behindOnP) return;
        if (!dominant && diagonalPair(x + sx, y, x, y + sy) >= tolerance_) return;
        const uint32_t r = at(x + sx, y), d = at(x, y + sy);
        const float pr = distance_(p, r), pd = distance_(p, d);
        if (pr < tolerance_ || pd < tolerance_) return;
        const uint32_t far = pr < pd ? r : pd < pr ? d : std::min(r, d);
        const uint32_t ahead = at(x + sx, y - sy), behind = at(x - sx, y + sy);
        // A 2:1 step: the far colour runs on for two pixels beside P and one
        // beyond the corner, P's colour on the other side.
        const uint32_t side = at(x - sx, y), above = at(x, y - sy);
        const uint32_t pastR = at(x + 2 * sx, y), pastD = at(x, y + 2 * sy);
        const bool shallow =
            aheadOnP && sidesWith(far, p, behind) && sidesWith(p, far, side) && sidesWith(far, p, pastR);
        const bool steep =
            behindOnP && sidesWith(far, p, ahead) && sidesWith(p, far, above) && sidesWith(far, p, pastD);
        // Where the pixel across the corner has P's colour too, the far
        // colour is a thin line through the corner and one pixel of P's
        // colour beside it is enough; at the inside corner of a solid shape
        // both must be there, else it is a right angle that stays sharp.
        const bool thinLine = diagonalPair(x, y, x + sx, y + sy) < tolerance_;
        uint8_t shape = diagonalCut;
        if (shallow != steep)
            shape = shallow ? shallowCut : steepCut;
        else if (!(aheadOnP && behindOnP) && !thinLine)
            return;
        cp.cuts[cp.count++] = Cut{uint8_t(corner), shape, far};
    }

    void findCuts(int y) {
        const uint8_t* above = blocks_[size_t((y - 1) & 1)].data();
        const uint8_t* below = blocks_[size_t(y & 1)].data();
        const std::vector<uint64_t>& la = lined_[size_t((y - 1) & 1)];
        const std::vector<uint64_t>& lb = lined_[size_t(y & 1)];
        cuts_.clear();
        cutRowBase_ = y - 1;
        cutRows_[0] = &diagonals(y - 1);
        cutRows_[1] = &diagonals(y);
        // Pixel x touches the blocks at bits x and x + 1 of both block rows.
        for (size_t w = 0; w + 1 < la.size(); ++w) {
            uint64_t touched =
                la[w] | lb[w] | (la[w] >> 1 | la[w + 1] << 63) | (lb[w] >> 1 | lb[w + 1] << 63);
            for (; touched != 0; touched &= touched - 1)
                findCutsAt(int(64 * w) + __builtin_ctzll(touched), y, above, below);
        }
    }

    void findCutsAt(int x, int y, const uint8_t* above, const uint8_t* below) {
        {
            if (x >= width_) return;
            const uint8_t tl = above[x], tr = above[x + 1], bl = below[x], br = below[x + 1];
            if (!((tl & cutD) | (tr & cutC) | (bl & cutB) | (br & cutA))) return;
            CutPixel cp{x, at(x, y), 0, {}};
            if (br & cutA) tryCut(cp, x, y, +1, +1, br & lineDominant, bottomRight);
            if (bl & cutB) tryCut(cp, x, y, -1, +1, bl & lineDominant, bottomLeft);
            if (tr & cutC) tryCut(cp, x, y, +1, -1, tr & lineDominant, topRight);
            if (tl & cutD) tryCut(cp, x, y, -1, -1, tl & lineDominant, topLeft);
            if (cp.count > 0) cuts_.push_back(cp);
        }
    }

    template <int N> static uint32_t cutTexel(const CutPixel& cp, int texel) {
        const CoverageTables& tables = coverage();
        int total = 0, red = 0, green = 0, blue = 0;
        for (int k = 0; k < cp.count; ++k) {
            const Cut& cut = cp.cuts[k];
            const int s = tables.share[N][cut.shape][cut.corner][texel];
            total += s;
            red += s * int(cut.color >> 16 & 255);
            green += s * int(cut.color >> 8 & 255);
            blue += s * int(cut.color & 255);
        }
        if (total == 0) return cp.color;
        if (total <= fullShare) {
            const int rest = fullShare - total;
            red += rest * int(cp.color >> 16 & 255) + fullShare / 2;
            green += rest * int(cp.color >> 8 & 255) + fullShare / 2;
            blue += rest * int(cp.color & 255) + fullShare / 2;
            return uint32_t(red / fullShare) << 16 | uint32_t(green / fullShare) << 8 |
                   uint32_t(blue / fullShare);
        }
        const int half = total / 2; // rounded to the nearest
        return uint32_t((red + half) / total) << 16 | uint32_t((green + half) / total) << 8 |
               uint32_t((blue + half) / total);
    }

    template <int N> void emitRow(int y, uint32_t* trg, ptrdiff_t pitch) {
        uint32_t* first = trg + ptrdiff_t(y) * N * pitch;
        const uint32_t* src = row(y);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = src[x];
            for (int k = 0; k < N; ++k)
                first[x * N + k] = p;
        }
        for (int r = 1; r < N; ++r)
            std::memcpy(first + r * pitch, first, size_t(width_) * N * sizeof(uint32_t));
        for (const CutPixel& cp : cuts_) {
            for (int r = 0; r < N; ++r) {
                uint32_t* out = first + r * pitch + cp.x * N;
                for (int j = 0; j < N; ++j)
                    out[j] = cutTexel<N>(cp, r * N + j);
            }
        }
    }

    int width_;
    size_t stride_;
    int yFirst_, yLast_;
    int rowBase_;
    float tolerance_, dominance_, steepness_;
    ColorDistance distance_;
    std::vector<uint32_t> image_;
    std::array<std::vector<uint8_t>, 2> blocks_;
    std::array<std::vector<uint64_t>, 2> lined_; // bit i: block at index i has a line
    std::array<DiagonalRow, 4> diagonalRows_;
    DiagonalRow* cutRows_[2] = {nullptr, nullptr};
    int cutRowBase_ = 0;
    std::vector<CutPixel> cuts_;
    struct BlockMemo {
        uint32_t a, b, c, d;
        uint8_t unlike;
        bool valid;
    };
    static constexpr int blockMemoBits = 10;
    std::array<BlockMemo, 1 << blockMemoBits> blockMemo_{};
};

} // namespace

void scaleToPitch(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int srcWidth,
                  int srcHeight, ColorFormat, const ScalerCfg& cfg, int yFirst, int yLast) {
    if (srcWidth <= 0 || srcHeight <= 0 || factor < 1 || factor > maxFactor) return;
    yFirst = std::clamp(yFirst, 0, srcHeight);
    yLast = std::clamp(yLast, yFirst, srcHeight);
    if (yFirst == yLast) return;
    if (factor == 1) {
        for (int y = yFirst; y < yLast; ++y)
            for (int x = 0; x < srcWidth; ++x)
                trg[ptrdiff_t(y) * trgPitch + x] = src[size_t(y) * size_t(srcWidth) + size_t(x)] & rgbMask;
        return;
    }
    Scaler scaler(src, srcWidth, srcHeight, cfg, yFirst, yLast);
    switch (factor) {
    case 2:
        scaler.run<2>(trg, trgPitch);
        break;
    case 3:
        scaler.run<3>(trg, trgPitch);
        break;
    case 4:
        scaler.run<4>(trg, trgPitch);
        break;
    case 5:
        scaler.run<5>(trg, trgPitch);
        break;
    default:
        scaler.run<6>(trg, trgPitch);
        break;
    }
}

void scale(size_t factor, const uint32_t* src, uint32_t* trg, int srcWidth, int srcHeight, ColorFormat colFmt,
           const ScalerCfg& cfg, int yFirst, int yLast) {
    scaleToPitch(factor, src, trg, ptrdiff_t(srcWidth) * ptrdiff_t(factor), srcWidth, srcHeight, colFmt, cfg,
                 yFirst, yLast);
}

} // namespace xbrz
