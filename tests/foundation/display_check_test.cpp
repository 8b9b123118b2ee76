// The no-display rule: which video drivers show nothing, and when the user
// asked for one through SDL_VIDEODRIVER.
#include "sdl2/display_check.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs the driver in use with the SDL_VIDEODRIVER value and says whether the start is
// refused. An asked-for driver may differ in case or be one entry of a comma list, but the whole
// name must match: "offscreenx" and "dumm" do not count. A visible or null driver is not refused.
TEST(NoDisplay, AnInvisibleDriverCountsOnlyWhenNobodyAskedForIt) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "x11", true},
        {"offscreen", "offscreen", false},
        {"dummy", "DUMMY", false},
        {"offscreen", "x11,offscreen", false},
        {"offscreen", "offscreenx", true},
        {"dummy", "dumm", true},
        {"x11", nullptr, false},
        {"wayland", "x11", false},
        {"kmsdrm", nullptr, false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noDisplayFound(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "null") << " / " << (c.requested ? c.requested : "unset");
}

} // namespace
