// The program's icon, drawn from its own grids (icon_grids.h) at every size
// the desktop's icon theme asks for, and encoded as RGBA PNG files.
#pragma once

#include <cstdint>
#include <vector>

namespace art::icon {

inline constexpr int kIconSizes[7] = {16, 32, 48, 64, 128, 256, 512};

struct IconImage {
    int size = 0;
    std::vector<uint8_t> rgba; // size x size pixels, row after row, straight alpha
};

// Draws the icon at one of kIconSizes: the 16-pixel grid at 16 and 48, the
// 32-pixel grid at the others, each pixel an exact square. False for any
// other size or a damaged grid.
bool drawIcon(int size, IconImage& image);

// The image as the bytes of a PNG file.
bool encodeIconPng(const IconImage& image, std::vector<uint8_t>& png);

} // namespace art::icon
