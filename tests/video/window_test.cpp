// Tests of the 16:10 window-size rule, of the resize handler of our window
// and of the fullscreen switch (on SDL's offscreen video driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl2/host.h"
#include "sdl2/video.h"

namespace {

TEST(VideoWindowSize, KeepsSixteenToTen) {
    struct Case {
        int width, height;
        int wantWidth, wantHeight;
        // True when the window has to be given another size. In the rows with false the wanted
        // size equals the given one.
        bool resize;
    };
    // The side that is too long for 16:10 is shortened and the other kept: 500 high allows 500 *
    // 1.6 = 800 wide, and 640 wide allows 640 / 1.6 = 400 high.
    const Case cases[] = {
        {1000, 500, 800, 500, true},                                // too wide
        {640, 800, 640, 400, true},                                 // too tall
        {1050, 650, 1050, 650, false},                              // ratio 1.615: close enough
        {960, 600, 960, 600, false},   {1000, 333, 532, 333, true}, // 532.8, truncated
        {500, 1001, 500, 312, true},                                // 312.5, truncated
        {800, 0, 800, 0, false},                                    // no height: left alone
    };
    for (const Case& c : cases) {
        const WindowSize s = windowSizeRule(c.width, c.height);
        EXPECT_EQ(s.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(s.height, c.wantHeight) << c.width << "x" << c.height;
        EXPECT_EQ(s.resize, c.resize) << c.width << "x" << c.height;
    }
}

// The kind is a parameter so that events other than a resize can be built as well. Fields not set
// here are zero.
SDL_WindowEvent resized(Uint32 id, Uint8 kind, int w, int h) {
    SDL_WindowEvent e{};
    e.type = SDL_WINDOWEVENT;
    e.windowID = id;
    e.event = kind;
    e.data1 = w;
    e.data2 = h;
    return e;
}

TEST(VideoWindowSize, OnlyOurWindowsResizeEventsCount) {
    width = 960;
    height = 600;
    resizeDone = 0;
    // First a foreign window, then the wrong kind of event. The size 1000 x 500 would be cut to
    // 800 x 500, so handling either one by mistake would change the globals.
    handleWindowEvent(resized(windowID + 1, SDL_WINDOWEVENT_RESIZED, 1000, 500));
    handleWindowEvent(resized(windowID, SDL_WINDOWEVENT_MOVED, 1000, 500));
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(resizeDone, 0);

    handleWindowEvent(resized(windowID, SDL_WINDOWEVENT_RESIZED, 1050, 650));
    EXPECT_EQ(width, 1050);
    EXPECT_EQ(height, 650);
    EXPECT_EQ(resizeDone, 0);

    // Unlike 1050 x 650, which is taken over as it is, this size breaks the rule: the corrected
    // height is stored and resizeDone reports it.
    handleWindowEvent(resized(windowID, SDL_WINDOWEVENT_RESIZED, 640, 800));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(resizeDone, 1);
}

// Fullscreen letterboxes the texture's shape; back in a window the texture
// is stretched again, and resize events are left to the desktop meanwhile.
TEST(VideoFullscreen, TogglesAndKeepsTheShape) {
    // Has to precede the initialisation, when SDL reads the variable to choose its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    window = SDL_CreateWindow("Zorvik", 0, 0, 960, 600, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    windowID = SDL_GetWindowID(window);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Set before the switch, because the logical size expected in fullscreen is that of the
    // texture, not of the 960 x 600 window.
    widthTexture = 640;
    heightTexture = 400;
    // Starts at -1 so that the zeros expected at the end can only come from SDL.
    int w = -1, h = -1;

    toggleFullscreen();
    // The desktop flag consists of several bits, one of them the plain fullscreen flag, so the
    // masked value is compared with the whole constant.
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    resizeDone = 0;
    // In a window this size would be corrected and set resizeDone; in fullscreen it must not.
    handleWindowEvent(resized(windowID, SDL_WINDOWEVENT_RESIZED, 1000, 500));
    EXPECT_EQ(resizeDone, 0);

    toggleFullscreen();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    // SDL reports 0 x 0 when no logical size is set, which means the picture is stretched over the
    // window.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // These globals outlive the test, so they must not keep pointing at destroyed objects.
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
