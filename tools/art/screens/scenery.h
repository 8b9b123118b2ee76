// Scenery shared by the screens: skies with stars and glows, brick walls,
// the stone blocks of the arena, floors, and the bevelled panels in which
// the game writes its texts.
#pragma once

#include "tools/art/screens/canvas.h"

namespace art::screens {

// Stars of ramp `ramp` scattered over a rectangle, a few of them sparkling.
void starField(Canvas& c, int x, int y, int w, int h, int count, uint32_t seed, int ramp);
// Brightens the pixels of ramp `ramp` inside the ellipse by up to `peak`
// shades towards its centre, in clean bands.
void glow(Canvas& c, double cx, double cy, double rx, double ry, int ramp, int peak);
// A wall of bricks 16 x 8 in running bond, lit from the top left.
void brickWall(Canvas& c, int x, int y, int w, int h, int ramp);
// A square stone block of the arena wall with a bevelled face.
void stoneBlock(Canvas& c, int x, int y, int size, int ramp);
// A checkered floor seen at a slant: rows from `top` to `bottom` with tiles
// that widen towards the viewer, alternating shades `a` and `b` of `ramp`.
void slantedFloor(Canvas& c, int top, int bottom, int ramp, int a, int b);
// A panel: raised frame of ramp `frameRamp`, sunk face of `faceRamp` whose
// shades darken from `faceTop` downwards.
void panel(Canvas& c, int x, int y, int w, int h, int frameRamp, int faceRamp, int faceTop);

} // namespace art::screens
