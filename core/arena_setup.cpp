// The round set-up of the arena (filled in by the movement rules).
#include "core/arena_setup.h"

void setUpRoundArena() {}
