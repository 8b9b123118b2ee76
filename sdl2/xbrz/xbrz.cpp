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
// Speed. The work is split into an analysis, which finds the cut pixels of
// each row and does not depend on the factor, and the drawing of the texels.
// - Analysis, a stretch of columns at a time. Blocks are taken eight at a
//   time: exact comparisons of their pixels find those where every pixel has
//   the exact colour of a side neighbour, which hold no cut and are done
//   (most of a game picture: flat areas, straight edges). For the others the
//   distances between neighbouring pixels (across, down and both diagonals)
//   are measured eight at a time, on first use per row, and the blocks are
//   classified eight at a time into bit masks of candidates; only the
//   candidate pixels are then tested one by one, with a memo per colour
//   pair for the few distances the stair test needs beyond the neighbours.
// - Drawing. A source row becomes factor rows of solid squares in wide
//   stores (eight texels per store with AVX2), written once straight into
//   the target; then the few texels of each cut pixel that its wedge covers
//   are written again, from a list per factor, shape and corner, so
//   untouched texels of a cut pixel cost nothing.
// - Between frames (FrameScaler) the cuts of each row are kept with the
//   last picture. The copy of a new picture notes which groups of four
//   columns of each row changed (for a palette picture, by comparing its
//   indices, so only changed pixels are looked up); the cuts of a pixel
//   depend only on the pixels up to two columns and two rows away, so only
//   the stretches of columns near a change, over the rows near it, are
//   analysed again and their cuts replace the kept ones; every row is drawn.
// The results do not depend on which code runs: the vector code makes the
// same exact comparisons and the same floating-point operations in the same
// order as the plain code, and the tests compare the two.
#include "sdl2/xbrz/xbrz.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define XBRZ_X86 1
#endif

namespace xbrz {
namespace {

constexpr uint32_t rgbMask = 0x00FFFFFF;
constexpr int pad = 4;             // border pixels around the source copy (the neighbourhood, vector reads)
constexpr int slack = 32;          // words after the copy that vector reads may touch past the end
constexpr int samplesPerAxis = 16; // coverage samples per texel and axis
// A sample inside a wedge counts 2, one right on its edge 1: a texel halved by
// the edge gets exactly half.
constexpr int fullShare = 2 * samplesPerAxis * samplesPerAxis;

enum Shape : uint8_t { diagonalCut = 0, shallowCut = 1, steepCut = 2 };

// Corner numbering: bit 0 = left side, bit 1 = top side.
constexpr int bottomRight = 0, bottomLeft = 1, topRight = 2, topLeft = 3;

// The texels a wedge touches, with their shares.
struct Wedge {
    struct Texel {
        uint8_t row, column;
        uint16_t share;
    };
    int count;
    Texel texels[maxFactor * maxFactor];
};

struct CoverageTables {
    // [factor][shape][corner][row * factor + column]: samples of the texel inside the wedge.
    uint16_t share[maxFactor + 1][3][4][maxFactor * maxFactor];
    // [factor][shape][corner]: the same, only the texels with a share.
    Wedge wedge[maxFactor + 1][3][4];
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
            for (int shape = 0; shape < 3; ++shape) {
                Wedge& w = t.wedge[n][shape][corner];
                for (int k = 0; k < n * n; ++k)
                    if (const uint16_t s = t.share[n][shape][corner][k]; s != 0)
                        w.texels[w.count++] = Wedge::Texel{uint8_t(k / n), uint8_t(k % n), s};
            }
        }
    }
    return t;
}

const CoverageTables& coverage() {
    static const CoverageTables tables = buildCoverage();
    return tables;
}

// The distance between two colours: luminance and the two colour differences
// of the difference, the luminance weighted. The scalar and the vector code
// compute it with the same operations in the same order (and the file is
// built without contracting them into fused multiply-adds), so both give the
// same numbers.
constexpr float kRed = 0.2627f, kGreen = 0.6780f, kBlue = 0.0593f;
constexpr float kBlueScale = 0.5f / (1.0f - kBlue), kRedScale = 0.5f / (1.0f - kRed);

inline float colorDistance(uint32_t a, uint32_t b, float lumWeight) {
    const float dr = float(int(a >> 16 & 255) - int(b >> 16 & 255));
    const float dg = float(int(a >> 8 & 255) - int(b >> 8 & 255));
    const float db = float(int(a & 255) - int(b & 255));
    const float y = kRed * dr + kGreen * dg + kBlue * db;
    const float cb = (db - y) * kBlueScale;
    const float cr = (dr - y) * kRedScale;
    const float ly = lumWeight * y;
    return std::sqrt(ly * ly + cb * cb + cr * cr);
}

// The distance of any two colours, memoised per colour pair, since pixel art
// repeats few pairs.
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
            values_[slot] = colorDistance(a, b, lumWeight_);
        }
        return values_[slot];
    }

  private:
    static constexpr int cacheBits = 12;
    float lumWeight_;
    std::array<uint64_t, 1 << cacheBits> keys_;
    std::array<float, 1 << cacheBits> values_;
};

// Whether the vector code may run (a switch for the tests).
bool vectorCodeAllowed = true;

// ---- Vector helpers: exact comparisons and the drawing of solid squares. ----

#if defined(XBRZ_X86)
// Lane j of vector k of a run of four squares of n texels: pixel (4k + j) / n.
template <int N, int K> constexpr int squareLanes() {
    int imm = 0;
    for (int j = 0; j < 4; ++j)
        imm |= ((4 * K + j) / N) << (2 * j);
    return imm;
}

template <int N, int... K>
inline void storeSquaresSse2(__m128i four, uint32_t* out, ptrdiff_t pitch, std::integer_sequence<int, K...>) {
    const __m128i lanes[N] = {_mm_shuffle_epi32(four, squareLanes<N, K>())...};
    for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + r * pitch + 4 * k), lanes[k]);
}

template <int N> void fillRowsSse2(const uint32_t* src, int width, uint32_t* out, ptrdiff_t pitch) {
    int x = 0;
    for (; x + 4 <= width; x += 4)
        storeSquaresSse2<N>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), out + x * N, pitch,
                            std::make_integer_sequence<int, N>());
    for (; x < width; ++x)
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
                out[r * pitch + x * N + j] = src[x];
}

template <int N> __attribute__((target("avx2"))) void fillRowsAvx2(const uint32_t* src, int width, uint32_t* out,
                                                                   ptrdiff_t pitch) {
    // Lane j of vector k of a run of eight squares: pixel (8k + j) / n.
    __m256i lanes[N];
    for (int k = 0; k < N; ++k)
        lanes[k] = _mm256_setr_epi32((8 * k) / N, (8 * k + 1) / N, (8 * k + 2) / N, (8 * k + 3) / N,
                                     (8 * k + 4) / N, (8 * k + 5) / N, (8 * k + 6) / N, (8 * k + 7) / N);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        __m256i squares[N];
        for (int k = 0; k < N; ++k)
            squares[k] = _mm256_permutevar8x32_epi32(eight, lanes[k]);
        for (int r = 0; r < N; ++r)
            for (int k = 0; k < N; ++k)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + r * pitch + x * N + 8 * k), squares[k]);
    }
    for (; x < width; ++x)
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
                out[r * pitch + x * N + j] = src[x];
}

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes && vectorCodeAllowed;
}
#else
// Each of width source pixels as an n x n square: rows out, out + pitch, ...
template <int N> void fillRowsPortable(const uint32_t* src, int width, uint32_t* out, ptrdiff_t pitch) {
    for (int x = 0; x < width; ++x)
        for (int j = 0; j < N; ++j)
            out[x * N + j] = src[x];
    for (int r = 1; r < N; ++r)
        std::memcpy(out + r * pitch, out, size_t(width) * N * sizeof(uint32_t));
}

#endif

template <int N> void fillRows(const uint32_t* src, int width, uint32_t* out, ptrdiff_t pitch) {
#if defined(XBRZ_X86)
    if (hasAvx2())
        fillRowsAvx2<N>(src, width, out, pitch);
    else
        fillRowsSse2<N>(src, width, out, pitch);
#else
    fillRowsPortable<N>(src, width, out, pitch);
#endif
}

// ---- The analysis. ----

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

// The masked source rows in reach, each with pad border pixels repeated
// outward on both sides and rows beyond the picture repeating its first or
// last row.
class SourceCopy {
  public:
    // Where a row differs from the copy held before: bit g of word g / 64
    // for columns 4g .. 4g + 3.
    static size_t changeWords(int width) { return size_t(width + 3) / 4 / 64 + 1; }

    // Copies picture rows first - pad .. last + pad - 1; changed (when
    // given) receives for rows first .. last-1, changeWords apart, where the
    // row differs from the copy already held for it.
    void load(const uint32_t* src, int width, int height, int first, int last, uint64_t* changed) {
        const bool sameShape = width == width_ && first - pad == rowBase_ && last - first + 2 * pad <= rows_;
        width_ = width;
        stride_ = size_t(width) + 2 * pad;
        rowBase_ = first - pad;
        rows_ = last - first + 2 * pad;
        if (pixels_.size() < stride_ * size_t(rows_) + slack) pixels_.resize(stride_ * size_t(rows_) + slack, 0);
        for (int y = first; y < last; ++y) {
            const uint32_t* in = src + size_t(y) * size_t(width);
            uint32_t* out = &pixels_[size_t(y - rowBase_) * stride_];
            uint64_t* differ = changed != nullptr ? changed + size_t(y - first) * changeWords(width) : nullptr;
            copyRow(in, out + pad, width, differ, !sameShape);
            for (int k = 0; k < pad; ++k) {
                out[k] = out[pad];
                out[pad + width + k] = out[pad + width - 1];
            }
        }
        copyRowsBeyond(src, height, first, last);
    }

    // Copies the whole picture of palette indices, pixel i of colour
    // palette[indices[i]]; changed receives for every row where it differs
    // from the copy held before. With `last`, the indices of that copy (the
    // palette being the same), only the groups of four whose indices
    // changed are looked up again; without it every pixel is.
    void loadIndexed(const uint8_t* indices, const uint32_t* palette, int width, int height, const uint8_t* last,
                     uint64_t* changed) {
        const bool sameShape = width == width_ && rowBase_ == -pad && height + 2 * pad <= rows_;
        width_ = width;
        stride_ = size_t(width) + 2 * pad;
        rowBase_ = -pad;
        rows_ = height + 2 * pad;
        if (pixels_.size() < stride_ * size_t(rows_) + slack) pixels_.resize(stride_ * size_t(rows_) + slack, 0);
        if (!sameShape) last = nullptr;
        const size_t words = changeWords(width);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = indices + size_t(y) * size_t(width);
            const uint8_t* before = last != nullptr ? last + size_t(y) * size_t(width) : nullptr;
            uint32_t* out = &pixels_[size_t(y + pad) * stride_];
            uint64_t* differ = changed + size_t(y) * words;
            std::fill(differ, differ + words, sameShape ? 0 : ~uint64_t(0));
            bool touched = false;
            for (int x = 0; x < width; x += 4) {
                const int end = std::min(width, x + 4);
                if (before != nullptr) {
                    // Sixteen indices at a time where nothing changed.
#if defined(XBRZ_X86)
                    if (x % 16 == 0 && x + 16 <= width &&
                        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)),
                                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x)))) ==
                            0xFFFF) {
                        x += 12;
                        continue;
                    }
#endif
                    if (std::memcmp(in + x, before + x, size_t(end - x)) == 0) continue;
                }
                bool differs = false;
                for (int k = x; k < end; ++k) {
                    const uint32_t v = palette[in[k]] & rgbMask;
                    differs |= v != out[pad + k];
                    out[pad + k] = v;
                }
                if (differs) {
                    differ[size_t(x / 4) / 64] |= uint64_t(1) << (size_t(x / 4) % 64);
                    touched = true;
                }
            }
            if (touched || !sameShape)
                for (int k = 0; k < pad; ++k) {
                    out[k] = out[pad];
                    out[pad + width + k] = out[pad + width - 1];
                }
        }
        // The rows beyond the picture repeat its first and last rows.
        for (int k = 0; k < pad; ++k) {
            std::memcpy(&pixels_[size_t(k) * stride_], &pixels_[size_t(pad) * stride_], stride_ * sizeof(uint32_t));
            std::memcpy(&pixels_[size_t(pad + height + k) * stride_], &pixels_[size_t(pad + height - 1) * stride_],
                        stride_ * sizeof(uint32_t));
        }
    }

    const uint32_t* row(int y) const { return &pixels_[size_t(y - rowBase_) * stride_ + pad]; }
    uint32_t at(int x, int y) const { return row(y)[x]; }

  private:
    // Rows in reach beyond the slice: copies of picture rows, or of the
    // first or last row beyond the picture.
    void copyRowsBeyond(const uint32_t* src, int height, int first, int last) {
        for (int r = 0; r < rows_; ++r) {
            const int y = rowBase_ + r;
            if (y >= first && y < last) continue;
            const int sy = std::clamp(y, 0, height - 1);
            uint32_t* out = &pixels_[size_t(r) * stride_];
            if (sy >= first && sy < last) {
                std::memcpy(out, &pixels_[size_t(sy - rowBase_) * stride_], stride_ * sizeof(uint32_t));
                continue;
            }
            const uint32_t* in = src + size_t(sy) * size_t(width_);
            for (int x = 0; x < width_; ++x)
                out[x + pad] = in[x] & rgbMask;
            for (int k = 0; k < pad; ++k) {
                out[k] = out[pad];
                out[pad + width_ + k] = out[pad + width_ - 1];
            }
        }
    }

    // Masks width pixels from in into out; marks in differ (when given) the
    // groups of four where out held other values, or all when `all`.
    static void copyRow(const uint32_t* in, uint32_t* out, int width, uint64_t* differ, bool all) {
        if (differ != nullptr) std::fill(differ, differ + changeWords(width), all ? ~uint64_t(0) : 0);
        auto note = [&](int x) {
            if (differ != nullptr) differ[size_t(x / 4) / 64] |= uint64_t(1) << (size_t(x / 4) % 64);
        };
        int x = 0;
#if defined(XBRZ_X86)
        const __m128i mask = _mm_set1_epi32(int(rgbMask));
        for (; x + 4 <= width; x += 4) {
            const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), mask);
            __m128i* o = reinterpret_cast<__m128i*>(out + x);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_loadu_si128(o))) != 0xFFFF) {
                note(x);
                _mm_storeu_si128(o, v);
            }
        }
#endif
        for (; x < width; ++x) {
            const uint32_t v = in[x] & rgbMask;
            if (v != out[x]) note(x);
            out[x] = v;
        }
    }

    int width_ = -1;
    size_t stride_ = 0;
    int rowBase_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> pixels_;
};

// Distances between neighbouring pixels of one pixel row r, over the columns
// of the stretch being analysed, at index x + origin:
//   across: (x, r) to (x + 1, r)      down:  (x, r) to (x, r + 1)
//   back:   (x, r) to (x + 1, r + 1)  slash: (x + 1, r) to (x, r + 1)
constexpr int origin = 3;
enum Neighbour { across = 0, down = 1, back = 2, slash = 3 };

// What the blocks of one block row allow, as bits by block index (block i
// is [a b / c d] = pixels i - 1 and i of rows by and by + 1): the candidates
// whose corner at the block may be cut, and whether the block's line is
// dominant.
enum BlockBit { cutA = 0, cutB = 1, cutC = 2, cutD = 3, dominant = 4, blockBits = 5 };

// The thresholds of the analysis, as the vector code uses them.
struct Thresholds {
    float lumWeight, tolerance, dominance;
};

// Distances of pixel row r at indices from .. from + 7, across and down or
// (`diagonals`) back and slash; r0 and r1 point at column 0 of rows r and
// r + 1.
void measureEightPlain(const uint32_t* r0, const uint32_t* r1, int from, bool diagonals, float lumWeight,
                       float* const out[4]) {
    for (int j = from; j < from + 8; ++j) {
        const int x = j - origin;
        if (diagonals) {
            out[back][j] = colorDistance(r0[x], r1[x + 1], lumWeight);
            out[slash][j] = colorDistance(r0[x + 1], r1[x], lumWeight);
        } else {
            out[across][j] = colorDistance(r0[x], r0[x + 1], lumWeight);
            out[down][j] = colorDistance(r0[x], r1[x], lumWeight);
        }
    }
}

// A block where each pixel has the exact colour of a side neighbour holds no
// cut; the others are open.
bool openBlockPlain(int i, const uint32_t* p0, const uint32_t* p1) {
    const uint32_t pa = p0[i - 1], pb = p0[i], pc = p1[i - 1], pd = p1[i];
    const bool ab = pa == pb, ac = pa == pc, bd = pb == pd, cd = pc == pd;
    return !((ab || ac) && (ab || bd) && (ac || cd) && (bd || cd));
}

// The pixels of open block i unlike both their side neighbours, as cut
// bits (m, b: distance rows by and by + 1); only those may be cut.
uint8_t unlikePlain(int i, const float* const m[4], const float* const b[4], const Thresholds& t) {
    const int j = i - 1 + origin; // the index of a's column
    const bool farAB = m[across][j] >= t.tolerance, farCD = b[across][j] >= t.tolerance;
    const bool farAC = m[down][j] >= t.tolerance, farBD = m[down][j + 1] >= t.tolerance;
    return uint8_t((farAB && farAC ? 1 << cutA : 0) | (farAB && farBD ? 1 << cutB : 0) |
                   (farAC && farCD ? 1 << cutC : 0) | (farBD && farCD ? 1 << cutD : 0));
}

// The bits of block i with these unlike pixels from the distance rows around
// it (m, a, b: rows by, by - 1 and by + 1).
uint8_t classifyPlain(int i, uint8_t unlike, const float* const a[4], const float* const m[4],
                      const float* const b[4], const Thresholds& t) {
    const int j = i - 1 + origin;
    // Variation along each diagonal: four times the middle pair and its four
    // neighbouring pairs, grouped so that mirrored and transposed pictures
    // add the same numbers in the same order.
    const float backSum = 4.0f * m[back][j] + ((a[back][j] + m[back][j - 1]) + (m[back][j + 1] + b[back][j]));
    const float slashSum =
        4.0f * m[slash][j] + ((a[slash][j] + m[slash][j + 1]) + (m[slash][j - 1] + b[slash][j]));
    uint8_t bits = 0;
    if (backSum < slashSum) {
        // The calmer diagonal a-d is the line; b and c may be cut.
        bits = uint8_t(unlike & (1 << cutB | 1 << cutC));
        if (t.dominance * backSum < slashSum) bits |= 1 << dominant;
    } else if (slashSum < backSum) {
        // The line runs b-c; a and d may be cut.
        bits = uint8_t(unlike & (1 << cutA | 1 << cutD));
        if (t.dominance * slashSum < backSum) bits |= 1 << dominant;
    }
    return bits;
}

#if defined(XBRZ_X86)
// Four pixels' channels as floats (exact: small integers).
struct Channels4 {
    __m128 red, green, blue;
};

inline Channels4 channels4(const uint32_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i byte = _mm_set1_epi32(255);
    return Channels4{_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 16), byte)),
                     _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 8), byte)),
                     _mm_cvtepi32_ps(_mm_and_si128(v, byte))};
}

// The colour distances of four pairs, as colorDistance computes each: the
// differences of channels held as floats are the floats of the integer
// differences, so the numbers are the same (in 128-bit registers: wide
// floating-point work would lower the clock of some processors for
// everything else of the frame).
inline __m128 distance4(const Channels4& p, const Channels4& q, __m128 lumWeight) {
    const __m128 dr = _mm_sub_ps(p.red, q.red);
    const __m128 dg = _mm_sub_ps(p.green, q.green);
    const __m128 db = _mm_sub_ps(p.blue, q.blue);
    const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(kRed), dr), _mm_mul_ps(_mm_set1_ps(kGreen), dg)),
                                _mm_mul_ps(_mm_set1_ps(kBlue), db));
    const __m128 cb = _mm_mul_ps(_mm_sub_ps(db, y), _mm_set1_ps(kBlueScale));
    const __m128 cr = _mm_mul_ps(_mm_sub_ps(dr, y), _mm_set1_ps(kRedScale));
    const __m128 ly = _mm_mul_ps(lumWeight, y);
    return _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(ly, ly), _mm_mul_ps(cb, cb)), _mm_mul_ps(cr, cr)));
}

void measureEightSse2(const uint32_t* r0, const uint32_t* r1, int from, bool diagonals, float lumWeight,
                      float* const out[4]) {
    const __m128 weight = _mm_set1_ps(lumWeight);
    for (int half = 0; half < 8; half += 4) {
        const int x = from + half - origin;
        const Channels4 p = channels4(r0 + x), pRight = channels4(r0 + x + 1), q = channels4(r1 + x);
        if (diagonals) {
            _mm_storeu_ps(out[back] + from + half, distance4(p, channels4(r1 + x + 1), weight));
            _mm_storeu_ps(out[slash] + from + half, distance4(pRight, q, weight));
        } else {
            _mm_storeu_ps(out[across] + from + half, distance4(p, pRight, weight));
            _mm_storeu_ps(out[down] + from + half, distance4(p, q, weight));
        }
    }
}

__attribute__((target("avx2"))) inline __m256i loadPixels(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}


// Bit k: block i + k has a pixel unlike both its side neighbours in exact
// colour (the others hold no cut).
__attribute__((target("avx2"))) unsigned openBlocksAvx2(int i, const uint32_t* p0, const uint32_t* p1) {
    const __m256i pa = loadPixels(p0 + i - 1), pb = loadPixels(p0 + i);
    const __m256i pc = loadPixels(p1 + i - 1), pd = loadPixels(p1 + i);
    const __m256i ab = _mm256_cmpeq_epi32(pa, pb), ac = _mm256_cmpeq_epi32(pa, pc);
    const __m256i bd = _mm256_cmpeq_epi32(pb, pd), cd = _mm256_cmpeq_epi32(pc, pd);
    const __m256i settled =
        _mm256_and_si256(_mm256_and_si256(_mm256_or_si256(ab, ac), _mm256_or_si256(ab, bd)),
                         _mm256_and_si256(_mm256_or_si256(ac, cd), _mm256_or_si256(bd, cd)));
    return ~unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(settled))) & 0xFF;
}

// unlikePlain for blocks i .. i + 7 of which `open` are open, eight bits per
// cut bit; four blocks at a time.
void unlikeEight(int i, unsigned open, const float* const m[4], const float* const b[4], const Thresholds& t,
                 unsigned unlike[4]) {
    const __m128 tolerance = _mm_set1_ps(t.tolerance);
    auto far = [&](const float* row, int k) { return unsigned(_mm_movemask_ps(_mm_cmpge_ps(_mm_loadu_ps(row + k), tolerance))); };
    for (int half = 0; half < 8; half += 4) {
        const int j = i + half - 1 + origin;
        const unsigned farAB = far(m[across], j), farCD = far(b[across], j);
        const unsigned farAC = far(m[down], j), farBD = far(m[down], j + 1);
        const unsigned opened = open >> half & 15;
        unlike[cutA] |= (farAB & farAC & opened) << half;
        unlike[cutB] |= (farAB & farBD & opened) << half;
        unlike[cutC] |= (farAC & farCD & opened) << half;
        unlike[cutD] |= (farBD & farCD & opened) << half;
    }
}

// classifyPlain for blocks i .. i + 7 with these unlike pixels, as eight
// bits per block bit; four blocks at a time in 128-bit registers (as the
// distances).
void classifyEight(int i, const unsigned unlike[4], const float* const a[4], const float* const m[4],
                   const float* const b[4], const Thresholds& t, unsigned bits[blockBits]) {
    const __m128 four = _mm_set1_ps(4.0f), dominance = _mm_set1_ps(t.dominance);
    auto at = [](const float* row, int k) { return _mm_loadu_ps(row + k); };
    auto mask = [](__m128 v) { return unsigned(_mm_movemask_ps(v)); };
    unsigned lineBack = 0, lineSlash = 0, dominantBack = 0, dominantSlash = 0;
    for (int half = 0; half < 8; half += 4) {
        const int j = i + half - 1 + origin;
        const __m128 backSum =
            _mm_add_ps(_mm_mul_ps(four, at(m[back], j)), _mm_add_ps(_mm_add_ps(at(a[back], j), at(m[back], j - 1)),
                                                                   _mm_add_ps(at(m[back], j + 1), at(b[back], j))));
        const __m128 slashSum = _mm_add_ps(
            _mm_mul_ps(four, at(m[slash], j)),
            _mm_add_ps(_mm_add_ps(at(a[slash], j), at(m[slash], j + 1)), _mm_add_ps(at(m[slash], j - 1), at(b[slash], j))));
        lineBack |= mask(_mm_cmplt_ps(backSum, slashSum)) << half;
        lineSlash |= mask(_mm_cmplt_ps(slashSum, backSum)) << half;
        dominantBack |= mask(_mm_cmplt_ps(_mm_mul_ps(dominance, backSum), slashSum)) << half;
        dominantSlash |= mask(_mm_cmplt_ps(_mm_mul_ps(dominance, slashSum), backSum)) << half;
    }
    bits[cutA] = unlike[cutA] & lineSlash;
    bits[cutB] = unlike[cutB] & lineBack;
    bits[cutC] = unlike[cutC] & lineBack;
    bits[cutD] = unlike[cutD] & lineSlash;
    const unsigned any = unlike[cutA] | unlike[cutB] | unlike[cutC] | unlike[cutD];
    bits[dominant] = ((lineBack & dominantBack) | (lineSlash & dominantSlash)) & any;
}
#endif

bool useAvx2() {
#if defined(XBRZ_X86)
    return hasAvx2();
#else
    return false;
#endif
}

// Finds the cut pixels of source rows from a SourceCopy, row after row, for
// a stretch of columns. All distances between neighbours in the stretch are
// measured eight at a time, and the blocks are classified eight at a time
// into bit masks; only the candidate pixels are then tested one by one.
class Analysis {
  public:
    // Prepares for a picture of this width with this configuration, and
    // forgets the rows of the last picture.
    void begin(const SourceCopy& source, int width, const ScalerCfg& cfg) {
        source_ = &source;
        if (cfg.luminanceWeight != cfg_.luminanceWeight || distance_ == nullptr)
            distance_ = std::make_unique<ColorDistance>(cfg.luminanceWeight);
        cfg_ = cfg;
        thresholds_ = Thresholds{float(cfg.luminanceWeight), float(cfg.equalColorTolerance),
                                 float(cfg.dominantDirectionThreshold)};
        tolerance_ = thresholds_.tolerance;
        steepness_ = float(cfg.steepDirectionThreshold);
        if (width != width_) {
            width_ = width;
            // Blocks 0 .. width, rounded up to whole vectors, and a word for
            // the shifts of the cut search.
            blockWords_ = size_t(width + 8) / 64 + 2;
            entries_ = size_t(width) + 24;
            for (DistanceRow& d : distanceRows_) {
                d.values.assign(4 * entries_, 0.0f);
                d.known.assign(2 * (entries_ / 8 / 64 + 1), 0); // across and down, then diagonals
            }
            for (BlockRow& b : blockRows_)
                b.bits.assign(blockBits * blockWords_, 0);
        }
        forget();
    }

    // The cuts of pixels left .. right of rows first .. last-1 of the
    // picture, in order; sink(y, cuts) receives each row's.
    template <typename Sink> void rows(int first, int last, int left, int right, Sink&& sink) {
        if (left != left_ || right != right_) {
            left_ = left;
            right_ = right;
            // Blocks left .. right + 1 in whole vectors, and the distances
            // they read: at indices firstBlock_ .. lastBlock_ + 3.
            firstBlock_ = left & ~7;
            lastBlock_ = (right + 1) | 7;
            forget();
        }
        for (int y = first; y < last; ++y) {
            findCuts(y);
            sink(y, cuts_);
        }
    }

  private:
    struct DistanceRow {
        int row = INT_MIN;
        std::vector<float> values;  // across, down, back, slash: entries_ each
        std::vector<uint64_t> known; // bit c: indices 8c .. 8c + 7 measured (two halves: kinds)
    };
    struct BlockRow {
        int row = INT_MIN;
        std::vector<uint64_t> bits; // per block bit: blockWords_ words
    };

    void forget() {
        for (DistanceRow& d : distanceRows_)
            d.row = INT_MIN;
        for (BlockRow& b : blockRows_)
            b.row = INT_MIN;
    }

    const uint32_t* row(int y) const { return source_->row(y); }
    uint32_t at(int x, int y) const { return source_->at(x, y); }

    // Distance row r, with indices 8c .. 8c + 15 measured across and down,
    // or (`diagonals`) back and slash.
    const DistanceRow& distances(int r, int c, bool diagonals) {
        DistanceRow& d = distanceRows_[size_t(r & 3)];
        if (d.row != r) {
            d.row = r;
            std::fill(d.known.begin(), d.known.end(), 0);
        }
        uint64_t* known = &d.known[diagonals ? d.known.size() / 2 : 0];
        for (int k = c; k <= c + 1; ++k) {
            uint64_t& word = known[size_t(k) / 64];
            const uint64_t bit = uint64_t(1) << (k % 64);
            if (word & bit) continue;
            word |= bit;
            float* const out[4] = {&d.values[0], &d.values[entries_], &d.values[2 * entries_],
                                   &d.values[3 * entries_]};
#if defined(XBRZ_X86)
            if (useAvx2()) {
                measureEightSse2(row(r), row(r + 1), 8 * k, diagonals, thresholds_.lumWeight, out);
                continue;
            }
#endif
            measureEightPlain(row(r), row(r + 1), 8 * k, diagonals, thresholds_.lumWeight, out);
        }
        return d;
    }

    void split(const DistanceRow& d, const float* out[4]) const {
        for (size_t k = 0; k < 4; ++k)
            out[k] = &d.values[k * entries_];
    }

    // The block row by, classified over the stretch on first use. Only the
    // open blocks need the distances around them, which are measured eight
    // at a time where they are needed.
    const BlockRow& blocks(int by) {
        BlockRow& b = blockRows_[size_t(by & 1)];
        if (b.row == by) return b;
        b.row = by;
        const uint32_t* p0 = row(by);
        const uint32_t* p1 = row(by + 1);
        for (int k = 0; k < blockBits; ++k)
            std::fill_n(&b.bits[size_t(k) * blockWords_ + size_t(firstBlock_ / 64)],
                        size_t(lastBlock_ / 64 - firstBlock_ / 64 + 1), 0);
        for (int i = firstBlock_; i <= lastBlock_; i += 8) {
            unsigned eight[blockBits] = {0, 0, 0, 0, 0};
            // Blocks i .. i + 7 read the distances at indices i + 1 .. i + 10.
            const int c = i / 8;
#if defined(XBRZ_X86)
            if (useAvx2()) {
                const unsigned open = openBlocksAvx2(i, p0, p1);
                if (open == 0) continue;
                const float *above[4], *middle[4], *below[4];
                split(distances(by, c, false), middle);
                split(distances(by + 1, c, false), below);
                unsigned unlike[4] = {0, 0, 0, 0};
                unlikeEight(i, open, middle, below, thresholds_, unlike);
                if ((unlike[cutA] | unlike[cutB] | unlike[cutC] | unlike[cutD]) == 0) continue;
                split(distances(by - 1, c, true), above);
                split(distances(by, c, true), middle);
                split(distances(by + 1, c, true), below);
                classifyEight(i, unlike, above, middle, below, thresholds_, eight);
            } else
#endif
            {
                for (int k = 0; k < 8; ++k) {
                    if (!openBlockPlain(i + k, p0, p1)) continue;
                    const float *above[4], *middle[4], *below[4];
                    split(distances(by, c, false), middle);
                    split(distances(by + 1, c, false), below);
                    const uint8_t unlike = unlikePlain(i + k, middle, below, thresholds_);
                    if (unlike == 0) continue;
                    split(distances(by - 1, c, true), above);
                    split(distances(by, c, true), middle);
                    split(distances(by + 1, c, true), below);
                    const uint8_t bits = classifyPlain(i + k, unlike, above, middle, below, thresholds_);
                    for (int n = 0; n < blockBits; ++n)
                        eight[n] |= unsigned(bits >> n & 1) << k;
                }
            }
            for (int n = 0; n < blockBits; ++n)
                b.bits[size_t(n) * blockWords_ + size_t(i / 64)] |= uint64_t(eight[n]) << (i % 64);
        }
        return b;
    }

    // Whether q is clearly nearer to colour `near` than to colour `other`.
    bool sidesWith(uint32_t near, uint32_t other, uint32_t q) {
        return steepness_ * (*distance_)(near, q) <= (*distance_)(other, q);
    }

    // The distance of two neighbours in pixel rows y - 1 .. y + 1 of the
    // row being cut, from its distance rows.
    float pair(int x1, int y1, int x2, int y2) const {
        const DistanceRow& d = *cutRows_[std::min(y1, y2) - cutRowBase_];
        const size_t i = size_t(std::min(x1, x2) + origin);
        const Neighbour n = y1 == y2 ? across : x1 == x2 ? down : (x2 - x1) * (y2 - y1) > 0 ? back : slash;
        return d.values[size_t(n) * entries_ + i];
    }

    // The cut of pixel (x, y) at its corner toward (sx, sy), if it has one.
    void tryCut(CutPixel& cp, int x, int y, int sx, int sy, bool isDominant, int corner) {
        const uint32_t p = cp.color;
        // The two pixels diagonally beside P along the line: on a 1:1 edge
        // both have P's colour; on a 2:1 edge the one ahead has it.
        const float pAhead = pair(x, y, x + sx, y - sy), pBehind = pair(x, y, x - sx, y + sy);
        const bool aheadOnP = pAhead < tolerance_, behindOnP = pBehind < tolerance_;
        if (!aheadOnP && !behindOnP) return;
        if (!isDominant && pair(x + sx, y, x, y + sy) >= tolerance_) return;
        const uint32_t r = at(x + sx, y), d = at(x, y + sy);
        const float pr = pair(x, y, x + sx, y), pd = pair(x, y, x, y + sy);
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
        const bool thinLine = pair(x, y, x + sx, y + sy) < tolerance_;
        uint8_t shape = diagonalCut;
        if (shallow != steep)
            shape = shallow ? shallowCut : steepCut;
        else if (!(aheadOnP && behindOnP) && !thinLine)
            return;
        cp.cuts[cp.count++] = Cut{uint8_t(corner), shape, far};
    }

    void findCuts(int y) {
        const uint64_t* above = blocks(y - 1).bits.data();
        const uint64_t* below = blocks(y).bits.data();
        cutRowBase_ = y - 1;
        // Measured where a block around a touched pixel was classified.
        cutRows_[0] = &distanceRows_[size_t((y - 1) & 3)];
        cutRows_[1] = &distanceRows_[size_t(y & 3)];
        cuts_.clear();
        const size_t words = blockWords_;
        auto bitsOf = [words](const uint64_t* rowBits, int bit, size_t w) { return rowBits[size_t(bit) * words + w]; };
        // Bit x + 1 of a block row shifted to bit x.
        auto next = [&](const uint64_t* rowBits, int bit, size_t w) {
            return bitsOf(rowBits, bit, w) >> 1 | bitsOf(rowBits, bit, w + 1) << 63;
        };
        // Pixel x is corner a of block x + 1 and b of block x below, c of
        // block x + 1 and d of block x above.
        for (size_t w = size_t(left_ / 64); w <= size_t(right_ / 64); ++w) {
            const uint64_t bottomRightCut = next(below, cutA, w), bottomLeftCut = bitsOf(below, cutB, w);
            const uint64_t topRightCut = next(above, cutC, w), topLeftCut = bitsOf(above, cutD, w);
            uint64_t touched = bottomRightCut | bottomLeftCut | topRightCut | topLeftCut;
            const int base = int(64 * w);
            if (left_ > base) touched &= ~uint64_t(0) << (left_ - base);
            if (right_ - base < 63) touched &= (uint64_t(1) << (right_ - base + 1)) - 1;
            if (touched == 0) continue;
            const uint64_t bottomRightDominant = next(below, dominant, w), bottomLeftDominant = bitsOf(below, dominant, w);
            const uint64_t topRightDominant = next(above, dominant, w), topLeftDominant = bitsOf(above, dominant, w);
            for (; touched != 0; touched &= touched - 1) {
                const int k = __builtin_ctzll(touched);
                const uint64_t bit = uint64_t(1) << k;
                const int x = base + k;
                CutPixel cp{x, at(x, y), 0, {}};
                if (bottomRightCut & bit) tryCut(cp, x, y, +1, +1, bottomRightDominant & bit, bottomRight);
                if (bottomLeftCut & bit) tryCut(cp, x, y, -1, +1, bottomLeftDominant & bit, bottomLeft);
                if (topRightCut & bit) tryCut(cp, x, y, +1, -1, topRightDominant & bit, topRight);
                if (topLeftCut & bit) tryCut(cp, x, y, -1, -1, topLeftDominant & bit, topLeft);
                if (cp.count > 0) cuts_.push_back(cp);
            }
        }
    }

    const SourceCopy* source_ = nullptr;
    int width_ = -1;
    int left_ = 0, right_ = -1;            // the columns whose cuts are wanted
    int firstBlock_ = 0, lastBlock_ = -1;  // the blocks classified for them
    size_t blockWords_ = 0, entries_ = 0;
    ScalerCfg cfg_;
    Thresholds thresholds_{1, 0, 0};
    float tolerance_ = 0, steepness_ = 0;
    std::unique_ptr<ColorDistance> distance_;
    std::array<DistanceRow, 4> distanceRows_;
    std::array<BlockRow, 2> blockRows_;
    const DistanceRow* cutRows_[2] = {nullptr, nullptr};
    int cutRowBase_ = 0;
    std::vector<CutPixel> cuts_;
};

// ---- The drawing. ----

// A texel of colour p of which the wedges cover `total` shares (of
// fullShare), with the sums of their colours' channels weighted by share.
// Shares above the texel are scaled down to it.
inline uint32_t mixShares(uint32_t p, int total, int red, int green, int blue) {
    if (total <= fullShare) {
        const int rest = fullShare - total;
        red += rest * int(p >> 16 & 255) + fullShare / 2;
        green += rest * int(p >> 8 & 255) + fullShare / 2;
        blue += rest * int(p & 255) + fullShare / 2;
        return uint32_t(red / fullShare) << 16 | uint32_t(green / fullShare) << 8 | uint32_t(blue / fullShare);
    }
    const int half = total / 2; // rounded to the nearest
    return uint32_t((red + half) / total) << 16 | uint32_t((green + half) / total) << 8 |
           uint32_t((blue + half) / total);
}

// A texel of colour p with one wedge of colour f covering `share` of it.
inline uint32_t mix(uint32_t p, uint32_t f, uint32_t share) {
    const uint32_t rest = uint32_t(fullShare) - share;
    const uint32_t red = (share * (f >> 16 & 255) + rest * (p >> 16 & 255) + fullShare / 2) / fullShare;
    const uint32_t green = (share * (f >> 8 & 255) + rest * (p >> 8 & 255) + fullShare / 2) / fullShare;
    const uint32_t blue = (share * (f & 255) + rest * (p & 255) + fullShare / 2) / fullShare;
    return red << 16 | green << 8 | blue;
}

// Source row y (width pixels from src) as n target rows from first, then
// its cut pixels.
template <int N>
void drawRow(const uint32_t* src, int width, const CutPixel* cuts, size_t count, uint32_t* first,
             ptrdiff_t pitch) {
    fillRows<N>(src, width, first, pitch);
    const CoverageTables& tables = coverage();
    for (size_t k = 0; k < count; ++k) {
        const CutPixel& cp = cuts[k];
        uint32_t* square = first + cp.x * N;
        if (cp.count == 1) {
            // One wedge: only its texels change, each a mix of two colours.
            const Cut& cut = cp.cuts[0];
            const Wedge& wedge = tables.wedge[N][cut.shape][cut.corner];
            for (int t = 0; t < wedge.count; ++t) {
                const Wedge::Texel& texel = wedge.texels[t];
                square[texel.row * pitch + texel.column] =
                    texel.share == fullShare ? cut.color : mix(cp.color, cut.color, texel.share);
            }
            continue;
        }
        // Several wedges: their shares add up on the texels they touch.
        std::array<int, N * N> total{}, red{}, green{}, blue{};
        for (int c = 0; c < cp.count; ++c) {
            const Cut& cut = cp.cuts[c];
            const Wedge& wedge = tables.wedge[N][cut.shape][cut.corner];
            const int r = int(cut.color >> 16 & 255), g = int(cut.color >> 8 & 255), b = int(cut.color & 255);
            for (int t = 0; t < wedge.count; ++t) {
                const Wedge::Texel& texel = wedge.texels[t];
                const size_t i = size_t(texel.row * N + texel.column);
                total[i] += texel.share;
                red[i] += texel.share * r;
                green[i] += texel.share * g;
                blue[i] += texel.share * b;
            }
        }
        for (int i = 0; i < N * N; ++i)
            if (total[size_t(i)] != 0)
                square[(i / N) * pitch + i % N] =
                    mixShares(cp.color, total[size_t(i)], red[size_t(i)], green[size_t(i)], blue[size_t(i)]);
    }
}

using DrawRow = void (*)(const uint32_t*, int, const CutPixel*, size_t, uint32_t*, ptrdiff_t);

DrawRow drawRowFor(size_t factor) {
    switch (factor) {
    case 2:
        return &drawRow<2>;
    case 3:
        return &drawRow<3>;
    case 4:
        return &drawRow<4>;
    case 5:
        return &drawRow<5>;
    default:
        return &drawRow<6>;
    }
}

void copyMasked(const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int width, int first, int last) {
    for (int y = first; y < last; ++y)
        for (int x = 0; x < width; ++x)
            trg[ptrdiff_t(y) * trgPitch + x] = src[size_t(y) * size_t(width) + size_t(x)] & rgbMask;
}

// The working memory of scaleToPitch, kept from call to call so that its
// buffers and memos are not made anew for every picture; nothing found in
// one picture is used for the next.
struct Workspace {
    SourceCopy source;
    Analysis analysis;
};

} // namespace

void allowVectorCode(bool allowed) {
    vectorCodeAllowed = allowed;
}

void scaleToPitch(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int srcWidth,
                  int srcHeight, ColorFormat, const ScalerCfg& cfg, int yFirst, int yLast) {
    if (srcWidth <= 0 || srcHeight <= 0 || factor < 1 || factor > maxFactor) return;
    yFirst = std::clamp(yFirst, 0, srcHeight);
    yLast = std::clamp(yLast, yFirst, srcHeight);
    if (yFirst == yLast) return;
    if (factor == 1) {
        copyMasked(src, trg, trgPitch, srcWidth, yFirst, yLast);
        return;
    }
    static Workspace workspace;
    workspace.source.load(src, srcWidth, srcHeight, yFirst, yLast, nullptr);
    workspace.analysis.begin(workspace.source, srcWidth, cfg);
    const DrawRow draw = drawRowFor(factor);
    const ptrdiff_t n = ptrdiff_t(factor);
    workspace.analysis.rows(yFirst, yLast, 0, srcWidth - 1, [&](int y, const std::vector<CutPixel>& cuts) {
        draw(workspace.source.row(y), srcWidth, cuts.data(), cuts.size(), trg + ptrdiff_t(y) * n * trgPitch,
             trgPitch);
    });
}

void scale(size_t factor, const uint32_t* src, uint32_t* trg, int srcWidth, int srcHeight, ColorFormat colFmt,
           const ScalerCfg& cfg, int yFirst, int yLast) {
    scaleToPitch(factor, src, trg, ptrdiff_t(srcWidth) * ptrdiff_t(factor), srcWidth, srcHeight, colFmt, cfg,
                 yFirst, yLast);
}

// ---- Scaling frame after frame. ----

struct FrameScaler::Cache {
    SourceCopy source; // the last picture, whole
    Analysis analysis;
    int width = -1, height = -1;
    ScalerCfg cfg;
    std::vector<std::vector<CutPixel>> cuts; // per row of the last picture, by column
    // Per row, groups of four columns as bits: those that changed, and
    // those whose cuts may have changed.
    std::vector<uint64_t> changed, stale, run;
    std::vector<CutPixel> merged;
    // The palette pictures: the indices and palette of the last one, when
    // the last picture was one.
    std::vector<uint8_t> indices;
    std::array<uint32_t, 256> palette{};
    bool indicesValid = false;
};

namespace {
bool prepareCache(FrameScaler::Cache& c, int srcWidth, int srcHeight, const ScalerCfg& config);
void finishFrame(FrameScaler::Cache& c, size_t factor, uint32_t* trg, ptrdiff_t trgPitch, bool fresh);
} // namespace

FrameScaler::FrameScaler() : cache_(std::make_unique<Cache>()) {}
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

// Prepares the cache for a picture of this size and configuration; true
// when nothing of the last picture can be used.
namespace {
bool prepareCache(FrameScaler::Cache& c, int srcWidth, int srcHeight, const ScalerCfg& config) {
    const bool sameConfig = c.cfg.luminanceWeight == config.luminanceWeight &&
                            c.cfg.equalColorTolerance == config.equalColorTolerance &&
                            c.cfg.dominantDirectionThreshold == config.dominantDirectionThreshold &&
                            c.cfg.steepDirectionThreshold == config.steepDirectionThreshold;
    const bool fresh = srcWidth != c.width || srcHeight != c.height || !sameConfig;
    c.width = srcWidth;
    c.height = srcHeight;
    c.cfg = config;
    const size_t words = SourceCopy::changeWords(srcWidth);
    c.cuts.resize(size_t(srcHeight));
    c.changed.resize(size_t(srcHeight) * words);
    c.stale.assign(size_t(srcHeight) * words, 0);
    c.run.resize(words);
    return fresh;
}
} // namespace

void FrameScaler::scale(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int srcWidth,
                        int srcHeight, ColorFormat, const ScalerCfg& cfg) {
    if (srcWidth <= 0 || srcHeight <= 0 || factor < 1 || factor > maxFactor) return;
    if (factor == 1) {
        copyMasked(src, trg, trgPitch, srcWidth, 0, srcHeight);
        return;
    }
    Cache& c = *cache_;
    const bool fresh = prepareCache(c, srcWidth, srcHeight, cfg);
    c.source.load(src, srcWidth, srcHeight, 0, srcHeight, c.changed.data());
    c.indicesValid = false;
    finishFrame(c, factor, trg, trgPitch, fresh);
}

void FrameScaler::scaleIndexed(size_t factor, const uint8_t* indices, const uint32_t* palette, uint32_t* trg,
                               ptrdiff_t trgPitch, int srcWidth, int srcHeight, const ScalerCfg& cfg) {
    if (srcWidth <= 0 || srcHeight <= 0 || factor < 1 || factor > maxFactor) return;
    if (factor == 1) {
        for (int y = 0; y < srcHeight; ++y)
            for (int x = 0; x < srcWidth; ++x)
                trg[ptrdiff_t(y) * trgPitch + x] = palette[indices[size_t(y) * size_t(srcWidth) + size_t(x)]] & rgbMask;
        return;
    }
    Cache& c = *cache_;
    const bool fresh = prepareCache(c, srcWidth, srcHeight, cfg);
    const size_t pixels = size_t(srcWidth) * size_t(srcHeight);
    const bool sameIndexing = c.indicesValid && c.indices.size() == pixels &&
                              std::equal(c.palette.begin(), c.palette.end(), palette);
    c.source.loadIndexed(indices, palette, srcWidth, srcHeight, sameIndexing ? c.indices.data() : nullptr,
                         c.changed.data());
    c.indices.assign(indices, indices + pixels);
    std::copy(palette, palette + 256, c.palette.begin());
    c.indicesValid = true;
    finishFrame(c, factor, trg, trgPitch, fresh);
}

// Analyses the pixels near a change again and draws every row.
namespace {
void finishFrame(FrameScaler::Cache& c, size_t factor, uint32_t* trg, ptrdiff_t trgPitch, bool fresh) {
    const int srcWidth = c.width, srcHeight = c.height;
    const ScalerCfg& cfg = c.cfg;
    const size_t words = SourceCopy::changeWords(srcWidth);
    const size_t groups = size_t(srcWidth + 3) / 4;
    // The cuts of pixel (x, y) depend on the source pixels up to two columns
    // and two rows away: a changed group of four columns makes its own and
    // the next groups stale, two rows up and down.
    for (int y = 0; y < srcHeight; ++y) {
        const uint64_t* change = &c.changed[size_t(y) * words];
        for (size_t w = 0; w < words; ++w) {
            const uint64_t bits = fresh ? ~uint64_t(0) : change[w];
            if (bits == 0) continue;
            const uint64_t spread = bits | bits << 1 | bits >> 1;
            const uint64_t intoPrevious = w > 0 ? bits << 63 : 0, intoNext = bits >> 63;
            for (int r = std::max(0, y - 2); r <= std::min(srcHeight - 1, y + 2); ++r) {
                uint64_t* stale = &c.stale[size_t(r) * words];
                stale[w] |= spread;
                if (w > 0) stale[w - 1] |= intoPrevious;
                if (w + 1 < words) stale[w + 1] |= intoNext;
            }
        }
    }
    auto staleRow = [&](int y) {
        const uint64_t* stale = &c.stale[size_t(y) * words];
        for (size_t w = 0; w < words; ++w)
            if (stale[w] != 0) return true;
        return false;
    };
    // Whether any of column groups g .. last is stale in row y.
    auto staleIn = [&](int y, size_t g, size_t last) {
        const uint64_t* stale = &c.stale[size_t(y) * words];
        for (size_t w = g / 64; w <= last / 64; ++w) {
            uint64_t bits = stale[w];
            if (w == g / 64) bits &= ~uint64_t(0) << (g % 64);
            if (w == last / 64 && last % 64 != 63) bits &= (uint64_t(1) << (last % 64 + 1)) - 1;
            if (bits != 0) return true;
        }
        return false;
    };
    c.analysis.begin(c.source, srcWidth, cfg);
    // Runs of stale rows are split into stretches of column groups stale in
    // any of their rows, and each stretch is analysed only over the rows
    // where it is stale: sprites at different heights do not make each
    // other's columns be analysed over the rows between them.
    for (int y = 0; y < srcHeight;) {
        if (!staleRow(y)) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < srcHeight && staleRow(end))
            ++end;
        std::fill(c.run.begin(), c.run.end(), 0);
        for (int r = y; r < end; ++r)
            for (size_t w = 0; w < words; ++w)
                c.run[w] |= c.stale[size_t(r) * words + w];
        auto isSet = [&](size_t g) { return g < groups && (c.run[g / 64] >> (g % 64) & 1); };
        for (size_t g = 0; g < groups;) {
            if (!isSet(g)) {
                ++g;
                continue;
            }
            size_t last = g;
            while (isSet(last + 1))
                ++last;
            const int left = int(4 * g), right = std::min(srcWidth - 1, int(4 * last + 3));
            for (int top = y; top < end;) {
                if (!staleIn(top, g, last)) {
                    ++top;
                    continue;
                }
                int bottom = top + 1;
                while (bottom < end && staleIn(bottom, g, last))
                    ++bottom;
                c.analysis.rows(top, bottom, left, right, [&](int row, const std::vector<CutPixel>& cuts) {
                    // The kept cuts left and right of the columns, the new ones between.
                    std::vector<CutPixel>& kept = c.cuts[size_t(row)];
                    c.merged.clear();
                    for (const CutPixel& cp : kept)
                        if (cp.x < left) c.merged.push_back(cp);
                    c.merged.insert(c.merged.end(), cuts.begin(), cuts.end());
                    for (const CutPixel& cp : kept)
                        if (cp.x > right) c.merged.push_back(cp);
                    kept.swap(c.merged);
                });
                top = bottom;
            }
            g = last + 1;
        }
        y = end;
    }
    const DrawRow draw = drawRowFor(factor);
    const ptrdiff_t n = ptrdiff_t(factor);
    for (int y = 0; y < srcHeight; ++y)
        draw(c.source.row(y), srcWidth, c.cuts[size_t(y)].data(), c.cuts[size_t(y)].size(),
             trg + ptrdiff_t(y) * n * trgPitch, trgPitch);
}

} // namespace

} // namespace xbrz
