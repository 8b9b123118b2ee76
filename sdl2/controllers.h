// Game controllers: binding up to eight controllers to seats as they come
// and go, and turning their buttons, hats and sticks into seat actions.
//
// Controllers take seats 0 to 7 in the order they arrive, so a seventh and an
// eighth one share seats 6 and 7 with the two keyboard sets. A device that
// SDL recognises as a game controller (its own mapping database, plus a
// gamecontrollerdb.txt beside the program or the file named by
// SDL_GAMECONTROLLERCONFIG_FILE) is read through SDL's game-controller
// layer, its buttons and sticks translated by their standard names onto the
// raw numbers below, so every make of pad gives the same actions; any other
// device is read raw. A device is read through one of the two paths only.
//
// Raw numbers: buttons 0 A (ignite), 1 B (lay bomb), 2 X (jump), 3 Y, 4 L,
// 5 R, 6 and 8 select, 7 and 9 start, 10-13 up, down, left, right; axes 0
// and 2 horizontal, 1 and 3 vertical.
#pragma once

#include <SDL.h>

inline constexpr int kControllerSeats = 8;

extern SDL_Joystick* joysticks[kControllerSeats];  // the controller bound to seat k, or null
extern int joysticksInstance[kControllerSeats];    // SDL instance number of that controller
// State of stick axes 0..3 (-1, 0, 1): one array shared by all controllers,
// so two controllers on one axis pair combine.
extern int axis[4];

// Handles one joystick or game-controller event; other events are dropped.
void handleControllerEvent(const SDL_Event& e);

// Opens the device at SDL device index `index` and binds it to the first
// empty seat; with every seat taken it is closed again and stays silent.
void addJoystick(int index);
// Frees every seat bound to SDL instance number `instance`.
void removeJoystick(int instance);
// The seat bound to `instance`; an error message and seat 0 when none is.
int getPlayerFromJoystickPort(int instance);
