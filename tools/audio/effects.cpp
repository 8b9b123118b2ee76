// Reading and rendering of the effect parameter sets; see effects.h.
#include "effects.h"

#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace audio {

// Turns the effect text into parameter sets and each set into finished samples. An effect line
// opens a new entry and the layer lines after it join the newest entry, so the order of lines
// matters. ParseError keeps the first message, which lets reading go on past a bad parameter, but
// the caller has to check it before using the list. Rendering sums the layers, then applies echo,
// drive, end fade, peak and loudness, each step working on the result of the one before.
std::vector<Effect> parseEffects(std::string_view text, ParseError& error) {
    std::vector<Effect> effects;
    for (const SourceLine& line : splitLines(text)) {
        const std::string& head = line.words[0];
        if (head == "effect") {
            Effect e;
            if (line.words.size() < 3 || !parseInt(line.words[1], e.id)) {
                error.set(line.number, "expected: effect <id> <name> key=value ...");
                return effects;
            }
            e.name = line.words[2];
            for (size_t i = 3; i < line.words.size(); ++i) {
                std::string_view key, value;
                double v = 0;
                if (!splitParam(line.words[i], key, value) || !parseNumber(value, v)) {
                    error.set(line.number, "bad parameter '" + line.words[i] + "'");
                    continue;
                }
                if (key == "channels") e.format.channels = static_cast<int>(v);
                else if (key == "bits") e.format.bits = static_cast<int>(v);
                else if (key == "rate") e.format.rate = static_cast<int>(v);
                else if (key == "seconds") e.seconds = v;
                else if (key == "peak") e.peak = v;
                else if (key == "loudness")
                    e.loudness = v;
                else if (key == "drive") e.drive = v;
                else if (key == "echo_delay") e.echoDelay = v;
                else if (key == "echo_feedback") e.echoFeedback = v;
                else if (key == "echo_mix") e.echoMix = v;
                else error.set(line.number, "unknown parameter '" + std::string(key) + "'");
            }
            // Checked after the whole line, since its parameters may come in any order. The entry
            // is still appended, so the layer lines that follow have an owner.
            if ((e.format.channels != 1 && e.format.channels != 2) ||
                (e.format.bits != 8 && e.format.bits != 16) || e.format.rate < 1000)
                error.set(line.number, "unsupported wave format");
            effects.push_back(std::move(e));
        } else if (head == "layer") {
            if (effects.empty()) {
                error.set(line.number, "layer outside an effect");
                return effects;
            }
            effects.back().layers.push_back(parseLayer(line.words, 1, line.number, error));
        } else {
            error.set(line.number, "unknown line '" + head + "'");
        }
    }
    return effects;
}

std::vector<double> renderEffect(const Effect& effect) {
    const int channels = effect.format.channels;
    const size_t frames = static_cast<size_t>(std::lround(effect.seconds * effect.format.rate));
    std::vector<double> buffer(frames * channels, 0.0);
    for (const Layer& layer : effect.layers) renderLayer(layer, effect.format.rate, channels, buffer);
    applyEcho(buffer, channels, effect.format.rate, effect.echoDelay, effect.echoFeedback, effect.echoMix);
    if (effect.drive > 0) {
        // Saturating the normalised mix raises its body without raising its peak.
        normalize(buffer, 1.0);
        // With drive 2 a sample at 1.0 becomes 0.96 and one at 0.25 becomes 0.46: quiet parts rise
        // while the peak hardly moves.
        for (double& v : buffer) v = std::tanh(v * effect.drive);
    }
    // A short fade at the very end, so that no sound stops on a click.
    const size_t fade = std::min<size_t>(frames, effect.format.rate / 200);
    // i counts back from the end, so the last frame is multiplied by 0. The fade lasts 5 ms, 220
    // frames at 44100 Hz; with no frames the loop never divides.
    for (size_t i = 0; i < fade; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[(frames - 1 - i) * channels + c] *= static_cast<double>(i) / fade;
    // Has to follow the saturation and the fade, which can both change the peak.
    normalize(buffer, effect.peak);
    if (effect.loudness < 0) {
        // Balanced by how loud it sounds; a sound too peaky to reach its loudness under its
        // peak stays at the peak (the loudness check shows it).
        const double now = loudestLoudness(buffer, channels, effect.format.rate);
        // For a target of -14, a sound measured at -8 gets a gain of 0.50, while one at -20 would
        // need 2.0 and stays at 1.
        const double gain = std::min(1.0, std::pow(10.0, (effect.loudness - now) / 20));
        for (double& v : buffer)
            v *= gain;
    }
    return buffer;
}

} // namespace audio
