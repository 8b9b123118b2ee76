// Video output: the record's picture into the window.
//
// Every frame the 320 x 200 palette picture of the game record goes into
// the blend history; a frame that is presented becomes 32-bit texels in the
// streaming texture, upscaled by our pixel-art scaler when xbrzFactor is
// above 1; when the turbo skipped the frame before, every pixel shows the
// average of its recent colours. The conversion itself is a pure function
// over explicit inputs and a state record, so that tests and benchmarks run
// it without a window; UpdateTexture wraps it around the locked texture.
// Here too: the 16:10 window-size rule for resize events and
// the fullscreen switch.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdl2/xbrz/xbrz.h"

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScreenPixels = kScreenWidth * kScreenHeight;
inline constexpr int kHistorySlots = 8;

// A scaler the conversion may call in place of its own (a seam for the
// tests): called once per upscaled frame for the whole picture.
using ScaleFunction = void (*)(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t trgPitch,
                               int srcWidth, int srcHeight, xbrz::ColorFormat colFmt,
                               const xbrz::ScalerCfg& cfg, int yFirst, int yLast);

// What the conversion keeps from frame to frame.
struct VideoState {
    std::array<uint32_t, 256> matrixPalette{}; // the palette as texel values 0x00RRGGBB
    // Blend history: for each of kHistorySlots frames (slot = frame counter
    // mod 8) its picture as kScreenPixels palette indices and its colour
    // table, so that a texel of the slot is colours[index]; slot after slot.
    // Allocated on first use: indices 0 in black, as no frame yet.
    std::vector<uint8_t> historyIndices;
    std::vector<uint32_t> historyColours; // kHistorySlots * 256
    int numberOfScreenToMelt = 1;         // history slots averaged, at least 1
    std::vector<uint32_t> work;           // a picture of texels before upscaling
    // Our scaler, writing straight into the texture; it keeps the last
    // picture's analysis, so that only rows near a change are analysed again.
    xbrz::FrameScaler frameScaler;
    ScaleFunction scaler = nullptr; // when set, used instead of frameScaler
};

// The record's fields the conversion reads (and screenBuffer, which it writes).
struct VideoInput {
    const uint8_t* palette;    // 768 bytes: 256 x red, green, blue, 6-bit
    uint8_t* screenBuffer;     // kScreenPixels palette indices
    const uint8_t* loadBuffer; // kScreenPixels palette indices used
    uint8_t screenSourceFlag;  // 1 = show screenBuffer, else loadBuffer (copied into screenBuffer)
    int32_t frameCounter;      // selects the history slot
    int factor;                // 1..6
};

// The colour table: each 6-bit intensity v widened to (v * 4) | (v / 16).
void buildMatrixPalette(const uint8_t* palette, uint32_t* matrixPalette);

// The texel value that history slot `slot` (0..7) holds for pixel 320y + x.
uint32_t historyTexel(const VideoState& state, unsigned slot, int pixel);

// Converts one frame into texels: (320 * factor) x (200 * factor), rows
// `pitch` bytes apart. `skip`: the turbo skipped the frame before, so the
// picture is blended from the history.
void convertPicture(VideoState& state, const VideoInput& input, bool skip, uint32_t* texels, int pitch);

// A frame that will not be presented: it goes into the blend history (and
// loadBuffer into screenBuffer) and the blend count advances exactly as
// convertPicture would leave it, but no texel is made. The next presented
// frame's texels are the same as if every frame had been converted.
void keepHistory(VideoState& state, const VideoInput& input, bool skip);

// The 16:10 rule for a window resized to width x height: the size to set,
// and whether it differs enough to set it.
struct WindowSize {
    int width;
    int height;
    bool resize;
};
WindowSize windowSizeRule(int width, int height);

// Converts the record's picture into the streaming texture (locks it; a
// lock failure ends the program with status 5).
void UpdateTexture(SDL_Texture* tex, bool skip);

// The record's picture of a frame that is not presented into the blend
// history only: the texture is neither locked nor written.
void keepFrameHistory(bool skip);

// The resize rule for SDL_WINDOWEVENT_RESIZED of our window; other window
// events are dropped. Sets width, height and resizeDone.
void handleWindowEvent(const SDL_WindowEvent& event);

// Desktop fullscreen on and off; the picture keeps its 16:10 shape with
// black bars. The frame loop's clear, copy and present stay as they are.
void toggleFullscreen();
