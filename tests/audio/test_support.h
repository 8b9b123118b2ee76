// Helpers of the audio tests: running the outside players and sox, reading the wave files
// they write, and measuring the pitch of a rendered tone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

// Runs a shell command; returns its standard output (and error when `withErrors`), sets `status`.
std::string run(const std::string& command, int& status, bool withErrors = false);

// True when the program can be found on the PATH.
bool haveTool(const std::string& name);

bool writeFile(const std::string& path, const std::vector<uint8_t>& data);
std::vector<uint8_t> readFile(const std::string& path);

// A directory of its own for one test and process, inside the test's temporary directory.
std::string scratchDir(const std::string& name);

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<double> mono; // channels averaged, -1 .. 1
};

// Reads a PCM (8/16-bit integer or 32-bit float) wave file; false when it is not one.
bool parseWav(const std::vector<uint8_t>& file, Pcm& pcm);

// The fundamental of a steady tone between `from` and `to` seconds, by counting upward
// zero crossings of the signal after a light low-pass filter.
double measureFrequency(const Pcm& pcm, double from, double to);

double rms(const std::vector<double>& samples);
double peak(const std::vector<double>& samples);

} // namespace audiotest
