// Rendering of a song's instruments into the samples the tracker writers store: a looped
// tone is cut so that its loop is a whole number of periods, and every instrument knows the
// note at which its sample sounds when played at 8363 * 2^shift Hz, so that notes written as
// true pitches can be mapped onto it.
#pragma once

#include <vector>

#include "song.h"

namespace audio {

struct RenderedSample {
    std::vector<double> data; // -1 .. 1
    int rate = 8363;
    size_t loopStart = 0;
    size_t loopLength = 0; // 0: no loop
    int baseNote = 60;     // the note this sample sounds at its own rate
    double detune = 0;     // semitones to add to reach baseNote exactly
};

RenderedSample renderInstrument(const Instrument& instrument);

} // namespace audio
