// The figures of the screens: the bombers (figure A, the boy with the
// glowing antenna, and figure B, the girl with pigtails and a bow, each in
// the four player colours), bombs, explosions and sparks.
//
// A bomber is modelled in units of a figure 100 high standing on its feet at
// the origin; the caller gives the height in pixels, so one model serves the
// small portraits of the join panels and the big winner of the victory
// screen. Parts are lit balls and rods painted back to front, each rimmed in
// black where it covers the one behind.
#pragma once

#include "tools/art/screens/canvas.h"

namespace art::screens {

enum class Pose { Stand, Cheer, Shrug, Slump, Wave, Punch, Run };
enum class Face { Smile, Grin, Tired, Puzzled, Shout };

struct Bomber {
    double x = 160, y = 100; // the point between the feet, on the ground
    double height = 60;      // pixels from the soles to the top of the helmet
    int colour = 0;          // player colour 0..3: white, green, red, blue
    bool girl = false;       // figure B
    Pose pose = Pose::Stand;
    Face face = Face::Smile;
    double look = 0;       // eyes and face turned right (+) or left (-), -1..1
    double lift = 0;       // hands raised by this many units (animation)
    bool mirror = false;   // swaps left and right of the pose
    bool santaHat = false; // a red cap with a white brim instead of antenna or bow
};

void drawBomber(Canvas& c, const Bomber& b);
// A bomber painted onto its own layer with a black outline, then laid onto
// `c` with a soft shadow on the ground below.
void drawBomberOutlined(Canvas& c, const Bomber& b, bool groundShadow = true);

// A round bomb of radius `r`; `fuse` > 0 draws a fuse of that many pixels
// with a spark at its end.
void drawBomb(Canvas& c, double cx, double cy, double r, double fuse);
// A star-shaped explosion: nested jagged stars from dark red to white.
void drawBurst(Canvas& c, double cx, double cy, double radius, int spikes, double turn, int ramp);
// The golden cup, standing on (x, bottom); about 30 pixels tall.
void drawCup(Canvas& c, double x, double bottom);
// A small four-pointed sparkle.
void drawSparkle(Canvas& c, int x, int y, int size, int ramp);

} // namespace art::screens
