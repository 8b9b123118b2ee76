// Game controllers: binding up to eight controllers to seats as they come
// and go, and their buttons, hats and sticks.
#pragma once

#include <SDL.h>

// Handles one joystick or controller event; other events are dropped.
void handleControllerEvent(const SDL_Event& e);
