// Tones and one-pattern modules.
#include "tools/assetgen/fallback_sounds.h"

#include <cmath>
#include <cstring>

namespace {

// Builds complete WAV and module files in memory, appending little-endian fields through put16()
// and put32(). A tone takes its channels, bits and rate from this table, indexed by sample id 0 to
// 20 without a range check, so header and samples agree. A module is a fixed header followed by
// one pattern and its waveform, in that order.
constexpr SampleFormat kFormats[21] = {
    {2, 16, 44100}, {1, 16, 11025}, {1, 16, 8363}, {1, 8, 8363},   {1, 8, 8363},   {1, 8, 8363},   {1, 8, 8363},
    {1, 8, 8363},   {1, 8, 8363},   {1, 16, 11025}, {1, 8, 8363},  {1, 8, 8363},   {1, 8, 8363},   {2, 16, 44100},
    {1, 16, 44100}, {2, 16, 44100}, {2, 16, 44100}, {2, 16, 44100}, {2, 16, 44100}, {2, 16, 22050}, {2, 16, 44100},
};

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

SampleFormat sampleFormat(int id) { return kFormats[id]; }

std::vector<uint8_t> makeToneWav(int id) {
    const SampleFormat f = kFormats[id];
    // An eighth of a second, rounded down: 44100 Hz gives 5512 frames, or 22048 data bytes in
    // 16-bit stereo.
    const int frames = f.rate / 8;
    const int bytesPerSample = f.bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * f.channels * bytesPerSample);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 rather than 44 header bytes.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint32_t>(f.channels));
    put32(out, static_cast<uint32_t>(f.rate));
    put32(out, static_cast<uint32_t>(f.rate * f.channels * bytesPerSample));
    put16(out, static_cast<uint32_t>(f.channels * bytesPerSample));
    put16(out, static_cast<uint32_t>(f.bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    // Each id is a semitone higher than the one before: id 0 is 220 Hz, id 12 is 440 Hz.
    const double frequency = 220.0 * std::pow(2.0, id / 12.0);
    for (int i = 0; i < frames; ++i) {
        // Fades linearly towards zero so the tone does not end in a click.
        const double envelope = 1.0 - static_cast<double>(i) / frames;
        const double v = 0.5 * envelope * std::sin(2.0 * M_PI * frequency * i / f.rate);
        for (int c = 0; c < f.channels; ++c) {
            // 8-bit WAV samples are unsigned around 128, 16-bit ones signed around zero.
            if (f.bits == 8)
                out.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 127)));
            else
                put16(out, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
        }
    }
    return out;
}

// A four-channel ProTracker module with one square-wave sample and one
// pattern of a rising arpeggio.
std::vector<uint8_t> makeOnePatternModule(int index) {
    std::vector<uint8_t> out(1084, 0);
    const char* title = "zorvik";
    std::memcpy(out.data(), title, std::strlen(title));
    constexpr int kSampleWords = 16;
    uint8_t* sample = out.data() + 20;
    std::memcpy(sample, "square", 6);
    sample[22] = 0;
    sample[23] = kSampleWords;  // length in words, big-endian
    sample[24] = 0;             // finetune
    sample[25] = 48;            // volume
    sample[26] = 0;
    sample[27] = 0;  // loop start
    sample[28] = 0;
    sample[29] = kSampleWords;  // loop length
    out[950] = 1;               // song length
    out[951] = 127;
    out[952] = 0;  // order 0 = pattern 0
    std::memcpy(out.data() + 1080, "M.K.", 4);
    static constexpr uint16_t kPeriods[4] = {428, 339, 285, 214};
    for (int row = 0; row < 64; ++row) {
        for (int channel = 0; channel < 4; ++channel) {
            uint8_t cell[4] = {0, 0, 0, 0};
            if (channel == 0 && row % 4 == 0) {
                // `index` rotates the starting note: module 1 opens on 339 instead of 428. Smaller
                // periods sound higher.
                const uint16_t period = kPeriods[(row / 4 + index) % 4];
                // The 12-bit period is split over two bytes: 428 is 0x1AC, stored as 0x01 and
                // 0xAC.
                cell[0] = static_cast<uint8_t>((period >> 8) & 0x0F);
                cell[1] = static_cast<uint8_t>(period & 0xFF);
                cell[2] = 0x10;  // sample 1
            }
            out.insert(out.end(), cell, cell + 4);
        }
    }
    // One square cycle of 32 signed bytes, matching the 16 words declared in the header; it must
    // follow the pattern data.
    for (int i = 0; i < 2 * kSampleWords; ++i) out.push_back(static_cast<uint8_t>(i < kSampleWords ? 64 : -64));
    return out;
}
