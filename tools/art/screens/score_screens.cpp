// The score screens (items 9, 26 and 27): one panel per side, for eight
// players, four colour teams or the two teams of figure A and figure B, each
// with its figures and a row of five sunk slots in which the game draws the
// side's victory marks. The places come from core/screen_layout.h.
#include <cmath>

#include "core/screen_layout.h"
#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

// These positions must agree with the order of the ramps in scorePalette(): 9 backdrop, 10 panel,
// 12 slot recess, 13 chrome.
constexpr int kBackdrop = kScene, kPanelFace = kScene + 1, kSlot = kScene + 3, kChrome = kScene + 4;

// Indexed by side in paintFourSides, in the same order as suitRamp(), so that each name matches
// the suits beside it.
constexpr const char* kColourNames[4] = {"WHITE", "GREEN", "RED", "BLUE"};

// Rays of two shades turning around the middle of the screen, darker towards
// the corners.
void paintSunburst(Canvas& c) {
    const double kPi = 3.14159265358979323846;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The half-pixel offsets keep dx and dy from being zero, so the angle is defined at
            // every pixel. The factor 1.3 makes the darkening rings wider than they are tall.
            const double dx = x + 0.5 - 160, dy = (y + 0.5 - 100) * 1.3;
            const double a = std::atan2(dy, dx);
            // Splits the full turn into 24 sectors and takes the parity of the sector number. The
            // count must be even, or two equal rays would meet at the left, where the angle wraps
            // round.
            const int ray = static_cast<int>(std::floor((a + kPi) / (2 * kPi) * 24)) & 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            // One shade darker for every 32 units from the centre: 7 in the middle, 1 in the
            // corners, where d is about 205. The brighter rays lie one shade above that.
            const int base = 7 - static_cast<int>(d / 32);
            c.set(x, y, shade(kBackdrop, base + ray));
        }
    }
}

void paintHeader(Canvas& c) {
    verticalRamp(c, 0, 0, kWidth, 18, kPanelFace, 2, 6);
    fillRect(c, 0, 18, kWidth, 1, kOutline);
    LetterStyle style;
    // Seven cells of 2 pixels make letters 14 pixels tall; from row 2, with an extrusion of 2,
    // they fit the 18-row strip.
    style.cell = 2;
    style.slant = 0.2;
    style.faceRamp = kGold;
    style.depthRamp = kFire;
    style.depth = 2;
    drawLetteringCentred(c, "SCORES", 160, 2, style);
    // The two groups, at columns 40 to 96 and 224 to 280, mirror each other about column 160.
    for (int i = 0; i < 5; ++i) {
        drawSparkle(c, 40 + i * 14, 9, 2, kGold);
        drawSparkle(c, 224 + i * 14, 9, 2, kGold);
    }
}

// The sunk hole of a victory slot around its 16 x 16 interior at `pos`.
void paintSlot(Canvas& c, int pos) {
    // A slot position is a single offset into the screen, row times columns plus column, taken
    // apart here.
    const int x = pos % zorvik::kScreenColumns, y = pos / zorvik::kScreenColumns;
    // The bevel lies two pixels outside the slot on each side, so the interior keeps its full size
    // for the mark.
    bevelBox(c, x - 2, y - 2, zorvik::kSlotSize + 4, zorvik::kSlotSize + 4, kSlot, 4, false);
    verticalRamp(c, x, y, zorvik::kSlotSize, zorvik::kSlotSize, kSlot, 2, 5);
    // A faint star shows where the mark will sit.
    const int cx = x + 8, cy = y + 8;
    for (int i = -3; i <= 3; ++i) {
        c.set(cx + i, cy, shade(kSlot, 7));
        c.set(cx, cy + i, shade(kSlot, 7));
    }
}

void paintEightSides(Canvas& c) {
    for (int side = 0; side < 8; ++side) {
        const zorvik::ScreenRect r = zorvik::panelRect(side);
        // Two neighbouring sides share a colour, the even one a boy and the odd one a girl: side 5
        // is the red girl.
        const int colour = side / 2;
        panel(c, r.column, r.row, r.width, r.height, suitRamp(colour), kPanelFace, 5);
        const zorvik::ScreenRect p = zorvik::kPortraitInPanel;
        const int px = r.column + p.column, py = r.row + p.row;
        // Painted one pixel larger all round, so that a black border remains once the portrait
        // background covers the middle.
        fillRect(c, px - 1, py - 1, p.width + 2, p.height + 2, kOutline);
        verticalRamp(c, px, py, p.width, p.height, suitRamp(colour), 5, 1);
        // Cuts the bomber off at the portrait's edges. The clip must be lifted before the slots
        // are drawn, or they would be cut to the portrait too.
        c.clip(px, py, p.width, p.height);
        drawBomber(c, {.x = px + p.width / 2.0,
                       .y = py + 44.0,
                       .height = 36,
                       .colour = colour,
                       .girl = (side & 1) != 0,
                       .face = Face::Grin});
        c.unclip();
        for (int pos : zorvik::kScoreSlots8[side])
            paintSlot(c, pos);
    }
}

// One lettering style serves all four panels, with its face ramp replaced for each side. Sides
// fill the panels row by row, so side 2 takes the first column of the second row.
void paintFourSides(Canvas& c) {
    LetterStyle name;
    name.cell = 2;
    name.top = 15;
    name.upperMid = 11;
    name.lowerMid = 8;
    name.bottom = 12;
    name.depth = 0;
    for (int side = 0; side < 4; ++side) {
        const int x = zorvik::kPanelColumns[side % 2], y = zorvik::kTeamPanelRows[side / 2];
        panel(c, x, y, zorvik::kTeamPanelWidth, zorvik::kTeamPanelHeight, suitRamp(side), kPanelFace, 6);
        drawBomberOutlined(c, {.x = x + 30.0,
                               .y = y + 54.0,
                               .height = 44,
                               .colour = side,
                               .pose = Pose::Wave,
                               .face = Face::Grin,
                               .look = 0.5});
        // Drawn after the boy, so she covers him wherever the two figures, 34 pixels apart,
        // overlap.
        drawBomberOutlined(c, {.x = x + 64.0,
                               .y = y + 54.0,
                               .height = 44,
                               .colour = side,
                               .girl = true,
                               .pose = Pose::Cheer,
                               .face = Face::Smile,
                               .look = -0.3});
        name.faceRamp = suitRamp(side);
        drawLetteringCentred(c, kColourNames[side], x + 120, y + 22, name);
        drawCaptionCentred(c, "TEAM", x + 120, y + 10, shade(kChrome, 13));
        for (int pos : zorvik::kScoreSlots4[side])
            paintSlot(c, pos);
    }
}

// Face and extrusion share the chrome ramp, so the shades have to separate them: the extrusion's 3
// is darker than the darkest face shade, 5. The jump from 10 to 5 between the middle shades makes
// the chrome horizon.
void paintTwoSides(Canvas& c) {
    LetterStyle name;
    name.cell = 4;
    name.slant = 0.2;
    name.faceRamp = kChrome;
    name.top = 15;
    name.upperMid = 10;
    name.lowerMid = 5;
    name.bottom = 11;
    name.depthRamp = kChrome;
    name.depth = 3;
    name.depthShade = 3;
    for (int side = 0; side < 2; ++side) {
        const int x = zorvik::kPanelColumns[side], y = zorvik::kSexPanelRow;
        panel(c, x, y, zorvik::kPanelWidth, zorvik::kSexPanelHeight, kChrome, kPanelFace, 6);
        drawLetteringCentred(c, side == 0 ? "BOYS" : "GIRLS", x + 79, y + 14, name);
        for (int k = 0; k < 4; ++k) {
            // Boys stand white, green, red, blue from left to right and girls the other way round.
            // Together with the mirrored figures and the opposite look, this makes the two
            // line-ups reflections of each other.
            const int colour = side == 0 ? k : 3 - k;
            // Figures stand 37 pixels apart, at 24, 61, 98 and 135 from the panel's edge. Even
            // ones punch and shout, odd ones cheer and grin.
            drawBomberOutlined(c, {.x = x + 24.0 + 37 * k,
                                   .y = y + 128.0,
                                   .height = 60,
                                   .colour = colour,
                                   .girl = side == 1,
                                   .pose = k % 2 ? Pose::Cheer : Pose::Punch,
                                   .face = k % 2 ? Face::Grin : Face::Shout,
                                   .look = side == 0 ? 0.5 : -0.5,
                                   .mirror = side == 1});
        }
        for (int pos : zorvik::kScoreSlots2[side])
            paintSlot(c, pos);
    }
}

} // namespace

// Paints from back to front. The sunburst sets every pixel, so nothing of an earlier picture
// remains, and the header and panels must follow it. Any value of sides other than 8 or 4 gives
// the two-team screen. The colours come out right with scorePalette(), whose ramp order the
// constants above follow.
void paintScoreScreen(Canvas& c, int sides) {
    paintSunburst(c);
    paintHeader(c);
    if (sides == 8)
        paintEightSides(c);
    else if (sides == 4)
        paintFourSides(c);
    else
        paintTwoSides(c);
}

} // namespace art::screens
