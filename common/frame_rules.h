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
    int turboMode = 0; // 0..16; 0 = every frame shown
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

// Whether this frame is shown: the turbo rule picks the pattern's row (the
// demo check always the last row), the frame counter its column. A round
// that is not running, or is paused, then drops the turbo and the blend at
// once; the decision for this frame has already been taken.
struct ShowState {
    TurboState turbo;
    uint8_t previousSkipRendering = 0; // the turbo skipped the frame before
};
bool showThisFrame(ShowState& state, const uint8_t pattern[32][32], const TurboInputs& in, bool paused,
                   bool checkingDemos);

// The controller's pause and escape rule, first in every frame. Holding
// start after the first 60 frames of a round pauses or resumes once per
// hold; start with select held leaves the round, every frame while both
// are held. `beeingPlaying` counts the frames of the running round.
enum class ControllerRequest { None, Pause, Escape };
ControllerRequest controllerPauseRule(int& beeingPlaying, int& anyStartButtonPushedCounter, bool gameActive,
                                      int anyStartButtonPushedMask, int anySelectButtonPushedMask);

// Pacing: presented frames follow a fixed time step of 1/60 s with a
// deadline that advances by one step per presented frame. A frame that
// finds the clock more than a small lag behind its deadline is not
// presented (the game catches up without waiting); after a stall of more
// than kMaxLagFrames the deadline starts afresh instead of racing.
struct FramePacer {
    int64_t deadline = 0;
    bool started = false;
};

inline constexpr int64_t kFramePeriodNs = 1000000000 / 60 + 1; // 16,666,667 ns
inline constexpr int64_t kCatchUpLagNs = 2 * kFramePeriodNs;
inline constexpr int64_t kMaxLagNs = 8 * kFramePeriodNs;

struct PaceDecision {
    int64_t waitNs; // how long to wait before presenting
    bool present;   // false: skip this presentation to catch up
};

// Called for each frame that is to be shown, with the clock's reading.
PaceDecision paceFrame(FramePacer& pacer, int64_t nowNs);

// The presentation of a frame: a frame to be shown is paced, and may still
// be dropped to catch up. Only a frame that the turbo skipped on purpose
// makes the next one blend (the blend smooths the fast-forward); a frame
// dropped by the catch-up is followed by a plain, sharp one.
PaceDecision presentationRule(ShowState& state, FramePacer& pacer, bool show, int64_t nowNs);
