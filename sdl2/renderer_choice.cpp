// The renderer choice: the accelerated renderer, unless its OpenGL is a
// software rasteriser; then SDL's software renderer into the window surface.
#include "sdl2/renderer_choice.h"

#include "common/logger.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

// The OpenGL renderer string of an OpenGL renderer just created (its context
// is current), or null.
const char* glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return nullptr;
    return reinterpret_cast<const char*>(getString(kGlRenderer));
}

int softwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

const char* nameOf(SDL_Renderer* renderer) {
    static SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

} // namespace

bool isSoftwareRasteriser(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    std::string lower(glRenderer);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (requested != nullptr && *requested != 0) {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer != nullptr) log_debug("Renderer %s, as SDL_RENDER_DRIVER asks\n", nameOf(renderer));
        return renderer;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) return nullptr;
    const char* gl = glRendererOf(renderer);
    const int software = softwareDriverIndex();
    if (!isSoftwareRasteriser(gl) || software < 0) {
        log_debug("Renderer %s (OpenGL: %s)\n", nameOf(renderer), gl != nullptr ? gl : "none");
        return renderer;
    }
    const std::string rasteriser = gl;
    SDL_DestroyRenderer(renderer);
    // The window surface itself, not a texture of yet another accelerated
    // renderer behind it (unless the user's environment says otherwise).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, software, SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr) {
        log_debug("Renderer software: the accelerated one runs on %s\n", rasteriser.c_str());
        return renderer;
    }
    log_debug("Renderer software failed (%s): back to the accelerated one\n", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
}
