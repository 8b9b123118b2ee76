// Bombers, bombs, explosions and sparkles (see figures.h).
#include "tools/art/screens/figures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/screens/palette.h"

namespace art::screens {
namespace {

// Paints bombers, bombs, bursts, cups and sparkles out of lit balls, rods, lines and polygons. A
// bomber starts as an arm table chosen by pose, in units with y growing downwards, so that
// negative values lie above the feet. Mirroring and lift change that table, then a scale built
// from the figure's height turns units into pixels through a few thin wrappers. Parts go straight
// onto the canvas from back to front, so the order of the calls decides what covers what. The bomb
// ends its fuse with the sparkle, and the cup uses the same sparkle as a glint.
struct Arm {
    Point elbow, hand;
};

// Arm joints for one pose, measured from the point between the feet. `drop` is not added to the
// elbows and hands, so a sinking pose must have it worked into their numbers already.
struct PoseShape {
    Arm right, left; // right = towards larger x on the screen
    double drop;     // head and body sink by this many units
};

// Stand leaves the switch and takes the return at the end, which also serves a value outside the
// enum. A new pose needs a case of its own here, or it will stand like Stand.
PoseShape poseShape(Pose p) {
    switch (p) {
    case Pose::Cheer:
        return {{{24, -58}, {29, -82}}, {{-24, -58}, {-29, -82}}, 0};
    case Pose::Shrug:
        return {{{29, -37}, {35, -52}}, {{-29, -37}, {-35, -52}}, 0};
    case Pose::Slump:
        return {{{19, -30}, {21, -15}}, {{-19, -30}, {-21, -15}}, 6};
    case Pose::Wave:
        return {{{29, -56}, {31, -79}}, {{-20, -37}, {-24, -26}}, 0};
    case Pose::Punch:
        return {{{30, -60}, {33, -88}}, {{-29, -38}, {-17, -31}}, 0};
    case Pose::Run:
        return {{{23, -47}, {30, -58}}, {{-21, -36}, {-28, -26}}, 0};
    case Pose::Stand:
        break;
    }
    return {{{20, -38}, {25, -26}}, {{-20, -38}, {-25, -26}}, 0};
}

// Turns model units into pixels for one bomber. With x = 92 and height 78, k is 0.78 and unit 20
// lands on 92 + 15.6 = 107.6. It holds a reference, so the Bomber must outlive it.
struct Frame {
    const Bomber& b;
    double k; // pixels per unit
    double px(double ux) const { return b.x + ux * k; }
    double py(double uy) const { return b.y + uy * k; }
    // Radii stop shrinking at 0.8 pixels so that thin parts survive in small figures: the antenna
    // rod of 1.6 units would be 0.58 pixels at height 36.
    double r(double u) const { return std::max(0.8, u * k); }
};

void ball(Canvas& c, const Frame& f, double ux, double uy, double rx, double ry, int ramp, int lo, int hi) {
    shadedBall(c, f.px(ux), f.py(uy), f.r(rx), f.r(ry), ramp, lo, hi);
}

void rod(Canvas& c, const Frame& f, Point a, Point b, double radius, int ramp, int lo, int hi) {
    shadedRod(c, f.px(a.x), f.py(a.y), f.px(b.x), f.py(b.y), f.r(radius), ramp, lo, hi);
}

// Line widths have their own floor of 0.5 pixels; a mouth line of 0.7 units at height 36 would
// otherwise be 0.25 wide.
void pen(Canvas& c, const Frame& f, Point a, Point b, double width, uint8_t colour) {
    thickLine(c, f.px(a.x), f.py(a.y), f.px(b.x), f.py(b.y), std::max(0.5, width * f.k), colour);
}

void drawArm(Canvas& c, const Frame& f, Arm arm, int suit) {
    // The shoulder's side comes from the sign of the elbow's x, so a mirrored arm still joins the
    // right side of the body. The shoulder sinks with the body, to -38 in Slump, but ignores
    // `lift`, so raised hands stretch the arm.
    rod(c, f, {arm.elbow.x > 0 ? 14.0 : -14.0, -44 + poseShape(f.b.pose).drop}, arm.elbow, 5, suit, 3, 14);
    rod(c, f, arm.elbow, arm.hand, 5, suit, 3, 14);
    ball(c, f, arm.hand.x, arm.hand.y, 7, 7, kGrey, 6, 15);
}

// Expects the helmet to be painted already, as the skin lies on top of it. The skin moves by 4
// units at full `look` and the features by 5, which makes the head seem to turn.
void drawFace(Canvas& c, const Frame& f, double hx, double hy) {
    const Bomber& b = f.b;
    const double lx = b.look * 5;
    ball(c, f, hx + lx * 0.8, hy + 4, 17, 14, kSkin, 4, 15);
    const double ex = hx + lx, ey = hy + 1;
    // True below a height of 30 pixels, where a ringed eye has no room and a dark dot takes its
    // place. The join portraits, 36 high, still get full eyes.
    const bool tiny = f.k < 0.3;
    const uint8_t white = shade(kGrey, 15), dark = kOutline;
    for (int side = -1; side <= 1; side += 2) {
        const double x = ex + side * 6;
        switch (b.face) {
        case Face::Tired:
            // The slope changes sign with the side, so both lids hang lower at their outer ends.
            pen(c, f, {x - 3.5, ey + 1}, {x + 3.5, ey + 1 + side * 0.8}, 0.9, dark);
            pen(c, f, {x - 3, ey + 2.5}, {x + 2, ey + 3}, 0.6, shade(kSkin, 3));
            break;
        case Face::Grin:
            // Eyes shut with joy: upturned arcs.
            pen(c, f, {x - 3.5, ey + 1.5}, {x, ey - 1.5}, 0.9, dark);
            pen(c, f, {x, ey - 1.5}, {x + 3.5, ey + 1.5}, 0.9, dark);
            break;
        default:
            if (tiny) {
                fillEllipse(c, f.px(x + b.look), f.py(ey), 0.6, 1.1, dark);
                // Leaves the switch but not the loop, so the second eye still follows.
                break;
            }
            fillEllipse(c, f.px(x), f.py(ey), f.r(3.2), f.r(5), dark);
            // One pixel less than the dark ellipse below, which leaves a ring around the white.
            // The floors keep some white in small eyes: at height 36 the half width would be 1.15
            // - 1 = 0.15 and becomes 0.5.
            fillEllipse(c, f.px(x), f.py(ey), std::max(0.5, f.r(3.2) - 1), std::max(0.6, f.r(5) - 1), white);
            fillEllipse(c, f.px(x + b.look * 1.2), f.py(ey + 0.8), f.r(1.7), f.r(3), dark);
            c.set(static_cast<int>(f.px(x + b.look * 1.2 - 0.7)), static_cast<int>(f.py(ey - 0.8)), white);
            // One raised brow, over the eye at larger x. `mirror` does not move it, since that
            // flag works on the arms alone.
            if (b.face == Face::Puzzled && side == 1) pen(c, f, {x - 3, ey - 8}, {x + 3, ey - 10}, 0.8, dark);
            break;
        }
        if (b.girl && !tiny && b.face != Face::Tired)
            pen(c, f, {x + side * 2.8, ey - 2.5}, {x + side * 5.2, ey - 3.2}, 0.6, dark);
    }
    const double mx = hx + lx, my = hy + 9.5;
    const uint8_t lips = b.girl ? shade(kRedSuit, 8) : dark;
    switch (b.face) {
    case Face::Smile:
        pen(c, f, {mx - 5, my - 1}, {mx - 2, my + 1}, 0.7, lips);
        pen(c, f, {mx - 2, my + 1}, {mx + 2, my + 1}, 0.7, lips);
        pen(c, f, {mx + 2, my + 1}, {mx + 5, my - 1}, 0.7, lips);
        break;
    case Face::Grin:
    case Face::Shout: {
        const double w = b.face == Face::Grin ? 6 : 4, h = b.face == Face::Grin ? 4 : 5;
        // Grin and Shout share this open mouth: wide and low for the grin, narrow and tall for the
        // shout. The red ellipse sits below the centre, which leaves the upper part dark for the
        // grin's row of teeth.
        fillEllipse(c, f.px(mx), f.py(my), f.r(w), f.r(h), dark);
        fillEllipse(c, f.px(mx), f.py(my + h * 0.45), f.r(w * 0.6), f.r(h * 0.45), shade(kRedSuit, 9));
        if (b.face == Face::Grin)
            pen(c, f, {mx - w * 0.7, my - h * 0.55}, {mx + w * 0.7, my - h * 0.55}, 0.8, white);
        break;
    }
    case Face::Tired:
        pen(c, f, {mx - 4, my + 1}, {mx - 1, my}, 0.7, lips);
        pen(c, f, {mx - 1, my}, {mx + 2, my + 1}, 0.7, lips);
        pen(c, f, {mx + 2, my + 1}, {mx + 4, my}, 0.7, lips);
        break;
    case Face::Puzzled:
        pen(c, f, {mx - 4, my + 1}, {mx + 4, my - 1}, 0.7, lips);
        break;
    }
}

} // namespace

// Paints directly onto `c` and keeps to the clip set by the caller, which the join panels use to
// hold a portrait inside its frame. Without a hat, the antenna's ball reaches 34 + 5 units above
// the head's centre, 109 above the feet, so leave room beyond `height`.
void drawBomber(Canvas& c, const Bomber& b) {
    const Frame f{b, b.height / 100.0};
    PoseShape shape = poseShape(b.pose);
    if (b.mirror) {
        // Negating x does the mirroring; the swap keeps `left` the arm at smaller x, and so the
        // order of painting. Wave's raised hand goes from (31, -79) to (-31, -79). Legs and face
        // are not mirrored.
        std::swap(shape.right, shape.left);
        for (Arm* a : {&shape.right, &shape.left}) {
            a->elbow.x = -a->elbow.x;
            a->hand.x = -a->hand.x;
        }
    }
    for (Arm* a : {&shape.right, &shape.left}) {
        a->hand.y -= b.lift;
        // The elbow follows at half the hand's rise so that the arm bends along: a lift of 8
        // raises the hand by 8 and the elbow by 4.
        a->elbow.y -= b.lift * 0.5;
    }
    const int suit = suitRamp(b.colour);
    const double drop = shape.drop;
    const bool run = b.pose == Pose::Run;
    // Feet and legs.
    rod(c, f, {-8, -22 + drop}, {run ? -15.0 : -11.0, -9}, 6, suit, 2, 12);
    // In Run this foot is 4 units higher than the other, as if in mid-stride.
    rod(c, f, {8, -22 + drop}, {run ? 14.0 : 11.0, run ? -13.0 : -9.0}, 6, suit, 2, 12);
    ball(c, f, run ? -17 : -13, -6, 12, 7, kBombMetal, 2, 13);
    ball(c, f, run ? 17 : 13, run ? -10 : -6, 12, 7, kBombMetal, 2, 13);
    // Body with belt and buckle.
    const double by = -34 + drop;
    ball(c, f, 0, by, 19, 17, suit, 3, 15);
    {
        // The belt is the body ball painted again in metal, cut to a band 5 units high, so its
        // ends follow the body's curve. The band is at least one pixel high.
        const Canvas::Clip keep = c.saveClip();
        c.clip(0, static_cast<int>(f.py(by + 4)), kWidth,
               std::max(1, static_cast<int>(std::lround(5 * f.k))));
        // Brings the band back within the caller's clip. Without these four lines the belt could
        // spill out of a clipped portrait.
        c.clipX0 = keep.x0;
        c.clipX1 = keep.x1;
        c.clipY0 = std::max(c.clipY0, keep.y0);
        c.clipY1 = std::min(c.clipY1, keep.y1);
        shadedBall(c, f.px(0), f.py(by), f.r(19), f.r(17), kBombMetal, 2, 11, false);
        c.restoreClip(keep);
    }
    // 6.5 is the middle of the belt, which runs from 4 to 9 units below the body's centre.
    ball(c, f, 0, by + 6.5, 3.5, 3, kGold, 5, 15);
    // Arms behind the head go first when raised.
    drawArm(c, f, shape.left, suit);
    drawArm(c, f, shape.right, suit);
    // Head: pigtails behind it, helmet, face, then antenna or bow.
    const double hx = 0, hy = -70 + drop;
    // Painted before the helmet, which covers their inner parts. They stay under a Santa hat too,
    // as the hat replaces the bow and not the hair.
    if (b.girl) {
        ball(c, f, -26, hy - 4, 8, 10, kGold, 3, 14);
        ball(c, f, 26, hy - 4, 8, 10, kGold, 3, 14);
    }
    ball(c, f, hx, hy, 25, 23, suit, 3, 15);
    drawFace(c, f, hx, hy);
    if (b.santaHat) {
        // The cap flops over to one side (figure A's to the right, figure
        // B's to the left); brim and bobble are white fur.
        const double m = b.girl ? -1 : 1;
        // The larger black shape shows around the red one painted over it and forms the cap's rim.
        // Change the corners of both together.
        fillPolygon(c,
                    {{f.px(-21 * m), f.py(hy - 11)},
                     {f.px(21 * m), f.py(hy - 11)},
                     {f.px(14 * m), f.py(hy - 34)},
                     {f.px(34 * m), f.py(hy - 30)},
                     {f.px(2 * m), f.py(hy - 44)}},
                    kOutline);
        fillPolygon(c,
                    {{f.px(-19 * m), f.py(hy - 12)},
                     {f.px(19 * m), f.py(hy - 12)},
                     {f.px(13 * m), f.py(hy - 32)},
                     {f.px(32 * m), f.py(hy - 31)},
                     {f.px(2 * m), f.py(hy - 42)}},
                    shade(kRedSuit, 8));
        // The lit side of the cap is the left one either way.
        fillPolygon(c, {{f.px(-17), f.py(hy - 13)}, {f.px(-4), f.py(hy - 13)}, {f.px(0), f.py(hy - 38)}},
                    shade(kRedSuit, 11));
        // The brim comes after the cap to hide its straight lower edge, and the bobble after that
        // to sit on the flopped tip.
        shadedRod(c, f.px(-21), f.py(hy - 12), f.px(21), f.py(hy - 12), f.r(5), kGrey, 8, 15);
        ball(c, f, 34 * m, hy - 30, 5.5, 5.5, kGrey, 8, 15);
    } else if (b.girl) {
        const uint8_t bow = shade(kFire, 6), bowLight = shade(kFire, 10);
        fillPolygon(c, {{f.px(-14), f.py(hy - 30)}, {f.px(-13), f.py(hy - 16)}, {f.px(0), f.py(hy - 22)}},
                    kOutline);
        fillPolygon(c, {{f.px(14), f.py(hy - 30)}, {f.px(13), f.py(hy - 16)}, {f.px(0), f.py(hy - 22)}},
                    kOutline);
        fillPolygon(c, {{f.px(-12), f.py(hy - 28)}, {f.px(-11.5), f.py(hy - 18)}, {f.px(-1), f.py(hy - 22)}},
                    bowLight);
        fillPolygon(c, {{f.px(12), f.py(hy - 28)}, {f.px(11.5), f.py(hy - 18)}, {f.px(1), f.py(hy - 22)}},
                    bow);
        // The knot goes last, over the inner points of both loops.
        ball(c, f, 0, hy - 22, 3.5, 3.5, kFire, 5, 13);
    } else {
        rod(c, f, {0, hy - 22}, {0, hy - 31}, 1.6, kGrey, 4, 12);
        ball(c, f, 0, hy - 34, 5, 5, kFire, 8, 15);
    }
}

// The shadow goes onto `c` first, so the figure, built on its own layer, covers the part behind
// its feet.
void drawBomberOutlined(Canvas& c, const Bomber& b, bool groundShadow) {
    Canvas layer;
    if (groundShadow) {
        Canvas ground;
        fillEllipse(ground, b.x, b.y - 1, b.height * 0.33, b.height * 0.06 + 1, 1);
        shadowLayer(c, ground, 0, 0, 4);
    }
    drawBomber(layer, b);
    drawLayer(c, layer);
}

void drawBomb(Canvas& c, double cx, double cy, double r, double fuse) {
    shadedBall(c, cx, cy, r, r, kBombMetal, 1, 15);
    // The cap sits on the upper right of the ball.
    const double capX = cx + r * 0.58, capY = cy - r * 0.66;
    shadedRod(c, capX - r * 0.05, capY + r * 0.05, capX + r * 0.04, capY - r * 0.04, r * 0.2, kGrey, 4, 14);
    // Without a fuse the ball and cap remain; the draw screen passes 0 and paints a drooping fuse
    // itself.
    if (fuse <= 0) return;
    double x = capX + r * 0.08, y = capY - r * 0.08;
    const int steps = 8;
    const double fuseW = std::max(0.7, r * 0.07);
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 1.0) / steps;
        const double nx = capX + r * 0.08 + fuse * 0.6 * t;
        // The fuse climbs and levels off: the rise peaks at 0.405 of `fuse` when t is 0.9 and ends
        // at 0.4. A fuse of 10 thus ends 6 pixels right of its start and 4 above it.
        const double ny = capY - r * 0.08 - fuse * (0.9 * t - 0.5 * t * t);
        thickLine(c, x, y, nx, ny, fuseW + 0.8, kOutline);
        thickLine(c, x, y, nx, ny, fuseW, shade(kGold, 4 + (i & 1) * 3));
        // Each piece starts where the last one ended, and after the loop x and y hold the tip,
        // where the spark goes.
        x = nx;
        y = ny;
    }
    drawSparkle(c, static_cast<int>(x), static_cast<int>(y), std::max(3, static_cast<int>(r * 0.5)), kFire);
}

void drawBurst(Canvas& c, double cx, double cy, double radius, int spikes, double turn, int ramp) {
    const double kPi = 3.14159265358979323846;
    const int layers = 5;
    for (int l = 0; l < layers; ++l) {
        // Stars shrink from full size to 0.28 while their shade climbs from 3 to 15. The largest
        // must come first, or it would cover the others.
        const double scale = 1.0 - l * 0.18;
        std::vector<Point> pts;
        for (int i = 0; i < spikes * 2; ++i) {
            const double a = turn + kPi * i / spikes + l * 0.21;
            // Spikes of uneven length look like fire rather than a star.
            const double jag = (i % 2 == 0) ? (0.75 + 0.25 * ((i * 7 + l * 3) % 5) / 4.0) : 0.48;
            const double rr = radius * scale * jag;
            pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        fillPolygon(c, pts, shade(ramp, 3 + l * 3));
    }
    fillEllipse(c, cx, cy, radius * 0.2, radius * 0.2, shade(ramp, 15));
}

void drawCup(Canvas& c, double x, double bottom) {
    // Base, stem, bowl with its rim, and two handles; all gold.
    bevelBox(c, static_cast<int>(x - 7), static_cast<int>(bottom - 4), 14, 5, kGold, 8, true);
    shadedRod(c, x, bottom - 4, x, bottom - 10, 2, kGold, 4, 14);
    // The handles come before the bowl, which hides their inner ends.
    for (int side = -1; side <= 1; side += 2) {
        thickLine(c, x + side * 9, bottom - 24, x + side * 14, bottom - 22, 2.6, kOutline);
        thickLine(c, x + side * 14, bottom - 22, x + side * 9, bottom - 15, 2.6, kOutline);
        thickLine(c, x + side * 9, bottom - 24, x + side * 14, bottom - 22, 1.3,
                  shade(kGold, side < 0 ? 13 : 8));
        thickLine(c, x + side * 14, bottom - 22, x + side * 9, bottom - 15, 1.3,
                  shade(kGold, side < 0 ? 11 : 6));
    }
    const Canvas::Clip keep = c.saveClip();
    // Cuts away the ball's upper half to leave a bowl, whose lowest point at bottom - 10 meets the
    // stem.
    c.clip(0, static_cast<int>(bottom - 26), kWidth, 20);
    shadedBall(c, x, bottom - 26, 11, 16, kGold, 3, 15);
    // The clip must go before the rim is painted, because the rim rises above the cut.
    c.restoreClip(keep);
    fillEllipse(c, x, bottom - 26, 12, 3.5, kOutline);
    fillEllipse(c, x, bottom - 26, 10.5, 2.3, shade(kGold, 4));
    drawSparkle(c, static_cast<int>(x - 5), static_cast<int>(bottom - 20), 3, kGold);
}

void drawSparkle(Canvas& c, int x, int y, int size, int ramp) {
    for (int i = -size; i <= size; ++i) {
        const int a = std::abs(i);
        // Fades towards the tips: size 3 gives 15, 13, 10 and 8. The + 1 keeps the division valid
        // for size 0.
        const uint8_t col = shade(ramp, 15 - a * 10 / (size + 1));
        c.set(x + i, y, col);
        c.set(x, y + i, col);
        if (a <= size / 2) {
            c.set(x + i, y + i, shade(ramp, 12 - a * 6 / (size + 1)));
            c.set(x + i, y - i, shade(ramp, 12 - a * 6 / (size + 1)));
        }
    }
    // The diagonals have just left shade 12 in the centre, so it is set back to the brightest.
    c.set(x, y, shade(ramp, 15));
}

} // namespace art::screens
