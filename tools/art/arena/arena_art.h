// The arena art library: every picture drawn over the arena, made from the
// sources in this directory, all in the one arena palette. The asset
// generator asks for each item of the data file; items that are not arena
// art are answered with false.
#pragma once

#include <array>
#include <cstdint>

#include "../picture.h"

namespace art {

// Paints item `item` into `out` (pixels and palette). False when the item is
// not an arena picture; `out` is then left unchanged.
bool makeArenaPicture(int item, Picture& out);

// The arena palette, 6-bit intensities.
const std::array<uint8_t, 768>& arenaPalette();

} // namespace art
