// Arena and player movement (filled in by the movement rules).
#include "core/movement.h"

#include "core/record.h"

void readPlayerInputs() {}
void kangarooStep(int) {}
void moveSlot(int) {}
bool canEnter(int, int, int) { return true; }
void updateOccupancy() {}
void jumpStart(int) {}

uint32_t slotCell(int p) {
    const uint32_t column = (m.playerPixelX[p] + 3u) >> 4;
    const uint32_t row = (m.playerPixelY[p] + 14u) >> 4;
    return 32 * row + column;
}
