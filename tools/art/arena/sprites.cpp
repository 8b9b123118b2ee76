// The sprite sheet (item 4): bombs, flames, bonus icons, the kangaroo egg,
// the burning-bonus puff, the leap shadow and the lit rain bombs. The font
// is painted into the same sheet by font.cpp.
//
// Every sprite is a 16 x 16 block (the rain bombs 12 x 20) at the position
// core/atlas.h gives; index 0 is transparent.
#include <cmath>

#include "core/atlas.h"
#include "palette.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

using namespace art::pal;
namespace at = zorvik::atlas;

constexpr double kPi = 3.14159265358979;

void place(Picture& p, int source, const Sprite& s) {
    blit(p, s, source % 320, source / 320);
}

// A round bomb with its fuse and spark; `squash` breathes the shell.
Sprite bomb(int phase) {
    Sprite s(16, 16);
    const double rx = phase == 1 ? 6.8 : phase == 3 ? 6.2 : 6.5;
    const double ry = phase == 1 ? 6.2 : phase == 3 ? 6.8 : 6.5;
    fillBall(s, 7.5, 9.2, rx, ry, kBomb, 4);
    // A crescent of reflected light and the metal collar.
    s.set(4, 6, kGrey + 5);
    s.set(5, 5, kGrey + 6);
    s.set(6, 5, kGrey + 7);
    s.set(4, 7, kGrey + 6);
    s.set(5, 6, kGrey + 7);
    s.set(3, 8, kGrey + 4);
    for (int i = 9; i < 12; ++i)
        s.set(i, 4, kMetal + 4);
    s.set(9, 3, kMetal + 2);
    s.set(10, 3, kMetal + 3);
    s.set(11, 3, kMetal + 2);
    // Fuse curling up to the right.
    s.set(11, 2, kFuse + 1);
    s.set(12, 1, kFuse + 0);
    outline(s, kOutline);
    // The spark flickers through four shapes.
    static const int kSpark[4][5][2] = {{{13, 0}, {12, 0}, {14, 0}, {13, 1}, {13, 0}},
                                        {{13, 0}, {14, 1}, {12, 0}, {14, 0}, {13, 0}},
                                        {{13, 0}, {13, 1}, {14, 0}, {12, 1}, {13, 0}},
                                        {{13, 0}, {12, 1}, {14, 1}, {13, 0}, {13, 0}}};
    for (int k = 4; k >= 1; --k)
        s.set(kSpark[phase][k][0], kSpark[phase][k][1], kFire + 4 + (k & 1));
    s.set(kSpark[phase][0][0], kSpark[phase][0][1], kFire + 7);
    return s;
}

// Flame band b (0 centre, 1 horizontal, 2 left end, 3 right end, 4 vertical,
// 5 top end, 6 bottom end), phase k (0..6: grows, burns, dies).
Sprite flame(int band, int k) {
    static const double kHalf[7] = {2.5, 4.6, 6.4, 6.8, 6.0, 4.4, 2.6};
    const double t = kHalf[k];
    Sprite s(16, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const double x = i + 0.5, y = j + 0.5;
            auto segment = [&](bool horizontal, double from, double to) {
                // Distance to the core line with a rounded tip, and the wave
                // of the flame's edge along it (period 8, so cells join up).
                const double a = horizontal ? x : y, c = horizontal ? y : x;
                const double lo = from < to ? from : to, hi = from < to ? to : from;
                const double da = a < lo ? lo - a : a > hi ? a - hi : 0;
                const double d = std::sqrt(da * da + (c - 8) * (c - 8));
                const double wave = 0.9 * std::sin((a * 2 * kPi) / 8 + k * 1.9 + (horizontal ? 0 : 1));
                return d / (t + wave);
            };
            double r = 9;
            switch (band) {
            case 0: {
                r = std::fmin(segment(true, -2, 18), segment(false, -2, 18));
                const double dc = std::sqrt((x - 8) * (x - 8) + (y - 8) * (y - 8)) / (t + 0.9);
                r = std::fmin(r, dc);
                break;
            }
            case 1:
                r = segment(true, -2, 18);
                break;
            case 2:
                r = segment(true, 18, 4.5);
                break;
            case 3:
                r = segment(true, -2, 11.5);
                break;
            case 4:
                r = segment(false, -2, 18);
                break;
            case 5:
                r = segment(false, 18, 4.5);
                break;
            default:
                r = segment(false, -2, 11.5);
                break;
            }
            if (r >= 1.0) continue;
            int shade = r < 0.2 ? 7 : r < 0.4 ? 6 : r < 0.6 ? 5 : r < 0.8 ? 4 : r < 0.92 ? 3 : 2;
            if (k >= 5) shade -= (k - 4);
            if (k == 0) shade -= 1;
            s.set(i, j, kFire + shade);
        }
    outline(s, kFire + 1);
    return s;
}

// ------------------------------------------------------------- bonus icons

// The panel every bonus lies on: a rounded night-blue tile with a gold rim
// and a glint that sweeps across it over the ten phases.
Sprite panel(int kind, int phase) {
    // Colour-coded panels: warm for the bombs, purple for the disease, teal
    // for the remote, mint for the kick, green for the detonator, night
    // blue for the rest.
    int body = kPanel;
    if (kind == 1 || kind == 10) body = kOrange;
    if (kind == 3) body = kPurple + 1;
    if (kind == 6) body = kTeal;
    if (kind == 7) body = kMint;
    if (kind == 11) body = kGreen + 1;
    Sprite s(16, 16);
    for (int j = 1; j < 15; ++j)
        for (int i = 1; i < 15; ++i) {
            if ((i == 1 || i == 14) && (j == 1 || j == 14)) continue;
            int c = body + 1;
            if (i + j < 12) c = body + 2;
            if (i == 2 || j == 2) c = kGold + 3;
            if (i == 13 || j == 13) c = kGold + 1;
            if (i == 1 || j == 1 || i == 14 || j == 14) c = kOutline;
            if ((i == 2 && j == 2) || (i == 13 && j == 13)) c = kOutline;
            s.set(i, j, c);
        }
    // The glint: a diagonal band of light travelling from top left.
    const int g = phase * 3 - 4;
    for (int j = 3; j < 13; ++j)
        for (int i = 3; i < 13; ++i)
            if (i + j == g || i + j == g + 1) s.set(i, j, s.get(i, j) == body + 2 ? body + 3 : body + 2);
    return s;
}

Sprite iconGrid(int kind) {
    const Legend legend{{'k', kOutline},    {'w', kGrey + 7},  {'s', kGrey + 5}, {'g', kGrey + 3},
                        {'Y', kFire + 6},   {'y', kFire + 4},  {'W', kFire + 7}, {'f', kFire + 3},
                        {'R', kRed + 3},    {'r', kRed + 2},   {'a', kRed + 1},  {'M', kMetal + 4},
                        {'m', kMetal + 2},  {'d', kMetal + 0}, {'B', kWood + 4}, {'b', kWood + 2},
                        {'o', kYellow + 2}, {'G', kGold + 3},  {'h', kGold + 2}, {'e', kGold + 1}};
    switch (kind) {
    case 2:
        // clang-format off
        return fromGrid({
            "....k.....",
            "...kyk....",
            "...kyyk...",
            "..kyYyk.k.",
            "..kyYYykyk",
            ".kyYWWYyyk",
            ".kyYWWWYyk",
            ".kyYWWWYyk",
            "..kyYYYyk.",
            "...kkkkk..",
        }, legend);
        // clang-format on
    case 3:
        // clang-format off
        return fromGrid({
            "..kkkkkk..",
            ".kwwwwwwk.",
            "kwwwwwwwsk",
            "kwkkwkkwsk",
            "kwkkwkkwsk",
            "kwwwkwwwsk",
            ".kwwwwwsk.",
            "..kwswsk..",
            "..kwkwkk..",
            "...kkkk...",
        }, legend);
        // clang-format on
    case 5:
        // clang-format off
        return fromGrid({
            ".kkk..kkk.",
            "kRwrkkrrrk",
            "kRrrrrrrrk",
            "kRrrrrrrrk",
            "krrrrrrrak",
            ".krrrrrak.",
            "..krrrak..",
            "...krak...",
            "....kk....",
        }, legend);
        // clang-format on
    case 6:
        // clang-format off
        return fromGrid({
            ".......k..",
            "......k...",
            "..kkkkkkk.",
            "..kMMMMMk.",
            "..kMRRRmk.",
            "..kMRwRmk.",
            "..kMRRRmk.",
            "..kMmmmmk.",
            "..kMomomk.",
            "..kmmmmmk.",
            "..kkkkkkk.",
        }, legend);
        // clang-format on
    case 7:
        // clang-format off
        return fromGrid({
            "..kkkk....",
            "..kBbk....",
            "..kBbk....",
            "..kBbk....",
            "..kBbbkk..",
            ".kBbbbbbk.",
            "kBbbbbbbbk",
            "kbbbbbbbbk",
            "kssssssssk",
            ".kkkkkkkk.",
        }, legend);
        // clang-format on
    case 8:
        // clang-format off
        return fromGrid({
            "...kkkk...",
            "...kRrk...",
            "...kRrk...",
            "..kRrrk...",
            "..kRrrkkk.",
            "..kRrrrrrk",
            "..kaaaaaak",
            "..kMMMMMMk",
            "..kokkkokk",
            "...kk..kk.",
        }, legend);
        // clang-format on
    case 11:
        // clang-format off
        return fromGrid({
            "..kkkkkkk.",
            "..kMMMMMk.",
            "..kkkmkkk.",
            ".....m....",
            ".....m....",
            "..kkkkkkk.",
            "..kRRRRRk.",
            "..kRrrrrk.",
            "..karrrak.",
            "..kkkkkkk.",
        }, legend);
        // clang-format on
    default:
        return Sprite(10, 10);
    }
}

Sprite icon(int kind) {
    Sprite s(12, 12);
    switch (kind) {
    case 1: { // extra bomb
        fillBall(s, 5.5, 6.5, 4.2, 4.2, kBomb, 4);
        s.set(4, 4, kGrey + 7);
        s.set(8, 2, kFuse + 1);
        s.set(9, 1, kFire + 5);
        s.set(10, 0, kFire + 7);
        s.set(8, 1, kFire + 4);
        outline(s, kOutline);
        return s;
    }
    case 4: { // invincibility: a gold star
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 12; ++i) {
                const double dx = i + 0.5 - 6, dy = j + 0.5 - 6.3;
                const double ang = std::atan2(dy, dx) + kPi / 2;
                const double rad = std::sqrt(dx * dx + dy * dy);
                const double m = std::fmod(ang + 20 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
                const double edge = 2.6 + 3.0 * std::fabs(1 - 2 * m);
                if (rad < edge)
                    s.set(i, j, (dx + dy < -1) ? kGold + 3 : (dx + dy < 2.5 ? kGold + 2 : kGold + 1));
            }
        outline(s, kOutline);
        return s;
    }
    case 9: { // clock
        fillBall(s, 6, 6, 5, 5, kGrey + 4, 4);
        for (int k = 0; k < 4; ++k)
            s.set(6 + (k == 1 ? 3 : k == 3 ? -3 : 0), 6 + (k == 0 ? -3 : k == 2 ? 3 : 0), kGrey + 2);
        for (int k = 0; k < 3; ++k)
            s.set(6, 3 + k, kOutline);
        s.set(7, 6, kRed + 1);
        s.set(8, 7, kRed + 1);
        s.set(6, 6, kOutline);
        outline(s, kOutline);
        s.set(3, 0, kOutline);
        s.set(9, 0, kOutline);
        return s;
    }
    case 10: { // tri-bomb: three bombs in a row
        // Back to front, each with its own outline so the three stay apart.
        for (int k : {1, 0, 2}) {
            Sprite b(12, 12);
            const double cx = 2.8 + 3.2 * k, cy = k == 1 ? 5.2 : 7.8;
            fillBall(b, cx, cy, 2.6, 2.6, kBomb, 4);
            b.set(int(cx) - 1, int(cy) - 1, kGrey + 7);
            b.set(int(cx) + 1, int(cy) - 3, kFire + 5);
            outline(b, kOutline);
            stamp(s, b, 0, 0);
        }
        return s;
    }
    default: {
        const Sprite g = iconGrid(kind);
        stamp(s, g, 1, 1);
        return s;
    }
    }
}

Sprite bonus(int kind, int phase) {
    Sprite s = panel(kind, phase);
    Sprite i = icon(kind);
    // The icon bobs gently: up one pixel in the middle of the cycle.
    const int bob = (phase >= 3 && phase <= 6) ? 1 : 0;
    stamp(s, i, 2, 2 - bob);
    return s;
}

Sprite egg() {
    Sprite s(16, 16);
    // Straw nest, then the egg.
    for (int i = 2; i < 14; ++i)
        for (int j = 11; j < 15; ++j)
            if (std::fabs(i - 7.5) / 6.0 + std::fabs(j - 12.5) / 2.5 < 1.2)
                s.set(i, j, ((i + j) & 1) ? kYellow + 1 : kWood + 3);
    fillBall(s, 7.5, 8, 4.3, 5.5, kCream, 4);
    s.set(6, 5, kRoo + 1);
    s.set(9, 8, kRoo + 1);
    s.set(10, 8, kRoo + 0);
    s.set(6, 10, kRoo + 1);
    s.set(5, 4, kGrey + 7);
    outline(s, kOutline);
    return s;
}

// The puff of a burning bonus: a flash, a ball of fire, then smoke that
// spreads and thins out.
Sprite puff(int k) {
    Sprite s(16, 16);
    static const double kRadius[7] = {3.5, 5.5, 6.5, 6.4, 6.8, 6.6, 6.8};
    const double rad = kRadius[k];
    const int blobs = 5;
    for (int b = 0; b < blobs; ++b) {
        const double a = b * 2 * kPi / blobs + k * 0.4;
        const double spread = k <= 2 ? 0.45 : k <= 4 ? 0.6 : 0.75;
        const double cx = 8 + std::cos(a) * rad * spread, cy = 8 + std::sin(a) * rad * spread;
        const double r = rad * (k <= 2 ? 0.6 : k <= 4 ? 0.45 : k == 5 ? 0.38 : 0.28);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const int sh = ballShade(i + 0.5, j + 0.5, cx, cy, r, r, 4);
                if (sh < 0) continue;
                int c;
                if (k <= 1)
                    c = kFire + 4 + sh;
                else if (k == 2)
                    c = kFire + 2 + sh;
                else
                    c = kGrey + 3 + sh; // pale smoke
                if (s.get(i, j) < c) s.set(i, j, c);
            }
    }
    if (k == 3 || k == 4) { // the smoke is still dense in the middle
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const int sh = ballShade(i + 0.5, j + 0.5, 7.5, 7.5, rad * 0.45, rad * 0.45, 4);
                if (sh >= 0 && s.get(i, j) < kGrey + 3 + sh) s.set(i, j, kGrey + 3 + sh);
            }
    }
    outline(s, k < 3 ? kFire + 1 : kGrey + 0);
    return s;
}

Sprite leapShadow() {
    Sprite s(16, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const double dx = (i + 0.5 - 8) / 6.5, dy = (j + 0.5 - 13) / 2.5;
            if (dx * dx + dy * dy < 1) s.set(i, j, kOutline);
        }
    return s;
}

// A lit bomb of the bomb rain, 12 x 20: the fuse burns down over four phases.
Sprite rainBomb(int phase) {
    Sprite s(12, 20);
    fillBall(s, 5.5, 13.5, 5.2, 5.2, kBomb, 4);
    s.set(3, 11, kGrey + 7);
    s.set(4, 11, kGrey + 6);
    const int top = 2 + 2 * phase;
    for (int j = top; j < 8; ++j)
        s.set(7 + ((j >> 1) & 1), j, kFuse + ((j & 1) ? 1 : 0));
    outline(s, kOutline);
    s.set(7, top - 1, kFire + 5);
    s.set(8, top - 2, kFire + 7);
    s.set(6, top - 2, kFire + 4);
    s.set(9, top - 1, kFire + 4);
    s.set(8, top - 3, kFire + 3);
    return s;
}

} // namespace

void paintSpriteSheet(Picture& p) {
    for (int k = 0; k < 4; ++k)
        place(p, at::kBombSource + 16 * k, bomb(k));
    place(p, at::kEggSource, egg());
    for (int k = 0; k < 7; ++k)
        place(p, at::kBurningBonusSource + 16 * k, puff(k));
    for (int b = 0; b < at::kFlameBands; ++b)
        for (int k = 0; k < at::kFlamePhases; ++k)
            place(p, at::flameSource(b, k), flame(b, k));
    place(p, at::kLeapShadowSource, leapShadow());
    for (int kind = 1; kind <= 11; ++kind)
        for (int j = 0; j < 10; ++j)
            place(p, at::bonusSource(kind, j), bonus(kind, j));
    for (int k = 0; k < 4; ++k)
        place(p, at::rainBombSource(k), rainBomb(k));
}

} // namespace art
