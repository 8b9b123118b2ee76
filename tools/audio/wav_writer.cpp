// RIFF/PCM writer; see wav_writer.h.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Builds a whole wave file in memory, header first and samples after, through helpers that put the
// low byte first whatever the host's own byte order.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

std::vector<uint8_t> writeWav(const WavFormat& format, const std::vector<double>& samples) {
    const uint32_t bytesPerSample = format.bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    const uint32_t pad = dataSize & 1; // chunks are padded to an even size
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize + pad);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, but counts
    // the pad byte, which the data size below does not.
    put32(out, 36 + dataSize + pad);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, format.channels);
    put32(out, format.rate);
    put32(out, format.rate * format.channels * bytesPerSample);
    put16(out, format.channels * bytesPerSample);
    put16(out, format.bits);
    putTag(out, "data");
    put32(out, dataSize);
    for (double s : samples) {
        double v = std::clamp(s, -1.0, 1.0);
        if (format.bits == 8) {
            // Unsigned samples rest at 128, so -1 gives 1, 0 gives 128 and 1 gives 255.
            out.push_back(static_cast<uint8_t>(std::lround(128 + v * 127)));
        } else {
            // Scaling by 32767 on both sides keeps +1 within int16_t; -32768 is never written.
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    if (pad) out.push_back(0);
    return out;
}

} // namespace audio
