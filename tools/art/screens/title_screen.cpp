// The title picture (item 18): the ZORVIK logo blazing over a night arena
// where bombs go off along the wall, a giant bomb fizzes in the middle and
// four bombers run for their lives.
#include <cmath>

#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

constexpr int kSky = kScene, kBrick = kScene + 1, kStone = kScene + 2, kFloor = kScene + 3;
constexpr int kGlow = kScene + 5;
constexpr int kHorizon = 116;

void paintSky(Canvas& c) {
    verticalRamp(c, 0, 0, kWidth, kHorizon, kSky, 0, 13);
    starField(c, 0, 0, kWidth, 70, 90, 18, kGrey);
    // A violet halo behind the logo, in clean rings.
    for (int ring = 0; ring < 5; ++ring) {
        const double t = 1.0 - ring * 0.16;
        fillEllipse(c, 160, 42, 150 * t, 40 * t, shade(kGlow, 2 + ring));
    }
    // The glow of the explosions behind the wall.
    glow(c, 40, 100, 90, 50, kSky, 3);
    glow(c, 285, 96, 80, 50, kSky, 3);
}

void paintWall(Canvas& c) {
    brickWall(c, 0, kHorizon - 24, kWidth, 12, kBrick);
    for (int x = 0; x < kWidth; x += 16)
        stoneBlock(c, x, kHorizon - 12, 16, kStone);
    fillRect(c, 0, kHorizon - 25, kWidth, 1, kOutline);
    // Pillars rise above the wall every 64 pixels.
    for (int x = 24; x < kWidth; x += 68) {
        stoneBlock(c, x, kHorizon - 40, 16, kStone);
        stoneBlock(c, x, kHorizon - 28, 16, kStone);
    }
}

void paintExplosions(Canvas& c) {
    // Dark smoke billows up behind each blast.
    const struct {
        double x, y, r;
    } smoke[] = {{24, 76, 16}, {60, 72, 13}, {300, 74, 15}, {266, 70, 12}, {200, 80, 8}};
    for (const auto& s : smoke) {
        shadedBall(c, s.x, s.y, s.r, s.r * 0.85, kStone, 2, 8, false);
        shadedBall(c, s.x + s.r * 0.5, s.y - s.r * 0.4, s.r * 0.6, s.r * 0.5, kStone, 3, 9, false);
    }
}

// The blasts go off on top of the wall, in front of it.
void paintBlasts(Canvas& c) {
    drawBurst(c, 46, 96, 34, 9, 0.3, kFire);
    drawBurst(c, 280, 94, 30, 8, 1.1, kFire);
    drawBurst(c, 198, 100, 13, 7, 0.6, kFire);
    // Flying bits of brick.
    Dice dice(7);
    for (int i = 0; i < 14; ++i) {
        const int side = i & 1;
        const int x = (side ? 248 : 6) + dice.below(70), y = 66 + dice.below(22);
        fillRect(c, x - 1, y - 1, 5, 4, kOutline);
        fillRect(c, x, y, 3, 2, shade(kBrick, 9 + dice.below(4)));
    }
}

} // namespace

void paintTitle(Canvas& c) {
    paintSky(c);
    paintExplosions(c);
    paintWall(c);
    paintBlasts(c);
    slantedFloor(c, kHorizon, kHeight, kFloor, 7, 5);

    // Things on the floor, far to near.
    drawBomb(c, 92, 140, 6, 5);
    drawBomb(c, 250, 132, 7, 6);
    drawBomberOutlined(
        c,
        {.x = 108, .y = 138, .height = 34, .colour = 0, .pose = Pose::Run, .face = Face::Shout, .look = -1});
    drawBomberOutlined(c, {.x = 214,
                           .y = 136,
                           .height = 34,
                           .colour = 1,
                           .girl = true,
                           .pose = Pose::Wave,
                           .face = Face::Grin,
                           .look = 1});

    // The giant bomb in the middle with its fuse burning.
    glow(c, 160, 150, 60, 30, kFloor, 3);
    drawBomb(c, 160, 152, 28, 26);

    // Speed lines behind the runner.
    for (int i = 0; i < 5; ++i) {
        const int y = 150 + i * 7, x = 96 + (i % 2) * 6;
        fillRect(c, x, y, 16 - (i % 3) * 4, 1, shade(kFloor, 14));
    }
    drawBomberOutlined(c, {.x = 66,
                           .y = 192,
                           .height = 58,
                           .colour = 2,
                           .girl = true,
                           .pose = Pose::Run,
                           .face = Face::Shout,
                           .look = -1,
                           .mirror = true});
    drawBomberOutlined(c, {.x = 258,
                           .y = 194,
                           .height = 62,
                           .colour = 3,
                           .pose = Pose::Cheer,
                           .face = Face::Grin,
                           .look = -0.5});

    LetterStyle logo;
    logo.cell = 8;
    logo.slant = 0.22;
    logo.faceRamp = kGold;
    logo.top = 15;
    logo.upperMid = 10;
    logo.lowerMid = 6;
    logo.bottom = 12;
    logo.depthRamp = kFire;
    logo.depth = 7;
    logo.depthShade = 5;
    logo.outline = 2;
    drawLetteringCentred(c, "ZORVIK", 157, 10, logo);
    // Glints on the gold.
    drawSparkle(c, 40, 14, 6, kGold);
    drawSparkle(c, 226, 13, 5, kGold);
    drawSparkle(c, 150, 58, 3, kGold);
}

} // namespace art::screens
