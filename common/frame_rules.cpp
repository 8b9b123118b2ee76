// The presentation pattern, the turbo rule and the frame pacing.
#include "common/frame_rules.h"

// Decides whether a frame is shown and how long to wait for it, with all state held by the caller.
// showThisFrame looks the frame up in a row chosen by turboRow; presentationRule takes such an
// answer and asks paceFrame only about frames to be shown. The pattern must be built first: each
// column adds the row's step, and a sum past 99999 marks the column. Row 16 adds 50000 and so
// marks every second column. The sum is back at 0 after each row.
void buildShowFrame(uint8_t pattern[32][32]) {
    int accumulator = 0;
    for (int row = 0; row < 32; ++row) {
        const int step = 100000 - 3125 * row;
        for (int column = 0; column < 32; ++column) {
            accumulator += step;
            if (accumulator > 99999) {
                accumulator -= 100000;
                pattern[row][column] = 1;
            } else {
                pattern[row][column] = 0;
            }
        }
    }
}

int turboRow(TurboState& state, const TurboInputs& in) {
    const bool boundary = (in.frameCounter & 31) == 0;
    if (in.anyButtonPushedMask == 0) state.anyButtonPushedMaskSave = 0;
    bool boost = false;
    if (in.someHumanPlayersNotDead) {
        // Buttons held while a human still lives are remembered, so a key still down at the last
        // death gives no boost until the mask changes.
        state.anyButtonPushedMaskSave = in.anyButtonPushedMask;
    } else if (!in.isAboutToWin && in.isGameActive &&
               in.anyButtonPushedMask != state.anyButtonPushedMaskSave) {
        boost = true;
    }
    if (boost) {
        // The first step from 0 takes effect at once; later ones wait for a frame counter
        // divisible by 32.
        if (state.turboMode == 0)
            state.turboMode = boundary ? 2 : 1;
        else if (boundary && state.turboMode <= 15)
            state.turboMode += 1;
    } else if (boundary && state.turboMode > 0) {
        state.turboMode -= 1;
    }
    if (state.turboMode == 0) return 0;
    // Level 1 uses row 17 (15 of 32 frames shown); levels 15 and 16 both use row 31 (1 of 32).
    return state.turboMode + 16 < 31 ? state.turboMode + 16 : 31;
}

bool showThisFrame(ShowState& state, const uint8_t pattern[32][32], const TurboInputs& in, bool paused,
                   bool checkingDemos) {
    const int row = checkingDemos ? 31 : turboRow(state.turbo, in);
    const bool show = pattern[row][static_cast<unsigned>(in.frameCounter) & 31u] == 1;
    if (!in.isGameActive || paused) {
        state.previousSkipRendering = 0;
        state.turbo.turboMode = 0;
    }
    return show;
}

ControllerRequest controllerPauseRule(int& beeingPlaying, int& anyStartButtonPushedCounter, bool gameActive,
                                      int anyStartButtonPushedMask, int anySelectButtonPushedMask) {
    if (!gameActive) {
        beeingPlaying = 0;
        return ControllerRequest::None;
    }
    beeingPlaying += 1;
    if (beeingPlaying <= 60) return ControllerRequest::None;
    if (anyStartButtonPushedMask == 0) {
        anyStartButtonPushedCounter = 0;
        return ControllerRequest::None;
    }
    if (anySelectButtonPushedMask != 0) return ControllerRequest::Escape;
    // The count grows through the hold, so only its first counted frame equals 1.
    anyStartButtonPushedCounter += 1;
    return anyStartButtonPushedCounter == 1 ? ControllerRequest::Pause : ControllerRequest::None;
}

PaceDecision presentationRule(ShowState& state, FramePacer& pacer, bool show, int64_t nowNs) {
    PaceDecision decision{0, false};
    // A frame that is not shown neither waits nor moves the deadline, which lets the turbo outrun
    // the clock.
    if (show) decision = paceFrame(pacer, nowNs);
    state.previousSkipRendering = show ? 0 : 1;
    return decision;
}

PaceDecision paceFrame(FramePacer& pacer, int64_t nowNs) {
    if (!pacer.started) {
        pacer.started = true;
        pacer.deadline = nowNs;
    }
    const int64_t lag = nowNs - pacer.deadline;
    PaceDecision decision{0, true};
    if (lag > kMaxLagNs) {
        // A stall (a window drag, a debugger): start afresh rather than race.
        pacer.deadline = nowNs;
    } else if (lag > kCatchUpLagNs) {
        decision.present = false;
    } else if (lag < 0) {
        decision.waitNs = -lag;
    }
    // Dropped frames advance the deadline too: at 50 ms of lag the frame is dropped, and the lag
    // shrinks by about 16.7 ms.
    pacer.deadline += kFramePeriodNs;
    return decision;
}
