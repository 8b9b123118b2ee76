// Playing the demos headless, as the demo recorder's session does.
#include "tools/bench_video/demo_frames.h"

#include "core/record.h"
#include "tools/demo_recorder/game_session.h"

namespace demoframes {

bool start() {
    return demos::startFreshSession(ZORVIK_GENERATED_DIR);
}

bool next(int limit) {
    for (int k = 0; k < limit; ++k) {
        demos::hostFrame();
        if (m.replayFlag == 2 && m.screenMode != 83) return true;
    }
    return false;
}

VideoInput input(int factor) {
    return VideoInput{m.palette, m.screenBuffer, m.loadBuffer, m.screenSourceFlag, m.frameCounter, factor};
}

} // namespace demoframes
