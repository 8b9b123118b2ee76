// The renderer that fits the machine. SDL's first choice is an accelerated
// renderer; where its OpenGL runs on a software rasteriser (a machine whose
// graphics have no driver), stretching the texture over the window in that
// rasteriser costs several times what SDL's own software renderer costs,
// so the program takes the software renderer, drawing straight into the
// window's surface. A renderer named in SDL_RENDER_DRIVER always wins.
#pragma once

#include <SDL.h>

// Whether an OpenGL renderer string names a software rasteriser (llvmpipe,
// softpipe, swrast).
bool isSoftwareRasteriser(const char* glRenderer);

// Creates the renderer for `window` with vertical sync, as chosen above;
// null when none can be created. The choice is logged at debug level.
SDL_Renderer* createRenderer(SDL_Window* window);
