// The cell animations of `itemGrid` (bombs, flames, bonuses, burning
// bonuses) and the burning bricks of `brickGrid`, once per game frame
// after the bomb update.
//
// Every animation steps on low bits of the global `frameCounter`, so the
// first step of a new flame may fall in the frame of its explosion.
#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/record.h"

namespace {

// The first code after each flame band: a flame that reaches it is gone.
bool leavesFlameBand(uint8_t code) {
    return code == 12 || code == 19 || code == 26 || code == 33 || code == 40 || code == 47 || code == 54;
}

uint8_t animatedItem(uint8_t code, uint32_t frame) {
    if (isBombCode(code)) {
        if ((frame & 15) != 0) return code;
        return code == 4 ? 1 : static_cast<uint8_t>(code + 1);
    }
    if (isFlameCode(code)) {
        if ((frame & 3) != 0) return code;
        const uint8_t next = static_cast<uint8_t>(code + 1);
        return leavesFlameBand(next) ? 0 : next;
    }
    if (code >= 54 && code <= 163) {  // bonuses of kinds 1..11 cycle in their ten codes
        if ((frame & 7) != 0) return code;
        return (code - 54) % 10 == 9 ? static_cast<uint8_t>(code - 9) : static_cast<uint8_t>(code + 1);
    }
    if (code >= kBurningBonus && code <= 200) {
        if ((frame & 7) != 0) return code;
        return code == 200 ? 0 : static_cast<uint8_t>(code + 1);
    }
    return code;
}

} // namespace

void animateItems() {
    const uint32_t frame = static_cast<uint32_t>(m.frameCounter);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x) {
            uint8_t& code = m.itemGrid[32 * y + x];
            code = animatedItem(code, frame);
        }
}

void updateBricks() {
    if ((m.frameCounter & 3) != 0) return;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x) {
            const uint32_t cell = static_cast<uint32_t>(32 * y + x);
            uint8_t& brick = m.brickGrid[cell];
            if (brick < 3 || brick > 10) continue;
            brick += 1;
            if (brick != kFallingBlock) continue;
            brick = 0;  // burnt out
            if (!isBombCode(m.itemGrid[cell])) brickBonus(cell);
        }
}
