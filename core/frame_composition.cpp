// Frame composition: palette fades and the pictures of each screen.
//
// Every frame rewrites all of `loadBuffer` with a whole picture before
// anything is drawn over it. During a fade out the host keeps showing
// `screenBuffer`, the last frame shown, while the palette darkens.
#include "core/frame_composition.h"

#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstring>

namespace {

const uint8_t* fadeInTarget() {
    const uint8_t* target = m.loadedPalette;
    if (m.screenMode == 83 && m.pictureTime != 0) target = m.tables.titlePalette;
    if (m.screenMode != 83) {
        switch (m.gamePhase) {
        case 3: target = m.tables.arenaPalette; break;
        case 86: target = m.tables.victoryPalette; break;
        case 90: target = m.tables.scorePalette; break;
        case 68: target = m.tables.drawPalette; break;
        default: break;
        }
    }
    return target;
}

void copyPicture(int item) {
    const uint8_t* source = picture(item);
    if (source != nullptr) std::memcpy(m.loadBuffer, source, kPictureBytes);
}

// Steps a screen animation with the shared `animationDelay`.
void stepAnimation(uint32_t& frame, uint32_t frames, uint32_t delay) {
    if (m.animationDelay > 0) m.animationDelay -= 1;
    if (m.animationDelay == 0) {
        frame += 1;
        m.animationDelay = delay;
    }
    if (frame >= frames) frame = 0;
}

int glyphSource(uint8_t c) {
    constexpr int kFontRow = 165 * 320;
    if (c >= 'a' && c <= 'z') return kFontRow + 8 * (c - 'a');
    if (c >= '0' && c <= '9') return kFontRow + 8 * (26 + c - '0');
    if (c >= 0x7B && c <= 0x86) return kFontRow + 8 * (26 + c - 0x7B);
    switch (c) {
    case '!': return kFontRow + 8 * 36;
    case '.': return kFontRow + 8 * 37;
    case ':': return kFontRow + 8 * 39;
    case '?': return 172 * 320 + 256;
    case '-': return 167 * 320 + 304;
    default: return -1;
    }
}

} // namespace

void uploadPalette() {
    setPaletteWritePosition(0);
    for (int i = 0; i < kPaletteBytes; ++i) writePaletteByte(m.currentPalette[i]);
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

void drawArenaFrame() {
    const int theme = m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1;
    const uint32_t frames = theme == 2 ? 3 : 4;
    stepAnimation(m.backgroundFrame, frames, theme == 2 ? 15 : 25);
    copyPicture(m.tables.backgroundTable[theme - 1][m.backgroundFrame]);
    if (m.pauseFlag != 0) drawPause();
}

void drawMenuFrame() {
    if (m.pictureTime != 0)
        copyPicture(18);
    else
        std::memcpy(m.loadBuffer, menuPicture(), kPictureBytes);
}

void drawDrawScreen() {
    stepAnimation(m.drawFrame, 2, 25);
    copyPicture(7 + static_cast<int>(m.drawFrame));
}

void drawScoreScreen() {
    constexpr int kScoreItems[3] = {9, 26, 27};
    copyPicture(kScoreItems[m.matchTeamMode < 3 ? m.matchTeamMode : 0]);
}

void drawVictoryScreen() {
    stepAnimation(m.victoryFrame, 4, 5);
    copyPicture(11 + static_cast<int>(m.victoryFrame));
}

void drawPause() {
    const int entry = m.pauseFlag / 4;
    if (entry < 1 || entry > 40) return;
    const int column = m.tables.pauseAnimation[entry];
    const uint8_t* sheet = picture(25);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 46; ++x) {
            const uint8_t v = sheet[320 * y + column + x];
            if (v != 0) m.loadBuffer[320 * (75 + y) + 144 + x] = v;
        }
    }
}

void drawText(const char* text, int destination, int colour) {
    const uint8_t* sheet = picture(4);
    const uint8_t* colours = m.tables.glyphColours[colour & 15];
    for (const char* c = text; *c != 0; ++c, destination += 8) {
        const int source = glyphSource(static_cast<uint8_t>(*c));
        if (source < 0) continue;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int to = destination + 320 * y + x;
                const uint8_t v = sheet[source + 320 * y + x];
                if (v == 0 || to < 0 || to >= kPictureBytes) continue;
                m.loadBuffer[to] = v >= 240 ? colours[v - 240] : v;
            }
        }
    }
}
