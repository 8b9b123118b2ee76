// The menu frame: the title picture while it is on, afterwards the join
// screen with the eight seats' panels and the welcome text scrolling along
// the band at its bottom.
//
// A panel's text is 128 characters, two pages of four lines of 16; the
// panel shows the first two lines of each page: the name with the "-" under
// the letter being edited above, what the seat is to do below. An empty
// seat's "push fire !!" flashes under its "join us !!".
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/record.h"
#include "core/screen_layout.h"

#include <cstring>

namespace {

constexpr int kTitlePicture = 18;

constexpr char kWelcome[] =
    "welcome to zorvik !   up to eight players lay bombs. burn bricks and grab the bonuses.   "
    "press fire to join. choose your name with the arrows and fire, then press start.   "
    "select adds a bot to the game.   the last one standing wins the round, five rounds win the match.   "
    "good luck !   ";

void drawPanelLine(const char* text, int origin, int line, int colour) {
    char chars[zorvik::kPanelLineChars + 1];
    std::memcpy(chars, text, zorvik::kPanelLineChars);
    chars[zorvik::kPanelLineChars] = 0;
    drawText(chars, origin + zorvik::kScreenColumns * zorvik::kPanelLinePitch * line, colour);
}

void drawPanels() {
    for (int seat = 0; seat < kSlots; ++seat) {
        const char* text = m.panelTexts[seat];
        const int origin = zorvik::kPanelTextOrigin[static_cast<size_t>(seat)];
        const int colour = seat >> 1;
        drawPanelLine(text, origin, 0, colour);
        drawPanelLine(text + 16, origin, 1, colour);
        const bool empty = seat >= m.playerCount;
        if (empty && ((m.frameCounter >> 5) & 1) != 0) continue;
        drawPanelLine(text + 64, origin, 2, colour);
        drawPanelLine(text + 80, origin, 3, colour);
    }
}

void drawWelcomeText() {
    constexpr int kTextWidth = 8 * (static_cast<int>(sizeof kWelcome) - 1);
    const zorvik::ScreenRect band = zorvik::kWelcomeBand;
    const int span = kTextWidth + band.width;
    const int x = band.column + band.width - static_cast<int>(m.menuScroll % static_cast<uint32_t>(span));
    draw::drawTextClipped(kWelcome, x, draw::positionRow(zorvik::kWelcomeTextOrigin), 0, band.column,
                          band.column + band.width);
}

} // namespace

void drawMenuFrame() {
    if (m.pictureTime != 0) {
        draw::copyPicture(kTitlePicture);
        return;
    }
    const uint8_t* join = menuPicture();
    if (join != nullptr) std::memcpy(m.loadBuffer, join, kPictureBytes);
    drawPanels();
    m.menuScroll += 1;
    drawWelcomeText();
}
