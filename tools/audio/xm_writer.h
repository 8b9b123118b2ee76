// FastTracker II extended module writer. All numbers are little-endian, every header size
// counts from the start of its own header, patterns are packed cell by cell and sample data
// is stored as differences between neighbouring samples.
#pragma once

#include <cstdint>
#include <vector>

#include "params.h"
#include "song.h"

namespace audio {

// The complete module file; empty with `error` set when the song does not fit the format.
std::vector<uint8_t> writeXm(const Song& song, ParseError& error);

} // namespace audio
