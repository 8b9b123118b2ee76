// The arena frame, in its fixed order of layers: background, the extra
// layers under the bricks, the bricks, bombs, flames and bonuses, the
// kangaroos, the figures, the theme layers over them, the two clocks and
// the pause sign. The lists of tiles and sprites are rebuilt here from the
// cell layers every frame, and so are the slots' sprites.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/record.h"

namespace {

// Step 1: the theme's background frame, stepped on `animationDelay`.
void drawBackground() {
    const int theme = m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1;
    const uint32_t frames = theme == 2 ? 3 : 4;
    draw::stepAnimation(m.backgroundFrame, frames, theme == 2 ? 15 : 25);
    draw::copyPicture(m.tables.backgroundTable[theme - 1][m.backgroundFrame]);
}

} // namespace

void drawArenaFrame() {
    draw::buildTileList();
    draw::buildSpriteList();
    draw::buildSlotSprites();

    drawBackground();                  // 1
    draw::drawExtraLayers();           // 2: themes 5, 2, 8
    draw::drawTileList();              // 3
    draw::drawSpriteListFirstPass();   // 4
    draw::drawSpriteListSecondPass();  // 5: leap shadows, large pictures
    draw::drawRidingLayer();           // 6
    draw::drawSlotSprites();           // 7
    draw::drawThemeLayers();           // 8: themes 2, 7, 8, 4, 6
    draw::drawRoundClock();            // 9: the end-of-round clock
    draw::drawTimerLayer();            // 10: the round clock
    if (m.pauseFlag != 0) drawPause(); // 11
}
