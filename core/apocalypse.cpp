// The apocalypse, every game frame once the round clock has run out: each
// cell's schedule value in `apocalypseCellTable` counts down on the theme's
// ticks. A cell whose value reaches 0 receives a falling block; a value
// that passes 133 (only the cells of the part that stays open start above
// it) clears the cell's brick instead and starts the end-of-round clock.
// Theme 6 has no blocks: its bricks all start burning and the bomb rain
// falls.
#include "core/bombs.h"
#include "core/clocks.h"
#include "core/record.h"
#include "core/sound_ring.h"

namespace {

constexpr uint8_t kClearing = 133;

void clearOpenCell(uint32_t cell) {
    m.hurryFlag = 1;
    m.noBonusTimer = 60;
    if (m.brickGrid[cell] != 2) return;
    if (m.themeNumber == 6) {
        m.brickGrid[cell] = 3;  // burns like a brick hit by a flame
        return;
    }
    m.brickGrid[cell] = 0;
    m.itemGrid[cell] = kBurningBonus;  // vanishes in a puff
    requestSound(4, kCentrePan);
}

void dropBlock(uint32_t cell) {
    if (m.brickGrid[cell] == 1) return;
    m.brickGrid[cell] = kFallingBlock;
    m.itemGrid[cell] = kBurningBonus;
    requestSound(4, cellPan(cell));
}

} // namespace

void updateApocalypse() {
    if (m.themeNumber == 6) bombRainStep();
    m.apocalypseActive = 0;
    const bool tick = (static_cast<uint32_t>(m.frameCounter) & m.apocalypseTickMask) == 0;
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        uint8_t& schedule = m.apocalypseCellTable[cell];
        if (schedule == 0) continue;
        m.apocalypseActive = 1;
        if (!tick) continue;
        schedule -= 1;
        if (schedule == kClearing) {
            clearOpenCell(cell);
            schedule = 0;
        } else if (schedule == 0) {
            dropBlock(cell);
        }
    }
}
