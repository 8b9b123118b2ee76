// The theme-layer sheets: item 52 (digits of the end-of-round clock, the
// soccer goal nets, the aliens' flying saucers and the "hurry up!" banner)
// and item 36 (the Pink theme's puzzle borders and heart signs).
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

void place(Picture& p, int source, const Sprite& s) {
    blit(p, s, source % 320, source / 320);
}

// A big 16 x 20 digit: a 5 x 7 design blown up, glowing red to yellow.
Sprite bigDigit(int d) {
    Sprite s(16, 20);
    for (int j = 1; j < 19; ++j)
        for (int i = 1; i < 15; ++i) {
            const int gx = (i - 1) * 5 / 14, gy = (j - 1) * 7 / 18;
            if (kDigitShapes[d][gy][gx] != '#') continue;
            const int shade = j < 5 ? 7 : j < 9 ? 6 : j < 13 ? 5 : j < 16 ? 4 : 3;
            s.set(i, j, kFire + shade);
        }
    outline(s, kOutline);
    return s;
}

// A goal net seen from above, drawn under the players who stand in front of it.
Sprite net(bool right) {
    Sprite s(at::kNetWidth, at::kNetHeight);
    for (int j = 0; j < at::kNetHeight; ++j)
        for (int i = 0; i < at::kNetWidth; ++i) {
            const bool mesh = ((i + j) % 4 == 0) || ((i - j + 400) % 4 == 0);
            const int depth = i; // 0 at the back of the goal
            if (mesh) s.set(i, j, depth < 7 ? kGrey + 4 : kGrey + 6);
            if (j == 0 || j == at::kNetHeight - 1 || i == 0) s.set(i, j, kGrey + 5);
        }
    // The crossbar along the goal line.
    for (int j = 0; j < at::kNetHeight; ++j) {
        s.set(at::kNetWidth - 5, j, kGrey + 7);
        s.set(at::kNetWidth - 4, j, kGrey + 5);
        s.set(at::kNetWidth - 3, j, kOutline);
    }
    for (int j = 0; j < at::kNetHeight; ++j)
        for (int i = at::kNetWidth - 2; i < at::kNetWidth; ++i)
            s.set(i, j, 0);
    return right ? mirrored(s) : s;
}

// A flying saucer with a glass dome; the ring of lights turns by frame.
Sprite saucer(int frame) {
    Sprite s(at::kSaucerWidth, at::kSaucerHeight);
    fillBall(s, 16, 6.5, 6, 5, kTeal, 5);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 32; ++i) {
            const double dx = (i + 0.5 - 16) / 15, dy = (j + 0.5 - 10) / 4.2;
            if (dx * dx + dy * dy < 1)
                s.set(i, j, dy < -0.3 ? kMetal + 5 : dy < 0.3 ? kMetal + 3 : kMetal + 1);
        }
    s.set(13, 3, kGrey + 7);
    s.set(14, 3, kGrey + 7);
    for (int k = 0; k < 6; ++k) {
        const int x = 5 + 4 * k;
        const bool lit = (k + frame) % 3 == 0;
        s.set(x, 10, lit ? kYellow + 3 : kFire + 2);
        s.set(x + 1, 10, lit ? kYellow + 2 : kFire + 1);
    }
    outline(s, kOutline);
    return s;
}

// A heart sign for the Pink layer, numbered 1 to 3.
Sprite heartSign(int n) {
    Sprite s(at::kSignSize, at::kSignSize);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            const double x = (i + 0.5 - 16) / 12, y = -(j + 0.5 - 17.5) / 12;
            const double v = x * x + std::pow(y - std::sqrt(std::fabs(x)) * 0.7, 2);
            if (v < 1.0) s.set(i, j, v > 0.8 ? kRed + 1 : (x < -0.25 && y > 0.3) ? kRed + 3 : kRed + 2);
        }
    outline(s, kOutline);
    Picture tmp{};
    tmp.pixels.fill(0);
    const char text[2] = {char('0' + n), 0};
    drawLabel(tmp, 0, 0, text, kGrey + 7, kGrey + 5, 0);
    // The digit blown up twice in the middle of the heart, outlined dark.
    Sprite digit(at::kSignSize, at::kSignSize);
    for (int j = 0; j < 5; ++j)
        for (int i = 1; i < 6; ++i)
            if (const uint8_t c = tmp.pixels[size_t(j * 320 + i)])
                for (int b = 0; b < 4; ++b)
                    digit.set(11 + 2 * (i - 1) + (b & 1), 8 + 2 * j + (b >> 1), c);
    outline(digit, kOutline);
    stamp(s, digit, 0, 0);
    return s;
}

} // namespace

void paintLayerSheet(Picture& p) {
    for (int d = 0; d < 10; ++d)
        place(p, at::roundClockDigitSource(d), bigDigit(d));
    place(p, at::kLeftNetSource, net(false));
    place(p, at::kRightNetSource, net(true));
    for (int f = 0; f < 4; ++f)
        place(p, at::saucerSource(f), saucer(f));
    drawLabel(p, at::kHurrySource % 320, at::kHurrySource / 320, "hurry up!", kYellow + 3, kFire + 4,
              kOutline);
}

void paintDecorations(int item, Picture& p) {
    if (item == at::kSnowSheet) {
        // A flake turning: a six-armed star, then its arms fore-shortened.
        // clang-format off
        static const char* kFlake[4][8] = {
            {
                "...w....",
                ".w.w.w..",
                "..www...",
                "wwwWwww.",
                "..www...",
                ".w.w.w..",
                "...w....",
                "........",
            },
            {
                "...w....",
                "...w....",
                ".wwww w.",
                "..wWw...",
                ".w wwww.",
                "....w...",
                "....w...",
                "........",
            },
            {
                "........",
                "...w....",
                "..www...",
                ".wwWww..",
                "..www...",
                "...w....",
                "........",
                "........",
            },
            {
                "...w....",
                "...w....",
                ".w.wwww.",
                "..wWw...",
                ".wwww.w.",
                "....w...",
                "....w...",
                "........",
            },
        };
        // clang-format on
        for (int f = 0; f < 4; ++f) {
            Sprite s(8, 8);
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    if (kFlake[f][j][i] == 'w') s.set(i, j, kIce + 7);
                    if (kFlake[f][j][i] == 'W') s.set(i, j, kGrey + 7);
                }
            outline(s, kIce + 3);
            place(p, at::snowflakeSource(f), s);
        }
    }
    if (item == at::kClockSheet) {
        // Two clumps of hanging leaves and a butterfly for the Jungle layer.
        for (int shape = 0; shape < 2; ++shape) {
            Sprite s(at::kCanopyWidth, at::kCanopyHeight);
            auto leaf = [&](double cx, double cy, double rx, double ry) {
                for (int j = 0; j < at::kCanopyHeight; ++j)
                    for (int i = 0; i < at::kCanopyWidth; ++i) {
                        const int sh = ballShade(i + 0.5, j + 0.5, cx, cy, rx, ry, 4);
                        if (sh >= 0) s.set(i, j, kGreen + 1 + sh);
                    }
            };
            // Lianas first, each with leaves on alternate sides down its length.
            for (int v = 0; v < 3; ++v) {
                const int x = 5 + 10 * v + int(noise(v, shape, 143) % 4);
                const int len = 10 + int(noise(v, shape, 144) % 12);
                for (int y = 3; y < len; ++y)
                    s.set(x + ((y >> 3) & 1), y, kWood + 2);
                for (int y = 7; y < len; y += 4)
                    leaf(x + ((y >> 2) & 1 ? 2.5 : -1.5), y + 0.5, 2.2, 1.4);
            }
            // A thick fringe of foliage along the top.
            for (int k = 0; k < 8; ++k)
                leaf(2 + 4 * k, 2 + (noise(k, shape, 145) % 3), 3.2, 2.6);
            outline(s, kOutline);
            place(p, at::canopySource(shape), s);
        }
        // clang-format off
        static const char* kFly[2][8] = {
            {
                "........",
                ".oo..oo.",
                "oOOkkOOo",
                "oOOkkOOo",
                ".oOkkOo.",
                "..o..o..",
                "........",
                "........",
            },
            {
                "........",
                "........",
                "..ookoo.",
                ".oOOkOOo",
                "..ookoo.",
                "........",
                "........",
                "........",
            },
        };
        // clang-format on
        for (int f = 0; f < 2; ++f) {
            Sprite s(8, 8);
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    const char ch = kFly[f][j][i];
                    if (ch == 'o') s.set(i, j, kOrange + 1);
                    if (ch == 'O') s.set(i, j, kYellow + 2);
                    if (ch == 'k') s.set(i, j, kOutline);
                }
            place(p, at::butterflySource(f), s);
        }
    }
    if (item == at::kSoccerSheet) {
        // A supporter's flag on its pole, waving through four phases.
        for (int f = 0; f < 4; ++f) {
            Sprite s(8, 16);
            for (int j = 2; j < 16; ++j)
                s.set(1, j, kWood + 4);
            for (int j = 0; j < 6; ++j)
                for (int i = 2; i < 8; ++i) {
                    const int wave = int(std::lround(std::sin((i + 2 * f) * 1.1)));
                    const int y = 1 + j + wave;
                    s.set(i, y, j < 3 ? kCrowd + 0 : kGrey + 7);
                }
            outline(s, kOutline);
            place(p, at::flagSource(f), s);
        }
    }
}

void paintPuzzleSheet(Picture& p) {
    // Puzzle pieces stacked down both side strips: each piece pokes a round
    // knob up into the piece above it, outlined where it enters.
    auto colourOf = [](int piece, int side) { return ((piece + side) & 1) ? kPink + 2 : kPurple + 3; };
    for (int side = 0; side < 2; ++side) {
        const int x0 = side ? at::kPuzzleRightSource % 320 : at::kPuzzleLeftSource % 320;
        for (int y = 0; y < 200; ++y)
            for (int i = 0; i < 8; ++i) {
                const int piece = y / 16, ly = y % 16;
                const int q = (y + 8) / 16; // the nearest seam, at y = 16q
                const double dx = i + 0.5 - 3.5, dy = y + 0.5 - (16 * q - 1.5);
                const double d = std::sqrt(dx * dx + dy * dy);
                int c = colourOf(piece, side) + (i < 3 ? 1 : 0);
                if (ly == 0) c = kOutline;
                if (q > 0 && d < 2.4)
                    c = colourOf(q, side) + (dx + dy < 0 ? 1 : 0);
                else if (q > 0 && d < 3.3 && y < 16 * q)
                    c = kOutline;
                put(p, x0 + i, y, c);
            }
    }
    for (int k = 0; k < 3; ++k)
        place(p, at::kSignSources[k], heartSign(k + 1));
}

} // namespace art
