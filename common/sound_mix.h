// How the effects share the mixer's channels, and the soft limiter on the mixer's output.
//
// The mixer keeps its eight channels. An effect takes the first free one; when none is free, a
// sound that must be heard (a death, the draw, the win, the match start, the apocalypse
// warning) takes the channel of the oldest effect of lower rank instead of being dropped.
//
// The effects are summed without SDL_mixer's clipping: each playing channel hands its samples
// (at their volume) to our own sum and leaves silence in the mixer's; the post-mix effect adds
// that sum to the music and passes the whole through a peak limiter, so that overlapping
// effects at any volume never reach full scale.
#pragma once

#include <cstdint>

struct Mix_Chunk;

// 2 for the sounds that steal a channel, 1 for the explosion, 0 for the rest.
int effectRank(int sample);

// Plays sample `sample` once on the first free channel, or on a stolen one (see above).
// Returns the channel, or -1 when the sound was dropped.
int playEffect(int sample, Mix_Chunk* chunk);

// Installs the channels' hand-over and the limiter on the opened mixer (a 16-bit output);
// false, and SDL_mixer's own clipping sum stays, when the output is of another format.
bool startSoftLimiter();

// Which of `count` busy channels an effect of rank `rank` takes: the one of lowest rank below
// `rank`, the oldest (smallest start number) among equals; -1 when none ranks lower.
struct ChannelUse {
    int rank = 0;
    uint64_t started = 0;
};
int channelToSteal(const ChannelUse* uses, int count, int rank);

// A peak limiter over interleaved frames in sample units (32,768 = full scale): the gain falls
// at once to keep every frame at or under the ceiling and recovers smoothly (a release of about
// 60 ms); below the ceiling the sound passes unchanged.
class SoftLimiter {
  public:
    static constexpr float kCeiling = 0.89f * 32768.0f; // -1 dBFS

    void reset(int rate, int channels);
    // Limits `frames` frames of `in` into `out`.
    void process(const float* in, int16_t* out, int frames);
    float gain() const { return gain_; }

  private:
    int channels_ = 2;
    float release_ = 0.0004f; // share of the way back to full gain per frame
    float gain_ = 1.0f;
};
