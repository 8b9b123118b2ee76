// Our 21 sound effects: each is a parameter set in effects.txt (format, length, layers of the
// synthesiser, echo), read here and rendered into the complete "N.WAV" file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params.h"
#include "synth.h"
#include "wav_writer.h"

namespace audio {

struct Effect {
    int id = -1;
    std::string name;
    WavFormat format;
    double seconds = 0.2;
    double peak = 0.95;  // the loudest sample after normalising; with a loudness, the most it may reach
    double loudness = 0; // LUFS of the loudest 100 ms at full volume (see loudness.h); 0 = by peak only
    double drive = 0;   // soft saturation of the whole mix, for punch; 0 = off
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;
    std::vector<Layer> layers;
};

// Reads every "effect" block of the text; on error the list is incomplete and `error` says why.
std::vector<Effect> parseEffects(std::string_view text, ParseError& error);

// Renders the effect as interleaved samples in -1 .. 1.
std::vector<double> renderEffect(const Effect& effect);

} // namespace audio
