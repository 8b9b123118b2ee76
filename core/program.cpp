// The frame step over the per-frame functions of the match flow.
#include "core/program.h"

#include "core/match_flow.h"
#include "core/record.h"
#include "core/zorvik_data.h"

namespace {

void waitForDisplay(uint8_t selector) {
    m.resumeSelector = selector;
    // Counted in unsigned arithmetic: a counter set near the top with -3
    // wraps round instead of overflowing.
    m.frameCounter = static_cast<int32_t>(static_cast<uint32_t>(m.frameCounter) + 1u);
    // Poll the display status until it has answered 0 and then 8: the
    // answer 8 ends the frame step.
    while (readDisplayStatus() != 0) {
    }
    while (readDisplayStatus() != 8) {
    }
}

} // namespace

void waitMenuFrame() { waitForDisplay(1); }
void waitGameFrame() { waitForDisplay(2); }

void program() {
    if (m.executionFinished) return;
    clearFrameStepReturn();
    switch (m.resumeSelector) {
    case 0: coldStart(); break;
    case 1: mainLoopTop(); break;
    case 2: gameFrame(); break;
    default: break;
    }
}
