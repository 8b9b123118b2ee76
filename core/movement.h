// Arena and player movement: reading the players' input slots, walking
// with alignment and corner sliding, the entry test that may start a bomb
// push, riding and jumping on the kangaroo (riding.cpp), and the occupancy
// layer. The frame order of game_frame.cpp calls these for every slot.
#pragma once

#include <cstdint>

// Direction codes of `moveDirection`; kStanding is added while a slot stands.
inline constexpr uint32_t kFaceDown = 0;
inline constexpr uint32_t kFaceRight = 8;
inline constexpr uint32_t kFaceLeft = 16;
inline constexpr uint32_t kFaceUp = 24;
inline constexpr uint32_t kStanding = 128;

// The horizontal phase (x + 3) & 15 and the vertical phase (y - 2) & 15 of
// a slot; 7 is the centre of its cell.
inline constexpr int kCentrePhase = 7;
int horizontalPhase(int p);
int verticalPhase(int p);

void readPlayerInputs();
void kangarooStep(int p);
void moveSlot(int p);
bool canEnter(int p, int dx, int dy);  // true = free
void updateOccupancy();

// The jump start of a rider (part of the player's actions).
void jumpStart(int p);

// The mount requests of every slot: 1 starts riding with a hop, 2 ends it.
void applyMountRequests();

// Cell offset 32*y + x of a slot's current cell.
uint32_t slotCell(int p);
