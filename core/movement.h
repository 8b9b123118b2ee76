// Arena and player movement: reading the players' input slots, walking
// with alignment and corner sliding, the entry test that may start a bomb
// push, riding and jumping on the kangaroo, and the occupancy layer.
#pragma once

#include <cstdint>

void readPlayerInputs();
void kangarooStep(int p);
void moveSlot(int p);
bool canEnter(int p, int dx, int dy);  // true = free
void updateOccupancy();

// The jump start of a rider (part of the player's actions).
void jumpStart(int p);

// Cell offset 32*y + x of a slot's current cell.
uint32_t slotCell(int p);
