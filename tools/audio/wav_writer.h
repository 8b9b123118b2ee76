// Writing of RIFF/PCM wave files: mono or stereo, 8-bit unsigned or 16-bit signed
// little-endian, any rate. The game's mixer loads our sound effects from these files.
#pragma once

#include <cstdint>
#include <vector>

namespace audio {

struct WavFormat {
    int channels = 1; // 1 or 2
    int bits = 16;    // 8 or 16
    int rate = 44100;
};

// `samples` are interleaved frames in -1 .. 1; values beyond are clipped.
std::vector<uint8_t> writeWav(const WavFormat& format, const std::vector<double>& samples);

} // namespace audio
