// Sound requests of the core: a ring of 14 two-byte entries in the record
// that the host reads after every frame step. The first byte of an entry is
// the sample id in its low four bits and a stereo position (0 left .. 15
// right, 7 centre) in its high four bits.
#pragma once

#include <cstdint>

inline constexpr int kCentrePan = 7;

void requestSound(int sample, int pan);

// The stereo position of an event at cell offset 32*y + x.
int cellPan(uint32_t cell);
