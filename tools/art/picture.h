// A full-screen picture as the asset generator makes it: 320 x 200 palette
// indices, row after row, and its palette of 256 colours in 6-bit intensities.
#pragma once

#include <array>
#include <cstdint>

namespace art {

struct Picture {
    std::array<uint8_t, 64000> pixels;
    std::array<uint8_t, 768> palette;
};

} // namespace art
