// Bombs and flames: laying (one bomb or a line), pushing and sliding,
// countdown, remote ignition, explosions with their four rays and chain
// reactions, the cell animations, burning bricks and the players' hits.
//
// The player step of the game frame calls playerActions and playerHit for
// each living player; after the monsters the frame runs updateBombs, then
// animateItems and updateBricks.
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

// The live bomb record at a cell, or -1.
int bombAt(uint32_t cell);
// The first free bomb record, or -1 when all 247 are live.
int freeBombRecord();

// Item codes shared by the rules.
inline bool isBombCode(uint8_t code) { return code >= 1 && code <= 4; }
inline bool isFlameCode(uint8_t code) { return code >= 5 && code <= 53; }
inline constexpr uint8_t kBurningBonus = 194;
inline constexpr uint8_t kFallingBlock = 11;
inline constexpr uint8_t kBouncingWall = 66;
