// Draining SDL's event queue once per frame: quit, window, keyboard and
// controller events into the record's input slots.
#include "common/logger.h"
#include "sdl2/controllers.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "sdl2/video.h"

namespace {

// The key table is indexed by one byte. Scancodes above 255 (media and
// application keys) cut to a byte would alias game keys - Brightness Down
// would pause, Media Stop would walk seat 6 left - so they are dropped.
void keyEvent(const SDL_KeyboardEvent& key, int pressed) {
    const int scancode = key.keysym.scancode;
    if (scancode < 0 || scancode > 255) return;
    updateKeyboard(static_cast<uint8_t>(scancode), pressed);
}

} // namespace

void pollEvent() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: done = 1; break;
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
        case SDL_KEYDOWN: keyEvent(e.key, 1); break;  // key repeats count as presses
        case SDL_KEYUP: keyEvent(e.key, 0); break;
        default: handleControllerEvent(e); break;
        }
    }
}
