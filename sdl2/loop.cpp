// One displayed frame: the controller pause rule, the demo check, the
// events, the frame step and its wrapper, the sounds, the turbo decision,
// the picture conversion and the paced presentation.
#include "common/frame_input.h"
#include "common/frame_rules.h"
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/frame_source.h"
#include "sdl2/demo_check.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "sdl2/video.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

int beeingPlaying = 0;

namespace {

int anyStartButtonPushedCounter = 0;
uint8_t showFrame[32][32];
uint8_t calculateShowFrame = 1;
ShowState showState;
DemoCheck demoCheck;
FramePacer pacer;

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The last stretch before a deadline is spun rather than slept: a sleeping
// thread may wake up to about this late.
constexpr int64_t kSpinNs = 250000;

// Sleeps (absolute, on the monotonic clock) until shortly before the
// deadline and spins the rest, for a precise presentation time at little
// cost.
void waitUntil(int64_t deadlineNs) {
    const int64_t wakeNs = deadlineNs - kSpinNs;
    if (nowNs() < wakeNs) {
        const timespec wake{static_cast<time_t>(wakeNs / 1000000000), static_cast<long>(wakeNs % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
    }
    while (nowNs() < deadlineNs) {
    }
}

// A network game's waiting and end messages go into the window's title.
void showFrameSourceStatus() {
    static char shown[256] = "";
    const char* status = frameSourceStatus();
    if (SDL_strcmp(status ? status : "", shown) == 0) return;
    SDL_strlcpy(shown, status ? status : "", sizeof shown);
    if (window == nullptr) return;
    char title[300];
    SDL_snprintf(title, sizeof title, status ? "Zorvik - %s" : "Zorvik", status);
    SDL_SetWindowTitle(window, title);
}

void presentFrame() {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// Whether this frame is presented is known before its picture is
// converted: a frame that is not presented only goes into the blend
// history, with no texture work.
void showPicture(bool show) {
    const bool skip = showState.previousSkipRendering != 0;
    const int64_t now = nowNs();
    const PaceDecision pace = presentationRule(showState, pacer, show, now);
    if (!pace.present) {
        keepFrameHistory(skip);
        return;
    }
    UpdateTexture(texture, skip);
    waitUntil(now + pace.waitNs);
    presentFrame();
}

} // namespace

void loop() {
    switch (controllerPauseRule(beeingPlaying, anyStartButtonPushedCounter, isGameActive(),
                                anyStartButtonPushedMask, anySelectButtonPushedMask)) {
    case ControllerRequest::Pause:
        requestPause();
        break;
    case ControllerRequest::Escape:
        requestEscape();
        break;
    case ControllerRequest::None:
        break;
    }
    if (checkDemoMode) {
        const int status = demoCheckStep(demoCheck, inTheMenu(), m.frameCounter, kFrameResult);
        if (status >= 0) exit(status);
    }
    pollEvent();
    zorvik_deal_with_autofire();
    const bool stepped = frameSourceStep();
    if (testAI > 0 && stepped) manageTestAI();
    if (m.executionFinished || frameSourceFinished()) done = 1;
    if (stepped) zorvik_sound();
    showFrameSourceStatus();

    if (calculateShowFrame) {
        buildShowFrame(showFrame);
        calculateShowFrame = 0;
    }
    // While demos are checked only one frame in 32 is presented.
    const bool show = showThisFrame(showState, showFrame,
                                    TurboInputs{m.frameCounter, anyButtonPushedMask,
                                                someHumanPlayersNotDead(), isAboutToWin(), isGameActive()},
                                    isGamePaused(), checkDemoMode != 0);
    if (noVGA) {
        frameSourcePaceHeadless();
    } else {
        frameSourceOverlay();
        showPicture(show);
    }
    // The samples not yet converted since the start, after the picture.
    loadWaitingSamples();
}
