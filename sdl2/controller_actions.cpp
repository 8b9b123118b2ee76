// The controller rules: which seat action each raw button, hat position and
// stick axis makes, and the held-button masks that the frame loop's pause,
// escape and turbo rules read. The masks change also in demo-check mode;
// the seat writes go through the demo-check gate.
#include "common/logger.h"
#include "sdl2/controller_actions.h"
#include "sdl2/controllers.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"

#include <cstdint>

int axis[4] = {0, 0, 0, 0};

namespace {

// Action codes of the seat input.
enum Action { kLayBomb = 0, kY = 1, kSelect = 2, kStart = 3, kUp = 4, kDown = 5, kLeft = 6, kRight = 7,
              kIgnite = 8, kJump = 9, kL = 10, kR = 11 };

// One bit per controller (its instance number mod 32) or per button number.
int maskBit(int number) { return static_cast<int>(1u << (static_cast<unsigned>(number) & 31u)); }

void setMaskBit(int& mask, int bit, bool held) {
    if (held)
        mask |= bit;
    else
        mask &= ~bit;
}

struct HatDirections {
    int value;
    int up, down, left, right;
};

// Hat positions that name one or two compatible directions; any other value
// (up and down at once, ...) writes nothing and leaves the directions as
// they were.
constexpr HatDirections kHatDirections[] = {
    {SDL_HAT_CENTERED, 0, 0, 0, 0}, {SDL_HAT_UP, 1, 0, 0, 0},        {SDL_HAT_RIGHT, 0, 0, 0, 1},
    {SDL_HAT_RIGHTUP, 1, 0, 0, 1},  {SDL_HAT_DOWN, 0, 1, 0, 0},      {SDL_HAT_RIGHTDOWN, 0, 1, 0, 1},
    {SDL_HAT_LEFT, 0, 0, 1, 0},     {SDL_HAT_LEFTUP, 1, 0, 1, 0},    {SDL_HAT_LEFTDOWN, 0, 1, 1, 0},
};

int axisState(int value) {
    if (value < -joystickDeadZone) return -1;
    if (value > joystickDeadZone) return 1;
    return 0;  // the dead zone's own value still counts as centred
}

} // namespace

bool controllerTraces() { return (traceMask & 1024) != 0; }

void joystickButton(int instance, int player, int button, int pressed) {
    const int controllerBit = maskBit(instance);
    switch (button) {
    case 0: updateInput(kIgnite, player, pressed, false); break;
    case 1: updateInput(kLayBomb, player, pressed, false); break;
    case 2: updateInput(kJump, player, pressed, false); break;
    case 3: updateInput(kY, player, pressed, false); break;
    case 4: updateInput(kL, player, pressed, false); break;
    case 5: updateInput(kR, player, pressed, false); break;
    case 6:
    case 8:
        updateInput(kSelect, player, pressed, false);
        setMaskBit(anySelectButtonPushedMask, controllerBit, pressed != 0);
        break;
    case 7:
    case 9:
        updateInput(kStart, player, pressed, false);
        setMaskBit(anyStartButtonPushedMask, controllerBit, pressed != 0);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
        updateInput(kUp + (button - 10), player, pressed, false);
        // Directions drop the controller's start bit, on press and on release.
        anyStartButtonPushedMask &= ~controllerBit;
        break;
    default: break;
    }
    setMaskBit(anyButtonPushedMask, maskBit(button), pressed != 0);
    if (controllerTraces()) log_debug("button_b %d i:%d\n", button, player);
}

void joystickHat(int player, int value) {
    for (const HatDirections& hat : kHatDirections) {
        if (hat.value != value) continue;
        updateInput(kUp, player, hat.up, false);
        updateInput(kDown, player, hat.down, false);
        updateInput(kLeft, player, hat.left, false);
        updateInput(kRight, player, hat.right, false);
        return;
    }
}

void joystickAxis(int player, int axisNumber, int value) {
    if (axisNumber < 0 || axisNumber > 3) {
        if (controllerTraces())
            log_debug("ignoring e.jaxis.axis=%d e.jaxis.value=%d player=%d\n", axisNumber, value, player);
        return;
    }
    if (controllerTraces()) log_debug("e.jaxis.axis=%d e.jaxis.value=%d player=%d\n", axisNumber, value, player);
    axis[axisNumber] = axisState(value);
    if (axisNumber == 0 || axisNumber == 2) {
        if (axis[0] == 1 || axis[2] == 1) {
            updateInput(kRight, player, 1, false);
            updateInput(kLeft, player, 0, false);
        } else if (axis[0] == -1 || axis[2] == -1) {
            updateInput(kLeft, player, 1, false);
            updateInput(kRight, player, 0, false);
        } else {
            updateInput(kLeft, player, 0, false);
            updateInput(kRight, player, 0, false);
        }
    } else {
        if (axis[1] == 1 || axis[3] == 1) {
            updateInput(kDown, player, 1, false);
            updateInput(kUp, player, 0, false);
        } else if (axis[1] == -1 || axis[3] == -1) {
            updateInput(kUp, player, 1, false);
            updateInput(kDown, player, 0, false);
        } else {
            updateInput(kUp, player, 0, false);
            updateInput(kDown, player, 0, false);
        }
    }
}
