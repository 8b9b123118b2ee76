// The rules that turn one controller's button, hat and stick changes into
// seat actions and held-button masks. Both ways of reading a device (raw
// joystick events, or SDL's game-controller layer translated onto the raw
// numbers) end here, so the rules exist once.
#pragma once

#include <SDL.h>

// True while bit 10 of the trace mask asks for the controller messages.
bool controllerTraces();

// Button `button` (raw number) of controller `instance`, bound to seat
// `player`, pressed (1) or released (0).
void joystickButton(int instance, int player, int button, int pressed);
// A hat of the controller at seat `player` moved to `value` (SDL_HAT_* bits).
void joystickHat(int player, int value);
// Stick axis `axisNumber` (raw number) of the controller at seat `player`
// moved to `value` (-32768..32767).
void joystickAxis(int player, int axisNumber, int value);

// Starts SDL's game-controller layer once and adds the mappings of a
// gamecontrollerdb.txt beside the program (SDL itself reads the file named
// by SDL_GAMECONTROLLERCONFIG_FILE when the layer starts).
void openControllerLayer();
// The raw number of a standard game-controller button. The buttons with no
// action (guide, stick clicks, paddles, ...) get numbers from 14 up, which
// only mark the button held; -1 for a value outside SDL's list.
int rawButtonNumber(SDL_GameControllerButton button);
// The raw number of a standard game-controller axis (triggers get numbers
// above the four stick axes, which the stick rule ignores).
int rawAxisNumber(SDL_GameControllerAxis controllerAxis);
