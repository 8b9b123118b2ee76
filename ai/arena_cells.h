// How the bots read the core's two cell layers: small inline tests shared
// by the grid module's files. Cells are given as (x, y); the layers hold
// cell (x, y) at byte 32 * y + x.
#pragma once

#include "core/record.h"

#include <cstdint>

namespace arena {

inline uint8_t brickAt(int x, int y) { return m.brickGrid[32 * y + x]; }
inline uint8_t itemAt(int x, int y) { return m.itemGrid[32 * y + x]; }

// Walls, bricks, burning bricks and falling blocks: no walking, no flame.
// The bouncing walls round one theme's arena (66) block both as well: a
// bot must not count them as a way out of a dead end nor land a jump on
// them.
inline bool isBlockingBrick(uint8_t brick) { return (brick >= 1 && brick <= 11) || brick == 66; }
inline bool isFlame(uint8_t item) { return item >= 5 && item <= 53; }
inline bool isBonus(uint8_t item) { return item >= 54 && item <= 193; }
// The disease bonus, which the bots treat like a brick.
inline bool isDiseaseBonus(uint8_t item) { return item >= 74 && item <= 83; }
inline bool isInvincibilityBonus(uint8_t item) { return item >= 84 && item <= 93; }
inline bool isInterior(int x, int y) { return x >= 1 && x <= 17 && y >= 1 && y <= 11; }

// Bonus kind 1..12 of a bonus code, 0 for anything else.
inline int bonusKind(uint8_t item) {
    if (item >= 54 && item <= 163) return (item - 54) / 10 + 1;
    if (item >= 164 && item <= 193) return 12;
    return 0;
}

} // namespace arena
