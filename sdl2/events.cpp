// Draining SDL's event queue once per frame: quit, window, keyboard and
// controller events into the record's input slots.
#include "common/logger.h"
#include "sdl2/controllers.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "sdl2/video.h"

void pollEvent() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: done = 1; break;
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
        case SDL_KEYDOWN: updateKeyboard(static_cast<uint8_t>(e.key.keysym.scancode), 1); break;
        case SDL_KEYUP: updateKeyboard(static_cast<uint8_t>(e.key.keysym.scancode), 0); break;
        default: handleControllerEvent(e); break;
        }
    }
}
