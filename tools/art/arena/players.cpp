// The player sheets (items 38, 41, 42, 40: white, green, red, blue), the
// riding layer (item 39) and the extra player sheets (items 3, 6, 54).
//
// Each figure is built from the text grids of player_grids.h: a head (boy or
// girl) over a body with its leg pose, recoloured into the seat's colour.
// The sick look swaps skin and clothes for sickly ramps, the flash look
// lights the figure up in pale gold; dying, riding and jumping poses are
// derived from the standing figure.
#include <cmath>

#include "core/atlas.h"
#include "palette.h"
#include "player_grids.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

using namespace art::pal;
namespace at = zorvik::atlas;

// Material codes of the grids before a seat's colours are applied. They are
// the palette entries of a neutral figure: the player colour ramp is read as
// the white player's, skin and hair as the girl's, and `tint` remaps them.
Legend figureLegend(bool girl) {
    const int hair = girl ? kHairGirl : kHairBoy;
    return Legend{{'k', kOutline},    {'1', kPlayer + 0}, {'2', kPlayer + 1}, {'3', kPlayer + 2},
                  {'4', kPlayer + 3}, {'S', kSkin + 3},   {'s', kSkin + 2},   {'t', kSkin + 1},
                  {'w', kGrey + 7},   {'W', kGrey + 6},   {'b', kBomb + 1},   {'g', kGold + 3},
                  {'p', kPink + 3},   {'I', hair + 2},    {'H', hair + 1},    {'h', hair + 0}};
}

enum View { kFront, kBack, kSide };

Sprite headFor(bool girl, View v) {
    const Legend l = figureLegend(girl);
    const char* const* rows = girl ? (v == kFront  ? grids::kGirlFront
                                      : v == kBack ? grids::kGirlBack
                                                   : grids::kGirlSide)
                                   : (v == kFront  ? grids::kBoyFront
                                      : v == kBack ? grids::kBoyBack
                                                   : grids::kBoySide);
    Sprite s(16, 13);
    for (int j = 0; j < 13; ++j)
        for (int i = 0; i < 16; ++i)
            if (l[rows[j][i]] >= 0) s.set(i, j, l[rows[j][i]]);
    return s;
}

Sprite rowsToSprite(const char* const* rows, int count, const Legend& l) {
    Sprite s(16, count);
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < 16 && rows[j][i]; ++i)
            if (l[rows[j][i]] >= 0) s.set(i, j, l[rows[j][i]]);
    return s;
}

// Leg poses: 0 standing, 1 step, 2 the other step (front and back views
// mirror the step; the side view uses a stride and a passing pose).
Sprite bodyFor(View v, int legs) {
    const Legend l = figureLegend(false);
    Sprite body = rowsToSprite(v == kFront  ? grids::kBodyFront
                               : v == kBack ? grids::kBodyBack
                                            : grids::kBodySide,
                               11, l);
    if (legs == 0) return body;
    Sprite pose;
    if (v == kSide)
        pose = rowsToSprite(legs == 1 ? grids::kLegsSideStride : grids::kLegsSidePass, 5, l);
    else {
        pose = rowsToSprite(grids::kLegsFrontStep, 5, l);
        if (legs == 2) pose = mirrored(pose);
    }
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 16; ++i)
            body.set(i, 6 + j, pose.get(i, j));
    if (v != kSide) {
        // The arm on the side of the stepping leg swings forward: seen from
        // the front or behind it rises by a pixel.
        const int x0 = legs == 1 ? 2 : 12;
        const Sprite before = body;
        for (int j = 1; j < 6; ++j)
            for (int i = x0; i < x0 + 3; ++i)
                body.set(i, j, before.get(i, j + 1));
        body.set(x0 + (legs == 1 ? 0 : 2), 5, 0);
        body.set(x0 + 1, 5, kOutline);
    }
    return body;
}

// A standing or walking figure in a 16 x 24 frame. The head bobs down a
// pixel on the step frames, which gives the walk its bounce.
Sprite figure(bool girl, View v, int legs, bool mirror) {
    Sprite s(16, 24);
    stamp(s, bodyFor(v, legs), 0, 13);
    stamp(s, headFor(girl, v), 0, legs ? 1 : 0);
    return mirror ? mirrored(s) : s;
}

// Seated on the kangaroo (or, for the line-up's cheer, standing), arms at
// the hips or thrown up.
Sprite ridingFigure(bool girl, View v, bool mirror, bool armsUp, bool seated = true) {
    const Legend l = figureLegend(false);
    Sprite body = bodyFor(v, 0);
    const Sprite legs = rowsToSprite(v == kSide ? grids::kLegsRidingSide : grids::kLegsRiding, 5, l);
    if (seated)
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 16; ++i)
                body.set(i, 6 + j, legs.get(i, j));
    if (armsUp && v != kSide) {
        // The arms leave the hips: clear them down to the torso's outline.
        for (int j = 1; j < 6; ++j)
            for (int i : {2, 3, 13, 14})
                body.set(i, j, 0);
    }
    Sprite s(16, 24);
    const int lift = seated ? 2 : 0; // a seated rider sits two rows higher
    stamp(s, body, 0, 13 - lift);
    stamp(s, headFor(girl, v), 0, 1 - lift);
    if (armsUp) {
        const Sprite arm = rowsToSprite(grids::kArmRaised, 7, l);
        Sprite left(4, 7);
        stamp(left, arm, 0, 0);
        const Sprite right = mirrored(left);
        if (v == kSide) {
            stamp(s, left, 3, 7 - lift); // the near arm up in front of the face
        } else {
            stamp(s, left, 0, 7 - lift);
            stamp(s, right, 12, 7 - lift);
        }
    }
    // The kangaroo's head and ears in front of the rider (from behind, the
    // rider hides them).
    const Legend roo{{'k', kOutline}, {'R', kRoo + 3},   {'r', kRoo + 2},
                     {'d', kRoo + 1}, {'c', kCream + 2}, {'N', kBomb + 1}};
    if (seated && v == kFront) stamp(s, rowsToSprite(grids::kRooHeadFront, 10, roo), 2, 13);
    if (seated && v == kSide) stamp(s, rowsToSprite(grids::kRooHeadSide, 9, roo), 6, 12);
    return mirror ? mirrored(s) : s;
}

// The seat's colours: the neutral ramps of the grid mapped to colour k, and
// for the looks the sick or the flash ramps. The girl's hair is dyed in the
// seat's colour too, so that both designs wear mostly their seat's colour
// and a player finds her figure at a glance.
std::array<uint8_t, 256> tint(int colour, int look) {
    std::array<uint8_t, 256> m = identityMap();
    for (int s = 0; s < 4; ++s)
        m[size_t(kPlayer + s)] = playerShade(colour, s);
    for (int s = 0; s < 3; ++s)
        m[size_t(kHairGirl + s)] = playerShade(colour, s + 1);
    m[kGrey + 6] = playerShade(colour, 3); // the gloves
    if (look == at::kLookSick) {
        for (int s = 0; s < 4; ++s) {
            m[size_t(kPlayer + s)] = uint8_t(kSickBody + s);
            m[size_t(kSkin + s)] = uint8_t(kSickSkin + s);
        }
        for (int s = 0; s < 3; ++s)
            m[size_t(kHairGirl + s)] = uint8_t(kSickBody + s + 1);
        m[kGrey + 6] = kSickSkin + 3;
    }
    if (look == at::kLookFlash) {
        for (int i = 1; i < 256; ++i) {
            if (i == kOutline) continue;
            const auto& pal = pal::arenaPaletteBytes();
            const int l = 3 * pal[size_t(3 * i)] + 6 * pal[size_t(3 * i + 1)] + pal[size_t(3 * i + 2)];
            m[size_t(i)] = uint8_t(kFlash + (l < 200 ? 0 : l < 330 ? 1 : l < 450 ? 2 : 3));
        }
        m[kOutline] = kGold + 1;
    }
    return m;
}

View viewOf(int direction) {
    return direction == 0 ? kFront : direction == 3 ? kBack : kSide;
}

Sprite walkFrame(bool girl, int direction, int frame) {
    static const int kLegs[4] = {0, 1, 0, 2};
    return figure(girl, viewOf(direction), kLegs[frame], direction == 2);
}

// Dying, status 0..14: a flash, a turn on the spot, then the figure melts
// into a smoking puddle.
Sprite dyingFrame(bool girl, int colour, int k) {
    if (k == 0) return recoloured(figure(girl, kFront, 0, false), tint(colour, at::kLookFlash));
    if (k <= 3) {
        static const int kDir[4] = {0, 1, 3, 2};
        Sprite s = recoloured(walkFrame(girl, kDir[k], 0), tint(colour, at::kLookNormal));
        // Eyes shut tight: no more eye whites.
        for (uint8_t& c : s.px)
            if (c == kGrey + 7) c = kOutline;
        return k == 2 ? recoloured(s, tint(colour, at::kLookFlash)) : s;
    }
    const Sprite base = recoloured(figure(girl, kFront, 0, false), tint(colour, at::kLookNormal));
    static const double kHeight[4] = {0.7, 0.45, 0.25, 0.12};
    const double h = kHeight[k - 4];
    Sprite s(16, 24);
    const int rows = int(24 * h + 0.5);
    for (int j = 0; j < rows; ++j) {
        const int src = int(j / h);
        // Spread sideways as it melts.
        const double widen = 1.0 + (1 - h) * 0.35;
        for (int i = 0; i < 16; ++i) {
            const int si = int((i - 7.5) / widen + 7.5);
            uint8_t c = base.get(si, src);
            if (c && k >= 6 && c != kOutline) c = uint8_t(kGrey + 1 + (c % 3));
            s.set(i, 24 - rows + j, c);
        }
    }
    // Puffs of smoke rising from what is left, growing as they climb.
    Sprite smoke(16, 24);
    for (int t = 0; t < 3; ++t) {
        const double y = 24 - rows - 2 - t * 4.5 - (k - 4) * 1.5;
        const double x = 8 + 2.2 * std::sin(t * 1.9 + k);
        const double r = 1.3 + 0.45 * t + 0.2 * (k - 4);
        if (y - r > 0) fillBall(smoke, x, y, r, r, kGrey + 3, 4);
    }
    outline(smoke, kGrey + 1);
    stamp(s, smoke, 0, 0);
    return s;
}

void place(Picture& p, int source, const Sprite& s) {
    blit(p, s, source % 320, source / 320);
}

} // namespace

void paintPlayerSheet(int colour, Picture& p) {
    for (int sex = 0; sex < 2; ++sex) {
        const int seat = 2 * colour + sex;
        const bool girl = sex == 1;
        for (int look = 0; look < 3; ++look) {
            const auto m = tint(colour, look);
            for (int d = 0; d < 4; ++d) {
                for (int f = 0; f < 4; ++f)
                    place(p, at::playerWalkSource(seat, look, d, f), recoloured(walkFrame(girl, d, f), m));
                place(p, at::playerRideSource(seat, look, d),
                      recoloured(ridingFigure(girl, viewOf(d), d == 2, false), m));
                place(p, at::playerJumpSource(seat, look, d),
                      recoloured(ridingFigure(girl, viewOf(d), d == 2, true), m));
            }
        }
        for (int k = 0; k < 8; ++k)
            place(p, at::playerDyingSource(seat, 2 * k), dyingFrame(girl, colour, k));
    }
}

void paintRidingSheet(Picture& p) {
    const Legend l{{'k', kOutline}, {'R', kRoo + 3},   {'r', kRoo + 2},
                   {'d', kRoo + 1}, {'c', kCream + 2}, {'e', kOutline}};
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 2; ++f) {
            const char* const* rows = d == 0   ? grids::kRooFront[f]
                                      : d == 3 ? grids::kRooBack[f]
                                               : grids::kRooSide[f];
            Sprite s = rowsToSprite(rows, 8, l);
            if (d == 2) s = mirrored(s);
            place(p, at::ridingSource(d, f), s);
        }
}

void paintExtraSheet(int item, Picture& p) {
    // Item 3: every seat's head, alive (row 0) and sick (row 16), for panels
    // and markers. Item 6: the eight figures standing and facing down (row
    // 0) and cheering (row 24). Item 54: a rolling football, eight phases.
    if (item == at::kHeadSheet) {
        for (int seat = 0; seat < 8; ++seat)
            for (int look = 0; look < 2; ++look) {
                const Sprite h = recoloured(headFor(seat & 1, kFront), tint(seat >> 1, look));
                place(p, at::headSource(seat, look), h);
            }
    } else if (item == at::kLineUpSheet) {
        for (int seat = 0; seat < 8; ++seat) {
            const auto m = tint(seat >> 1, at::kLookNormal);
            place(p, at::lineUpSource(seat, 0), recoloured(figure(seat & 1, kFront, 0, false), m));
            place(p, at::lineUpSource(seat, 1),
                  recoloured(ridingFigure(seat & 1, kFront, false, true, false), m));
        }
    } else {
        for (int f = 0; f < 8; ++f) {
            Sprite s(16, 16);
            fillBall(s, 7.5, 7.5, 6, 6, kGrey + 4, 4);
            // Black patches that roll round with the phase.
            for (int k = 0; k < 3; ++k) {
                const double a = f * 0.785 + k * 2.094;
                const double px = 7.5 + 3.2 * std::cos(a), py = 7.5 + 3.2 * std::sin(a) * 0.8;
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        if ((i + 0.5 - px) * (i + 0.5 - px) + (j + 0.5 - py) * (j + 0.5 - py) < 3.2 &&
                            s.get(i, j))
                            s.set(i, j, kBomb + 1);
            }
            outline(s, kOutline);
            place(p, zorvik::atlas::footballSource(f), s);
        }
        paintDecorations(item, p);
    }
}

} // namespace art
