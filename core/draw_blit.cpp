// The clipped copies every screen is drawn with: boxes of the loaded sheets
// into `loadBuffer`, single pixels, whole pictures, and the counter that
// steps the screens' animations.
#include "core/draw_internal.h"
#include "core/record.h"

#include <cstring>

namespace {

// One masked row: eight pixels at a time, each byte of `to` replaced where
// the source byte is nonzero.
void maskRow(const uint8_t* from, uint8_t* to, int count) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t v, d;
        std::memcpy(&v, from + i, 8);
        if (v == 0) continue;
        std::memcpy(&d, to + i, 8);
        const uint64_t nonzero = (((v & kLow7) + kLow7) | v) & kHigh;
        const uint64_t keep = ~((nonzero >> 7) * 0xFF);
        d = (d & keep) | v;
        std::memcpy(to + i, &d, 8);
    }
    for (; i < count; ++i)
        if (from[i] != 0) to[i] = from[i];
}

// A whole 16 x 16 block, the tiles and most sprites: fixed-size rows.
void block16(const uint8_t* from, uint8_t* to, draw::Mode mode) {
    for (int j = 0; j < 16; ++j, from += draw::kWidth, to += draw::kWidth) {
        if (mode == draw::Mode::opaque)
            std::memcpy(to, from, 16);
        else
            maskRow(from, to, 16);
    }
}

} // namespace

namespace draw {

void blit(int sheet, int source, int x, int y, int w, int h, Mode mode) {
    const uint8_t* pixels = picture(sheet);
    if (pixels == nullptr || source < 0 || source >= kPictureBytes) return;
    const int sourceX = source % kWidth;
    const int sourceY = source / kWidth;
    // Clip the box to the sheet, then to the frame.
    if (sourceX + w > kWidth) w = kWidth - sourceX;
    if (sourceY + h > kHeight) h = kHeight - sourceY;
    int i0 = 0, j0 = 0;
    if (x < 0) i0 = -x;
    if (y < 0) j0 = -y;
    if (x + w > kWidth) w = kWidth - x;
    if (y + h > kHeight) h = kHeight - y;
    if (w <= i0 || h <= j0) return; // wholly outside the frame
    if (w == 16 && h == 16 && i0 == 0 && j0 == 0 && mode != Mode::checker) {
        block16(pixels + source, m.loadBuffer + kWidth * y + x, mode);
        return;
    }
    for (int j = j0; j < h; ++j) {
        const uint8_t* from = pixels + kWidth * (sourceY + j) + sourceX;
        uint8_t* to = m.loadBuffer + kWidth * (y + j) + x;
        if (mode == Mode::opaque) {
            if (w > i0) std::memcpy(to + i0, from + i0, static_cast<size_t>(w - i0));
            continue;
        }
        if (mode == Mode::masked) {
            maskRow(from + i0, to + i0, w - i0);
            continue;
        }
        for (int i = i0 + ((x + i0 + y + j) & 1); i < w; i += 2)
            if (from[i] != 0) to[i] = from[i];
    }
}

void plot(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    m.loadBuffer[kWidth * y + x] = colour;
}

void copyPicture(int item) {
    const uint8_t* source = picture(item);
    if (source != nullptr) std::memcpy(m.loadBuffer, source, kPictureBytes);
}

void stepAnimation(uint32_t& frame, uint32_t frames, uint32_t delay) {
    if (m.animationDelay > 0) m.animationDelay -= 1;
    if (m.animationDelay == 0) {
        frame += 1;
        m.animationDelay = delay;
    }
    if (frame >= frames) frame = 0;
}

} // namespace draw
