// Steps of the frame whose subsystems are not built yet: the bots and the
// usage ping. Each does nothing until its subsystem lands.
#include "common/zorvik.h"

uint8_t network_init_done = 0;

void zorvik_tick_ai() {}
bool network_init() { return true; }
void network_deinit() {}
void zorvik_api() {}
void createBots() {}
