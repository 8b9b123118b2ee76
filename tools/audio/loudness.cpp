// K-weighted loudness; see loudness.h.
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Measures loudness by passing each channel through two second-order filters in a row, squaring
// the result and averaging it over time. The filters carry state from sample to sample, so each
// channel of each measurement starts with fresh ones. Both measurements share the per-frame power
// and the conversion to LUFS and differ in the stretch they average.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to be saved before the newer one overwrites it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, designed for any rate from their analogue prototypes:
// a high shelf of +4 dB above about 1.7 kHz (the head) and a high-pass at 38 Hz.
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator sums to zero, so a constant offset drops out once the filter has settled.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The K-weighted power of each frame, summed over the two sides.
std::vector<double> weightedPower(const std::vector<double>& samples, int channels, int rate) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad s = shelf(rate), h = highPass(rate);
        for (size_t f = 0; f < frames; ++f) {
            const double y = h.step(s.step(samples[f * channels + c]));
            power[f] += y * y * (channels == 1 ? 2 : 1);
        }
    }
    return power;
}

double lufs(double meanPower) {
    // The finite floor stands in for log10(0), so renderEffect can compute a gain from the result
    // even for silence.
    return meanPower > 1e-20 ? -0.691 + 10 * std::log10(meanPower) : -200;
}

} // namespace

double loudestLoudness(const std::vector<double>& samples, int channels, int rate, double window) {
    const std::vector<double> power = weightedPower(samples, channels, rate);
    const size_t length = std::max<size_t>(1, static_cast<size_t>(window * rate));
    if (power.size() <= length) {
        double sum = 0;
        for (double p : power)
            sum += p;
        // Divides by the full window, as if silence followed: a steady 50 ms sound in a 100 ms
        // window reads about 3 dB lower than the same sound held.
        return lufs(sum / static_cast<double>(length));
    }
    // running[i] is the sum of the first i frames, so a window costs one subtraction.
    std::vector<double> running(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i)
        running[i + 1] = running[i] + power[i];
    double best = 0;
    // At least 1, or the loop below would never advance for a window under four frames.
    const size_t hop = std::max<size_t>(1, length / 4);
    for (size_t start = 0; start + length <= power.size(); start += hop)
        best = std::max(best, running[start + length] - running[start]);
    return lufs(best / static_cast<double>(length));
}

double wholeLoudness(const std::vector<double>& samples, int channels, int rate) {
    const std::vector<double> power = weightedPower(samples, channels, rate);
    double sum = 0;
    for (double p : power)
        sum += p;
    return lufs(power.empty() ? 0 : sum / static_cast<double>(power.size()));
}

} // namespace audio
