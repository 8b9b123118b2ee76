// ProTracker module writer: four channels, 31 samples, "M.K." tag. All numbers are
// big-endian, sample lengths and loops count 16-bit words, samples are signed 8-bit and a
// sample without a loop has a loop length of one word.
#pragma once

#include <cstdint>
#include <vector>

#include "params.h"
#include "song.h"

namespace audio {

// The ProTracker period of note index 0..35 (C-1 .. B-3) at finetune 0.
int modPeriod(int noteIndex);

// The complete module file; empty with `error` set when the song does not fit the format.
std::vector<uint8_t> writeMod(const Song& song, ParseError& error);

} // namespace audio
