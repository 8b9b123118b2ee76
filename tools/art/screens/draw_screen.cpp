// The draw screen (items 7 and 8, shown in turn every 25 frames): nobody
// won. Two sooty bombers stand in the smoking ruins of the arena, a white
// flag flutters over a dud bomb; in one frame they shrug at each other, in
// the other they sag, sweating, under the "DRAW GAME" lettering.
#include <cmath>

#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"

namespace art::screens {
namespace {

constexpr int kDusk = kScene, kSmoke = kScene + 1, kGround = kScene + 2, kIce = kScene + 3,
              kBrick = kScene + 4, kSweat = kScene + 5;
constexpr int kHorizon = 128;

void paintSmoke(Canvas& c, int frame);

void paintSkyAndRuins(Canvas& c, int frame) {
    verticalRamp(c, 0, 0, kWidth, kHorizon, kDusk, 2, 11);
    paintSmoke(c, frame);
    // What is left of the arena wall: bricks broken off at uneven heights.
    Dice dice(77);
    for (int x = 0; x < kWidth; x += 16) {
        const int height = 8 + 8 * dice.below(3) - ((x / 16) % 5 == 2 ? 8 : 0);
        if (height <= 0) continue;
        brickWall(c, x, kHorizon - height, 16, height, kBrick);
        frameRect(c, x - 1, kHorizon - height - 1, 18, 1, kOutline);
    }
    fillRect(c, 0, kHorizon, kWidth, 1, kOutline);
    verticalRamp(c, 0, kHorizon + 1, kWidth, kHeight - kHorizon - 1, kGround, 6, 10);
    // Scorch marks and rubble on the ground.
    Canvas scorch;
    fillEllipse(scorch, 60, 160, 40, 9, 1);
    fillEllipse(scorch, 250, 150, 36, 7, 1);
    fillEllipse(scorch, 170, 192, 60, 8, 1);
    shadowLayer(c, scorch, 0, 0, 4);
    for (int i = 0; i < 22; ++i) {
        const int x = dice.below(kWidth), y = kHorizon + 6 + dice.below(kHeight - kHorizon - 8);
        const int w = 3 + dice.below(4);
        fillRect(c, x - 1, y - 1, w + 2, 4, kOutline);
        fillRect(c, x, y, w, 2, shade(kBrick, 6 + dice.below(5)));
        c.set(x, y, shade(kBrick, 13));
    }
}

// Soft smoke clouds, drifting up a little from one frame to the next.
void paintSmoke(Canvas& c, int frame) {
    const struct {
        double x, y, r;
    } puffs[] = {{30, 96, 18}, {52, 84, 14}, {280, 100, 16}, {298, 86, 12}, {208, 104, 10}, {118, 108, 9}};
    for (const auto& p : puffs) {
        const double y = p.y - frame * 3, x = p.x + frame * 2;
        shadedBall(c, x, y, p.r, p.r * 0.8, kSmoke, 5, 13, false);
        shadedBall(c, x + p.r * 0.7, y - p.r * 0.4, p.r * 0.7, p.r * 0.6, kSmoke, 7, 15, false);
        shadedBall(c, x - p.r * 0.6, y - p.r * 0.2, p.r * 0.6, p.r * 0.5, kSmoke, 6, 14, false);
    }
}

// Darkens a few blobs of soot on whatever is painted in `layer`.
void smudge(Canvas& layer, double x, double y, double size, uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < 5; ++i) {
        const double cx = x + (dice.below(100) - 50) * size / 100.0, cy = y - dice.below(100) * size / 100.0;
        const double r = size * (0.08 + dice.below(6) / 100.0);
        for (int j = static_cast<int>(cy - r); j <= static_cast<int>(cy + r); ++j)
            for (int k = static_cast<int>(cx - r); k <= static_cast<int>(cx + r); ++k) {
                const double dx = (k - cx) / r, dy = (j - cy) / r;
                const uint8_t v = layer.at(k, j);
                // Faces stay clean: soot on skin reads as a wound.
                if (v && v != kOutline && v / kShades != kSkin && dx * dx + dy * dy <= 1.0)
                    layer.set(k, j, shifted(v, -5));
            }
    }
}

void paintSootyBomber(Canvas& c, const Bomber& b, uint32_t seed) {
    Canvas ground;
    fillEllipse(ground, b.x, b.y - 1, b.height * 0.33, b.height * 0.06 + 1, 1);
    shadowLayer(c, ground, 0, 0, 3);
    Canvas layer;
    drawBomber(layer, b);
    smudge(layer, b.x, b.y - b.height * 0.2, b.height * 0.8, seed);
    drawLayer(c, layer);
}

void paintFlag(Canvas& c, int frame) {
    const double px = 160, top = 118, bottom = 186;
    shadedRod(c, px, top, px, bottom, 1.5, kSmoke, 4, 12);
    std::vector<Point> cloth;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        cloth.push_back({px + 2 + 30 * t, top + 2 + std::sin(t * 5 + frame * 2.5) * 3 + t * 3});
    }
    for (int i = 8; i >= 0; --i) {
        const double t = i / 8.0;
        cloth.push_back({px + 2 + 30 * t, top + 20 + std::sin(t * 5 + frame * 2.5) * 3 + t * 1});
    }
    Canvas layer;
    fillPolygon(layer, cloth, shade(kGrey, 14));
    // Folds: darker bands where the cloth turns away from the light.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (layer.at(x, y)) {
                const double t = (x - px - 2) / 30.0;
                const double slope = std::cos(t * 5 + frame * 2.5);
                layer.set(x, y, shade(kGrey, slope > 0.3 ? 15 : slope > -0.4 ? 12 : 9));
            }
    outlineLayer(layer, kOutline);
    drawLayer(c, layer);
    shadedBall(c, px, top - 1, 2.5, 2.5, kGold, 5, 15);
}

void paintThoughtMark(Canvas& c, int x, int y) {
    shadedBall(c, x, y, 9, 8, kGrey, 11, 15);
    fillEllipse(c, x - 6, y + 12, 2.2, 2.2, kOutline);
    fillEllipse(c, x - 6, y + 12, 1.4, 1.4, shade(kGrey, 15));
    LetterStyle q;
    q.cell = 2;
    q.faceRamp = kIce;
    q.top = 9;
    q.upperMid = 6;
    q.lowerMid = 5;
    q.bottom = 8;
    q.smooth = true;
    drawLetteringCentred(c, "?", x + 1, y - 7, q);
}

void paintSweat(Canvas& c, double x, double y) {
    fillPolygon(c, {{x, y - 7}, {x - 4.5, y + 1}, {x + 4.5, y + 1}}, kOutline);
    shadedBall(c, x, y + 1.5, 3.5, 3.5, kSweat, 6, 15);
    fillPolygon(c, {{x, y - 5.5}, {x - 3, y + 1}, {x + 3, y + 1}}, shade(kSweat, 12));
}

} // namespace

void paintDrawScreen(Canvas& c, int frame) {
    paintSkyAndRuins(c, frame);

    LetterStyle title;
    title.cell = 5;
    title.slant = 0.15;
    title.faceRamp = kIce;
    title.top = 15;
    title.upperMid = 10;
    title.lowerMid = 5;
    title.bottom = 11;
    title.depthRamp = kDusk;
    title.depth = 5;
    title.depthShade = 4;
    title.outline = 2;
    // The lettering sinks a little in the tired frame.
    drawLetteringCentred(c, "DRAW GAME", 160, 10 + frame * 2, title);

    paintFlag(c, frame);
    drawBomb(c, 176, 182, 9, 0);
    // The dud's fuse droops, with a thin curl of smoke.
    thickLine(c, 182, 174, 186, 170, 1.6, kOutline);
    thickLine(c, 186, 170, 191, 172, 1.6, kOutline);
    thickLine(c, 182, 174, 186, 170, 0.8, shade(kGold, 4));
    thickLine(c, 186, 170, 191, 172, 0.8, shade(kGold, 4));
    for (int i = 0; i < 5; ++i) {
        const double wx = 192 + std::sin(i * 1.3 + frame * 1.7) * 3, wy = 168 - i * 5;
        shadedBall(c, wx, wy, 2 + i * 0.5, 1.6 + i * 0.4, kSmoke, 6, 13, false);
    }

    const bool shrug = frame == 0;
    Bomber left{.x = 92,
                .y = 188,
                .height = 78,
                .colour = 3,
                .pose = shrug ? Pose::Shrug : Pose::Slump,
                .face = shrug ? Face::Puzzled : Face::Tired,
                .look = 0.7};
    Bomber right{.x = 236,
                 .y = 190,
                 .height = 78,
                 .colour = 1,
                 .girl = true,
                 .pose = shrug ? Pose::Shrug : Pose::Slump,
                 .face = shrug ? Face::Puzzled : Face::Tired,
                 .look = -0.7,
                 .mirror = true};
    paintSootyBomber(c, left, 3);
    paintSootyBomber(c, right, 5);
    if (shrug) {
        paintThoughtMark(c, 130, 96);
        paintThoughtMark(c, 200, 96);
    } else {
        // The antenna still smoulders.
        for (int i = 0; i < 4; ++i)
            shadedBall(c, 93 + (i & 1) * 3 - i * 0.5, 104 - i * 6, 2.0 + i * 0.6, 1.6 + i * 0.5, kSmoke, 7,
                       14, false);
        paintSweat(c, 66, 128);
        paintSweat(c, 120, 122);
        paintSweat(c, 262, 126);
        paintSweat(c, 212, 120);
    }
}

} // namespace art::screens
