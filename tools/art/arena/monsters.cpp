// The monster sheets: items 10 (Candy, Pinguine, Board, Sky) and 24 (Jungle,
// Pink, Aliens, Soccer, plus the digits of the round clock).
//
// Every theme has its own creature, painted from lit shapes: a jelly bear,
// a penguin, a blue game pawn, a blue poison-dart frog, a sky bird, a
// walking heart, a one-eyed alien and a football with legs. Each walks in
// four directions (four frames: the body bobs and the feet step), has a
// sick look, and dies in eight pictures: a flash, a squash, then a puff of
// smoke.
#include <cmath>

#include "core/atlas.h"
#include "digit_shapes.h"
#include "palette.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

using namespace art::pal;
namespace at = zorvik::atlas;

struct Creature {
    int body;  // ramp of the body, 4 shades used
    int belly; // ramp of the belly or face patch, or -1
    int feet;  // colour of the feet
    int shape; // 0 ball, 1 heart, 2 pawn, 3 wide ball
    int extra; // 0 none, 1 ears, 2 beak, 3 antennae, 4 wings, 5 ball patches, 6 eyes on top
};

Creature creatureOf(int theme) {
    switch (theme) {
    case 1:
        return {kRed, kPink + 2, kRed + 0, 0, 1}; // jelly bear
    case 2:
        return {kIce, kGrey + 5, kOrange + 2, 4, 2}; // penguin
    case 3:
        return {kIce + 1, -1, kIce + 0, 2, 0}; // a blue game pawn
    case 4:
        return {kIce + 1, kYellow + 1, kIce + 0, 3, 6}; // poison-dart frog
    case 5:
        return {kYellow, kCream + 1, kOrange + 1, 0, 4}; // sky bird
    case 6:
        return {kPink + 1, -1, kPink + 0, 1, 0}; // walking heart
    case 7:
        return {kLime, -1, kLime + 0, 0, 3}; // one-eyed alien
    default:
        return {kGrey + 4, -1, kBomb + 1, 0, 5}; // football
    }
}

// direction: 0 down, 1 right, 2 left, 3 up; frame 0..3.
Sprite creature(int theme, int direction, int frame, bool sick) {
    Creature c = creatureOf(theme);
    if (sick) {
        // Pale violet with a sickly green belly, whatever the creature.
        c.body = kSickBody;
        if (c.belly >= 0) c.belly = kSickSkin + 1;
    }
    Sprite s(16, 20);
    const int bob = (frame == 1 || frame == 3) ? 1 : 0;
    const double cy = 11.5 + bob;
    // Feet first, behind the body; they step on frames 1 and 3.
    const int step = frame == 1 ? -1 : frame == 3 ? 1 : 0;
    const bool side = direction == 1 || direction == 2;
    for (int f = 0; f < 2; ++f) {
        const int fx = side ? 5 + 5 * f + (f ? step : -step) : 4 + 7 * f;
        const int lift = side ? 0 : (f == 0 ? (step < 0 ? 1 : 0) : (step > 0 ? 1 : 0));
        for (int i = 0; i < 3; ++i) {
            s.set(fx + i, 18 - lift, c.feet);
            s.set(fx + i, 17 - lift, c.feet);
        }
    }
    // The body.
    switch (c.shape) {
    case 1: // heart: two lobes over a point
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 16; ++i) {
                const double x = (i + 0.5 - 8) / 6.5, y = -(j + 0.5 - cy) / 6.5;
                const double v = x * x + std::pow(y - std::sqrt(std::fabs(x)) * 0.7, 2);
                if (v < 1.0) {
                    int sh = (x < -0.2 && y > 0.2) ? 3 : (x + (-y) < 0.3 ? 2 : (x - y > 0.9 ? 0 : 1));
                    s.set(i, j, c.body + sh);
                }
            }
        break;
    case 2: // pawn: a ball head on a bell-shaped foot
        fillBall(s, 8, 5.5 + bob, 3.6, 3.6, c.body, 4);
        for (int j = 9; j < 18; ++j) {
            const double half = 1.6 + (j - 9) * 0.55;
            for (int i = 0; i < 16; ++i) {
                const double dx = i + 0.5 - 8;
                if (std::fabs(dx) < half)
                    s.set(i, j + (j < 16 ? bob : 0), c.body + (dx < -half / 3 ? 3 : dx < half / 3 ? 2 : 1));
            }
        }
        for (int i = 3; i < 13; ++i)
            s.set(i, 17, c.body + 0);
        break;
    case 3:
        fillBall(s, 8, cy + 1, 7.2, 5.6, c.body, 4);
        break;
    case 4: // a tall egg with flippers, so that it never looks like a bomb
        for (int k = 0; k < 4; ++k) {
            s.set(2, int(cy) - 1 + k, c.body + 1);
            s.set(13, int(cy) - 1 + k, c.body + 0);
        }
        s.set(1, int(cy) + 2, c.body + 1);
        s.set(14, int(cy) + 2, c.body + 0);
        fillBall(s, 8, cy - 0.5, 5.4, 7.4, c.body, 4);
        break;
    default:
        fillBall(s, 8, cy, 6.3, 6.5, c.body, 4);
        break;
    }
    // Belly or face patch.
    if (c.belly >= 0 && direction != 3) {
        const double bx = direction == 1 ? 9.5 : direction == 2 ? 6.5 : 8;
        // The bear's tummy is a small round patch low down; the others wear
        // a big bib.
        const double brx = theme == 1 ? 2.8 : theme == 2 ? 4.0 : 3.6;
        const double bry = theme == 1 ? 2.4 : theme == 2 ? 5.2 : 3.4;
        const double bdy = theme == 1 ? 3.6 : theme == 2 ? 1.0 : 2.5;
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 16; ++i) {
                const double dx = (i + 0.5 - bx) / brx, dy = (j + 0.5 - (cy + bdy)) / bry;
                if (dx * dx + dy * dy < 1 && s.get(i, j)) s.set(i, j, dy < -0.3 ? c.belly + 1 : c.belly);
            }
    }
    // Extras.
    switch (c.extra) {
    case 1: // round bear ears
        fillBall(s, 3.5, cy - 5.5, 2.2, 2.2, c.body, 4);
        fillBall(s, 12.5, cy - 5.5, 2.2, 2.2, c.body, 4);
        break;
    case 3: // antennae with glowing tips
        for (int k = 0; k < 3; ++k) {
            s.set(5 - k / 2, int(cy) - 6 - k, c.body + 1);
            s.set(11 + k / 2, int(cy) - 6 - k, c.body + 1);
        }
        s.set(4, int(cy) - 9, kTeal + 4);
        s.set(12, int(cy) - 9, kTeal + 4);
        break;
    case 4: // wings that flap with the walk
        for (int k = 0; k < 4; ++k) {
            const int wy = int(cy) - (frame & 1 ? 3 : 0) + k;
            s.set(1, wy, c.body + 3 - (k > 1 ? 1 : 0));
            s.set(2, wy, c.body + 2);
            s.set(13, wy, c.body + 1);
            s.set(14, wy, c.body + 0 + (k < 2 ? 1 : 0));
        }
        break;
    case 5: // football patches
        for (int k = 0; k < 4; ++k) {
            const double a = k * 1.5708 + (direction == 1 ? frame : direction == 2 ? -frame : 0) * 0.4;
            const int px = 8 + int(std::lround(3.5 * std::cos(a))),
                      py = int(cy) + int(std::lround(3.5 * std::sin(a)));
            for (int dj = 0; dj < 2; ++dj)
                for (int di = 0; di < 2; ++di)
                    if (s.get(px + di, py + dj)) s.set(px + di, py + dj, kBomb + 1);
        }
        break;
    default:
        break;
    }
    outline(s, kOutline);
    // Eyes: two to the front, one toward the side walked, none from behind.
    auto eye = [&](int x, int y) {
        s.set(x, y, kGrey + 7);
        s.set(x, y + 1, kGrey + 7);
        s.set(x + 1, y, kGrey + 7);
        s.set(x + 1, y + 1, kOutline);
    };
    const int ey = c.extra == 6 ? int(cy) - 5 : c.shape == 2 ? 4 + bob : int(cy) - 3;
    if (c.extra == 3) {
        if (direction != 3) { // one big eye
            const int ex = direction == 1 ? 9 : direction == 2 ? 5 : 7;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    s.set(ex + i, ey + j, kGrey + 7);
            s.set(ex + (direction == 2 ? 0 : direction == 1 ? 2 : 1), ey + 1, kOutline);
        }
    } else if (direction == 0) {
        eye(5, ey);
        eye(9, ey);
    } else if (direction != 3) {
        eye(direction == 1 ? 10 : 4, ey);
    }
    // A mouth for the creatures that have one, seen from the front.
    if (direction == 0 && c.extra != 2 && c.extra != 3) {
        const int my = ey + (c.extra == 6 ? 5 : 3);
        const int from = c.extra == 6 ? 5 : 7, to = c.extra == 6 ? 10 : 8;
        for (int i = from; i <= to; ++i)
            s.set(i, my, kOutline);
        if (c.extra == 6) {
            s.set(from - 1, my - 1, kOutline);
            s.set(to + 1, my - 1, kOutline);
        }
        if (c.extra == 5) { // the football scowls
            s.set(5, ey - 1, kOutline);
            s.set(6, ey - 1, kOutline);
            s.set(9, ey - 1, kOutline);
            s.set(10, ey - 1, kOutline);
        }
    }
    if (c.extra == 3 && direction == 0) { // the alien's grin under its eye
        for (int i = 6; i <= 9; ++i)
            s.set(i, ey + 5, kOutline);
        s.set(5, ey + 4, kOutline);
        s.set(10, ey + 4, kOutline);
    }
    if (c.extra == 2 && direction != 3) { // beak
        const int bx = direction == 1 ? 13 : direction == 2 ? 1 : 7;
        s.set(bx, ey + 2, kOrange + 2);
        s.set(bx + 1, ey + 2, kOrange + 1);
        s.set(bx, ey + 3, kOrange + 1);
    }
    if (c.extra == 6 && direction != 3) { // frog eyes sit on bumps above the body
        fillBall(s, 4.5, ey + 0.5, 2.2, 2.2, c.body, 4);
        fillBall(s, 11.5, ey + 0.5, 2.2, 2.2, c.body, 4);
        eye(4, ey);
        eye(11, ey);
    }
    return s;
}

// Dying picture k (status 2k): flash, squash and spin, then a smoke puff.
Sprite dying(int theme, int k) {
    Sprite base = creature(theme, k < 4 ? (k % 4 == 1 ? 1 : k % 4 == 3 ? 2 : 0) : 0, 0, false);
    if (k == 0 || k == 2) {
        for (uint8_t& c : base.px)
            if (c && c != kOutline) c = uint8_t(kFlash + 2 + (c & 1));
        return base;
    }
    if (k < 4) return base;
    Sprite s(16, 20);
    if (k == 4) {
        // Squashed flat.
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 16; ++i)
                s.set(i, 10 + j, base.get(i, 2 * j));
        return s;
    }
    const double rad = 3.0 + (k - 4) * 1.6;
    for (int b = 0; b < 4; ++b) {
        const double a = b * 1.5708 + k;
        const double cx = 8 + std::cos(a) * rad * 0.5, cy = 12 + std::sin(a) * rad * 0.45;
        const double r = k == 7 ? 1.6 : rad * 0.5;
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 16; ++i) {
                const int sh = ballShade(i + 0.5, j + 0.5, cx, cy, r, r, 3);
                if (sh >= 0) s.set(i, j, kGrey + 3 + sh);
            }
    }
    outline(s, kGrey + 1);
    return s;
}

void place(Picture& p, int source, const Sprite& s) {
    blit(p, s, source % 320, source / 320);
}

// The round clock's digits: 8 x 8, bold, gold on a dark shadow.
void clockDigits(Picture& p) {
    for (int d = 0; d < 11; ++d) {
        const int src = d < 10 ? at::clockDigitSource(d) : at::kClockColonSource;
        const int x0 = src % 320, y0 = src / 320;
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (kDigitShapes[d][j][i] == '#') put(p, x0 + 2 + i, y0 + j + 1, kOutline);
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (kDigitShapes[d][j][i] == '#')
                    put(p, x0 + 1 + i, y0 + j, j < 3 ? kYellow + 3 : j < 5 ? kYellow + 2 : kGold + 2);
    }
}

} // namespace

void paintMonsterSheet(int item, Picture& p) {
    for (int theme = 1; theme <= 8; ++theme) {
        if (at::monsterSheet(theme) != item) continue;
        for (int look = 0; look < 2; ++look)
            for (int d = 0; d < 4; ++d)
                for (int f = 0; f < 4; ++f)
                    place(p, at::monsterWalkSource(theme, look, d, f), creature(theme, d, f, look == 1));
        for (int k = 0; k < 8; ++k)
            place(p, at::monsterDyingSource(theme, 2 * k), dying(theme, k));
    }
    if (item == at::kClockSheet) clockDigits(p);
    paintDecorations(item, p);
}

} // namespace art
