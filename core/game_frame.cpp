// The order of the rules within one game frame (filled in by the rules).
#include "core/game_frame.h"

void arenaRulesFrame() {}
