// The bots' 13-byte state of any bytes, read back into each of eight bots
// in the middle of a round; the bots then play on for a while. A state the
// bots refuse is put back to the fresh state; none may break them.
#include "ai/BotTree.h"
#include "ai/GridFunctions.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tools/league/headless_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kStateBytes = 13;
constexpr int kFrames = 60;
Record roundRecord;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logDebug = fopen("/dev/null", "w");
    if (!league::startSession(ZORVIK_GENERATED_DIR)) {
        fprintf(stderr, "the generated data file did not load\n");
        abort();
    }
    // Eight bots, 300 frames into their first round.
    testAI = 8;
    int frames = 0;
    while (!isGameActive() && frames < 20000) {
        league::hostFrame();
        manageTestAI();
        ++frames;
    }
    for (int i = 0; i < 300; ++i) {
        league::hostFrame();
        manageTestAI();
    }
    if (!isGameActive()) {
        fprintf(stderr, "the bots' round did not start\n");
        abort();
    }
    std::memcpy(&roundRecord, &m, sizeof m);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::memcpy(&m, &roundRecord, sizeof m);
    resetGridMemories();
    for (int p = 0; p < 8; ++p) {
        uint8_t state[kStateBytes] = {};
        const size_t from = static_cast<size_t>(p) * kStateBytes;
        if (from < size)
            std::memcpy(state, data + from, size - from < kStateBytes ? size - from : kStateBytes);
        tree[p]->unserialize(state);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        league::hostFrame();
        manageTestAI();
    }
    return 0;
}
