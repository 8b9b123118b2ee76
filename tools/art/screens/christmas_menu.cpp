// The join screen for the Christmas days (`Menu_christmas`): the panels of
// the everyday join screen in the same places, the bombers in Santa hats,
// snow on the frames, fairy lights along the header between two little
// trees, presents beside the logo and snow falling in the night.
#include <cmath>

#include "core/screen_layout.h"
#include "tools/art/screens/figures.h"
#include "tools/art/screens/join_panels.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

constexpr int kPanelFace = kScene, kNightSky = kScene + 2, kSnow = kScene + 3, kPine = kScene + 4,
              kRibbon = kScene + 5;

void paintSnowfall(Canvas& c, int y0, int y1, int count, uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const int x = dice.below(kWidth), y = y0 + dice.below(y1 - y0);
        switch (dice.below(6)) {
        case 0:
            drawSparkle(c, x, y, 2, kSnow);
            break;
        case 1:
            fillRect(c, x, y, 2, 2, shade(kSnow, 14));
            c.set(x, y, shade(kSnow, 15));
            break;
        default:
            c.set(x, y, shade(kSnow, 10 + dice.below(6)));
            break;
        }
    }
}

// A little pine of three tiers with a gold star and baubles.
void paintTree(Canvas& c, int cx, int bottom) {
    fillRect(c, cx - 2, bottom - 3, 4, 3, kOutline);
    fillRect(c, cx - 1, bottom - 3, 2, 2, shade(kGold, 3));
    for (int tier = 0; tier < 3; ++tier) {
        const double top = bottom - 16 + tier * 4, base = top + 7, half = 4 + tier * 2;
        fillPolygon(c, {{cx - half - 1.0, base + 1}, {cx + half + 1.0, base + 1}, {cx + 0.0, top - 1.5}},
                    kOutline);
        fillPolygon(c, {{cx - half, base}, {cx + half, base}, {cx + 0.0, top}}, shade(kPine, 7));
        fillPolygon(c, {{cx - half * 0.6, base - 1}, {cx + 0.0, base - 1}, {cx + 0.0, top + 1}},
                    shade(kPine, 11));
        c.set(static_cast<int>(cx - half + 2), static_cast<int>(base - 1), shade(kRibbon, 12));
        c.set(static_cast<int>(cx + half - 2), static_cast<int>(base - 2), shade(kGold, 14));
    }
    drawSparkle(c, cx, bottom - 17, 2, kGold);
}

// A wrapped present with a ribbon cross and a bow.
void paintPresent(Canvas& c, int x, int y, int w, int h, int paperRamp) {
    bevelBox(c, x, y, w, h, paperRamp, 8, true);
    fillRect(c, x + w / 2 - 1, y + 1, 2, h - 2, shade(kGold, 12));
    fillRect(c, x + 1, y + h / 2 - 1, w - 2, 2, shade(kGold, 12));
    shadedBall(c, x + w / 2 - 2.5, y - 1, 2.2, 1.6, kGold, 6, 15);
    shadedBall(c, x + w / 2 + 2.5, y - 1, 2.2, 1.6, kGold, 6, 15);
}

// Fairy lights on a wire that sags between hooks along the header.
void paintFairyLights(Canvas& c, int y) {
    const int bulbs[4] = {kRibbon, kGold, kPine, kBlueSuit};
    int n = 0;
    for (int hook = 0; hook < kWidth; hook += 40) {
        for (int x = hook; x < hook + 40; ++x) {
            const double t = (x - hook) / 40.0;
            const int sag = static_cast<int>(std::lround(4 * 4 * t * (1 - t)));
            c.set(x, y + sag, shade(kPine, 2));
            if ((x - hook) % 10 == 5) {
                const int ramp = bulbs[n++ % 4];
                fillRect(c, x - 1, y + sag + 1, 3, 4, kOutline);
                fillRect(c, x, y + sag + 1, 1, 3, shade(ramp, 13));
                c.set(x, y + sag + 1, shade(ramp, 15));
            }
        }
    }
}

// Lumps of snow lying on the top edge of every panel frame.
void paintSnowOnPanels(Canvas& c) {
    Dice dice(25);
    for (int seat = 0; seat < 8; ++seat) {
        const zorvik::ScreenRect r = zorvik::panelRect(seat);
        Canvas snow;
        for (int x = r.column + 2; x < r.column + r.width - 2; x += 5 + dice.below(6)) {
            const double w = 4 + dice.below(6);
            fillEllipse(snow, x + w / 2, r.row + 0.5, w, 1.2 + dice.below(4) * 0.6, 1);
        }
        // Keep it on the top of the frame: rows r.row - 2 .. r.row + 1 only.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (snow.at(x, y) &&
                    (y < r.row - 2 || y > r.row + 1 || x <= r.column || x >= r.column + r.width - 1))
                    snow.set(x, y, 0);
        Canvas layer;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (snow.at(x, y)) layer.set(x, y, shade(kSnow, snow.at(x, y - 1) ? 11 : 15));
        outlineLayer(layer, shade(kSnow, 3));
        drawLayer(c, layer);
    }
}

} // namespace

void paintChristmasMenu(Canvas& c) {
    verticalRamp(c, 0, 0, kWidth, kHeight, kNightSky, 6, 1);
    paintSnowfall(c, 0, kHeight, 420, 1224);
    fillRect(c, 0, 18, kWidth, 1, kOutline);
    paintFairyLights(c, 11);
    paintTree(c, 12, 18);
    paintTree(c, 308, 18);
    LetterStyle logo;
    logo.cell = 2;
    logo.slant = 0.2;
    logo.faceRamp = kGold;
    logo.depthRamp = kRibbon;
    logo.depth = 2;
    drawLetteringCentred(c, "ZORVIK", 160, 2, logo);
    drawCaption(c, "MERRY", 26, 3, shade(kSnow, 15));
    drawCaption(c, "XMAS!", 266, 3, shade(kSnow, 15));
    paintPresent(c, 88, 8, 11, 9, kRibbon);
    paintPresent(c, 101, 11, 8, 6, kBlueSuit);
    paintPresent(c, 212, 10, 9, 7, kPine);
    paintPresent(c, 223, 8, 11, 9, kRibbon);
    paintJoinPanels(c, kPanelFace, kNightSky, true);
    paintSnowOnPanels(c);
}

} // namespace art::screens
