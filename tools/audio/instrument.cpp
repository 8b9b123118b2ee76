// Instrument rendering; see instrument.h.
#include "instrument.h"

#include <algorithm>
#include <cmath>

namespace audio {

RenderedSample renderInstrument(const Instrument& ins) {
    RenderedSample out;
    out.rate = static_cast<int>(std::lround(8363.0 * std::pow(2.0, ins.shift)));
    size_t frames = static_cast<size_t>(std::lround(ins.seconds * out.rate));
    const bool looped = ins.cycle > 0 && ins.loop;
    const size_t loop = static_cast<size_t>(ins.cycle) * ins.periods;
    // A looped tone must be steady through its loop: the envelopes and sweeps of its layers
    // settle first, and the loop is the last whole `loop` samples after that.
    std::vector<Layer> layers = ins.layers;
    if (looped) {
        double steady = 0;
        for (Layer& layer : layers) {
            const double settle = layer.start + layer.attack + layer.hold + layer.decay;
            if (layer.sweep <= 0) layer.sweep = layer.attack + layer.hold + layer.decay;
            steady = std::max(steady, settle);
        }
        frames = std::max(frames, static_cast<size_t>(std::ceil(steady * out.rate)) + loop);
        frames = (frames + loop - 1) / loop * loop;
    }
    frames += frames & 1;

    // Rendered a little longer than kept, so that the end-of-layer fade falls outside the loop.
    std::vector<double> buffer(frames + (looped ? 4 * loop + out.rate / 20 : 0), 0.0);
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer layer = layers[i];
        if (ins.harmonics[i] > 0) {
            const double pitch = static_cast<double>(out.rate) / ins.cycle;
            layer.freq = ins.harmonics[i] * pitch;
            if (layer.freqEnd > 0) layer.freqEnd = 0;
        }
        renderLayer(layer, out.rate, 1, buffer);
    }
    buffer.resize(frames);
    normalize(buffer, ins.peak);
    out.data = std::move(buffer);

    if (looped) {
        out.loopStart = frames - loop;
        out.loopLength = loop;
    }
    if (ins.cycle > 0) {
        const double pitch = static_cast<double>(out.rate) / ins.cycle;
        const double note = 69 + 12 * std::log2(pitch / 440.0);
        out.baseNote = static_cast<int>(std::lround(note));
        out.detune = out.baseNote - note;
    }
    return out;
}

} // namespace audio
