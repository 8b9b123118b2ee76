// Whether there is a display to show the window on. Without one SDL falls
// back to a video driver that shows nothing (offscreen or dummy), and the
// game would run unseen; unless the user asked for that driver through
// SDL_VIDEODRIVER, the program says so and ends instead.
#pragma once

// `driver`: SDL's current video driver; `requested`: the value of
// SDL_VIDEODRIVER (null when unset), a driver name or a comma-separated
// list of them. True when the driver shows nothing and was not asked for.
bool noDisplayFound(const char* driver, const char* requested);
