// Video output: palette picture to texels, blend of skipped frames, upscaling,
// the window-size rule and fullscreen.
//
// Every frame goes into the blend history, presented or not, but only a
// presented frame is converted into texels and uploaded. The history keeps
// each frame as its palette indices and colour table (a quarter of the
// bytes of its texels), a presented frame hands the indices straight to
// the scaler, which looks up only the pixels that changed, and with factor
// 1 the palette pass writes the texels. The scaler writes straight into the
// texture at every factor, with no upscaled copy in between: it keeps the
// cuts it found in the last picture it scaled and analyses again only the
// pixels near a change (a moving sprite, the blend's trail), while every
// texel is written anew, since a locked texture's memory need not hold the
// last frame. The blend averages seven slots only where they differ.

#include "sdl2/video.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "common/logger.h"
#include "core/record.h"
#include "sdl2/host.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

VideoState videoState;

// The scaler's configuration: the five numbers of the kit's defaults.
constexpr xbrz::ScalerCfg scalerCfg{1.0, 30.0, 3.6, 2.2, 0.0};

// The palette lookup of the whole picture. (AVX2's gather does it in fewer
// instructions but takes longer on processors whose gathers are slowed by
// their security fixes.)
void lookUpColours(const uint8_t* indices, const uint32_t* colours, uint32_t* out) {
    for (int i = 0; i < kScreenPixels; ++i)
        out[i] = colours[indices[i]];
}

// The history slots of the frame counters F, F - 1, ..., F - 6.
struct BlendSlots {
    const uint8_t* indices[7];
    const uint32_t* colours[7];
    bool sameColours; // all seven colour tables alike
};

BlendSlots blendSlots(const VideoState& state, unsigned slot) {
    BlendSlots b{};
    b.sameColours = true;
    for (int j = 0; j < 7; ++j) {
        const unsigned s = (slot - unsigned(j)) & 7u;
        b.indices[j] = &state.historyIndices[size_t(s) * kScreenPixels];
        b.colours[j] = &state.historyColours[size_t(s) * 256];
        b.sameColours = b.sameColours && std::equal(b.colours[j], b.colours[j] + 256, b.colours[0]);
    }
    return b;
}

// Pixel i as the average of the first n slots, per channel, truncated.
inline uint32_t averageOf(const BlendSlots& b, size_t i, int n) {
    uint32_t red = 0, green = 0, blue = 0;
    for (int j = 0; j < n; ++j) {
        const uint32_t v = b.colours[j][b.indices[j][i]];
        red += v >> 16 & 255;
        green += v >> 8 & 255;
        blue += v & 255;
    }
    const uint32_t k = uint32_t(n);
    return (red / k) << 16 | (green / k) << 8 | (blue / k);
}

// Pixels first .. last-1 as the average of seven slots. Where the seven
// frames show the same index in the same colours, the average is that
// colour; sixteen pixels are compared at a time.
void averageSeven(const BlendSlots& b, size_t first, size_t last, uint32_t* out) {
    for (size_t i = first; i < last; i += 16) {
        const size_t end = std::min(last, i + 16);
        // Bit k: pixel i + k shows the same in all seven slots.
        unsigned still = 0;
        if (b.sameColours) {
#if defined(__SSE2__)
            if (end == i + 16) {
                auto sixteen = [&](int j) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.indices[j] + i));
                };
                const __m128i now = sixteen(0);
                __m128i equal = _mm_set1_epi8(-1);
                for (int j = 1; j < 7; ++j)
                    equal = _mm_and_si128(equal, _mm_cmpeq_epi8(now, sixteen(j)));
                still = unsigned(_mm_movemask_epi8(equal));
            } else
#endif
                for (size_t k = i; k < end; ++k) {
                    bool same = true;
                    for (int j = 1; j < 7; ++j)
                        same = same && b.indices[j][k] == b.indices[0][k];
                    still |= unsigned(same) << (k - i);
                }
        }
        for (size_t k = i; k < end; ++k)
            out[k - first] = still >> (k - i) & 1 ? b.colours[0][b.indices[0][k]] : averageOf(b, k, 7);
    }
}

// The picture upscaled straight into the texture: our scaler analyses only
// the rows near a change since the last frame and writes every texel.
void upscale(VideoState& state, const uint32_t* picture, int factor, uint32_t* texels, ptrdiff_t pitchWords) {
    if (state.scaler != nullptr)
        state.scaler(size_t(factor), picture, texels, pitchWords, kScreenWidth, kScreenHeight,
                     xbrz::ColorFormat::RGB, scalerCfg, 0, INT_MAX);
    else
        state.frameScaler.scale(size_t(factor), picture, texels, pitchWords, kScreenWidth, kScreenHeight,
                                xbrz::ColorFormat::RGB, scalerCfg);
}

bool isFullscreen() {
    if (window == nullptr) return false;
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

} // namespace

void buildMatrixPalette(const uint8_t* palette, uint32_t* matrixPalette) {
    for (int i = 0; i < 256; ++i) {
        uint32_t texel = 0;
        for (int k = 0; k < 3; ++k) {
            // Only the six intensity bits count, as on the display adapter
            // the palette was made for; higher bits would spill into the
            // neighbouring channel.
            const uint32_t v = palette[3 * i + k] & 63u;
            texel = texel << 8 | (v * 4) | (v / 16);
        }
        matrixPalette[i] = texel;
    }
}

uint32_t historyTexel(const VideoState& state, unsigned slot, int pixel) {
    if (state.historyIndices.empty()) return 0;
    slot &= 7u;
    return state.historyColours[size_t(slot) * 256 +
                                state.historyIndices[size_t(slot) * kScreenPixels + size_t(pixel)]];
}

namespace {

// The part of every frame, presented or not: the colour table, the source
// picture (loadBuffer copied into screenBuffer) and the frame's history
// slot. Returns the slot.
unsigned storeInHistory(VideoState& state, const VideoInput& input) {
    if (state.historyIndices.empty()) {
        state.historyIndices.assign(size_t(kHistorySlots) * kScreenPixels, 0);
        state.historyColours.assign(size_t(kHistorySlots) * 256, 0);
    }
    buildMatrixPalette(input.palette, state.matrixPalette.data());
    if (input.screenSourceFlag != 1) std::memcpy(input.screenBuffer, input.loadBuffer, kScreenPixels);
    const uint32_t* colours = state.matrixPalette.data();
    const unsigned slot = unsigned(input.frameCounter) & 7u; // frame counter mod 8, also when negative
    std::memcpy(&state.historyIndices[size_t(slot) * kScreenPixels], input.screenBuffer, kScreenPixels);
    std::copy(colours, colours + 256, &state.historyColours[size_t(slot) * 256]);
    return slot;
}

} // namespace

void keepHistory(VideoState& state, const VideoInput& input, bool skip) {
    storeInHistory(state, input);
    // The blend count as the conversion leaves it: 1 after an unblended
    // frame, else grown by 2 per pixel up to 7, long before the last pixel.
    if (!skip)
        state.numberOfScreenToMelt = 1;
    else
        while (state.numberOfScreenToMelt <= 6)
            state.numberOfScreenToMelt += 2;
}

void convertPicture(VideoState& state, const VideoInput& input, bool skip, uint32_t* texels, int pitch) {
    const unsigned slot = storeInHistory(state, input);
    const uint8_t* indices = input.screenBuffer;
    const uint32_t* colours = state.matrixPalette.data();
    const ptrdiff_t pitchWords = pitch / ptrdiff_t(sizeof(uint32_t));
    const bool direct = input.factor <= 1;
    if (state.work.empty()) state.work.assign(kScreenPixels, 0);

    if (!skip) {
        // Not blended: factor 1 looks the texels up, the scaler looks up by
        // itself the pixels that changed since its last picture.
        state.numberOfScreenToMelt = 1;
        if (direct) {
            for (int y = 0; y < kScreenHeight; ++y) {
                uint32_t* out = texels + y * pitchWords;
                for (int x = 0; x < kScreenWidth; ++x)
                    out[x] = colours[indices[y * kScreenWidth + x]];
            }
        } else if (state.scaler == nullptr) {
            state.frameScaler.scaleIndexed(size_t(input.factor), indices, colours, texels, pitchWords,
                                           kScreenWidth, kScreenHeight, scalerCfg);
        } else {
            lookUpColours(indices, colours, state.work.data());
            upscale(state, state.work.data(), input.factor, texels, pitchWords);
        }
        return;
    }

    // Blended: the blend count grows per pixel from the carried value up
    // to 7, so after an unblended frame the first pixels average 1, 3 and 5
    // slots.
    const BlendSlots slots = blendSlots(state, slot);
    int n = state.numberOfScreenToMelt;
    auto target = [&](int i) -> uint32_t* {
        return direct ? texels + (i / kScreenWidth) * pitchWords + i % kScreenWidth : &state.work[size_t(i)];
    };
    int i = 0;
    for (; i < kScreenPixels && n <= 6; ++i) {
        *target(i) = averageOf(slots, size_t(i), n);
        n += 2;
    }
    state.numberOfScreenToMelt = n;
    while (i < kScreenPixels) {
        const int rowEnd = (i / kScreenWidth + 1) * kScreenWidth;
        if (n == 7) {
            averageSeven(slots, size_t(i), size_t(rowEnd), target(i));
        } else {
            uint32_t* out = target(i);
            for (int k = i; k < rowEnd; ++k)
                out[k - i] = averageOf(slots, size_t(k), n);
        }
        i = rowEnd;
    }
    if (!direct) upscale(state, state.work.data(), input.factor, texels, pitchWords);
}

WindowSize windowSizeRule(int w, int h) {
    if (w <= 0 || h <= 0) {
        log_debug("skip resize %d %d\n", w, h);
        return {w, h, false};
    }
    const float ratio = float(w) / float(h);
    if (std::fabs(ratio - 1.6f) > 0.1f) {
        if (ratio < 1.6f)
            h = int(0.625f * float(w));
        else
            w = int(1.6f * float(h));
        log_debug("Setting window size to %d, %d, aspect ratio: %f\n", w, h, double(float(w) / float(h)));
        return {w, h, true};
    }
    log_debug("skip resize %f %f\n", double(ratio), 1.6);
    return {w, h, false};
}

void UpdateTexture(SDL_Texture* tex, bool skip) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        log_error("Couldn't lock texture: %s\n", SDL_GetError());
        quit(5);
    }
    const VideoInput input{m.palette,          m.screenBuffer, m.loadBuffer,
                           m.screenSourceFlag, m.frameCounter, xbrzFactor};
    convertPicture(videoState, input, skip, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(tex);
}

void keepFrameHistory(bool skip) {
    const VideoInput input{m.palette,          m.screenBuffer, m.loadBuffer,
                           m.screenSourceFlag, m.frameCounter, xbrzFactor};
    keepHistory(videoState, input, skip);
}

void handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.windowID != windowID || event.event != SDL_WINDOWEVENT_RESIZED) return;
    // In fullscreen the desktop decides the size and the bars keep the shape.
    if (isFullscreen()) return;
    const WindowSize size = windowSizeRule(event.data1, event.data2);
    width = size.width;
    height = size.height;
    if (size.resize) resizeDone = 1;
}

void toggleFullscreen() {
    if (window == nullptr) return;
    const bool on = !isFullscreen();
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_error("Couldn't switch fullscreen: %s\n", SDL_GetError());
        return;
    }
    // A logical size of the texture's shape letterboxes the whole-window copy
    // of the frame loop; without it the texture is stretched over the window.
    if (renderer != nullptr)
        SDL_RenderSetLogicalSize(renderer, on ? widthTexture : 0, on ? heightTexture : 0);
}
