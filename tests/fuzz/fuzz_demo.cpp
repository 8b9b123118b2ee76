// A demo recording of any bytes, played by the attract sequence for a few
// hundred frames from the menu of a game started on the generated data
// file. Every input starts from the same record.
#include "ai/GridFunctions.h"
#include "common/logger.h"
#include "core/record.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/demo_recorder/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFirstDemoItem = 37; // the attract sequence's first demo
constexpr int kFrames = 400;
Record startRecord;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logDebug = fopen("/dev/null", "w");
    if (!demos::startFreshSession(ZORVIK_GENERATED_DIR)) {
        fprintf(stderr, "the generated data file did not load\n");
        abort();
    }
    std::memcpy(&startRecord, &m, sizeof m);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::memcpy(&m, &startRecord, sizeof m);
    resetGridMemories();
    uint8_t* place = picture(kFirstDemoItem);
    std::memset(place, 0, kPictureBytes);
    std::memcpy(place, data, size < kPictureBytes ? size : kPictureBytes);
    m.attractTimer = 1; // the demo starts with the next menu frame
    for (int frame = 0; frame < kFrames && m.executionFinished == 0; ++frame)
        demos::hostFrame();
    return 0;
}
