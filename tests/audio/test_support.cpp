// Helpers of the audio tests; see test_support.h.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace audiotest {

std::string run(const std::string& command, int& status, bool withErrors) {
    const std::string full = command + (withErrors ? " 2>&1" : " 2>/dev/null");
    std::FILE* pipe = popen(full.c_str(), "r");
    std::string out;
    // When no pipe can be opened, the output is empty and the status is -1, so haveTool then
    // reports the tool as absent.
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // This is the wait status, not the plain exit code: on Linux an exit code of 1 arrives as 256,
    // so compare it with 0 only.
    status = pclose(pipe);
    return out;
}

bool haveTool(const std::string& name) {
    int status = 0;
    run("command -v " + name, status);
    return status == 0;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> data;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f) return data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    return data;
}

namespace {
// The scratch directories of this process, removed when it ends.
struct ScratchDirs {
    std::vector<std::filesystem::path> made;
    ~ScratchDirs() {
        // The overload with an error code keeps remove_all from throwing file system errors out of
        // a destructor at exit.
        std::error_code ignored;
        for (const auto& dir : made)
            std::filesystem::remove_all(dir, ignored);
    }
} scratchDirs;
} // namespace

std::string scratchDir(const std::string& name) {
    // The process id keeps test runs of other builds on the same machine out of each other's way.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("zorvik_audio_" + name + "_" + std::to_string(getpid()));
    // A second call with the same name in one process empties the directory again, so files from
    // the first call are lost.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    scratchDirs.made.push_back(dir);
    return dir.string();
}

namespace {
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
} // namespace

// Walks the chunks and returns at the first data chunk, so the fmt chunk must come before it. On
// false, `pcm` may already be partly filled.
bool parseWav(const std::vector<uint8_t>& file, Pcm& pcm) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) || std::memcmp(file.data() + 8, "WAVE", 4))
        return false;
    int format = 0;
    size_t pos = 12;
    while (pos + 8 <= file.size()) {
        const uint32_t size = le32(&file[pos + 4]);
        const uint8_t* body = &file[pos + 8];
        if (pos + 8 + size > file.size()) return false;
        if (!std::memcmp(&file[pos], "fmt ", 4) && size >= 16) {
            format = le16(body);
            pcm.channels = le16(body + 2);
            pcm.rate = static_cast<int>(le32(body + 4));
            pcm.bits = le16(body + 14);
            // 0xFFFE marks the extensible header, where the real format code is the first two
            // bytes of the sub-format at offset 24.
            if (format == 0xFFFE && size >= 26) format = le16(body + 24);
        } else if (!std::memcmp(&file[pos], "data", 4)) {
            if (pcm.channels < 1) return false;
            const size_t bytes = pcm.bits / 8;
            // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 10 /
            // 4 = 2 frames.
            const size_t frames = size / (bytes * pcm.channels);
            pcm.mono.assign(frames, 0.0);
            for (size_t i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < pcm.channels; ++c) {
                    const uint8_t* s = body + (i * pcm.channels + c) * bytes;
                    if (format == 3 && pcm.bits == 32) {
                        float f;
                        std::memcpy(&f, s, 4);
                        sum += f;
                    } else if (pcm.bits == 16) {
                        sum += static_cast<int16_t>(le16(s)) / 32768.0;
                    } else if (pcm.bits == 8) {
                        // 8-bit samples are unsigned around 128: 0 becomes -1 and 255 becomes
                        // about 0.992.
                        sum += (s[0] - 128) / 128.0;
                    } else {
                        return false;
                    }
                }
                pcm.mono[i] = sum / pcm.channels;
            }
            return format == 1 || format == 3;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return false;
}

double measureFrequency(const Pcm& pcm, double from, double to) {
    const size_t a = static_cast<size_t>(from * pcm.rate);
    const size_t b = std::min(pcm.mono.size(), static_cast<size_t>(to * pcm.rate));
    if (b <= a + 2) return 0;
    // Two one-pole low-passes at about 1.5 kHz take off the edges of the waveform, so that
    // a square or saw crosses zero once upward per period.
    const double k = 1 - std::exp(-2 * 3.14159265358979 * 1500.0 / pcm.rate);
    double y1 = 0, y2 = 0, previous = 0;
    double first = -1, last = -1;
    int crossings = 0;
    // A constant offset would shift the crossings or prevent them, so the mean is taken off first.
    double mean = 0;
    for (size_t i = a; i < b; ++i) mean += pcm.mono[i];
    mean /= static_cast<double>(b - a);
    for (size_t i = a; i < b; ++i) {
        y1 += k * (pcm.mono[i] - mean - y1);
        y2 += k * (y1 - y2);
        // The first 10 ms are not counted, because the filters start from zero and need time to
        // settle.
        if (i > a + pcm.rate / 100 && previous < 0 && y2 >= 0) {
            // Places the crossing between two samples by a straight line: from -1 to 3 it lies at
            // i - 0.75.
            const double t = static_cast<double>(i) - y2 / (y2 - previous);
            if (first < 0) first = t;
            else ++crossings;
            last = t;
        }
        previous = y2;
    }
    // The first crossing only starts the count, so `crossings` is the number of whole periods: 10
    // periods over 441 samples at 44100 Hz give 1000 Hz. Fewer than two crossings give 0.
    return crossings > 0 ? crossings * pcm.rate / (last - first) : 0;
}

double rms(const std::vector<double>& samples) {
    double sum = 0;
    for (double v : samples) sum += v * v;
    // An empty input gives 0 instead of dividing by zero.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double peak(const std::vector<double>& samples) {
    double most = 0;
    for (double v : samples) most = std::max(most, std::fabs(v));
    return most;
}

} // namespace audiotest
