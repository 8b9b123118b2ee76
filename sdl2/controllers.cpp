// The seat table of the controllers and the dispatch of their events.
//
// SDL reports the controllers present at start as added devices at the
// first poll, and later ones as they are plugged in; each takes the first
// empty seat and leaves it when it is unplugged, so a pad plugged back in
// takes a seat again. A device that SDL's game-controller layer recognises
// is opened through that layer and its raw joystick events are ignored;
// any other device is read from its raw events.
#include "sdl2/controllers.h"

#include "common/logger.h"
#include "sdl2/controller_actions.h"
#include "sdl2/input_state.h"

int anyStartButtonPushedMask = 0;
int anySelectButtonPushedMask = 0;

SDL_Joystick* joysticks[kControllerSeats] = {};
int joysticksInstance[kControllerSeats] = {};

namespace {

// The game-controller handle of seat k when the device is read through the
// game-controller layer, else null.
SDL_GameController* gameControllers[kControllerSeats] = {};

int seatOf(int instance) {
    for (int k = 0; k < kControllerSeats; ++k)
        if (joysticks[k] && joysticksInstance[k] == instance) return k;
    return -1;
}

// How the events of `instance` are read: through the game-controller layer
// (its raw events are then ignored), raw (its game-controller events are
// then ignored), or not at all: a device that is no longer open - a ninth
// controller closed again, a pad just pulled - may still have reports
// queued, and those are dropped.
enum class Path { kRaw, kGameController, kNone };

Path pathOf(int instance) {
    const int seat = seatOf(instance);
    if (seat >= 0) return gameControllers[seat] ? Path::kGameController : Path::kRaw;
    if (!SDL_JoystickFromInstanceID(instance)) return Path::kNone;
    return SDL_GameControllerFromInstanceID(instance) ? Path::kGameController : Path::kRaw;
}

void closeDevice(SDL_GameController* controller, SDL_Joystick* joystick) {
    if (controller)
        SDL_GameControllerClose(controller);
    else
        SDL_JoystickClose(joystick);
}

void button(int instance, int number, int pressed) {
    if (number < 0) return;
    if (controllerTraces()) log_debug(pressed ? "Joystick %d button %d down\n" : "Joystick %d button %d up\n", instance, number);
    joystickButton(instance, getPlayerFromJoystickPort(instance), number, pressed);
}

void stick(int instance, int number, int value) { joystickAxis(getPlayerFromJoystickPort(instance), number, value); }

} // namespace

void addJoystick(int index) {
    if (controllerTraces()) log_debug("Add Joystick index %d \n", index);
    openControllerLayer();
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    if (SDL_IsGameController(index)) {
        controller = SDL_GameControllerOpen(index);
        if (controller) joystick = SDL_GameControllerGetJoystick(controller);
    }
    if (!joystick) {
        controller = nullptr;
        joystick = SDL_JoystickOpen(index);
    }
    if (!joystick) {
        log_error("SDL_JoystickOpen(%d) failed: %s\n", index, SDL_GetError());
        return;
    }
    const int instance = SDL_JoystickInstanceID(joystick);
    if (seatOf(instance) >= 0) {
        // Reported twice (a stale device index): keep the seat it has.
        closeDevice(controller, joystick);
        return;
    }
    for (int k = 0; k < kControllerSeats; ++k) {
        if (joysticks[k]) continue;
        joysticks[k] = joystick;
        joysticksInstance[k] = instance;
        gameControllers[k] = controller;
        if (controllerTraces()) log_debug("Joystick instance %d added for player %d\n", instance, k);
        return;
    }
    // A ninth controller is closed again: left open, SDL would report its
    // every move, and an event without a seat lands on seat 0.
    closeDevice(controller, joystick);
    if (controllerTraces()) log_debug("Joystick cant be added\n");
}

void removeJoystick(int instance) {
    if (controllerTraces()) log_debug("Joystick instance %d removed.\n", instance);
    for (int k = 0; k < kControllerSeats; ++k) {
        if (!joysticks[k] || joysticksInstance[k] != instance) continue;
        closeDevice(gameControllers[k], joysticks[k]);
        joysticks[k] = nullptr;
        gameControllers[k] = nullptr;
        if (controllerTraces()) log_debug("Joystick index/player %d removed.\n", k);
    }
}

int getPlayerFromJoystickPort(int instance) {
    const int seat = seatOf(instance);
    if (seat >= 0) return seat;
    log_error("Error getPlayerFromJoystickPort %d\n", instance);
    return 0;
}

void handleControllerEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_JOYDEVICEADDED: addJoystick(e.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: removeJoystick(e.jdevice.which); break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (pathOf(e.jbutton.which) != Path::kRaw) break;
        button(e.jbutton.which, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN ? 1 : 0);
        break;
    case SDL_JOYHATMOTION: {
        if (pathOf(e.jhat.which) != Path::kRaw) break;
        const int player = getPlayerFromJoystickPort(e.jhat.which);
        if (controllerTraces())
            log_debug("SDL_JOYHATMOTION: .jhat=%d which=%d player=%d\n", e.jhat.value, e.jhat.which, player);
        joystickHat(player, e.jhat.value);
        break;
    }
    case SDL_JOYAXISMOTION:
        if (pathOf(e.jaxis.which) != Path::kRaw) break;
        stick(e.jaxis.which, e.jaxis.axis, e.jaxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pathOf(e.cbutton.which) != Path::kGameController) break;
        button(e.cbutton.which, rawButtonNumber(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
               e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (pathOf(e.caxis.which) != Path::kGameController) break;
        const int number = rawAxisNumber(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        if (number >= 0) stick(e.caxis.which, number, e.caxis.value);
        break;
    }
    default: break;  // track balls, the game-controller layer's own device events, others
    }
}
