// The pixel-art scaler: edge-directed upscaling by corner cuts.
//
// Method. Every source pixel is drawn as a square of factor x factor texels
// in its own colour; then some of its four corners are cut (blended): a
// wedge of the square takes the colour of a neighbour at that corner, each
// texel mixed by the share of it the wedge covers. Which corners are cut,
// and how, is decided in three steps.
//
// 1. Blocks. Each group of 2 x 2 source pixels [a b / c d] is one block; the
//    point where the four meet is the corner of all four. Only a pixel that
//    differs from both its side neighbours in the block can be blended at
//    that corner, so a block without one (flat areas, straight edges: both
//    rows alike or both columns alike) is done at once. For the rest, the
//    variation along each diagonal is summed over the 4 x 4 neighbourhood:
//    four times the distance between the two diagonal pixels plus the
//    distances of the four neighbouring pairs that run the same way. The
//    calmer diagonal, if one is strictly calmer, is an edge through the
//    block, and the two other pixels are the candidates for a blend at its
//    corner. A tie (checkerboards, dithering) blends nothing. The edge is
//    dominant when the calmer sum times dominantDirectionThreshold is still
//    below the other.
//
// 2. Corners. A candidate P is blended toward the nearer of its side
//    neighbours R and D at that corner, unlike P. A dominant edge is drawn
//    as a line; a normal one only when no blend beside it on the same pixel
//    goes toward unlike colours (that would eat a small shape away) and P
//    is not the inside corner of an L, else the corner is only rounded. The
//    line is 2:1 when R is steepDirectionThreshold times nearer to the pixel
//    beyond D than D is to the pixel beyond R (and P's colour runs on behind
//    P), 3:1 when besides the colour beyond D runs on under the pixel
//    behind P, 1:2 and 1:3 the other way round, both, or else 1:1.
//    What must stay sharp: a pixel unlike its four side neighbours and like
//    none of its diagonal ones (sparks, eyes, confetti) or three or four of
//    them (dithering); the tip of a one-pixel feature (the edge does not go
//    on beside P in its colour); a single step such as a rectangle's corner
//    or a serif (a 1:1 line or a rounded corner needs P's colour on both
//    sides along the edge, or a thin line across the corner); and letters:
//    no corner is cut whose block holds a pixel of a one-pixel stroke on a
//    flat ground (its neighbours across the stroke of exactly one colour,
//    or one of them a one-pixel shadow) that goes on along the stroke, ends
//    square or turns a right angle; a thin stair (a sloped line, the outline
//    of a round shape) is no such stroke.
//
// 3. Shapes. Each blend is a wedge of the pixel's square, each texel mixed
//    by the share of it the wedge covers: the 1:1 line through the middles
//    of the two sides that meet at the corner; the 2:1 line from the far
//    end of P's side to the middle of the other (and its transpose for 1:2;
//    both together for both), so that the wedges on either side of each
//    step make a stair an exact line; the 3:1 line from a sixth of the way
//    along the far side to the middle of the other, the line of a 3:1 stair
//    through P (short only of the sliver it cuts from the pixel behind); and
//    for a rounded corner the part of the corner outside the circle
//    inscribed in the pixel.
//
// Colours are compared by a weighted distance in a luminance/colour-difference
// space; colours nearer than equalColorTolerance count as alike. Wedge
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
// - Analysis. For each pair of pixel rows, bit masks of exactly equal side
//   neighbours (horizontal pairs of each row, vertical pairs between the
//   rows) give, 64 blocks per word, the blocks where every pixel has the
//   exact colour of a side neighbour; those hold no cut and are skipped
//   (most of a game picture: flat areas, straight edges). The masks are
//   compared eight pixels at a time (AVX2 where the processor has it, else
//   four with SSE2). Only the remaining blocks measure their diagonals:
//   each diagonal distance is measured once
//   per row, on first use, through a memo per colour pair (pixel art
//   repeats few pairs). Candidate pixels are found from bit masks of the
//   blocks with a cut.
// - Drawing. A source row becomes factor rows of solid squares in wide
//   stores (eight texels per store with AVX2), written once straight into
//   the target; then the square of each cut pixel is written again, copied
//   from a memo of the squares drawn before by the pixel's colour and cuts
//   (pixel art repeats few), else mixed from lists per factor, shape and
//   corner of the texels each wedge covers.
// - Between frames (FrameScaler) the cuts of each row are kept with the
//   last picture. The copy of a new picture notes which groups of four
//   columns of each row changed (for a palette picture by comparing its
//   indices, so that only changed pixels are looked up); the cuts of a
//   pixel depend only on the pixels up to three columns and three rows away, so
//   only the stretches of columns near a change, over the rows where they
//   are near it, are analysed again and their cuts replace the kept ones
//   (two rows up and down, the third only beside a letter-stroke state that
//   flipped, since the pixels three rows away reach the cuts only through
//   those states); every row is drawn.
// The results do not depend on which vector code runs: masks are exact
// comparisons, and distances are always computed one at a time the same way.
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
constexpr int reach = 3;           // a pixel's cuts depend on the pixels this many rows and columns away
constexpr int pad = reach;         // border pixels around the source copy
constexpr int slack = 16;          // words after the copy that wide comparisons may read past the end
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

// The wedges: a 1:1 line, a 2:1 (shallow) or 1:2 (steep) line, both of
// those at once, and a rounded corner (the corner outside the circle
// inscribed in the pixel) where no line is drawn.
enum Shape : uint8_t {
    diagonalCut = 0,
    shallowCut = 1,
    steepCut = 2,
    bothCut = 3,
    cornerCut = 4,
    flatCut = 5,  // 3:1
    sheerCut = 6, // 1:3
};
constexpr int shapes = 7;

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
    uint16_t share[maxFactor + 1][shapes][4][maxFactor * maxFactor];
    // [factor][shape][corner]: the same, only the texels with a share.
    Wedge wedge[maxFactor + 1][shapes][4];
};

CoverageTables buildCoverage() {
    CoverageTables t{};
    for (int n = 1; n <= int(maxFactor); ++n) {
        const int grid = n * samplesPerAxis;
        // In the bottom-right corner of one pixel; coordinates in units of
        // 1/(2 * grid) pixel, so sample centres are the odd numbers.
        std::array<uint16_t, maxFactor * maxFactor> diagonal{}, shallow{}, both{}, rounded{}, flat{};
        const auto count = [](int e) { return e > 0 ? 2 : e == 0 ? 1 : 0; };
        for (int mv = 0; mv < grid; ++mv) {
            for (int mu = 0; mu < grid; ++mu) {
                const int u = 2 * mu + 1, v = 2 * mv + 1;
                const int texel = (mv / samplesPerAxis) * n + mu / samplesPerAxis;
                const int d = u + v - 3 * grid;      // u + v > 1.5 pixels
                const int s = u + 2 * v - 4 * grid;  // u / 2 + v > 1 pixel
                const int st = 2 * u + v - 4 * grid; // the steep line: u + v / 2 > 1 pixel
                const int f = u + 3 * v - 5 * grid;  // u / 3 + v > 5/6 pixel
                // Outside the inscribed circle (radius grid around (grid, grid)), in the corner's quarter.
                const int r = u > grid && v > grid
                                  ? (u - grid) * (u - grid) + (v - grid) * (v - grid) - grid * grid
                                  : -1;
                diagonal[texel] = uint16_t(diagonal[texel] + count(d));
                shallow[texel] = uint16_t(shallow[texel] + count(s));
                both[texel] = uint16_t(both[texel] + count(std::max(s, st)));
                rounded[texel] = uint16_t(rounded[texel] + count(r));
                flat[texel] = uint16_t(flat[texel] + count(f));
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
                    t.share[n][bothCut][corner][i * n + j] = both[si * n + sj];
                    t.share[n][cornerCut][corner][i * n + j] = rounded[si * n + sj];
                    t.share[n][flatCut][corner][i * n + j] = flat[si * n + sj];
                    t.share[n][sheerCut][corner][i * n + j] = flat[sj * n + si];
                }
            }
            for (int shape = 0; shape < shapes; ++shape) {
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

// Distance between two colours: luminance and the two colour differences
// of the difference, the luminance weighted. Memoised per colour pair, since
// pixel art repeats few pairs.
class ColorDistance {
  public:
    explicit ColorDistance(double luminanceWeight) { reset(luminanceWeight); }

    // Forgets the distances measured, for this luminance weight.
    void reset(double luminanceWeight) {
        lumWeight_ = float(luminanceWeight);
        entries_.fill(Entry{0, 0.0f});
    }

    float operator()(uint32_t a, uint32_t b) {
        if (a == b) return 0.0f;
        if (a > b) std::swap(a, b);
        const uint64_t key = (uint64_t(a) << 24) | b; // never 0, since b > a
        Entry& e = entries_[size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - cacheBits))];
        if (e.key != key) {
            e.key = key;
            e.value = compute(a, b);
        }
        return e.value;
    }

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
    // Key and distance side by side, so that a look-up reads one cache line.
    struct Entry {
        uint64_t key;
        float value;
    };
    std::array<Entry, 1 << cacheBits> entries_;
};

// Whether the AVX2 code may run (a switch for the tests).
bool vectorCodeAllowed = true;

// ---- Vector helpers: exact comparisons and the drawing of solid squares. ----

// Bit k of out = (a[k] == b[k]) for k < count, in words from .. to of out;
// the bits after count are 0. Reads up to seven words past count.
#if defined(XBRZ_X86)
inline uint64_t lowBits(int count) {
    return count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
}

void equalBitsSse2(const uint32_t* a, const uint32_t* b, int count, int from, int to, uint64_t* out) {
    const int words = (count + 63) / 64;
    for (int w = from; w < std::min(words, to + 1); ++w) {
        uint64_t bits = 0;
        for (int k = 0; k < 64; k += 4) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 64 * w + k));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 64 * w + k));
            bits |= uint64_t(unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(va, vb))))) << k;
            if (64 * w + k + 4 >= count) break;
        }
        out[w] = bits & lowBits(count - 64 * w);
    }
}

__attribute__((target("avx2"))) void equalBitsAvx2(const uint32_t* a, const uint32_t* b, int count, int from,
                                                   int to, uint64_t* out) {
    const int words = (count + 63) / 64;
    for (int w = from; w < std::min(words, to + 1); ++w) {
        uint64_t bits = 0;
        for (int k = 0; k < 64; k += 8) {
            const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 64 * w + k));
            const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 64 * w + k));
            bits |= uint64_t(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(va, vb)))))
                    << k;
            if (64 * w + k + 8 >= count) break;
        }
        out[w] = bits & lowBits(count - 64 * w);
    }
}

// Lane j of vector k of a run of four squares of n texels: pixel (4k + j) / n.
template <int N, int K> constexpr int squareLanes() {
    int imm = 0;
    for (int j = 0; j < 4; ++j)
        imm |= ((4 * K + j) / N) << (2 * j);
    return imm;
}

// _mm_shuffle_epi32 may be a macro, so a pack cannot be expanded inside its
// arguments; this function takes the lane order as a template argument.
template <int Imm> inline __m128i shuffleLanes(__m128i v) {
    return _mm_shuffle_epi32(v, Imm);
}

template <int N, int... K>
inline void storeSquaresSse2(__m128i four, uint32_t* out, ptrdiff_t pitch, std::integer_sequence<int, K...>) {
    const __m128i lanes[N] = {shuffleLanes<squareLanes<N, K>()>(four)...};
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

template <int N>
__attribute__((target("avx2"))) void fillRowsAvx2(const uint32_t* src, int width, uint32_t* out,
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
void equalBitsPortable(const uint32_t* a, const uint32_t* b, int count, int from, int to, uint64_t* out) {
    const int words = (count + 63) / 64;
    for (int w = from; w < std::min(words, to + 1); ++w) {
        uint64_t bits = 0;
        for (int k = 0; k < 64 && 64 * w + k < count; ++k)
            bits |= uint64_t(a[64 * w + k] == b[64 * w + k]) << k;
        out[w] = bits;
    }
}

// Each of width source pixels as an n x n square: rows out, out + pitch, ...
template <int N> void fillRowsPortable(const uint32_t* src, int width, uint32_t* out, ptrdiff_t pitch) {
    for (int x = 0; x < width; ++x)
        for (int j = 0; j < N; ++j)
            out[x * N + j] = src[x];
    for (int r = 1; r < N; ++r)
        std::memcpy(out + r * pitch, out, size_t(width) * N * sizeof(uint32_t));
}

#endif

void equalBits(const uint32_t* a, const uint32_t* b, int count, int from, int to, uint64_t* out) {
#if defined(XBRZ_X86)
    if (hasAvx2())
        equalBitsAvx2(a, b, count, from, to, out);
    else
        equalBitsSse2(a, b, count, from, to, out);
#else
    equalBitsPortable(a, b, count, from, to, out);
#endif
}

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

// The blends of one pixel while they are found.
struct PixelCuts {
    uint32_t color;
    int count;
    Cut cuts[4];
};

// A pixel with blends as the rows keep it: its column, and its colour and
// cuts packed in three words (29 bits a cut: colour, shape, corner; the
// pixel's colour, the count and cut 0 in word 0, cuts 1 and 2 in word 1,
// cut 3 in word 2) with a hash of them, so that drawing it frame after frame
// finds its square in the memo of drawn squares at once.
struct CutPixel {
    int x;
    uint32_t hash;
    uint64_t key[3];
};

CutPixel pack(int x, const PixelCuts& pc) {
    uint64_t code[4] = {0, 0, 0, 0};
    for (int c = 0; c < pc.count; ++c)
        code[c] =
            uint64_t(pc.cuts[c].color) | uint64_t(pc.cuts[c].shape) << 24 | uint64_t(pc.cuts[c].corner) << 27;
    CutPixel cp{
        x,
        0,
        {uint64_t(pc.color) | uint64_t(pc.count) << 24 | code[0] << 27, code[1] | code[2] << 29, code[3]}};
    const uint64_t h = (cp.key[0] * 0x9E3779B97F4A7C15ull) ^ (cp.key[1] * 0xC2B2AE3D27D4EB4Full) ^
                       (cp.key[2] * 0x165667B19E3779F9ull);
    cp.hash = uint32_t(h >> 32);
    return cp;
}

PixelCuts unpack(const CutPixel& cp) {
    constexpr uint64_t codeMask = (uint64_t(1) << 29) - 1;
    const uint64_t code[4] = {cp.key[0] >> 27, cp.key[1] & codeMask, cp.key[1] >> 29, cp.key[2]};
    PixelCuts pc{uint32_t(cp.key[0] & rgbMask), int(cp.key[0] >> 24 & 7), {}};
    for (int c = 0; c < pc.count; ++c)
        pc.cuts[c] = Cut{uint8_t(code[c] >> 27 & 3), uint8_t(code[c] >> 24 & 7), uint32_t(code[c] & rgbMask)};
    return pc;
}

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
        if (pixels_.size() < stride_ * size_t(rows_) + slack)
            pixels_.resize(stride_ * size_t(rows_) + slack, 0);
        for (int y = first; y < last; ++y) {
            const uint32_t* in = src + size_t(y) * size_t(width);
            uint32_t* out = &pixels_[size_t(y - rowBase_) * stride_];
            uint64_t* differ =
                changed != nullptr ? changed + size_t(y - first) * changeWords(width) : nullptr;
            copyRow(in, out + pad, width, differ, !sameShape);
            padRow(out, width);
        }
        copyRowsBeyond(src, height, first, last);
    }

    // Copies the whole picture of palette indices, pixel i of colour
    // palette[indices[i]]; changed receives for every row where it differs
    // from the copy held before. `kept` holds the indices of that copy when
    // keptValid (the palette being the same): then only the groups of four
    // whose indices changed are looked up again, otherwise every pixel is.
    // `kept` receives the new indices.
    void loadIndexed(const uint8_t* indices, const uint32_t* palette, int width, int height, uint8_t* kept,
                     bool keptValid, uint64_t* changed) {
        const bool sameShape = width == width_ && rowBase_ == -pad && height + 2 * pad <= rows_;
        width_ = width;
        stride_ = size_t(width) + 2 * pad;
        rowBase_ = -pad;
        rows_ = height + 2 * pad;
        if (pixels_.size() < stride_ * size_t(rows_) + slack)
            pixels_.resize(stride_ * size_t(rows_) + slack, 0);
        const bool compare = keptValid && sameShape;
        const size_t words = changeWords(width);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = indices + size_t(y) * size_t(width);
            uint8_t* before = kept + size_t(y) * size_t(width);
            uint32_t* out = &pixels_[size_t(y + pad) * stride_];
            uint64_t* differ = changed + size_t(y) * words;
            std::fill(differ, differ + words, sameShape ? 0 : ~uint64_t(0));
            bool touched = !compare;
            for (int x = 0; x < width; x += 4) {
                const int end = std::min(width, x + 4);
                if (compare) {
#if defined(XBRZ_X86)
                    // Sixteen indices at a time where nothing changed.
                    if (x % 16 == 0 && x + 16 <= width &&
                        _mm_movemask_epi8(_mm_cmpeq_epi8(
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x)))) == 0xFFFF) {
                        x += 12;
                        continue;
                    }
#endif
                    bool same = true;
                    for (int k = x; k < end; ++k)
                        same = same && in[k] == before[k];
                    if (same) continue;
                }
                touched = true;
                bool differs = false;
                for (int k = x; k < end; ++k) {
                    const uint32_t v = palette[in[k]] & rgbMask;
                    differs |= v != out[pad + k];
                    out[pad + k] = v;
                }
                if (differs) differ[size_t(x / 4) / 64] |= uint64_t(1) << (size_t(x / 4) % 64);
            }
            if (!touched) continue;
            std::memcpy(before, in, size_t(width));
            padRow(out, width);
        }
        // The rows beyond the picture repeat its first and last rows (so no
        // colour picture is needed).
        copyRowsBeyond(nullptr, height, 0, height);
    }

    const uint32_t* row(int y) const {
        return &pixels_[size_t(y - rowBase_) * stride_ + pad];
    }
    uint32_t at(int x, int y) const {
        return row(y)[x];
    }

  private:
    // The pad border pixels of a row (out at its first border pixel) repeat
    // its edge pixels.
    static void padRow(uint32_t* out, int width) {
        for (int k = 0; k < pad; ++k) {
            out[k] = out[pad];
            out[pad + width + k] = out[pad + width - 1];
        }
    }

    // Rows in reach beyond the slice: copies of picture rows, or of the
    // first or last row beyond the picture (src is read only for those
    // outside the slice).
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
            padRow(out, width_);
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

// Finds the cut pixels of source rows from a SourceCopy, row after row.
class Analysis {
  public:
    // Prepares for a picture of this width with this configuration, and
    // forgets the rows of the last picture.
    // keptStrokes, when given, holds the letter-stroke states of pixel rows
    // -1 .. height, width + 3 apart, kept from picture to picture by the
    // caller (which clears those a change may have changed).
    void begin(const SourceCopy& source, int width, const ScalerCfg& cfg, uint8_t* keptStrokes = nullptr) {
        source_ = &source;
        keptStrokes_ = keptStrokes;
        if (cfg.luminanceWeight != cfg_.luminanceWeight || !distanceReady_) {
            distance_.reset(cfg.luminanceWeight);
            distanceReady_ = true;
        }
        cfg_ = cfg;
        tolerance_ = float(cfg.equalColorTolerance);
        dominance_ = float(cfg.dominantDirectionThreshold);
        steepness_ = float(cfg.steepDirectionThreshold);
        if (width != width_) {
            width_ = width;
            blockWords_ = size_t(width + 1) / 64 + 2;
            for (auto& row : blocks_)
                row.assign(size_t(width) + 1, 0);
            for (auto& bits : lined_)
                bits.assign(blockWords_, 0);
            for (auto& bits : equalAcross_)
                bits.assign(blockWords_, 0);
            equalDown_.assign(blockWords_, 0);
            const size_t entries = size_t(width) + 3;
            for (DiagonalRow& d : diagonalRows_) {
                d.back.assign(entries, 0.0f);
                d.slash.assign(entries, 0.0f);
                d.known.assign(entries / 64 + 1, 0);
            }
            for (StrokeRow& r : strokeRows_)
                r.state.assign(entries, 0);
        }
        for (DiagonalRow& d : diagonalRows_)
            d.row = INT_MIN;
        for (StrokeRow& r : strokeRows_)
            r.row = INT_MIN;
        equalAcrossRow_ = {INT_MIN, INT_MIN};
    }

    // The cuts of pixels left .. right of rows first .. last-1 of the
    // picture, in order; sink(y, cuts) receives each row's.
    template <typename Sink> void rows(int first, int last, int left, int right, Sink&& sink) {
        left_ = left;
        right_ = right;
        analyseBlockRow(first - 1);
        for (int y = first; y < last; ++y) {
            analyseBlockRow(y);
            findCuts(y);
            sink(y, cuts_);
        }
    }

    // Whether pixel (x, y), y = -1 .. height, belongs to a letter's stroke,
    // measured now (outside rows()).
    bool strokeNow(int x, int y) {
        nearBase_ = y - reach;
        for (int k = 1; k < 2 * reach; ++k)
            nearRows_[k] = row(y - reach + k);
        return strokePixel(x, y);
    }

  private:
    const uint32_t* row(int y) const { return source_->row(y); }
    // Pixel (x, yy) of the rows within reach of the row whose cuts are
    // being found.
    uint32_t at(int x, int yy) const { return nearRows_[yy - nearBase_][x]; }

    // Distances along the two diagonals between pixel rows r and r + 1, for
    // x = -2 .. width at index x + 2: back = (x, r) to (x+1, r+1), slash =
    // (x+1, r) to (x, r+1). Each entry is measured once per row, on first use.
    struct DiagonalRow {
        int row = INT_MIN;
        std::vector<float> back, slash;
        std::vector<uint64_t> known; // bit i: entry i is measured
    };

    DiagonalRow& diagonals(int r) {
        DiagonalRow& d = diagonalRows_[size_t(r & 3)];
        if (d.row != r) {
            d.row = r;
            std::fill(d.known.begin(), d.known.end(), 0);
        }
        return d;
    }

    void measure(DiagonalRow& d, size_t i) {
        if (d.known[i >> 6] >> (i & 63) & 1) return;
        d.known[i >> 6] |= uint64_t(1) << (i & 63);
        const uint32_t* r0 = row(d.row) - 2;
        const uint32_t* r1 = row(d.row + 1) - 2;
        d.back[i] = distance_(r0[i], r1[i + 1]);
        d.slash[i] = distance_(r0[i + 1], r1[i]);
    }

    // Bit i: pixels i - 1 and i of row y are exactly equal, i = 0 .. width;
    // valid in words from .. to.
    const uint64_t* equalAcross(int y, int from, int to) {
        const size_t slot = size_t(y & 1);
        if (equalAcrossRow_[slot] != y || equalAcrossFrom_[slot] != from || equalAcrossTo_[slot] != to) {
            equalAcrossRow_[slot] = y;
            equalAcrossFrom_[slot] = from;
            equalAcrossTo_[slot] = to;
            equalBits(row(y) - 1, row(y), width_ + 1, from, to, equalAcross_[slot].data());
        }
        return equalAcross_[slot].data();
    }

    // Classes of the blocks whose top-left pixel is (x, by), x = -1 .. width-1,
    // stored at index x + 1. Only blocks with a pixel that differs exactly
    // from both its side neighbours can hold a cut; the rest are 0 at once.
    void analyseBlockRow(int by) {
        uint8_t* out = blocks_[size_t(by & 1)].data();
        uint64_t* lined = lined_[size_t(by & 1)].data();
        const int n = width_ + 1;
        std::memset(out, 0, size_t(n));
        std::fill(lined, lined + blockWords_, 0);
        // Block i is [a b / c d] = pixels i-1 and i of rows by and by + 1.
        // Only the words of the blocks that pixels left .. right touch.
        const int from = left_ / 64, to = std::min((n - 1) / 64, (right_ + 1) / 64);
        const uint64_t* top = equalAcross(by, from, to);
        const uint64_t* bottom = equalAcross(by + 1, from, to);
        equalBits(row(by) - 1, row(by + 1) - 1, width_ + 2, from, to + 1, equalDown_.data());
        const uint64_t* down = equalDown_.data();
        const uint32_t* r0 = row(by) - 1;
        const uint32_t* r1 = row(by + 1) - 1;
        DiagonalRow* rows[3] = {nullptr, nullptr, nullptr};
        for (size_t w = size_t(from); w <= size_t(to); ++w) {
            const uint64_t ab = top[w], cd = bottom[w], ac = down[w], bd = down[w] >> 1 | down[w + 1] << 63;
            const uint64_t settled = (ab | ac) & (ab | bd) & (ac | cd) & (bd | cd);
            // Pixels left .. right touch the blocks at indices left .. right + 1.
            uint64_t open = ~settled & lowMask(n - int(64 * w)) & lowMask(right_ + 2 - int(64 * w)) &
                            ~lowMask(left_ - int(64 * w));
            for (; open != 0; open &= open - 1) {
                const int i = int(64 * w) + __builtin_ctzll(open);
                // A corner can only be cut on a pixel that is unlike both its
                // side neighbours in the block; without one the block is done.
                const uint8_t unlike = unlikePixels(r0[i], r0[i + 1], r1[i], r1[i + 1]);
                if (unlike == 0) continue;
                if (rows[0] == nullptr)
                    for (int k = 0; k < 3; ++k)
                        rows[k] = &diagonals(by - 1 + k);
                const size_t di = size_t(i + 1);
                measure(*rows[0], di);
                measure(*rows[1], di - 1);
                measure(*rows[1], di);
                measure(*rows[1], di + 1);
                measure(*rows[2], di);
                uint8_t c = classifyBlock(di, *rows[0], *rows[1], *rows[2]);
                if (c & lineSlash) c |= uint8_t(unlike & (cutA | cutD));
                if (c & lineBackslash) c |= uint8_t(unlike & (cutB | cutC));
                if ((c & (cutA | cutB | cutC | cutD)) == 0) continue;
                out[i] = c;
                lined[size_t(i >> 6)] |= uint64_t(1) << (i & 63);
            }
        }
    }

    // Whether the pixels of pixel row `row` belong to a letter's stroke, at
    // index x + 1, x = -1 .. width: 0 not known yet, 1 no, 2 yes; each found
    // once per row, on first use.
    struct StrokeRow {
        int row = INT_MIN;
        std::vector<uint8_t> state;
    };

    uint8_t* strokeRow(int r) {
        if (keptStrokes_ != nullptr) return keptStrokes_ + size_t(r + 1) * (size_t(width_) + 3);
        StrokeRow& s = strokeRows_[size_t(r & 3)];
        if (s.row != r) {
            s.row = r;
            std::fill(s.state.begin(), s.state.end(), uint8_t(0));
        }
        return s.state.data();
    }

    // Whether pixel (x, y) of the rows within one of the row whose cuts are
    // being found belongs to a letter's stroke.
    bool stroke(int x, int y) {
        uint8_t& state = strokeStates_[y - nearBase_ - reach + 1][x + 1];
        if (state == 0) state = strokePixel(x, y) ? 2 : 1;
        return state == 2;
    }

    // Whether pixel (x, y) belongs to a one-pixel-wide stroke on a flat
    // ground (a letter's): a flat ground across the stroke, compared exactly
    // (the two neighbours across of one colour, or one of them a one-pixel
    // shadow: the pixel beyond it has the other's colour or P's), so that
    // shaded bands and gradients are none; P unlike both those neighbours;
    // a neighbour along the stroke alike and as thin (or, past a joining
    // stroke, the next one); and no part of a thin stair (a sloped line, an
    // outline): where the stroke ends at P, no stroke of its colour goes on
    // from a diagonal pixel beyond in the same direction or diagonally, and
    // where it meets a joining stroke, that does not go on in the same
    // direction.
    // Out of line: the test is rare next to the corner tests it would bloat.
    __attribute__((noinline)) bool strokePixel(int x, int y) {
        const uint32_t p = at(x, y);
        // (ax, ay) along the stroke, (cx, cy) across it.
        const auto thin = [&](int u, int v, int cx, int cy) {
            return !alike(p, at(u - cx, v - cy)) && !alike(p, at(u + cx, v + cy));
        };
        const auto stroke = [&](int ax, int ay) {
            const int cx = ay, cy = ax;
            // The exact tests first: they need no colour distances.
            const uint32_t m1 = at(x - cx, y - cy), m2 = at(x + cx, y + cy);
            const uint32_t f1 = at(x - 2 * cx, y - 2 * cy), f2 = at(x + 2 * cx, y + 2 * cy);
            // The ground compared exactly: shaded bands are no flat ground.
            if (!(m1 == m2 || m1 == f2 || p == f2 || m2 == f1 || p == f1)) return false;
            if (!thin(x, y, cx, cy)) return false;
            const bool before = alike(p, at(x - ax, y - ay)), after = alike(p, at(x + ax, y + ay));
            if (!before && !after) return false;
            bool along = false;
            for (int e = -1; e <= 1; e += 2) {
                const int ux = x + e * ax, uy = y + e * ay;
                if (e < 0 ? before : after) {
                    if (thin(ux, uy, cx, cy)) {
                        along = true;
                        continue;
                    }
                    // A joining stroke: on a thin stair it goes on from the
                    // join in the same direction; else the stroke goes on
                    // past it.
                    for (int k = -1; k <= 1; k += 2)
                        if (alike(p, at(ux + k * cx, uy + k * cy)) &&
                            alike(p, at(ux + k * cx + e * ax, uy + k * cy + e * ay)))
                            return false;
                    along = along || (alike(p, at(ux + e * ax, uy + e * ay)) &&
                                      thin(ux + e * ax, uy + e * ay, cx, cy));
                    continue;
                }
                for (int k = -1; k <= 1; k += 2) {
                    const int dx = ux + k * cx, dy = uy + k * cy;
                    if (alike(p, at(dx, dy)) && (alike(p, at(dx + e * ax, dy + e * ay)) ||
                                                 alike(p, at(dx + e * ax + k * cx, dy + e * ay + k * cy))))
                        return false;
                }
            }
            return along;
        };
        // Only a pixel that differs exactly from both neighbours across can
        // be thin; most pixels near an edge are not.
        return (at(x, y - 1) != p && at(x, y + 1) != p && stroke(1, 0)) ||
               (at(x - 1, y) != p && at(x + 1, y) != p && stroke(0, 1));
    }

    static uint64_t lowMask(int count) {
        return count >= 64 ? ~uint64_t(0) : count <= 0 ? 0 : (uint64_t(1) << count) - 1;
    }

    // The pixels of block [a b / c d] that differ from both their side
    // neighbours in the block, as cut bits.
    static uint8_t unlikePixels(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const bool ab = a != b, ac = a != c, bd = b != d, cd = c != d;
        return uint8_t((ab && ac ? cutA : 0) | (ab && bd ? cutB : 0) | (ac && cd ? cutC : 0) |
                       (bd && cd ? cutD : 0));
    }

    //     e f
    //   g a b h      a = (x, y); the diagonal pairs of this neighbourhood
    //   i c d j      come from the rows of diagonal distances.
    //     k l
    // i = x + 2; above, middle, below: the diagonal rows y - 1, y and y + 1.
    uint8_t classifyBlock(size_t i, const DiagonalRow& above, const DiagonalRow& middle,
                          const DiagonalRow& below) const {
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

    bool alike(uint32_t a, uint32_t b) { return distance_(a, b) < tolerance_; }

    // Whether pixel (x, y) keeps its square whatever the blocks around it
    // say: a pixel unlike all four side neighbours is a lone pixel (a spark,
    // an eye, confetti) when no diagonal neighbour is like it, and dithering
    // when three or four are; only with one or two (a thin diagonal line) are
    // its corners blended.
    bool keepsSquare(int x, int y, uint32_t p) {
        if (alike(p, at(x - 1, y)) || alike(p, at(x + 1, y)) || alike(p, at(x, y - 1)) ||
            alike(p, at(x, y + 1)))
            return false;
        const int diagonals = int(alike(p, at(x - 1, y - 1))) + int(alike(p, at(x + 1, y - 1))) +
                              int(alike(p, at(x - 1, y + 1))) + int(alike(p, at(x + 1, y + 1)));
        return diagonals == 0 || diagonals >= 3;
    }

    // The blend of pixel (x, y) at its corner toward (sx, sy), whose block
    // has an edge past it (dominant or not). besideR and besideD: whether the
    // block says the same of its corners beside that one, on the side of R
    // (toward sx, -sy) and of D (toward -sx, sy).
    //
    //      U  A        P = (x, y), R and D its side neighbours at the corner,
    //   S  P  R        X across the corner, A and B beyond R and D along the
    //   B  D  X        edge, S and U on P's other sides.
    void tryCut(PixelCuts& cp, int x, int y, int sx, int sy, bool dominant, bool besideR, bool besideD,
                int corner) {
        const uint32_t p = cp.color;
        const uint32_t r = at(x + sx, y), d = at(x, y + sy), across = at(x + sx, y + sy);
        const uint32_t ahead = at(x + sx, y - sy), behind = at(x - sx, y + sy);
        ColorDistance& distance = distance_;
        const uint32_t side = at(x - sx, y), above = at(x, y - sy);
        // The nearer of R and D (the smaller colour of two as near, for symmetry).
        const auto farColour = [&] {
            const float pr = distance(p, r), pd = distance(p, d);
            return pr < pd ? r : pd < pr ? d : std::min(r, d);
        };
        const bool aheadOnP = alike(p, ahead), behindOnP = alike(p, behind);
        // The edge must go on beside P in its colour, else P is the tip of a
        // one-pixel feature (a crown point, a ray's end) or the corner of a
        // rectangle and stays sharp; but where a 2:1 stair of a solid shape
        // ends on a straight edge (a round shape's side), the stair's line
        // runs on through P.
        if (!aheadOnP && !behindOnP) {
            const bool stairAlongSide = alike(p, side) && alike(p, at(x - 2 * sx, y + sy));
            const bool stairAlongAbove = alike(p, above) && alike(p, at(x + sx, y - 2 * sy));
            if ((!stairAlongSide && !stairAlongAbove) || !alike(p, at(x - sx, y - sy))) return;
            const uint8_t shape = stairAlongSide && stairAlongAbove ? bothCut
                                  : stairAlongSide                  ? shallowCut
                                                                    : steepCut;
            if (inStroke(x, y, sx, sy)) return;
            cp.cuts[cp.count++] = Cut{uint8_t(corner), shape, farColour()};
            return;
        }
        bool line = dominant;
        if (!line) {
            // A second blend beside this one toward unlike colours would eat
            // a small shape away; at the inside corner of an L the corner is
            // only rounded.
            const bool eaten = (besideR && !behindOnP) || (besideD && !aheadOnP);
            const bool insideL = !alike(p, across) && alike(behind, d) && alike(d, across) &&
                                 alike(across, r) && alike(r, ahead);
            line = !eaten && !insideL;
        }
        uint8_t shape = cornerCut;
        if (line) {
            // 2:1 when the colour beyond D runs on under P while the colours
            // beyond R differ, 1:2 the other way round.
            const float rb = distance(r, behind), da = distance(d, ahead);
            const bool shallow = steepness_ * rb <= da && p != behind && side != behind && alike(p, side);
            const bool steep = steepness_ * da <= rb && p != ahead && above != ahead && alike(p, above);
            // 3:1 when the colour beyond D runs on under two pixels, 1:3
            // when the colour beyond R runs on beside two.
            const bool flat = shallow && alike(d, at(x - 2 * sx, y + sy));
            const bool sheer = steep && alike(r, at(x + sx, y - 2 * sy));
            shape = shallow && steep ? bothCut
                    : flat           ? flatCut
                    : sheer          ? sheerCut
                    : shallow        ? shallowCut
                    : steep          ? steepCut
                                     : diagonalCut;
        }
        // A single step (the corner of a rectangle, a serif) stays sharp: a
        // 1:1 line must run on on both sides of P, or be a thin line.
        if ((shape == diagonalCut || shape == cornerCut) && !(aheadOnP && behindOnP) && !alike(p, across))
            return;
        if (inStroke(x, y, sx, sy)) return;
        cp.cuts[cp.count++] = Cut{uint8_t(corner), shape, farColour()};
    }

    // Whether the block at pixel (x, y)'s corner toward (sx, sy) holds a
    // pixel of a letter's stroke: then the corner stays as it is drawn.
    bool inStroke(int x, int y, int sx, int sy) {
        return stroke(x, y) || stroke(x + sx, y) || stroke(x, y + sy) || stroke(x + sx, y + sy);
    }

    void findCuts(int y) {
        const uint8_t* above = blocks_[size_t((y - 1) & 1)].data();
        const uint8_t* below = blocks_[size_t(y & 1)].data();
        const uint64_t* la = lined_[size_t((y - 1) & 1)].data();
        const uint64_t* lb = lined_[size_t(y & 1)].data();
        cuts_.clear();
        nearBase_ = y - reach;
        for (int k = 0; k < 2 * reach + 1; ++k)
            nearRows_[k] = row(y - reach + k);
        for (int k = 0; k < 3; ++k)
            strokeStates_[k] = strokeRow(y - 1 + k);
        // Pixel x touches the blocks at bits x and x + 1 of both block rows.
        for (size_t w = 0; w + 1 < blockWords_; ++w) {
            uint64_t touched =
                la[w] | lb[w] | (la[w] >> 1 | la[w + 1] << 63) | (lb[w] >> 1 | lb[w + 1] << 63);
            for (; touched != 0; touched &= touched - 1) {
                const int x = int(64 * w) + __builtin_ctzll(touched);
                if (x > right_) break;
                if (x < left_) continue;
                const uint8_t tl = above[x], tr = above[x + 1], bl = below[x], br = below[x + 1];
                const bool atBR = br & cutA, atBL = bl & cutB, atTR = tr & cutC, atTL = tl & cutD;
                if (!(atBR || atBL || atTR || atTL)) continue;
                PixelCuts cp{at(x, y), 0, {}};
                if (keepsSquare(x, y, cp.color)) continue;
                if (atBR) tryCut(cp, x, y, +1, +1, br & lineDominant, atTR, atBL, bottomRight);
                if (atBL) tryCut(cp, x, y, -1, +1, bl & lineDominant, atTL, atBR, bottomLeft);
                if (atTR) tryCut(cp, x, y, +1, -1, tr & lineDominant, atBR, atTL, topRight);
                if (atTL) tryCut(cp, x, y, -1, -1, tl & lineDominant, atBL, atTR, topLeft);
                if (cp.count > 0) cuts_.push_back(pack(x, cp));
            }
        }
    }

    const SourceCopy* source_ = nullptr;
    int width_ = -1;
    int left_ = 0, right_ = -1; // the columns whose cuts are wanted
    size_t blockWords_ = 0;
    ScalerCfg cfg_;
    float tolerance_ = 0, dominance_ = 0, steepness_ = 0;
    // Within the analysis, so that a look-up needs no pointer to it.
    ColorDistance distance_{1.0};
    bool distanceReady_ = false;
    std::array<std::vector<uint8_t>, 2> blocks_;
    std::array<std::vector<uint64_t>, 2> lined_; // bit i: block at index i has a cut
    std::array<std::vector<uint64_t>, 2> equalAcross_;
    std::array<int, 2> equalAcrossRow_ = {INT_MIN, INT_MIN}, equalAcrossFrom_ = {0, 0},
                       equalAcrossTo_ = {0, 0};
    std::vector<uint64_t> equalDown_; // bit i: pixel i - 1 of the block row's two rows equal
    std::array<DiagonalRow, 4> diagonalRows_;
    std::array<StrokeRow, 4> strokeRows_;
    uint8_t* keptStrokes_ = nullptr;
    uint8_t* strokeStates_[3] = {}; // of the rows within one of the row whose cuts are being found
    std::vector<CutPixel> cuts_;
    const uint32_t* nearRows_[2 * reach + 1] = {};
    int nearBase_ = 0;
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
        return uint32_t(red / fullShare) << 16 | uint32_t(green / fullShare) << 8 |
               uint32_t(blue / fullShare);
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

// The texels of a cut pixel's n x n square, written into `square` (rows
// `pitch` apart): the wedges' shares add up on the texels they touch; with
// one wedge only its texels are written (the rest hold P's colour already).
template <int N> void drawCutPixel(const PixelCuts& cp, uint32_t* square, ptrdiff_t pitch) {
    const CoverageTables& tables = coverage();
    if (cp.count == 1) {
        const Cut& cut = cp.cuts[0];
        const Wedge& wedge = tables.wedge[N][cut.shape][cut.corner];
        for (int t = 0; t < wedge.count; ++t) {
            const Wedge::Texel& texel = wedge.texels[t];
            square[texel.row * pitch + texel.column] =
                texel.share == fullShare ? cut.color : mix(cp.color, cut.color, texel.share);
        }
        return;
    }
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

// Squares of cut pixels drawn before, by the pixel's colour and its cuts:
// pixel art repeats the same few (the corners of every brick, the rim of
// every bomb), so most are copied instead of mixed.
template <int N> class SquareMemo {
  public:
    // The square of cp, drawn on first use.
    const uint32_t* square(const CutPixel& cp) {
        Entry& e = entries_[cp.hash >> (32 - bits)];
        if (((e.key[0] ^ cp.key[0]) | (e.key[1] ^ cp.key[1]) | (e.key[2] ^ cp.key[2])) != 0) {
            std::copy(cp.key, cp.key + 3, e.key);
            const PixelCuts pc = unpack(cp);
            std::fill(e.texels, e.texels + N * N, pc.color);
            drawCutPixel<N>(pc, e.texels, N);
        }
        return e.texels;
    }

  private:
    static constexpr int bits = 12;
    // An entry not drawn yet holds a key no pixel has (a count of 7 cuts).
    struct Entry {
        uint64_t key[3] = {~uint64_t(0), 0, 0};
        uint32_t texels[N * N];
    };
    std::unique_ptr<Entry[]> memory_ = std::make_unique<Entry[]>(size_t(1) << bits);
    Entry* entries_ = memory_.get();
};

// Source row y (width pixels from src) as n target rows from first, then
// its cut pixels.
template <int N>
void drawRow(const uint32_t* src, int width, const CutPixel* cuts, size_t count, uint32_t* first,
             ptrdiff_t pitch) {
    fillRows<N>(src, width, first, pitch);
    static SquareMemo<N> memo;
    for (size_t k = 0; k < count; ++k) {
        const CutPixel& cp = cuts[k];
        uint32_t* square = first + cp.x * N;
        const uint32_t* drawn = memo.square(cp);
        for (int r = 0; r < N; ++r)
            std::memcpy(square + r * pitch, drawn + r * N, N * sizeof(uint32_t));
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
    std::vector<uint8_t> strokes;            // the letter-stroke states of its pixels (see Analysis)
    // Where known stroke states are measured anew: row, first and last column.
    struct Span {
        int row, from, to;
    };
    std::vector<Span> strokeSpans;
    // Per row, groups of four columns as bits: those that changed, and
    // those whose cuts may have changed.
    std::vector<uint64_t> changed, stale, run;
    // The palette pictures: the indices and palette of the last one, when
    // the last picture was one.
    std::vector<uint8_t> indices;
    std::array<uint32_t, 256> palette{};
    bool indicesValid = false;
};

namespace {

// Prepares the cache for a picture of this size and configuration; true
// when nothing of the last picture can be used.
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
    c.strokes.resize(size_t(srcHeight + 2) * (size_t(srcWidth) + 3));
    return fresh;
}

// Analyses the pixels near a change again and draws every row.
void finishFrame(FrameScaler::Cache& c, size_t factor, uint32_t* trg, ptrdiff_t trgPitch, bool fresh) {
    const int srcWidth = c.width, srcHeight = c.height;
    const ScalerCfg& cfg = c.cfg;
    const size_t words = SourceCopy::changeWords(srcWidth);
    const size_t groups = size_t(srcWidth + 3) / 4;
    // The cuts of pixel (x, y) depend on the source pixels up to two columns
    // and two rows away, and on the stroke states of the pixels up to one
    // away (which depend on the pixels up to two away from them): a changed
    // group of four columns makes its own and the next groups stale, two rows
    // up and down; the rows three away only where a stroke state two rows
    // away flips (below).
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
    auto staleRow = [&](int y) { return staleIn(y, 0, groups - 1); };
    // The stroke state of a pixel depends on the pixels up to two away: those
    // near a changed group of four columns are measured anew (rows -1 and
    // srcHeight are copies of the edge rows). Those one row away or nearer
    // are forgotten, to be measured when asked for (the pixels that may ask
    // are all stale); the known ones two rows away are marked (3 no, 4 yes)
    // and measured at once, since the cuts of the pixels beside them, up to
    // three rows away from the change, depend on them.
    const size_t strokeStride = size_t(srcWidth) + 3;
    c.analysis.begin(c.source, srcWidth, cfg, c.strokes.data());
    c.strokeSpans.clear();
    if (fresh) std::fill(c.strokes.begin(), c.strokes.end(), uint8_t(0));
    for (int y = 0; y < srcHeight && !fresh; ++y) {
        const uint64_t* change = &c.changed[size_t(y) * words];
        for (size_t w = 0; w < words; ++w)
            for (uint64_t bits = change[w]; bits != 0; bits &= bits - 1) {
                const int g = int(64 * w) + __builtin_ctzll(bits);
                const int from = std::max(-1, 4 * g - 2), to = std::min(srcWidth, 4 * g + 5);
                const uint64_t none = 0;
                for (int r = std::max(-1, y - 2); r <= std::min(srcHeight, y + 2); ++r) {
                    uint8_t* states = &c.strokes[size_t(r + 1) * strokeStride + size_t(from + 1)];
                    if (r == y - 2 || r == y + 2) {
                        if (to - from + 1 == 8) {
                            // Eight at once: the states 1 and 2 (and no others
                            // of 0 .. 4) differ in their two low bits.
                            uint64_t eight;
                            std::memcpy(&eight, states, 8);
                            eight += ((eight ^ eight >> 1) & 0x0101010101010101ull) << 1;
                            std::memcpy(states, &eight, 8);
                        } else {
                            for (int k = 0; k <= to - from; ++k)
                                if (states[k] == 1 || states[k] == 2) states[k] = uint8_t(states[k] + 2);
                        }
                        c.strokeSpans.push_back({r, from, to});
                    } else if (to - from + 1 == 8) {
                        // Eight states at once away from the picture's edges.
                        std::memcpy(states, &none, 8);
                    } else {
                        std::memset(states, 0, size_t(to - from + 1));
                    }
                }
            }
    }
    // A marked state that flips makes the pixels beside it stale.
    for (const FrameScaler::Cache::Span& span : c.strokeSpans) {
        uint8_t* states = &c.strokes[size_t(span.row + 1) * strokeStride];
        if (span.to - span.from + 1 == 8) {
            // None of eight marked (3 or 4 among 0 .. 4): the common case.
            uint64_t eight;
            std::memcpy(&eight, states + span.from + 1, 8);
            if ((((eight & eight >> 1) | eight >> 2) & 0x0101010101010101ull) == 0) continue;
        }
        for (int x = span.from; x <= span.to; ++x) {
            uint8_t& state = states[x + 1];
            if (state < 3) continue;
            const uint8_t now = c.analysis.strokeNow(x, span.row) ? 2 : 1;
            if (now != state - 2) {
                const size_t g0 = size_t(std::max(0, x - 1)) / 4;
                const size_t g1 = size_t(std::clamp(x + 1, 0, srcWidth - 1)) / 4;
                for (int r = std::max(0, span.row - 1); r <= std::min(srcHeight - 1, span.row + 1); ++r)
                    for (size_t gg = g0; gg <= g1; ++gg)
                        c.stale[size_t(r) * words + gg / 64] |= uint64_t(1) << (gg % 64);
            }
            state = now;
        }
    }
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
                    // The kept cuts of the columns (in order of x) give way to the new ones.
                    std::vector<CutPixel>& kept = c.cuts[size_t(row)];
                    const auto byColumn = [](const CutPixel& cp, int x) { return cp.x < x; };
                    const auto from = std::lower_bound(kept.begin(), kept.end(), left, byColumn);
                    const auto to = std::lower_bound(from, kept.end(), right + 1, byColumn);
                    const ptrdiff_t at = from - kept.begin();
                    const ptrdiff_t common = std::min(to - from, ptrdiff_t(cuts.size()));
                    std::copy(cuts.begin(), cuts.begin() + common, from);
                    if (common < ptrdiff_t(cuts.size()))
                        kept.insert(kept.begin() + at + common, cuts.begin() + common, cuts.end());
                    else
                        kept.erase(kept.begin() + at + common, kept.begin() + (to - kept.begin()));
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

FrameScaler::FrameScaler() : cache_(std::make_unique<Cache>()) {}
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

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
                trg[ptrdiff_t(y) * trgPitch + x] =
                    palette[indices[size_t(y) * size_t(srcWidth) + size_t(x)]] & rgbMask;
        return;
    }
    Cache& c = *cache_;
    const bool fresh = prepareCache(c, srcWidth, srcHeight, cfg);
    const size_t pixels = size_t(srcWidth) * size_t(srcHeight);
    const bool sameIndexing = c.indicesValid && c.indices.size() == pixels &&
                              std::equal(c.palette.begin(), c.palette.end(), palette);
    c.indices.resize(pixels);
    c.source.loadIndexed(indices, palette, srcWidth, srcHeight, c.indices.data(), sameIndexing,
                         c.changed.data());
    std::copy(palette, palette + 256, c.palette.begin());
    c.indicesValid = true;
    finishFrame(c, factor, trg, trgPitch, fresh);
}

} // namespace xbrz
