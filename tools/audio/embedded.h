// The text sources of our sounds (effects.txt and songs/*.txt), compiled into the library by
// embed.cmake so that the asset generator needs no files at run time.
#pragma once

#include <string_view>

namespace audio {

// The text of the embedded source with this file name ("effects.txt", "CHIPTUNE.txt", ...);
// empty when there is none.
std::string_view embeddedSource(std::string_view name);

} // namespace audio
