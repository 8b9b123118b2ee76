// The eight player panels and the welcome band of the join screen, shared by
// the everyday and the Christmas join screens so that both keep the places
// of core/screen_layout.h.
#pragma once

#include "tools/art/screens/canvas.h"

namespace art::screens {

// Panels framed in each seat's player colour, their text areas on a dark
// face of ramp `faceRamp` and a portrait of the seat's figure in front of a
// backdrop of `portraitRamp`, in Santa hats when `festive`; then the dark
// welcome band.
void paintJoinPanels(Canvas& c, int faceRamp, int portraitRamp, bool festive = false);

} // namespace art::screens
