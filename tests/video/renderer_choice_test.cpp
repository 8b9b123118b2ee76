// The renderer choice: which OpenGL renderer strings are software
// rasterisers, and on a window of SDL's offscreen driver (whose OpenGL is
// Mesa's, a software rasteriser where there is no graphics driver) the
// software renderer is taken and shows the texture, unless SDL_RENDER_DRIVER
// names another.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sdl2/renderer_choice.h"

namespace {

// The table pins both sides of the match. "LLVM" alone can't decide, as the AMD string carries it
// and is hardware; nor can "Mesa", which "Mesa swrast" and the Intel string share. Empty and null
// must give false, which the window test below relies on when there is no OpenGL.
TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirOpenGlRendererString) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa swrast", true},
        {"Software Rasterizer", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "null");
}

// SDL allows one renderer per window, so a test must let go of its probing renderer before
// createRenderer() runs on the same window.
class OffscreenWindow : public ::testing::Test {
  protected:
    SDL_Window* window = nullptr;
    void SetUp() override {
        // SDL reads the video driver's name while it initialises, so this has to be set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL takes hints from the environment too; a value left by the calling shell would decide
        // the choice instead of createRenderer().
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        window = SDL_CreateWindow("Zorvik", 0, 0, 960, 600, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // TearDown also runs after a skip or failed assertion in SetUp, when there is no window
        // yet.
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_RENDER_DRIVER");
    }
    // The OpenGL renderer string of SDL's own OpenGL renderer on this
    // window, or "" when there is none.
    std::string openGlRenderer() {
        SDL_Renderer* gl = nullptr;
        for (int i = 0; i < SDL_GetNumRenderDrivers() && gl == nullptr; ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0)
                gl = SDL_CreateRenderer(window, i, 0);
        }
        if (gl == nullptr) return "";
        using GetString = const unsigned char* (*)(unsigned);
        // The lookup needs a current OpenGL context, which the renderer just created provides.
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* s = getString != nullptr ? getString(0x1F01) : nullptr;
        // Copied now, because the driver owns the string and it may go with the context destroyed
        // next.
        const std::string name = s != nullptr ? reinterpret_cast<const char*>(s) : "";
        SDL_DestroyRenderer(gl);
        return name;
    }
    static std::string nameOf(SDL_Renderer* r) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(r, &info) == 0 ? info.name : "";
    }
};

TEST_F(OffscreenWindow, ASoftwareOpenGlGivesTheSoftwareRendererThatShowsTheTexture) {
    const std::string gl = openGlRenderer();
    // An empty string counts as not software, so a machine without OpenGL skips here as well.
    if (!isSoftwareRasteriser(gl.c_str()))
        GTEST_SKIP() << "this machine's OpenGL is not a software rasteriser: \"" << gl << "\"";
    SDL_Renderer* r = createRenderer(window);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    EXPECT_EQ(nameOf(r), "software");
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_STREQ(acceleration != nullptr ? acceleration : "", "0") << "the window surface is not accelerated";

    // The frame loop's clear, copy and present on it: the texture fills the window.
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 400);
    ASSERT_NE(tex, nullptr) << SDL_GetError();
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(tex, nullptr, &pixels, &pitch), 0) << SDL_GetError();
    // The pitch is in bytes and may exceed 640 * 4, hence pitch / 4 as the row step.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            static_cast<uint32_t*>(pixels)[y * (pitch / 4) + x] = x < 320 ? 0x00FF8000u : 0x000040C0u;
    SDL_UnlockTexture(tex);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    uint32_t left = 0, right = 0;
    // The 640 x 400 texture is stretched 1.5 times, so its colour border at x = 320 lands at 480,
    // between the two samples. Unstretched, the texture would end at 640 and x = 860 would miss
    // it.
    const SDL_Rect leftPixel{100, 300, 1, 1}, rightPixel{860, 300, 1, 1};
    // Read before presenting, since the back buffer's contents are undefined afterwards.
    ASSERT_EQ(SDL_RenderReadPixels(r, &leftPixel, SDL_PIXELFORMAT_ARGB8888, &left, 4), 0) << SDL_GetError();
    ASSERT_EQ(SDL_RenderReadPixels(r, &rightPixel, SDL_PIXELFORMAT_ARGB8888, &right, 4), 0) << SDL_GetError();
    SDL_RenderPresent(r);
    EXPECT_EQ(left & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(right & 0xFFFFFF, 0x0040C0u);
    // The texture goes first, as destroying the renderer frees its textures too.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
}

TEST_F(OffscreenWindow, TheRendererNamedInTheEnvironmentWins) {
    const std::string gl = openGlRenderer();
    if (gl.empty()) GTEST_SKIP() << "no OpenGL renderer on this machine";
    // Set only after the probe and before createRenderer(); TearDown removes it again. On a
    // software OpenGL this is the case where the name has to override the software choice.
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    SDL_Renderer* r = createRenderer(window);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    EXPECT_EQ(nameOf(r), "opengl");
    SDL_DestroyRenderer(r);
}

} // namespace
