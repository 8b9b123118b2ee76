// Oscillators, envelopes, filters and echo of the synthesiser; see synth.h.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the jump of a saw or square edge over one sample either side (polyBLEP), so the
// oscillators do not alias harshly at our low sample rates.
double blep(double t, double dt) {
    // Guards the divisions below, and gives up smoothing when the pitch is zero or a cycle is no
    // longer than one sample.
    if (dt <= 0 || dt >= 1) return 0;
    // Just after the edge the result climbs from -1 to 0; just before it, the branch below climbs
    // from 0 to 1. For a saw at phase 0 the caller gets -1 - (-1) = 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Zero-delay state-variable filter: stable for every cutoff below half the rate.
struct Svf {
    // The filter's memory between samples. Each filter in a signal chain needs its own Svf, and
    // run must be called once per sample in order.
    double ic1 = 0, ic2 = 0;
    void run(double in, double cutoff, double resonance, int rate, double& low, double& high) {
        // The tangent below grows without bound towards half the rate, so the cutoff stops just
        // short of it.
        double fc = std::clamp(cutoff, 10.0, rate * 0.49);
        double g = std::tan(kPi * fc / rate);
        // Damping: resonance 0 gives 2, and the limit of 0.95 leaves 0.1, so the filter cannot
        // ring for ever.
        double k = 2 - 2 * std::clamp(resonance, 0.0, 0.95);
        double a1 = 1 / (1 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        high = in - k * v1 - v2;
    }
};

// Goes from one value to the other as u runs from 0 to 1; a negative target means no sweep.
// Between positive values it moves by equal ratios, as pitch is heard: 200 to 800 is 400 halfway.
// With a zero at either end the ratio is useless, so it moves in a straight line.
double sweep(double from, double to, double u) {
    if (to < 0 || to == from) return from;
    if (from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

bool parseWave(std::string_view name, Wave& wave) {
    static const struct {
        const char* name;
        Wave wave;
    } kWaves[] = {{"square", Wave::Square}, {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                  {"sine", Wave::Sine},     {"noise", Wave::Noise}};
    for (const auto& w : kWaves)
        if (name == w.name) {
            wave = w.wave;
            return true;
        }
    return false;
}

} // namespace

// Reads words from index first on, so a caller can skip its keyword. The layer is returned even
// after an error, and the caller has to check error before using it.
Layer parseLayer(const std::vector<std::string>& words, size_t first, int line, ParseError& error) {
    Layer layer;
    // Maps a key to the member it sets, so a new plain number needs just one row in the table. The
    // members must be of type double.
    struct Field {
        const char* key;
        double Layer::*member;
    };
    static const Field kFields[] = {
        {"start", &Layer::start},         {"length", &Layer::length},     {"attack", &Layer::attack},
        {"hold", &Layer::hold},           {"decay", &Layer::decay},       {"curve", &Layer::curve},
        {"sustain", &Layer::sustain},     {"release", &Layer::release},   {"level", &Layer::level},
        {"freq", &Layer::freq},           {"freq_end", &Layer::freqEnd},  {"slide", &Layer::slide},       {"sweep", &Layer::sweep},
        {"duty", &Layer::duty},           {"duty_end", &Layer::dutyEnd},  {"vib_depth", &Layer::vibDepth},
        {"vib_rate", &Layer::vibRate},    {"vib_delay", &Layer::vibDelay}, {"arp_rate", &Layer::arpRate},
        {"lowpass", &Layer::lowpass},     {"lowpass_end", &Layer::lowpassEnd},
        {"resonance", &Layer::resonance}, {"highpass", &Layer::highpass},
        {"highpass_end", &Layer::highpassEnd}, {"drive", &Layer::drive}, {"pan", &Layer::pan},
    };
    for (size_t i = first; i < words.size(); ++i) {
        std::string_view key, value;
        if (!splitParam(words[i], key, value)) {
            error.set(line, "expected key=value, got '" + words[i] + "'");
            return layer;
        }
        if (key == "wave") {
            if (!parseWave(value, layer.wave)) error.set(line, "unknown wave '" + std::string(value) + "'");
            continue;
        }
        if (key == "seed") {
            int seed = 0;
            if (!parseInt(value, seed)) error.set(line, "bad seed");
            // Negative seeds wrap around, so -1 becomes 4294967295.
            layer.seed = static_cast<uint32_t>(seed);
            continue;
        }
        if (key == "arp") {
            layer.arp.clear();
            size_t pos = 0;
            // The <= also hands the empty item after a trailing comma to parseInt. For "0,4,7" pos
            // goes 0, 2, 4 and then 6, past the size of 5, which ends the loop.
            while (pos <= value.size()) {
                size_t comma = value.find(',', pos);
                if (comma == std::string_view::npos) comma = value.size();
                int step = 0;
                if (!parseInt(value.substr(pos, comma - pos), step)) error.set(line, "bad arp list");
                layer.arp.push_back(step);
                pos = comma + 1;
            }
            continue;
        }
        bool known = false;
        for (const auto& f : kFields)
            if (key == f.key) {
                known = true;
                if (!parseNumber(value, layer.*f.member))
                    error.set(line, "bad number for " + std::string(key));
            }
        if (!known) error.set(line, "unknown parameter '" + std::string(key) + "'");
    }
    return layer;
}

// Adds the layer to what the buffer already holds, so layers are mixed by calling this in turn on
// one buffer. One channel is written plainly, otherwise samples are interleaved left and right.
void renderLayer(const Layer& layer, int rate, int channels, std::vector<double>& buffer) {
    const size_t frames = buffer.size() / channels;
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    double length = layer.length;
    // Without a length, a sustained layer fills the rest of the buffer, and any other ends with
    // its decay, since nothing would sound after it.
    if (length <= 0) {
        length = layer.sustain > 0 ? static_cast<double>(frames) / rate - layer.start
                                   : layer.attack + layer.hold + layer.decay;
    }
    const size_t count = static_cast<size_t>(std::lround(length * rate));
    const double slide = layer.slide > 0 ? layer.slide : length;
    // The squares of the two gains add up to 1, which keeps the loudness even across the stereo
    // field. The centre gives about 0.707 on each side.
    const double panLeft = std::sqrt(0.5 * (1 - std::clamp(layer.pan, -1.0, 1.0)));
    const double panRight = std::sqrt(0.5 * (1 + std::clamp(layer.pan, -1.0, 1.0)));

    double phase = 0;
    double noiseValue = 0;
    // The noise depends on the seed alone, so rendering the same layer again gives the same
    // samples.
    uint32_t noiseState = layer.seed * 2654435761u + 12345u;
    Svf low, high;
    for (size_t i = 0; i < count && first + i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Progress of the duty and filter sweeps; pitch has its own time in slide. Dividing by
        // count - 1 makes the last sample reach exactly 1, and the test on count avoids a division
        // by zero.
        const double u = layer.sweep > 0 ? std::min(t / layer.sweep, 1.0)
                         : count > 1      ? static_cast<double>(i) / (count - 1)
                                          : 0;

        double env;
        // A stage of zero length is never entered, so its division cannot meet a zero.
        if (t < layer.attack) {
            env = t / layer.attack;
        } else if (t < layer.attack + layer.hold) {
            env = 1;
        } else if (t < layer.attack + layer.hold + layer.decay) {
            double d = (t - layer.attack - layer.hold) / layer.decay;
            // A curve above 1 drops fast and then flattens. Halfway with curve 2 and sustain 0.2
            // the level is 0.2 + 0.8 * 0.25 = 0.4.
            env = layer.sustain + (1 - layer.sustain) * std::pow(1 - d, layer.curve);
        } else {
            env = layer.sustain;
        }
        const double left = length - t;
        // The release is multiplied in, counted back from the end, so it also fades a layer that
        // is still decaying.
        if (layer.release > 0 && left < layer.release) env *= std::max(0.0, left / layer.release);

        double freq = layer.freqEnd > 0 ? sweep(layer.freq, layer.freqEnd, std::min(t / slide, 1.0))
                                        : layer.freq;
        // Arpeggio and vibrato add up in semitones, 12 of which double the frequency. With
        // arp_rate 10 and three steps, t = 0.25 picks step 2 and t = 0.35 is back at step 0.
        double semis = 0;
        if (!layer.arp.empty() && layer.arpRate > 0)
            semis += layer.arp[static_cast<size_t>(t * layer.arpRate) % layer.arp.size()];
        if (layer.vibDepth != 0 && t >= layer.vibDelay)
            semis += layer.vibDepth * std::sin(2 * kPi * layer.vibRate * (t - layer.vibDelay));
        if (semis != 0) freq *= std::pow(2.0, semis / 12);
        const double dt = freq / rate;

        double v = 0;
        switch (layer.wave) {
        case Wave::Square: {
            // The limits keep both edges in each cycle, so the pulse never turns into a constant
            // level.
            double duty = std::clamp(sweep(layer.duty, layer.dutyEnd, u), 0.02, 0.98);
            v = phase < duty ? 1 : -1;
            v += blep(phase, dt);
            // The falling edge lies at phase = duty; the fmod gives the phase since that edge. It
            // is subtracted because this jump goes down, while the one at phase 0 goes up.
            v -= blep(std::fmod(phase + 1 - duty, 1.0), dt);
            break;
        }
        case Wave::Saw:
            v = 2 * phase - 1 - blep(phase, dt);
            break;
        case Wave::Triangle:
            // Has corners but no jumps, so it needs no edge smoothing.
            v = 2 * std::fabs(2 * phase - 1) - 1;
            break;
        case Wave::Sine:
            v = std::sin(2 * kPi * phase);
            break;
        case Wave::Noise:
            // A value is held for one cycle, so freq sets how coarse the noise is: 1000 Hz at a
            // rate of 8000 holds each value for 8 samples.
            if (i == 0 || phase + dt >= 1 || dt >= 1) {
                noiseState = noiseState * 1664525u + 1013904223u;
                // Drops the low 8 bits, the least random ones of such a generator, and scales the
                // other 24 to the range from -1 up to just below 1.
                noiseValue = static_cast<double>(noiseState >> 8) / 8388608.0 - 1;
            }
            v = noiseValue;
            break;
        }
        // The phase is accumulated instead of computed from t, so a change of frequency bends the
        // wave without a click.
        phase += dt;
        phase -= std::floor(phase);

        double lo = 0, hi = 0;
        if (layer.lowpass > 0) {
            low.run(v, sweep(layer.lowpass, layer.lowpassEnd, u), layer.resonance, rate, lo, hi);
            v = lo;
        }
        if (layer.highpass > 0) {
            high.run(v, sweep(layer.highpass, layer.highpassEnd, u), 0, rate, lo, hi);
            v = hi;
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1 and lifts quieter ones: with drive 2,
        // 0.5 becomes about 0.79. It comes before the envelope so that the distortion does not
        // change as the sound fades.
        if (layer.drive > 0) v = std::tanh(v * layer.drive) / std::tanh(layer.drive);
        v *= env * layer.level;

        if (channels == 1) {
            buffer[first + i] += v;
        } else {
            buffer[2 * (first + i)] += v * panLeft;
            buffer[2 * (first + i) + 1] += v * panRight;
        }
    }
}

// Repeats come every delay seconds, the first scaled by mix and each later one by feedback again:
// with 0.5 for both, 0.5, 0.25, 0.125. The buffer does not grow, so it needs room at its end for
// the repeats to ring out.
void applyEcho(std::vector<double>& buffer, int channels, int rate, double delay, double feedback,
               double mix) {
    const size_t d = static_cast<size_t>(std::lround(delay * rate));
    if (d == 0 || mix <= 0) return;
    const size_t frames = buffer.size() / channels;
    // Repeats are gathered apart from the dry signal, so the loop reads only unmixed input. The
    // first d frames stay silent.
    std::vector<double> wet(buffer.size(), 0.0);
    for (size_t i = d; i < frames; ++i) {
        if (channels == 1) {
            wet[i] = buffer[i - d] + feedback * wet[i - d];
        } else {
            // The left repeat comes from the right signal and the other way round: ping-pong.
            wet[2 * i] = buffer[2 * (i - d) + 1] + feedback * wet[2 * (i - d) + 1];
            wet[2 * i + 1] = buffer[2 * (i - d)] + feedback * wet[2 * (i - d)];
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += mix * wet[i];
}

void normalize(std::vector<double>& buffer, double peak) {
    double most = 0;
    for (double v : buffer) most = std::max(most, std::fabs(v));
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (most <= 0) return;
    // One gain for the whole buffer keeps the stereo balance. It can raise as well as lower: a
    // highest value of 1.9 with peak 0.95 halves everything.
    for (double& v : buffer) v *= peak / most;
}

} // namespace audio
