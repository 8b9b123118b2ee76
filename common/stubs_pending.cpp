// Steps of the frame whose subsystems are not built yet: the bots. Each
// does nothing until its subsystem lands.
#include "common/zorvik.h"


void zorvik_tick_ai() {}
void createBots() {}
