// The painters of the single screens, one file each, called by
// screen_art.cpp. Each paints the whole canvas; the palette comes from
// palette.h by the screen's role.
#pragma once

#include "tools/art/screens/canvas.h"

namespace art::screens {

void paintTitle(Canvas& c);
void paintCredits(Canvas& c);
void paintJoinScreen(Canvas& c);
void paintChristmasMenu(Canvas& c);
// Score screen for `sides` sides: 8, 4 or 2.
void paintScoreScreen(Canvas& c, int sides);
// Draw screen frame 0 or 1.
void paintDrawScreen(Canvas& c, int frame);
// Victory screen frame 0..3.
void paintVictoryScreen(Canvas& c, int frame);

} // namespace art::screens
