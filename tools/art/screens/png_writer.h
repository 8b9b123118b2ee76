// Writes a palette picture as an RGB PNG file (for previews), scaled up by
// an integer factor with square pixels.
#pragma once

#include <string>

#include "tools/art/picture.h"

namespace art::screens {

bool writePng(const std::string& path, const Picture& picture, int scale);

} // namespace art::screens
