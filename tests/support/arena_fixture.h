// Test helpers over the game record: an arena written as text rows, slots
// placed on cells, keys held in the players' input slots, and frames run
// through the frame step or the arena rules alone.
//
// An arena is given as rows of the 19 x 13 field, top row first; whatever
// the rows leave out (short rows, missing rows) is wall, so a test may
// write just the corner it needs:
//
//     loadArena({"#####",
//                "#0.b#",
//                "#.#*#",
//                "#####"});
//
// Legend: '#' wall, '.' free, 'b' brick, 'o' bouncing wall, 'X' falling
// block, '*' a live bomb owned by nobody (countdown kFixtureFuse),
// '+' a flame centre (itemGrid 5), 'e' a kangaroo egg (193),
// '0'..'7' slot p alive and centred on that free cell.
#pragma once

#include "core/record.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zorvik_test {

inline constexpr uint32_t kFixtureFuse = 200;

// Input bytes of a slot.
enum Key : int { kUp = 0, kRight = 1, kLeft = 2, kDown = 3, kLay = 4, kIgnite = 5, kJump = 6 };

// Cell offset 32*y + x and the pixel position that centres a slot on it.
constexpr uint32_t cellAt(int column, int row) { return static_cast<uint32_t>(32 * row + column); }
constexpr int centreX(int column) { return 16 * column + 4; }
constexpr int centreY(int row) { return 16 * row - 7; }

// A record in the middle of a running round: `resetRecord()`, no picture
// loading, `screenMode` 1, `gamePhase` 3, `playerCount` players on human
// input slots 0, 7, 14, ..., no bomb block, the clocks at their round-start
// values with two minutes on the round clock, theme 1's stats for every
// slot, and every slot dead (16) until an arena places it.
void beginRound(int playerCount);

// Writes the arena rows into `brickGrid` and `itemGrid` (see the legend)
// and places the slots written as digits; `occupancyGrid` is rebuilt.
void loadArena(std::initializer_list<const char*> rows);

// Puts slot p alive on a cell, offset by (dx, dy) pixels from its centre,
// standing, facing down, with `lastCell` the cell it is on.
void placeSlot(int p, int column, int row, int dx = 0, int dy = 0);

// A live bomb record and its `itemGrid` code at a cell.
int placeBomb(uint32_t cell, uint32_t owner = kNoOwner, uint32_t countdown = kFixtureFuse);

// Holds (or releases) a key in the input slot that `playerControl`[p]
// names; releaseKeys clears the whole slot.
void holdKey(int p, Key key, bool held = true);
void releaseKeys(int p);

// The arena rules of one frame followed by the end-of-frame count, as the
// game frame does them without its drawing: arenaRulesFrame(), then
// `frameCounter` + 1.
void runArenaFrames(int frames);

// The frame step, `frames` times.
void runFrames(int frames);

// The frame step as the host makes it: after each step the one-frame
// inputs are cleared (the ignite byte of every bot slot, `startPressed`
// with the byte after it, `inputChangedFlag`).
void runHostFrames(int frames);

// A fresh record after its cold start, in the menu: `resetRecord()`, no
// picture loading, the host's start values, one frame step.
void startInMenu();

// The slot's pixel position as "(x, y)", and the arena as text rows in the
// legend above (bombs of any code as '*', flames as '+', other items as
// 'i', living slots as digits), for failure messages.
std::string slotPosition(int p);
std::string arenaText();

} // namespace zorvik_test
