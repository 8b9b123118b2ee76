// Loudness as a listener hears it (ITU-R BS.1770: K-weighting, mean square, LUFS), used to
// balance the effects by how loud they sound rather than by their peaks.
#pragma once

#include <vector>

namespace audio {

// The loudness in LUFS of the loudest `window` seconds of an interleaved sound (1 or 2
// channels, -1 .. 1 = full scale) at `rate` Hz; windows step by a quarter window. A mono sound
// counts as played on both sides, as the game's stereo mixer does. -200 for silence.
double loudestLoudness(const std::vector<double>& samples, int channels, int rate, double window = 0.1);

// The same over the whole sound (one window as long as the sound).
double wholeLoudness(const std::vector<double>& samples, int channels, int rate);

} // namespace audio
