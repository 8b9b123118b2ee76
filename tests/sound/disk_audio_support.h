// What the tests over SDL's disk audio driver share: the mixer opened on it
// with the generated sounds, the file it writes read back, and its loudness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace diskaudio {

// Opens the mixer on the disk driver, writing into a new directory made from
// `pattern` (a mkdtemp pattern), and loads the generated sounds and music
// with the long cool-downs raised. With `fast` the driver writes a buffer
// every 3 ms instead of in real time. Returns the file it writes, or ""
// when the audio did not open or the sounds could not be copied.
std::string open(const char* pattern, bool fast);

// Removes the directory `open` made for the file it returned.
bool removeAll(const std::string& output);

long fileSize(const std::string& path);
// The file's signed 16-bit samples (stereo, interleaved).
std::vector<int16_t> readSamples(const std::string& path);
// Root mean square (full scale 1) of the samples between two byte offsets.
double rms(const std::vector<int16_t>& samples, long fromByte, long toByte);

} // namespace diskaudio
