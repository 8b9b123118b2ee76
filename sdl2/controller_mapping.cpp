// SDL's game-controller layer: started once, with the mapping file beside
// the program added to SDL's database, and the translation of the standard
// button and axis names onto the raw numbers that the controller rules use.
// A pad recognised here gives the same actions whatever its make: A ignites,
// B lays a bomb and the D-pad walks, wherever its maker put them.
#include "common/logger.h"
#include "sdl2/controller_actions.h"

namespace {

// Indexed by SDL_GameControllerButton.
static_assert(SDL_CONTROLLER_BUTTON_MAX == 21, "a new standard button needs its raw number");
constexpr int kRawButton[SDL_CONTROLLER_BUTTON_MAX] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    6,   // back: select
    14,  // guide
    7,   // start
    15,  // left stick click
    16,  // right stick click
    4,   // left shoulder: L
    5,   // right shoulder: R
    10,  // D-pad up
    11,  // D-pad down
    12,  // D-pad left
    13,  // D-pad right
    17,  // misc (share, microphone, ...)
    18, 19, 20, 21,  // paddles 1-4
    22,              // touchpad click
};

// Indexed by SDL_GameControllerAxis: the sticks keep 0..3, the triggers
// come after them.
constexpr int kRawAxis[SDL_CONTROLLER_AXIS_MAX] = {0, 1, 2, 3, 4, 5};

void addMappingsBesideProgram() {
    char* base = SDL_GetBasePath();
    if (!base) return;
    char path[1024];
    SDL_snprintf(path, sizeof path, "%sgamecontrollerdb.txt", base);
    SDL_free(base);
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return;  // no file beside the program: SDL's own database only
    const int added = SDL_GameControllerAddMappingsFromRW(file, 1);
    if (added < 0)
        log_error("Cannot read controller mappings %s: %s\n", path, SDL_GetError());
    else if (controllerTraces())
        log_debug("%d controller mappings from %s\n", added, path);
}

} // namespace

void openControllerLayer() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Without the layer every device is read raw.
        log_error("Cannot start the game controller layer: %s\n", SDL_GetError());
        return;
    }
    addMappingsBesideProgram();
}

int rawButtonNumber(SDL_GameControllerButton button) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return -1;
    return kRawButton[button];
}

int rawAxisNumber(SDL_GameControllerAxis controllerAxis) {
    if (controllerAxis < 0 || controllerAxis >= SDL_CONTROLLER_AXIS_MAX) return -1;
    return kRawAxis[controllerAxis];
}
