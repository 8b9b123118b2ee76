// The frame loop's decisions: the presentation pattern, the turbo rule and
// the pacing to 60 game frames per second on displays of every kind.
#include "common/frame_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string row(int r) {
    static uint8_t pattern[32][32];
    buildShowFrame(pattern);
    std::string s;
    for (int c = 0; c < 32; ++c)
        s += static_cast<char>('0' + pattern[r][c]);
    return s;
}

TEST(ShowFrame, RowsPresentThirtyTwoMinusRowFrames) {
    EXPECT_EQ(row(0), std::string(32, '1'));
    EXPECT_EQ(row(16), "01010101010101010101010101010101");
    // Ones in columns 2, 4, 6, 8, 10, 12, 14, 17, 19, 21, 23, 25, 27, 29, 31.
    EXPECT_EQ(row(17), "00101010101010100101010101010101");
    EXPECT_EQ(row(31), std::string(31, '0') + "1");
    for (int r = 0; r < 32; ++r) {
        const std::string s = row(r);
        EXPECT_EQ(std::count(s.begin(), s.end(), '1'), 32 - r) << r;
    }
}

struct TurboRun {
    TurboState state;
    int frame = 0;
    // Runs `frames` frames with the given situation; returns the last row.
    int run(int frames, int mask, bool humansNotDead, bool aboutToWin = false) {
        int r = 0;
        for (int i = 0; i < frames; ++i, ++frame)
            r = turboRow(state, TurboInputs{frame, mask, humansNotDead, aboutToWin, true});
        return r;
    }
};

TEST(Turbo, StaysOffWhileAHumanIsAlive) {
    TurboRun t;
    t.run(200, 0x55, true);
    EXPECT_EQ(t.state.turboMode, 0);
}

TEST(Turbo, RisesOneLevelPerThirtyTwoFramesUpToSixteenAndDecays) {
    TurboRun t;
    t.frame = 5;
    t.run(1, 0, false);
    EXPECT_EQ(t.run(1, 2, false), 17); // a key pressed off a boundary: level 1 at once
    EXPECT_EQ(t.state.turboMode, 1);
    t.run(32, 2, false);
    EXPECT_EQ(t.state.turboMode, 2);
    t.run(32 * 20, 2, false);
    EXPECT_EQ(t.state.turboMode, 16);
    EXPECT_EQ(t.run(1, 2, false), 31);
    t.run(64, 2, false, true); // about to win: slows down although the key is held
    EXPECT_EQ(t.state.turboMode, 14);
    t.run(32 * 20, 0, false);
    EXPECT_EQ(t.state.turboMode, 0);
}

TEST(Turbo, StartsAtTwoOnABoundary) {
    TurboRun t;
    t.frame = 32;
    t.run(1, 4, false);
    EXPECT_EQ(t.state.turboMode, 2);
}

TEST(Turbo, TheKeyHeldWhenTheLastHumanDiedDoesNotStartIt) {
    TurboRun t;
    t.frame = 3;
    t.run(10, 8, true);   // held while the human lives
    t.run(100, 8, false); // the human died: same key still held
    EXPECT_EQ(t.state.turboMode, 0);
    t.run(1, 8 | 16, false); // a further key
    EXPECT_GT(t.state.turboMode, 0);
}

TEST(ShowDecision, APausedOrEndedRoundDropsTheTurboAndTheBlendAtOnce) {
    uint8_t pattern[32][32];
    buildShowFrame(pattern);
    struct Case {
        bool active, paused;
        int turboAfter, skipAfter;
    };
    const Case cases[] = {{true, false, 16, 1}, {true, true, 0, 0}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        ShowState state;
        state.turbo.turboMode = 16;
        state.turbo.anyButtonPushedMaskSave = 0;
        state.previousSkipRendering = 1;
        // Frame 1 of 32 at turbo level 16 (row 31) is not shown; the
        // decision stands even when the turbo is dropped in the same frame.
        const bool show =
            showThisFrame(state, pattern, TurboInputs{1, 4, false, false, c.active}, c.paused, false);
        EXPECT_FALSE(show) << c.active << c.paused;
        EXPECT_EQ(state.turbo.turboMode, c.turboAfter) << c.active << c.paused;
        EXPECT_EQ(state.previousSkipRendering, c.skipAfter) << c.active << c.paused;
    }
}

TEST(ShowDecision, CheckingDemosShowsOneFrameInThirtyTwo) {
    uint8_t pattern[32][32];
    buildShowFrame(pattern);
    ShowState state;
    int shown = 0;
    for (int frame = 0; frame < 320; ++frame)
        shown += showThisFrame(state, pattern, TurboInputs{frame, 0, true, false, true}, false, true) ? 1 : 0;
    EXPECT_EQ(shown, 10);
}

// Only the turbo's skips blur the next frame; a frame the catch-up drops is
// followed by a sharp one. Each case is a run of frames: 's' shown and on
// time, 'l' shown but four periods late (the catch-up drops it), 't' skipped
// by the turbo; the expected presentations and blend flags after each frame.
TEST(ShowDecision, OnlyATurboSkipMakesTheNextFrameBlend) {
    struct Case {
        const char* frames;
        const char* presented;
        const char* blendNext;
    };
    const Case cases[] = {
        {"ss", "PP", ".."},       {"sl", "P-", ".."}, // dropped to catch up: the next frame is sharp
        {"st", "P-", ".B"},                           // skipped by the turbo: the next frame blends
        {"sttl", "P---", ".BB."},                     // a drop right after turbo skips ends the blend
        {"stls", "P--P", ".B.."},
    };
    for (const Case& c : cases) {
        ShowState state;
        FramePacer pacer;
        int64_t t = 0;
        std::string presented, blendNext;
        for (const char* f = c.frames; *f != 0; ++f) {
            if (*f == 'l') t += 4 * kFramePeriodNs;
            const FramePacer before = pacer;
            const PaceDecision d = presentationRule(state, pacer, *f != 't', t);
            if (*f == 't') {
                EXPECT_EQ(pacer.deadline, before.deadline) << "a turbo skip is not paced";
            }
            t += d.waitNs;
            presented += d.present ? 'P' : '-';
            blendNext += state.previousSkipRendering ? 'B' : '.';
        }
        EXPECT_EQ(presented, c.presented) << c.frames;
        EXPECT_EQ(blendNext, c.blendNext) << c.frames;
    }
}

// Start and select as the controllers hold them, one frame per character:
// '.' nothing, 's' start, 'b' start and select.
std::string controllerRun(const std::string& held, int frames0 = 0) {
    int beeingPlaying = frames0, counter = 0;
    std::string requests;
    for (char c : held) {
        const ControllerRequest r =
            controllerPauseRule(beeingPlaying, counter, true, c != '.' ? 1 : 0, c == 'b' ? 2 : 0);
        requests += r == ControllerRequest::Pause ? 'P' : r == ControllerRequest::Escape ? 'E' : '.';
    }
    return requests;
}

TEST(ControllerPause, StartPausesOncePerHoldAfterTheFirstSixtyFrames) {
    // Held from the round's first frame: the pause comes at frame 61, once.
    EXPECT_EQ(controllerRun(std::string(70, 's')), std::string(60, '.') + "P" + std::string(9, '.'));
    // Released and held again: once more (resume).
    EXPECT_EQ(controllerRun("sss..ss", 100), "P....P.");
    // Start and select together leave the round in every frame.
    EXPECT_EQ(controllerRun("bbb.", 100), "EEE.");
    EXPECT_EQ(controllerRun(std::string(61, 'b')), std::string(60, '.') + "E");
}

TEST(ControllerPause, OutsideARunningRoundNothingIsCounted) {
    int beeingPlaying = 500, counter = 0;
    EXPECT_EQ(controllerPauseRule(beeingPlaying, counter, false, 1, 1), ControllerRequest::None);
    EXPECT_EQ(beeingPlaying, 0);
}

// A display with a refresh rate (0 = no vertical sync) and the loop's own
// work per frame; counts game frames, presentations and the frames that
// were shown for more than one refresh (a stutter on a 60 Hz display).
struct DisplayRun {
    int64_t frames = 0, presented = 0, dropped = 0, repeated = 0;
};

DisplayRun simulate(double refreshHz, int64_t seconds, int64_t workNs) {
    DisplayRun result;
    FramePacer pacer;
    int64_t t = 1000000;
    const double period = refreshHz > 0 ? 1e9 / refreshHz : 0;
    int64_t lastVblank = -1;
    while (t < seconds * 1000000000LL) {
        t += workNs;
        const PaceDecision d = paceFrame(pacer, t);
        t += d.waitNs;
        result.frames += 1;
        if (!d.present) {
            result.dropped += 1;
            continue;
        }
        result.presented += 1;
        if (period > 0) {
            int64_t k = static_cast<int64_t>(t / period) + 1; // the present waits for the next refresh
            t = static_cast<int64_t>(k * period) + 20000;
            if (lastVblank >= 0 && k - lastVblank > static_cast<int64_t>(refreshHz / 60.0 + 0.5))
                result.repeated += 1;
            lastVblank = k;
        }
    }
    return result;
}

TEST(Pacing, SixtyGameFramesPerSecondOnEveryDisplay) {
    for (double hz : {59.94, 60.0, 75.0, 120.0, 144.0, 0.0}) {
        const int64_t seconds = 120;
        const DisplayRun r = simulate(hz, seconds, 3000000);
        const double fps = static_cast<double>(r.frames) / seconds;
        EXPECT_NEAR(fps, 60.0, 0.3) << hz << " Hz";
        EXPECT_LT(r.dropped, r.frames / 200 + 2) << hz << " Hz";
        if (hz == 60.0 || hz == 59.94) {
            EXPECT_LT(r.repeated, r.frames / 200 + 2) << hz << " Hz";
        }
    }
}

TEST(Pacing, AStallStartsAfreshInsteadOfRacing) {
    FramePacer pacer;
    int64_t t = 0;
    for (int i = 0; i < 10; ++i)
        t += paceFrame(pacer, t).waitNs;
    t += 2000000000; // two seconds without a frame
    int notPresented = 0;
    for (int i = 0; i < 30; ++i) {
        const PaceDecision d = paceFrame(pacer, t);
        t += d.waitNs + 1000000;
        if (!d.present) notPresented += 1;
    }
    EXPECT_EQ(notPresented, 0);
}

TEST(Pacing, ASlowFrameIsCaughtUpBySkippingPresentations) {
    FramePacer pacer;
    int64_t t = 0;
    for (int i = 0; i < 10; ++i)
        t += paceFrame(pacer, t).waitNs;
    t += 4 * kFramePeriodNs; // one frame took four periods
    int skipped = 0;
    for (int i = 0; i < 10; ++i) {
        const PaceDecision d = paceFrame(pacer, t);
        t += d.waitNs + 100000;
        if (!d.present) skipped += 1;
    }
    EXPECT_GE(skipped, 1);
    EXPECT_LE(skipped, 3);
}

} // namespace
