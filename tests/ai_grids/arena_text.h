// Small arenas written as text rows for the bot tests.
//
// The rows cover the arena from its top-left corner; every cell they leave
// out is wall, so a test writes only the corner it needs. Legend:
//
//   '#' wall          '%' brick (burns)        '.' free
//   'o' bouncing wall
//   '0'..'7' slot centred on the cell (slots at or above the player count
//            are monsters)                      'M' the next monster slot
//   '*' a flame now   'd' disease bonus   'i' invincibility bonus
//   'x' extra-bomb bonus   'A'..'L' a bomb described in the bomb list
//
// Bombs are listed with the letter that places them; they are entered into
// the bomb list in the order of the list, whatever their position.
#pragma once

#include "core/record.h"

#include <cstdint>
#include <initializer_list>

namespace aitest {

struct BombSpec {
    char mark;
    uint32_t countdown;
    uint16_t flame;
    uint16_t remoteState = 0;
    uint32_t owner = kNoOwner;
};

// A running round at frame 1000 with `playerCount` players, each its own
// team and bot-controlled, every slot dead until the rows place it; then the
// rows and bombs. The grid module's memories are forgotten.
void loadArena(int playerCount, std::initializer_list<const char*> rows, std::initializer_list<BombSpec> bombs = {});

// Puts slot p alive in cell (x, y), (dx, dy) pixels from its centre.
void placeSlot(int p, int x, int y, int dx = 0, int dy = 0);

// Adds one live bomb record at (x, y); returns its index in the list.
int addBomb(int x, int y, uint32_t countdown, uint16_t flame, uint16_t remoteState = 0, uint32_t owner = kNoOwner);

// Moves to another frame so that the per-frame caches are rebuilt.
void nextFrame();

} // namespace aitest
