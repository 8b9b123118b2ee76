// Join-screen panels (see join_panels.h).
#include "tools/art/screens/join_panels.h"

#include "core/screen_layout.h"
#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"

namespace art::screens {

void paintJoinPanels(Canvas& c, int faceRamp, int portraitRamp, bool festive) {
    for (int seat = 0; seat < 8; ++seat) {
        const zorvik::ScreenRect r = zorvik::panelRect(seat);
        const int colour = seat / 2;
        // The text face stays plain and dark: the game writes on it.
        panel(c, r.column, r.row, r.width, r.height, suitRamp(colour), faceRamp, 4);
        const zorvik::ScreenRect p = zorvik::kPortraitInPanel;
        const int px = r.column + p.column, py = r.row + p.row;
        fillRect(c, px - 1, py - 1, p.width + 2, p.height + 2, kOutline);
        verticalRamp(c, px, py, p.width, p.height, portraitRamp, 9, 3);
        c.clip(px, py, p.width, p.height);
        Bomber b;
        b.x = px + p.width / 2.0;
        b.y = py + (festive ? 50 : 44);
        b.height = 36;
        b.colour = colour;
        b.girl = (seat & 1) != 0;
        b.look = b.girl ? -0.4 : 0.4;
        b.santaHat = festive;
        drawBomber(c, b);
        c.unclip();
        // The seat's number, faint, at the right end of the face.
        LetterStyle digit;
        digit.cell = 4;
        digit.faceRamp = faceRamp;
        digit.top = 5;
        digit.upperMid = 4;
        digit.lowerMid = 3;
        digit.bottom = 4;
        digit.outline = 0;
        digit.smooth = false;
        const char number[2] = {static_cast<char>('1' + seat), 0};
        drawLettering(c, number, r.column + r.width - 28, r.row + 6, digit);
        // Rivets in the corners of the frame.
        for (int corner = 0; corner < 4; ++corner) {
            const int rx = corner & 1 ? r.column + r.width - 2 : r.column + 1;
            const int ry = corner & 2 ? r.row + r.height - 2 : r.row + 1;
            c.set(rx, ry, shade(suitRamp(colour), 15));
        }
        // A thin line of the seat's colour under the text face.
        fillRect(c, r.column + 26, r.row + r.height - 4, 128, 1, shade(suitRamp(colour), 6));
    }
    const zorvik::ScreenRect band = zorvik::kWelcomeBand;
    fillRect(c, band.column, band.row, band.width, band.height, shade(faceRamp, 2));
    fillRect(c, band.column, band.row, band.width, 1, kOutline);
    fillRect(c, band.column, band.row + 1, band.width, 1, shade(faceRamp, 7));
    fillRect(c, band.column, band.row + band.height - 1, band.width, 1, shade(faceRamp, 0));
}

} // namespace art::screens
