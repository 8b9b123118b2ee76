// The join screen (item 5, the menu picture): a small ZORVIK logo between
// two bombs over a tiled backdrop, and the eight player panels in which the
// game writes each seat's text.
#include "tools/art/screens/figures.h"
#include "tools/art/screens/join_panels.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

constexpr int kPanelFace = kScene, kBackdrop = kScene + 2, kTiles = kScene + 3, kChrome = kScene + 4;

void paintBackdrop(Canvas& c) {
    // Diamond tiles, darkening towards the bottom.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int u = (x + y) >> 4, v = (x - y + 400) >> 4;
            const int base = 6 - y / 40;
            c.set(x, y, shade(kBackdrop, base + (((u + v) & 1) ? 1 : 0)));
        }
    }
}

} // namespace

void paintJoinScreen(Canvas& c) {
    paintBackdrop(c);
    verticalRamp(c, 0, 0, kWidth, 19, kTiles, 2, 6);
    fillRect(c, 0, 18, kWidth, 1, kOutline);
    LetterStyle logo;
    logo.cell = 2;
    logo.slant = 0.2;
    logo.faceRamp = kGold;
    logo.depthRamp = kFire;
    logo.depth = 2;
    logo.spacing = 1;
    drawLetteringCentred(c, "ZORVIK", 160, 2, logo);
    drawBomb(c, 96, 10, 5, 5);
    drawBomb(c, 216, 10, 5, 5);
    drawCaption(c, "PUSH FIRE", 6, 6, shade(kChrome, 14));
    drawCaption(c, "TO JOIN!", 266, 6, shade(kChrome, 14));
    paintJoinPanels(c, kPanelFace, kTiles);
}

} // namespace art::screens
