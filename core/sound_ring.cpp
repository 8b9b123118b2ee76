// Writes sound requests into the record's ring.
#include "core/sound_ring.h"

#include "core/record.h"

// Packs a request into the two-byte entry at the write index; an index outside 0..26 counts as 0,
// and 26 wraps to 0.
void requestSound(int sample, int pan) {
    int at = m.soundRingWriteIndex;
    if (at < 0 || at > 26) at = 0;
    m.soundRing[at] = static_cast<uint8_t>((sample & 15) | ((pan & 15) << 4));
    m.soundRing[at + 1] = 0;
    m.soundRingWriteIndex = at == 26 ? 0 : at + 2;
}

int cellPan(uint32_t cell) { return m.tables.columnPan[cell & 31]; }
