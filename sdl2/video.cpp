// Video output: palette picture to texels, blend of skipped frames, upscaling,
// the window-size rule and fullscreen.
//
// The conversion runs every frame, presented or not, so its passes are
// fused: the palette lookup writes the history slot, which is itself the
// picture to scale when no blend is needed, and with factor 1 the texels
// too. The scaler
// writes straight into the texture at every factor, with no upscaled copy
// in between: it keeps the cuts it found in the last picture and analyses
// again only the pixels near a change (a moving sprite, the blend's trail),
// while every texel is written anew, since a locked texture's memory need
// not hold the last frame. The blend of seven history slots is done four
// pixels at a time.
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

// The palette lookup of the whole picture. (AVX2's gather does it in fewer
// instructions but takes longer on processors whose gathers are slowed by
// their security fixes.)
void lookUpColours(const uint8_t* indices, const uint32_t* colours, uint32_t* out) {
    for (int i = 0; i < kScreenPixels; ++i)
        out[i] = colours[indices[i]];
}

inline uint32_t averageOf(const uint32_t* history, unsigned slot, size_t i, int n) {
    uint32_t red = 0, green = 0, blue = 0;
    for (int j = 0; j < n; ++j) {
        const uint32_t v = history[size_t((slot - unsigned(j)) & 7u) * kScreenPixels + i];
        red += v >> 16 & 255;
        green += v >> 8 & 255;
        blue += v & 255;
    }
    const uint32_t k = uint32_t(n);
    return (red / k) << 16 | (green / k) << 8 | (blue / k);
}

// Pixels first .. last-1 (all in one row) as the average of seven slots.
// (s * 9363) >> 16 equals s / 7 for every sum s of seven bytes.
void averageSeven(const uint32_t* const slots[7], size_t first, size_t last, uint32_t* out) {
    size_t i = first;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i seventh = _mm_set1_epi16(9363);
    for (; i + 4 <= last; i += 4) {
        __m128i low = zero, high = zero;
        for (int j = 0; j < 7; ++j) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots[j] + i));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
        }
        low = _mm_mulhi_epu16(low, seventh);
        high = _mm_mulhi_epu16(high, seventh);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - first)), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < last; ++i) {
        uint32_t red = 0, green = 0, blue = 0;
        for (int j = 0; j < 7; ++j) {
            const uint32_t v = slots[j][i];
            red += v >> 16 & 255;
            green += v >> 8 & 255;
            blue += v & 255;
        }
        out[i - first] = (red / 7) << 16 | (green / 7) << 8 | (blue / 7);
    }
}

// The picture upscaled straight into the texture: our scaler analyses only
// the rows near a change since the last frame and writes every texel.
void upscale(VideoState& state, const uint32_t* picture, int factor, uint32_t* texels, ptrdiff_t pitchWords) {
    const xbrz::ScalerCfg cfg{1.0, 30.0, 3.6, 2.2, 0.0};
    if (state.scaler != nullptr)
        state.scaler(size_t(factor), picture, texels, pitchWords, kScreenWidth, kScreenHeight,
                     xbrz::ColorFormat::RGB, cfg, 0, INT_MAX);
    else
        state.frameScaler.scale(size_t(factor), picture, texels, pitchWords, kScreenWidth, kScreenHeight,
                                xbrz::ColorFormat::RGB, cfg);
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

void convertPicture(VideoState& state, const VideoInput& input, bool skip, uint32_t* texels, int pitch) {
    if (state.previousScreen.empty()) state.previousScreen.assign(size_t(kHistorySlots) * kScreenPixels, 0);
    buildMatrixPalette(input.palette, state.matrixPalette.data());
    if (input.screenSourceFlag != 1) std::memcpy(input.screenBuffer, input.loadBuffer, kScreenPixels);
    const uint8_t* indices = input.screenBuffer;
    const uint32_t* colours = state.matrixPalette.data();
    const unsigned slot = unsigned(input.frameCounter) & 7u; // frame counter mod 8, also when negative
    uint32_t* history = state.previousScreen.data();
    uint32_t* current = history + size_t(slot) * kScreenPixels;
    const ptrdiff_t pitchWords = pitch / ptrdiff_t(sizeof(uint32_t));
    const bool direct = input.factor <= 1;

    // The palette pass writes the history slot, and with factor 1 on a
    // presented frame the texels too; otherwise the slot is the picture.
    if (direct && !skip) {
        for (int y = 0; y < kScreenHeight; ++y) {
            uint32_t* out = texels + y * pitchWords;
            for (int x = 0; x < kScreenWidth; ++x) {
                const uint32_t c = colours[indices[y * kScreenWidth + x]];
                current[y * kScreenWidth + x] = c;
                out[x] = c;
            }
        }
    } else {
        lookUpColours(indices, colours, current);
    }

    const uint32_t* picture = current;
    if (!skip) {
        state.numberOfScreenToMelt = 1;
    } else {
        if (state.work.empty()) state.work.assign(kScreenPixels, 0);
        // The blend count grows per pixel from the carried value up to 7:
        // after an unblended frame the first pixels average 1, 3 and 5 slots.
        int n = state.numberOfScreenToMelt;
        auto target = [&](int i) -> uint32_t* {
            return direct ? texels + (i / kScreenWidth) * pitchWords + i % kScreenWidth
                          : &state.work[size_t(i)];
        };
        int i = 0;
        for (; i < kScreenPixels && n <= 6; ++i) {
            *target(i) = averageOf(history, slot, size_t(i), n);
            n += 2;
        }
        state.numberOfScreenToMelt = n;
        const uint32_t* slots[7];
        for (int j = 0; j < 7; ++j)
            slots[j] = history + size_t((slot - unsigned(j)) & 7u) * kScreenPixels;
        while (i < kScreenPixels) {
            const int rowEnd = (i / kScreenWidth + 1) * kScreenWidth;
            if (n == 7) {
                averageSeven(slots, size_t(i), size_t(rowEnd), target(i));
            } else {
                uint32_t* out = target(i);
                for (int k = i; k < rowEnd; ++k)
                    out[k - i] = averageOf(history, slot, size_t(k), n);
            }
            i = rowEnd;
        }
        picture = state.work.data();
    }
    if (!direct) upscale(state, picture, input.factor, texels, pitchWords);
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
