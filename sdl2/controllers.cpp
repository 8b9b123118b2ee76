// Game controllers (filled in by the controller support).
#include "sdl2/controllers.h"

#include "sdl2/input_state.h"

int anyStartButtonPushedMask = 0;
int anySelectButtonPushedMask = 0;

void handleControllerEvent(const SDL_Event&) {}
