// The sound synthesiser behind our effects and our tracker instruments: layers of oscillators
// (square with duty, saw, triangle, sine, sample-and-hold noise) with attack/hold/decay
// envelopes, pitch slides, vibrato, arpeggio, resonant low- and high-pass filters, drive and
// panning, mixed into a buffer and finished with an optional echo. Everything is computed in
// double precision from the parameters alone, so a parameter set always renders the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params.h"

namespace audio {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Layer {
    Wave wave = Wave::Square;
    double start = 0;       // seconds from the start of the sound
    double length = 0;      // seconds; 0 means attack + hold + decay (or to the end when sustained)
    double attack = 0.002;  // linear rise
    double hold = 0;        // full level
    double decay = 0.2;     // fall to the sustain level
    double curve = 2;       // decay shape: 1 linear, higher falls faster at first
    double sustain = 0;     // level after the decay
    double release = 0.004; // fade at the end of the layer, against clicks
    double level = 1;
    double freq = 440;      // Hz (for noise: the rate at which new values are drawn)
    double freqEnd = 0;     // Hz at the end of the slide; 0 keeps the pitch
    double slide = 0;       // seconds of the slide; 0 means the whole layer
    double sweep = 0;       // seconds of the duty and filter sweeps; 0 means the whole layer
    double duty = 0.5;      // square wave: part of the period spent high
    double dutyEnd = -1;    // duty at the end of the layer; negative keeps it
    double vibDepth = 0;    // semitones
    double vibRate = 0;     // Hz
    double vibDelay = 0;    // seconds before the vibrato starts
    std::vector<int> arp;   // semitone steps cycled at arpRate
    double arpRate = 0;     // steps per second
    double lowpass = 0;     // Hz, 0 = off
    double lowpassEnd = -1; // Hz at the end of the layer; negative keeps it
    double resonance = 0;   // 0 .. 0.95
    double highpass = 0;    // Hz, 0 = off
    double highpassEnd = -1;
    double drive = 0;       // soft saturation gain, 0 = off
    double pan = 0;         // -1 left .. 1 right (stereo sounds only)
    uint32_t seed = 1;      // noise generator seed
};

// Reads one "layer key=value ..." line (words after the first); errors go to `error`.
Layer parseLayer(const std::vector<std::string>& words, size_t first, int line, ParseError& error);

// Mixes `layer` into `buffer` (interleaved, `channels` 1 or 2) at `rate` Hz.
void renderLayer(const Layer& layer, int rate, int channels, std::vector<double>& buffer);

// Adds a feedback echo in place; in stereo the repeats alternate between the sides.
void applyEcho(std::vector<double>& buffer, int channels, int rate, double delay, double feedback,
               double mix);

// Scales the buffer so that its largest magnitude is `peak` (a silent buffer is left alone).
void normalize(std::vector<double>& buffer, double peak);

} // namespace audio
