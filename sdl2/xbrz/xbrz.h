// The pixel-art scaler that enlarges the 320 x 200 game picture 2 to 6 times.
//
// It turns the stair steps of pixel art into the lines and curves they stand
// for: 1:1, 1:2 and 2:1 diagonals become straight edges, curves become round,
// while flat areas, dithering and the corners of one-pixel features stay as
// they are. The video output calls it once per frame; it has no dependency on
// SDL. Colours are 32-bit words 0x??RRGGBB whose top byte is ignored and
// written as 0. Deterministic and single-threaded.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace xbrz {

enum class ColorFormat {
    RGB = 0, // 0x??RRGGBB, top byte ignored
};

struct ScalerCfg {
    double luminanceWeight = 1.0;            // weight of brightness against hue in the colour distance
    double equalColorTolerance = 30.0;       // colours nearer than this count as the same colour
    double dominantDirectionThreshold = 3.6; // one diagonal this much calmer than the other is a clear edge
    double steepDirectionThreshold = 2.2; // how clearly a neighbour must side with one colour for a 2:1 edge
    double reserved = 0.0;                // not used
};

constexpr size_t minFactor = 2;
constexpr size_t maxFactor = 6;

// Scales source rows yFirst .. yLast-1 (clamped to the picture; INT_MAX = to
// the end) of the srcWidth x srcHeight picture src into trg, which holds the
// whole (srcWidth*factor) x (srcHeight*factor) result row after row; only the
// target rows of those source rows are written, so slices add up to the
// whole. The neighbourhood of a row is read from the whole source, so a slice
// is exactly the matching part of the full picture. A factor of 1 copies; a
// factor outside 1..6 writes nothing.
void scale(size_t factor, const uint32_t* src, uint32_t* trg, int srcWidth, int srcHeight, ColorFormat colFmt,
           const ScalerCfg& cfg = ScalerCfg(), int yFirst = 0, int yLast = INT_MAX);

// The same with target rows trgPitch words apart instead of srcWidth*factor,
// for writing straight into locked texture memory.
void scaleToPitch(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int srcWidth,
                  int srcHeight, ColorFormat colFmt, const ScalerCfg& cfg = ScalerCfg(), int yFirst = 0,
                  int yLast = INT_MAX);

// Whether the scaler may use AVX2 where the processor has it (it may, unless
// told otherwise); without it, it runs its SSE2 or plain code, which gives
// the same results, and the tests compare the two.
void allowVectorCode(bool allowed);

// Scales one picture after another (the frames of the game), keeping what
// it found in the last one: a row's cuts depend only on the source rows up
// to three above and below it, so only rows near a changed row are analysed
// again. Every texel is written on every call, so the target need not keep
// its contents between calls; the result is exactly scaleToPitch's for the
// whole picture. The factor may change from call to call.
class FrameScaler {
  public:
    FrameScaler();
    ~FrameScaler();
    FrameScaler(FrameScaler&&) noexcept;
    FrameScaler& operator=(FrameScaler&&) noexcept;

    void scale(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch, int srcWidth,
               int srcHeight, ColorFormat colFmt, const ScalerCfg& cfg = ScalerCfg());

    // The same for a picture of palette indices, pixel i of colour
    // palette[indices[i]] (256 entries): while the palette stays the same,
    // only the pixels whose index changed are looked up again, so a frame
    // costs little more than its changes and the writing of the texels.
    void scaleIndexed(size_t factor, const uint8_t* indices, const uint32_t* palette, uint32_t* trg,
                      ptrdiff_t trgPitch, int srcWidth, int srcHeight, const ScalerCfg& cfg = ScalerCfg());

    struct Cache;

  private:
    std::unique_ptr<Cache> cache_;
};

} // namespace xbrz
