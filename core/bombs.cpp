// Bombs and flames (filled in by the bomb rules).
#include "core/bombs.h"

void playerActions(int) {}
void layBomb(int, uint32_t) {}
void pushBomb(uint32_t, int, int) {}
void updateBombs() {}
void explode(int) {}
void animateItems() {}
void updateBricks() {}
void playerHit(int) {}
void releaseRemoteBombs(int) {}
