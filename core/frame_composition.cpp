// Frame composition: the palette fades between screens and the pause sign.
//
// Every frame rewrites all of `loadBuffer` with a whole picture before
// anything is drawn over it (the screens are in draw_arena.cpp,
// draw_menu.cpp and draw_screens.cpp). During a fade out the host keeps
// showing `screenBuffer`, the last frame shown, while the palette darkens;
// the fade in then finds the new screen's palette from the state of the
// game.
#include "core/frame_composition.h"

#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/record.h"
#include "core/zorvik_data.h"

namespace {

namespace at = zorvik::atlas;

const uint8_t* fadeInTarget() {
    const uint8_t* target = m.loadedPalette;
    if (m.screenMode == 83 && m.pictureTime != 0) target = m.tables.titlePalette;
    if (m.screenMode != 83) {
        switch (m.gamePhase) {
        case 3:
            target = m.tables.arenaPalette;
            break;
        case 86:
            target = m.tables.victoryPalette;
            break;
        case 90:
            target = m.tables.scorePalette;
            break;
        case 68:
            target = m.tables.drawPalette;
            break;
        default:
            break;
        }
    }
    return target;
}

} // namespace

void uploadPalette() {
    setPaletteWritePosition(0);
    for (int i = 0; i < kPaletteBytes; ++i)
        writePaletteByte(m.currentPalette[i]);
}

void fadeStep() {
    if (m.screenSourceFlag == 1) {
        int zeros = 0;
        for (int pass = 0; pass < 4; ++pass) {
            for (uint8_t& v : m.currentPalette) {
                if (v != 0)
                    v -= 1;
                else
                    zeros += 1;
            }
        }
        if (zeros == 4 * kPaletteBytes) m.screenSourceFlag = 2;
        uploadPalette();
    } else if (m.screenSourceFlag == 2) {
        const uint8_t* target = fadeInTarget();
        int equal = 0;
        for (int pass = 0; pass < 4; ++pass) {
            for (int i = 0; i < kPaletteBytes; ++i) {
                if (m.currentPalette[i] < target[i])
                    m.currentPalette[i] += 1;
                else if (m.currentPalette[i] == target[i])
                    equal += 1;
            }
        }
        if (equal == 4 * kPaletteBytes) m.screenSourceFlag = 0;
        uploadPalette();
    }
}

// The sign over the frozen arena: one of four pictures of the tile sheet,
// chosen by the pause animation list.
void drawPause() {
    const int entry = m.pauseFlag / 4;
    if (entry < 1 || entry > 40) return;
    const int column = m.tables.pauseAnimation[entry];
    if (column < 0 || column > draw::kWidth - at::kPauseWidth) return;
    draw::blitAt(at::kTileSheet, at::at(at::kPauseRow, column), at::kPauseDestination, at::kPauseWidth,
                 at::kPauseHeight, draw::Mode::masked);
}
