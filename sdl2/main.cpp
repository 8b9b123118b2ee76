// The program's entry point: the command line, SDL's start, the common
// layer's start-up, the window, and the frame loop until it is done.
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "net/frame_source.h"
#include "sdl2/display_check.h"
#include "sdl2/host.h"
#include "sdl2/options.h"
#include "sdl2/renderer_choice.h"

#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {
// Brings the program up in a fixed order, runs the frame loop and shuts down. Options come first
// because xbrzFactor and exitAtFrame steer later steps. With noVGA set, the window, renderer and
// texture are skipped, but the loop still runs until done is set.
clock_t begin = 0;
}

int SDL_main(int argc, char** argv) {
    const bool versionRequested = parseOptions(argc, argv);

    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
    for (Uint32 type :
         {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP})
        SDL_EventState(type, SDL_ENABLE);
    SDL_JoystickEventState(SDL_ENABLE);

    // Only -4 -1 runs without a window; -4 100 sets exitAtFrame too but still takes the video
    // path.
    if (exitAtFrame && exitAtFrameNumber == -1) {
        log_info("No VGA\n");
        noVGA = 1;
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        log_error("Couldn't initialize SDL: %s\n", SDL_GetError());
        noVGA = 1;
        // Without video the program goes on windowless, as long as the joystick part starts.
        if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
            log_error("Couldn't initialize SDL_INIT_JOYSTICK: %s\n", SDL_GetError());
            return 1;
        }
    }

    if (!zorvik_init()) {
        log_error("Error in init.\n");
        quit(1);
    }
    // The version was printed during parsing; a failed zorvik_init above still ends a -v run with
    // status 1.
    if (versionRequested) quit(0);
    if (!frameSourceStart()) quit(1);
    printKeys();

    if (!noVGA) {
        if (noDisplayFound(SDL_GetCurrentVideoDriver(), getenv("SDL_VIDEODRIVER"))) {
            log_error("Couldn't set create window: no display found (set DISPLAY, or run with -4 -1 for no "
                      "window)\n");
            quit(3);
        }
        window = SDL_CreateWindow("Zorvik", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 600,
                                  SDL_WINDOW_RESIZABLE);
        if (window == nullptr) {
            log_error("Couldn't set create window: %s\n", SDL_GetError());
            quit(3);
        }
        windowID = SDL_GetWindowID(window);
        // SDL reads this hint when a texture is created, so it must precede SDL_CreateTexture.
        SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "best");
        renderer = createRenderer(window);
        if (renderer == nullptr) {
            log_error("Couldn't set create renderer: %s\n", SDL_GetError());
            quit(4);
        }
        // Factor 2 gives 640 by 400, the same 1.6 shape as the 960 by 600 window.
        widthTexture = 320 * xbrzFactor;
        heightTexture = 200 * xbrzFactor;
        // UpdateTexture locks the texture, which SDL allows only with streaming access.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    widthTexture, heightTexture);
        if (texture == nullptr) {
            log_error("Couldn't set create texture: %s\n", SDL_GetError());
            quit(5);
        }
    }

    begin = clock();
    while (done == 0) {
        // handleWindowEvent only stores the corrected size and sets the flag; the window is
        // resized here, between frames.
        if (resizeDone) {
            SDL_SetWindowSize(window, width, height);
            resizeDone = 0;
        }
        loop();
    }
    frameSourceEnd();
    // Destroying the renderer also frees its texture.
    if (!noVGA) SDL_DestroyRenderer(renderer);
    quit(0);
}

int main(int argc, char** argv) {
    return SDL_main(argc, argv);
}
