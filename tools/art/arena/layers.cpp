// The theme-layer sheets: item 52 (digits of the end-of-round clock, the
// soccer goal nets, the aliens' flying saucers and the "hurry up!" banner)
// and item 36 (the Pink theme's puzzle borders and heart signs).
#include <cmath>

#include "../../../core/atlas.h"
#include "palette.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

using namespace art::pal;
namespace at = zorvik::atlas;

void place(Picture& p, int source, const Sprite& s) { blit(p, s, source % 320, source / 320); }

// A big 16 x 20 digit: a 5 x 7 design blown up, glowing red to yellow.
Sprite bigDigit(int d) {
    static const char* kDigits[10][7] = {
        {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}, {"..##.", ".###.", "..##.", "..##.", "..##.", "..##.", ".####"},
        {".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"}, {"####.", "...##", "...##", ".###.", "...##", "...##", "####."},
        {"##.##", "##.##", "##.##", "#####", "...##", "...##", "...##"}, {"#####", "##...", "####.", "...##", "...##", "##.##", ".###."},
        {".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."}, {"#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."},
        {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."}, {".###.", "##.##", "##.##", ".####", "...##", "...##", ".###."},
    };
    Sprite s(16, 20);
    for (int j = 1; j < 19; ++j)
        for (int i = 1; i < 15; ++i) {
            const int gx = (i - 1) * 5 / 14, gy = (j - 1) * 7 / 18;
            if (kDigits[d][gy][gx] != '#') continue;
            const int shade = j < 5 ? 7 : j < 9 ? 6 : j < 13 ? 5 : j < 16 ? 4 : 3;
            s.set(i, j, kFire + shade);
        }
    outline(s, kOutline);
    return s;
}

// A goal net seen from above, the mesh drawn over the players in the goal.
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
        for (int i = at::kNetWidth - 2; i < at::kNetWidth; ++i) s.set(i, j, 0);
    return right ? mirrored(s) : s;
}

// A flying saucer with a glass dome; the ring of lights turns by frame.
Sprite saucer(int frame) {
    Sprite s(at::kSaucerWidth, at::kSaucerHeight);
    fillBall(s, 16, 6.5, 6, 5, kTeal, 5);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 32; ++i) {
            const double dx = (i + 0.5 - 16) / 15, dy = (j + 0.5 - 10) / 4.2;
            if (dx * dx + dy * dy < 1) s.set(i, j, dy < -0.3 ? kMetal + 5 : dy < 0.3 ? kMetal + 3 : kMetal + 1);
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
            const double x = (i + 0.5 - 16) / 13, y = -(j + 0.5 - 15) / 13;
            const double v = x * x + std::pow(y - std::sqrt(std::fabs(x)) * 0.7, 2);
            if (v < 1.0) s.set(i, j, v > 0.8 ? kRed + 1 : (x < -0.25 && y > 0.3) ? kRed + 3 : kRed + 2);
        }
    outline(s, kOutline);
    Picture tmp{};
    tmp.pixels.fill(0);
    const char text[2] = {char('0' + n), 0};
    drawLabel(tmp, 0, 0, text, kGrey + 7, kGrey + 5, kOutline);
    // Blow the digit up twice into the middle of the heart.
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i)
            if (const uint8_t c = tmp.pixels[size_t(j * 320 + i)])
                for (int b = 0; b < 4; ++b) s.set(8 + 2 * i + (b & 1), 8 + 2 * j + (b >> 1), c);
    return s;
}

} // namespace

void paintLayerSheet(Picture& p) {
    for (int d = 0; d < 10; ++d) place(p, at::roundClockDigitSource(d), bigDigit(d));
    place(p, at::kLeftNetSource, net(false));
    place(p, at::kRightNetSource, net(true));
    for (int f = 0; f < 4; ++f) place(p, at::saucerSource(f), saucer(f));
    drawLabel(p, at::kHurrySource % 320, at::kHurrySource / 320, "hurry up!", kYellow + 3, kFire + 4, kOutline);
}

void paintPuzzleSheet(Picture& p) {
    // Puzzle pieces stacked down both side strips, knobs interlocking.
    for (int side = 0; side < 2; ++side) {
        const int x0 = side ? at::kPuzzleRightSource % 320 : at::kPuzzleLeftSource % 320;
        for (int y = 0; y < 200; ++y)
            for (int i = 0; i < 8; ++i) {
                const int piece = y / 16, ly = y % 16;
                const int ramp = (piece + side) & 1 ? kPink + 2 : kPurple + 3;
                int c = ramp + (i < 3 ? 1 : 0);
                if (ly == 0) c = kOutline;
                // The knob of the piece below pokes up into this one.
                const double dx = i - 3.5, dy = ly - 14.5;
                if (dx * dx + dy * dy < 4) c = ((piece + 1 + side) & 1 ? kPink + 2 : kPurple + 3) + 1;
                if (std::fabs(dx * dx + dy * dy - 4) < 1.2 && ly > 11) c = kOutline;
                put(p, x0 + i, y, c);
            }
    }
    for (int k = 0; k < 3; ++k) place(p, at::kSignSources[k], heartSign(k + 1));
}

} // namespace art
