// Simple stand-ins for the sound effects and music modules: a short tone in
// each sample's format, and a one-pattern module. Used for any sound whose
// real content is not made yet.
#pragma once

#include <cstdint>
#include <vector>

struct SampleFormat {
    int channels;
    int bits;
    int rate;
};

// The format of sample `id` (0..20) as the mixer expects it.
SampleFormat sampleFormat(int id);

std::vector<uint8_t> makeToneWav(int id);
std::vector<uint8_t> makeOnePatternModule(int index);
