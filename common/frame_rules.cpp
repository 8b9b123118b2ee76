// The presentation pattern, the turbo rule and the frame pacing.
#include "common/frame_rules.h"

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
        state.anyButtonPushedMaskSave = in.anyButtonPushedMask;
    } else if (!in.isAboutToWin && in.isGameActive && in.anyButtonPushedMask != state.anyButtonPushedMaskSave) {
        boost = true;
    }
    if (boost) {
        if (state.turboMode == 0)
            state.turboMode = boundary ? 2 : 1;
        else if (boundary && state.turboMode <= 15)
            state.turboMode += 1;
    } else if (boundary && state.turboMode > 0) {
        state.turboMode -= 1;
    }
    if (state.turboMode == 0) return 0;
    return state.turboMode + 16 < 31 ? state.turboMode + 16 : 31;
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
    pacer.deadline += kFramePeriodNs;
    return decision;
}
