// Channel priority and the soft limiter; see sound_mix.h.
#include "common/sound_mix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace {

// Effects are started on mixer channels here, and their samples are summed and limited outside the
// mixer's own mix. playEffect picks a channel and startOn attaches handOverChannel to it; that
// callback moves the samples into effectSum, and limitOutput adds what the mixer still holds and
// limits the total. An effect started before startSoftLimiter succeeds stays in the mixer's own
// sum.
constexpr int kMaxChannels = 32;
ChannelUse channelUse[kMaxChannels];
uint64_t startCount = 0;

// The sum of the effects of the buffer being mixed, in sample units: written by the channels'
// hand-over, read and cleared by the post-mix effect, both inside the mixer's callback.
constexpr int kMaxSamples = 16384;
float effectSum[kMaxSamples];
SoftLimiter limiter;
int outputChannels = 2;
bool limiting = false;

void handOverChannel(int channel, void* stream, int length, void*) {
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    // SDL_mixer applies volumes after a channel's effects, when these samples are already
    // silenced, so both are applied here: chunk 64 and channel 128 give 64 * 128 / 16384 = 0.5.
    const float volume = (chunk != nullptr ? chunk->volume : MIX_MAX_VOLUME) *
                         static_cast<float>(Mix_Volume(channel, -1)) / (MIX_MAX_VOLUME * MIX_MAX_VOLUME);
    int16_t* samples = static_cast<int16_t*>(stream);
    const int count = std::min(length / 2, kMaxSamples);
    for (int i = 0; i < count; ++i) {
        effectSum[i] += samples[i] * volume;
        samples[i] = 0;
    }
}

void limitOutput(void*, Uint8* stream, int length) {
    int16_t* samples = reinterpret_cast<int16_t*>(stream);
    const int count = std::min(length / 2, kMaxSamples);
    for (int i = 0; i < count; ++i)
        effectSum[i] += samples[i];
    limiter.process(effectSum, samples, count / outputChannels);
    // Without this the next buffer would add these effects again.
    std::fill(effectSum, effectSum + count, 0.0f);
}

// Starts `chunk` on `channel`, with the hand-over in place before the first buffer is mixed.
int startOn(int channel, int sample, Mix_Chunk* chunk) {
    if (limiting) {
        Mix_UnregisterEffect(channel, handOverChannel); // a left-over from a failed start
        Mix_RegisterEffect(channel, handOverChannel, nullptr, nullptr);
    }
    const int played = Mix_PlayChannelTimed(channel, chunk, 0, -1);
    // Numbers start at 1 and grow, so a smaller one means an older start.
    if (played >= 0 && played < kMaxChannels) channelUse[played] = {effectRank(sample), ++startCount};
    return played;
}

} // namespace

int effectRank(int sample) {
    switch (sample) {
    case 7:
    case 15:
    case 16:
    case 17:
    case 18:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int channelToSteal(const ChannelUse* uses, int count, int rank) {
    int best = -1;
    for (int ch = 0; ch < count; ++ch) {
        if (uses[ch].rank >= rank) continue;
        // For rank 2 against (rank 1, start 5), (0, 9), (0, 3), best goes from 0 to 1 for the
        // lower rank, then to 2 for the older start.
        if (best < 0 || uses[ch].rank < uses[best].rank ||
            (uses[ch].rank == uses[best].rank && uses[ch].started < uses[best].started))
            best = ch;
    }
    return best;
}

int playEffect(int sample, Mix_Chunk* chunk) {
    const int channels = std::min(Mix_AllocateChannels(-1), kMaxChannels);
    for (int ch = 0; ch < channels; ++ch)
        if (Mix_Playing(ch) == 0) return startOn(ch, sample, chunk);
    const int rank = effectRank(sample);
    // Rank 1 never steals; it only makes a channel a later victim than rank 0.
    if (rank < 2) return -1;
    const int victim = channelToSteal(channelUse, channels, rank);
    if (victim < 0) return -1;
    Mix_HaltChannel(victim);
    return startOn(victim, sample, chunk);
}

bool startSoftLimiter() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1)
        return false;
    limiter.reset(frequency, channels);
    outputChannels = channels;
    std::fill(effectSum, effectSum + kMaxSamples, 0.0f);
    Mix_SetPostMix(limitOutput, nullptr);
    limiting = true;
    return true;
}

void SoftLimiter::reset(int rate, int channels) {
    channels_ = std::max(1, channels);
    // The gap to full gain shrinks to about 37% in 0.06 s: 2,646 frames at 44,100 Hz, a share near
    // 0.00038.
    release_ = 1.0f - std::exp(-1.0f / (0.06f * static_cast<float>(std::max(rate, 1000))));
    gain_ = 1.0f;
}

void SoftLimiter::process(const float* in, int16_t* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        const float* frame = in + static_cast<size_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1.0f - gain_) * release_;
        // Follows the recovery so that the ceiling has the last word: a peak of 40,000 at gain 1
        // gives 29,163.5 / 40,000, about 0.73. A silent frame fails the test, so peak is never a
        // zero divisor.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels_; ++c)
            out[static_cast<size_t>(f) * channels_ + c] = static_cast<int16_t>(std::lround(frame[c] * gain_));
    }
}
