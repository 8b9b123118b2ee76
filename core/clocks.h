// The round clock, the apocalypse with its falling blocks (the bomb rain
// in theme 6) and the end-of-round clock.
#pragma once

void updateRoundClock();
void updateApocalypse();
void bombRainStep();
void updateHurryClock();
