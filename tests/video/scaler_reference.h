// A plain version of our pixel-art scaler for the tests: every rule of the
// method described at the top of sdl2/xbrz/xbrz.cpp applied pixel by pixel,
// with no memo, no bit masks and no vector code, so that the fast scaler can
// be compared with it texel for texel on any picture.
#pragma once

#include <cstdint>
#include <vector>

namespace testpic {

// The width x height picture (0x??RRGGBB) scaled by factor 2..6 with the
// default configuration; (width*factor) x (height*factor) texels.
std::vector<uint32_t> referenceScale(int factor, const std::vector<uint32_t>& picture, int width, int height);

} // namespace testpic
