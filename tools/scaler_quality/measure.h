// Reducing a fixture to pixel art, scaling it, and comparing the result with
// the fixture drawn exactly at the output size.
#pragma once

#include <cstdint>
#include <vector>

#include "fixtures.h"

namespace quality {

// The fixture as 320 x 200 pixel art: each pixel the colour that covers most
// of its area (no anti-aliasing).
std::vector<uint32_t> pixelArt(const Fixture& fixture);

// Each pixel as a factor x factor square.
std::vector<uint32_t> nearestScale(const std::vector<uint32_t>& art, int factor);
// Our scaler.
std::vector<uint32_t> ourScale(const std::vector<uint32_t>& art, int factor);

struct Figures {
    double colourError = 0; // mean RGB distance (0..441) to the exact drawing, over the texels of edge pixels
    double edgeError = -1; // mean distance between drawn and exact edges, in source pixels (-1: not measured)
    double changed = 0;    // share of the texels of edge pixels that differ from nearest-neighbour
};

struct Comparison {
    Figures nearest, ours;
};

// Compares both scalings with the exact drawing at this factor. Only the
// texels of edge pixels (pixels with a differing neighbour) are counted:
// elsewhere every scaler draws the flat colour.
Comparison compare(const Fixture& fixture, const std::vector<uint32_t>& art, int factor);

} // namespace quality
