// The clocks and the apocalypse (filled in by the apocalypse rules).
#include "core/clocks.h"

void updateRoundClock() {}
void updateApocalypse() {}
void bombRainStep() {}
void updateHurryClock() {}
