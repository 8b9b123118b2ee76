// Helpers of the arena art tests: the list of arena items and a renderer.
#pragma once

#include <array>
#include <cstdint>

#include "arena_art.h"

namespace art_test {

inline constexpr std::array<int, 27> kArenaItems = {0,  1,  2,  3,  4,  6,  10, 15, 16, 17, 20, 21, 22, 23,
                                                    24, 25, 35, 36, 38, 39, 40, 41, 42, 43, 52, 53, 54};

inline art::Picture render(int item) {
    art::Picture p{};
    art::makeArenaPicture(item, p);
    return p;
}

inline uint8_t pixel(const art::Picture& p, int x, int y) {
    return p.pixels[size_t(y * 320 + x)];
}

} // namespace art_test
