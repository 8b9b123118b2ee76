// The quality fixtures: pictures defined at any resolution, a colour for
// every point of the 320 x 200 plane, so that they can be reduced to pixel
// art and drawn exactly at the size of the scaled output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quality {

enum class Kind {
    curve,  // round shapes: ours should follow them much better than nearest
    slope,  // straight edges at angles
    shaded, // several shades: colour error only
    crisp,  // text, dithering, single pixels: ours should leave them as they are
};

struct Fixture {
    std::string name;
    Kind kind;
    // Colour 0xRRGGBB at point (x, y) of the 320 x 200 plane.
    std::function<uint32_t(double x, double y)> colourAt;
    // For two-colour fixtures: the shape's and the background's colour (the
    // edge error is measured between them); 0, 0 otherwise.
    uint32_t foreground = 0, background = 0;
};

constexpr int width = 320, height = 200;

std::vector<Fixture> fixtures();

} // namespace quality
