// The drawing kit shared by the screens of the frame composition: clipped
// copies from the loaded picture sheets into `loadBuffer`, the shared
// screen animation counter, and the arena's drawing steps.
//
// Every write into `loadBuffer` goes through the copies here, which clip to
// the 320 x 200 frame and to the source sheet, so a figure standing partly
// above row 0 or a layer at the screen's edge can never write outside the
// frame.
#pragma once

#include <cstdint>

namespace draw {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

// How the pixels of a copied box are written.
enum class Mode {
    opaque,  // every pixel
    masked,  // index 0 left untouched
    checker, // nonzero pixels only where (column + row) of the frame is even
};

// Row and column of a picture position that may lie above row 0.
inline int positionRow(int position) {
    return position >= 0 ? position / kWidth : -((-position + kWidth - 1) / kWidth);
}
inline int positionColumn(int position) {
    return position - kWidth * positionRow(position);
}

// Copies a w x h box of data-file item `sheet` at `source` to the frame
// with its top-left corner at (x, y). Missing sheets draw nothing.
void blit(int sheet, int source, int x, int y, int w, int h, Mode mode);

// The same from a position of the frame.
inline void blitAt(int sheet, int source, int destination, int w, int h, Mode mode) {
    blit(sheet, source, positionColumn(destination), positionRow(destination), w, h, mode);
}

// One pixel, dropped when outside the frame.
void plot(int x, int y, uint8_t colour);

// Copies all 64,000 bytes of a picture item into the frame.
void copyPicture(int item);

// Steps a screen animation on the shared `animationDelay`: when the delay
// runs out the frame index grows and the delay is reloaded; the index wraps
// at `frames`.
void stepAnimation(uint32_t& frame, uint32_t frames, uint32_t delay);

// Text through `glyphColours`, drawn only inside columns [left, right).
void drawTextClipped(const char* text, int x, int y, int colour, int left, int right);

// Arena steps, in the order drawArenaFrame runs them.
void buildTileList();
void drawTileList();
void buildSpriteList();
void drawSpriteListFirstPass();
void drawSpriteListSecondPass();
void drawRidingLayer();
void buildSlotSprites();
void drawSlotSprites();
void drawExtraLayers();
void drawThemeLayers();
// The part of the theme layers that flies over everything (snow, saucers,
// the ball, butterfly and fireflies); drawThemeLayers draws it first.
void drawFlyingLayers();
void drawRoundClock();
void drawTimerLayer();

// The slot order in which drawSlotSprites draws `slotSprites`: by lower
// edge, then column, then slot. Fills `order` with kSlots indices.
void slotSpriteOrder(int order[8]);

} // namespace draw
