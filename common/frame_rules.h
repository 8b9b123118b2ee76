// The frame loop's decisions as pure functions: the presentation pattern of
// the turbo, the turbo level, and the pacing of presented frames to 60 per
// second by a high-resolution clock.
#pragma once

#include <cstdint>

// The presentation pattern: row r presents 32 - r frames of every 32.
// pattern[r][c] = 1 when frame c (frame counter mod 32) of row r is shown.
void buildShowFrame(uint8_t pattern[32][32]);

// The turbo state that the frame loop carries from frame to frame.
struct TurboState {
    int turboMode = 0;  // 0..16; 0 = every frame shown
    int anyButtonPushedMaskSave = 0;
};

// What the turbo rule needs to know of this frame.
struct TurboInputs {
    int frameCounter;
    int anyButtonPushedMask;
    bool someHumanPlayersNotDead;
    bool isAboutToWin;
    bool isGameActive;
};

// Advances the turbo level by one frame and returns the row of the
// presentation pattern to use.
int turboRow(TurboState& state, const TurboInputs& in);

// Pacing: presented frames follow a fixed time step of 1/60 s with a
// deadline that advances by one step per presented frame. A frame that
// finds the clock more than a small lag behind its deadline is not
// presented (the game catches up without waiting); after a stall of more
// than kMaxLagFrames the deadline starts afresh instead of racing.
struct FramePacer {
    int64_t deadline = 0;
    bool started = false;
};

inline constexpr int64_t kFramePeriodNs = 1000000000 / 60 + 1;  // 16,666,667 ns
inline constexpr int64_t kCatchUpLagNs = 2 * kFramePeriodNs;
inline constexpr int64_t kMaxLagNs = 8 * kFramePeriodNs;

struct PaceDecision {
    int64_t waitNs;  // how long to wait before presenting
    bool present;    // false: skip this presentation to catch up
};

// Called for each frame that is to be shown, with the clock's reading.
PaceDecision paceFrame(FramePacer& pacer, int64_t nowNs);
