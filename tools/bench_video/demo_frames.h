// The frames of the recorded demos as the game shows them, played headless
// from the data file the build made, for timing the video output on real
// rounds (8 bots, bombs, flames) instead of a made-up screen.
#pragma once

#include <cstdint>

#include "sdl2/video.h"

namespace demoframes {

// A fresh session on the generated data file, in the menu, which plays the
// attract sequence's demos in turn; false when the data cannot be loaded.
bool start();

// Runs host frames until the next frame of a demo in play, at most `limit`
// of them; false when no demo frame came.
bool next(int limit = 20000);

// The current frame's input to the video output at this factor.
VideoInput input(int factor);

} // namespace demoframes
