// Bombs and flames: laying (one bomb or a line), pushing and sliding,
// countdown, remote ignition, explosions with their four rays and chain
// reactions, the cell animations, burning bricks and the players' hits.
#pragma once

#include <cstdint>

void playerActions(int p);
void layBomb(int p, uint32_t cell);
void pushBomb(uint32_t cell, int axis, int sign);  // axis 0 horizontal, 1 vertical
void updateBombs();
void explode(int record);
void animateItems();
void updateBricks();
void playerHit(int p);
void releaseRemoteBombs(int p);
