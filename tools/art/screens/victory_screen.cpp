// The victory screen (items 11 to 14, stepped every 5 frames in a loop): the
// podium in a spotlight, fireworks bursting
// over the crowd and confetti raining down under the "VICTORY!" lettering.
// The steps are left empty: the frame composition stands the match's
// winner and the runners-up on them (core/screen_layout.h). Every moving
// thing repeats after four frames, so the loop has no seam.
#include <cmath>

#include "core/screen_layout.h"
#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

constexpr int kNight = kScene, kMarble = kScene + 1, kCyan = kScene + 2, kMagenta = kScene + 3,
              kGreen = kScene + 4, kSpot = kScene + 5;
constexpr double kPi = 3.14159265358979323846;

void paintSky(Canvas& c) {
    verticalRamp(c, 0, 0, kWidth, kHeight, kNight, 0, 9);
    starField(c, 0, 0, kWidth, 130, 70, 11, kGrey);
    // The spotlight: a beam from above that widens onto the podium.
    for (int y = 0; y < 176; ++y) {
        const double half = 14 + y * 0.42;
        for (int x = static_cast<int>(160 - half); x <= static_cast<int>(160 + half); ++x) {
            const uint8_t v = c.at(x, y);
            if (v / kShades == kNight) c.set(x, y, shade(kNight, v % kShades + 3));
        }
    }
}

// One firework in its stage 0..3: rocket trail, small burst, full burst,
// falling embers.
void paintFirework(Canvas& c, double x, double y, int stage, int ramp, int rays) {
    if (stage == 0) {
        for (int i = 0; i < 6; ++i)
            c.set(static_cast<int>(x), static_cast<int>(y + 20 + i * 3), shade(ramp, 15 - i * 2));
        drawSparkle(c, static_cast<int>(x), static_cast<int>(y + 18), 2, ramp);
        return;
    }
    const double radius = stage == 1 ? 10 : stage == 2 ? 24 : 30;
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * kPi * i / rays + stage * 0.1;
        const double dx = std::cos(a), dy = std::sin(a);
        const double sag = stage == 3 ? 6 : 0; // embers fall as they fade
        const double inner = stage == 3 ? radius * 0.7 : radius * 0.3;
        for (double t = inner; t <= radius; t += 1.0) {
            const int level =
                stage == 3 ? 6 + static_cast<int>((t - inner) / 3) % 3 : 7 + static_cast<int>(8 * t / radius);
            c.set(static_cast<int>(x + dx * t),
                  static_cast<int>(y + dy * t + sag * (t / radius) * (t / radius)), shade(ramp, level));
        }
        if (stage == 2)
            drawSparkle(c, static_cast<int>(x + dx * radius), static_cast<int>(y + dy * radius), 2, ramp);
    }
    if (stage == 1) fillEllipse(c, x, y, 3, 3, shade(ramp, 15));
}

// Confetti tumbling down a pattern 48 rows tall; it moves 12 rows a frame,
// so after four frames it is back where it began.
void paintConfetti(Canvas& c, int frame) {
    const int ramps[5] = {kCyan, kMagenta, kGreen, kGold, kRedSuit};
    Dice dice(2024);
    for (int i = 0; i < 46; ++i) {
        const int x0 = dice.below(kWidth), y0 = dice.below(48), ramp = ramps[dice.below(5)];
        const int spin = (dice.below(4) + frame) & 3;
        for (int band = -48; band < kHeight; band += 48) {
            const int x = x0 + ((frame + i) & 1 ? 1 : -1), y = band + y0 + frame * 12;
            if (y > 150) continue; // not over the podium and the crowd
            const int w = spin == 0 ? 3 : spin == 2 ? 1 : 2, h = spin == 1 ? 3 : spin == 3 ? 1 : 2;
            fillRect(c, x, y, w, h, shade(ramp, spin & 1 ? 13 : 10));
        }
    }
}

void paintPodium(Canvas& c) {
    // Second and third place, then the winner's block in front, at the
    // steps the frame composition stands the figures on.
    const auto& steps = zorvik::kPodiumSteps;
    bevelBox(c, steps[1].centre - 25, steps[1].top, 50, kHeight - steps[1].top, kMarble, 8, true);
    bevelBox(c, steps[2].centre - 25, steps[2].top, 50, kHeight - steps[2].top, kMarble, 7, true);
    bevelBox(c, steps[0].centre - 32, steps[0].top, 64, kHeight - steps[0].top, kMarble, 10, true);
    LetterStyle digit;
    digit.cell = 3;
    digit.faceRamp = kGold;
    digit.depth = 0;
    digit.smooth = false;
    drawLetteringCentred(c, "1", 160, 160, digit);
    LetterStyle small = digit;
    small.cell = 2;
    small.faceRamp = kMarble;
    small.top = 6;
    small.upperMid = 4;
    small.lowerMid = 3;
    small.bottom = 5;
    drawLetteringCentred(c, "2", 109, 176, small);
    drawLetteringCentred(c, "3", 211, 181, small);
}

void paintCrowd(Canvas& c, int frame) {
    for (int i = 0; i < 12; ++i) {
        const double x = 8 + i * 28 + (i % 3) * 3;
        if (x > 76 && x < 244) continue; // the podium stands here
        const double bob = ((i + frame) & 1) ? 2 : 0;
        const double y = 192 + bob;
        fillEllipse(c, x, y, 12, 11, shade(kNight, 1));
        fillRect(c, static_cast<int>(x), static_cast<int>(y - 17), 1, 6, shade(kNight, 1));
        fillEllipse(c, x, y - 18, 2.5, 2.5, shade(kNight, 2));
        // A waving arm.
        const double a = ((i + frame) & 1) ? -0.9 : -1.3;
        thickLine(c, x + 8, y - 2, x + 8 + std::cos(a) * 10, y - 2 + std::sin(a) * 14, 2.2, shade(kNight, 1));
    }
}

} // namespace

void paintVictoryScreen(Canvas& c, int frame) {
    frame &= 3;
    paintSky(c);
    paintFirework(c, 48, 70, frame, kCyan, 14);
    paintFirework(c, 270, 62, (frame + 2) & 3, kMagenta, 16);
    paintFirework(c, 96, 108, (frame + 1) & 3, kGreen, 12);
    paintFirework(c, 236, 112, (frame + 3) & 3, kGold, 12);
    paintConfetti(c, frame);

    LetterStyle title;
    title.cell = 5;
    title.slant = 0.2;
    title.faceRamp = kGold;
    title.top = 15;
    title.upperMid = 10;
    title.lowerMid = 6;
    title.bottom = 12;
    title.depthRamp = kFire;
    title.depth = 5;
    title.outline = 2;
    drawLetteringCentred(c, "VICTORY!", 160, 6, title);
    // A glint runs along the lettering.
    drawSparkle(c, 62 + frame * 56, 12 + (frame & 1) * 14, 5, kSpot);

    paintPodium(c);
    paintCrowd(c, frame);
}

} // namespace art::screens
