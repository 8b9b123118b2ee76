// One displayed frame: the controller pause rule, the demo check, the
// events, the frame step and its wrapper, the sounds, the turbo decision,
// the picture conversion and the paced presentation.
#include "common/frame_rules.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "sdl2/demo_check.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "sdl2/video.h"

#include <cstdlib>
#include <ctime>

int beeingPlaying = 0;

namespace {

int anyStartButtonPushedCounter = 0;
uint8_t showFrame[32][32];
uint8_t calculateShowFrame = 1;
uint8_t previousSkipRendering = 0;
TurboState turbo;
DemoCheck demoCheck;
FramePacer pacer;

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sleeps most of the wait and spins the last stretch, for a precise deadline.
void waitNs(int64_t duration) {
    if (duration <= 0) return;
    const int64_t until = nowNs() + duration;
    if (duration > 2000000) {
        timespec ts{0, static_cast<long>(duration - 1500000)};
        if (ts.tv_nsec >= 1000000000) {
            ts.tv_sec = ts.tv_nsec / 1000000000;
            ts.tv_nsec %= 1000000000;
        }
        nanosleep(&ts, nullptr);
    }
    while (nowNs() < until) {
    }
}

void controllerPauseRule() {
    if (!isGameActive()) {
        beeingPlaying = 0;
        return;
    }
    beeingPlaying += 1;
    if (beeingPlaying <= 60) return;
    if (anyStartButtonPushedMask != 0) {
        if (anySelectButtonPushedMask != 0) {
            pressESC();
        } else {
            anyStartButtonPushedCounter += 1;
            if (anyStartButtonPushedCounter == 1) pauseGameButton();
        }
    } else {
        anyStartButtonPushedCounter = 0;
    }
}

void presentFrame() {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

} // namespace

void loop() {
    controllerPauseRule();
    if (checkDemoMode) {
        const int status = demoCheckStep(demoCheck, inTheMenu(), m.frameCounter, kFrameResult);
        if (status >= 0) exit(status);
        turbo.turboMode = 32;
    }
    pollEvent();
    zorvik_deal_with_autofire();
    zorvik_loop();
    if (testAI > 0) manageTestAI();
    if (m.executionFinished) done = 1;
    zorvik_sound();

    if (calculateShowFrame) {
        buildShowFrame(showFrame);
        calculateShowFrame = 0;
    }
    int row;
    if (checkDemoMode) {
        row = 31;  // while demos are checked only one frame in 32 is presented
    } else {
        row = turboRow(turbo, TurboInputs{m.frameCounter, anyButtonPushedMask, someHumanPlayersNotDead(),
                                          isAboutToWin(), isGameActive()});
    }
    const int column = static_cast<int>(static_cast<unsigned>(m.frameCounter) & 31u);
    const bool show = showFrame[row][column] == 1;
    if (!isGameActive() || isGamePaused()) {
        previousSkipRendering = 0;
        if (!checkDemoMode) turbo.turboMode = 0;
    }
    if (noVGA) return;

    UpdateTexture(texture, previousSkipRendering != 0);
    previousSkipRendering = show ? 0 : 1;
    if (show) {
        const PaceDecision pace = paceFrame(pacer, nowNs());
        waitNs(pace.waitNs);
        if (pace.present) presentFrame();
    }
}
