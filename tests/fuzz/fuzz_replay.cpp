// A replay file of any bytes, read as `--replay` reads it; one that is
// accepted is played from the start-up state for up to 300 of its frames.
// The reader must refuse what it cannot use, and nothing it accepts may
// break the frame step.
//
// The first byte chooses: odd, the rest is the file as it is; even, the
// rest is sealed with its right checksum first, so that the fuzzing gets
// past the checksum to the header and the frames.
#include "common/logger.h"
#include "net/game_state.h"
#include "net/replay_file.h"
#include "net/rules_hash.h"
#include "tools/league/headless_session.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

namespace {

constexpr size_t kFramesPlayed = 300;
std::vector<uint8_t> freshState;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logDebug = fopen("/dev/null", "w");
    if (!league::startSession(ZORVIK_GENERATED_DIR)) {
        fprintf(stderr, "the generated data file did not load\n");
        abort();
    }
    freshState.assign(gameStateBytes(), 0);
    saveGameState(freshState.data());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if ((data[0] & 1) == 0) {
        const uint32_t crc =
            static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), file.data(), static_cast<uInt>(file.size())));
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    Replay replay;
    char why[200] = "";
    if (!replayParse(file.data(), file.size(), rulesHash(), replay, why, sizeof why)) {
        if (why[0] == '\0') abort(); // a refusal always says why
        return 0;
    }
    loadGameState(freshState.data());
    applyReplayHeader(replay.header);
    for (size_t f = 0; f < replay.frames.size() && f < kFramesPlayed; ++f)
        advanceFrame(replay.frames[f]);
    return 0;
}
