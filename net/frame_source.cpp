// The frame sources: local, recorded, replayed, networked.
#include "net/frame_source.h"

#include "common/frame_input.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/frame_composition.h"
#include "core/record.h"
#include "net/game_state.h"
#include "net/net_game.h"
#include "net/replay_file.h"
#include "net/rules_hash.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Feeds the game its frames from one of four sources, chosen by these settings: a replay, a
// network game, a recorded local game or the plain local loop. frameSourceStart and
// frameSourceStep test them in that order, so a replay path wins over the rest. Start opens what
// the source needs, step advances it by at most one frame, and frameSourceEnd writes out the
// recording or closes the network game. The settings must be filled in before the start and left
// alone afterwards, because later calls consult them again.
FrameSourceSettings frameSource;

namespace {

// Open only for a local recording; a network game gets the record path in its options instead. A
// non-null file is what selects the recording branch later.
ReplayWriter writer;
Replay replay;
size_t replayAt = 0;
// Once set it stays set, so later steps of a replay or network game return false without
// advancing.
bool finished = false;
bool started = false;

// Adapter to the callback form netGameFrame takes; the context pointer is unused.
FrameInput captured(void*) {
    return takeCapturedInput();
}

void hostWork() {
    zorvik_api();
    zorvik_hotpatch();
}

} // namespace

bool frameSourceStart() {
    started = true;
    const bool network = frameSource.hosting || frameSource.joining;
    if (frameSource.replayPath != nullptr) {
        char why[256];
        if (!replayRead(frameSource.replayPath, rulesHash(), replay, why, sizeof why)) {
            log_error("Cannot play the replay %s: %s.\n", frameSource.replayPath, why);
            return false;
        }
        // The header's settings and bot count must be in place before the first recorded frame is
        // played, and replace the command line's bot count.
        applyReplayHeader(replay.header);
        testAI = replay.header.testBots;
        setInputCapture(true);
        log_info("Playing the replay %s: %u frames%s.\n", frameSource.replayPath, replay.header.frameCount,
                 replay.header.online ? " of an online match" : "");
        return true;
    }
    if (network) {
        if (testAI > 0) {
            log_info("-a is for the local game; ignored in a network game.\n");
            testAI = 0;
        }
        NetGameOptions options{};
        options.hosting = frameSource.hosting;
        options.hostName = frameSource.hostName;
        options.port = frameSource.port;
        options.inputDelay = frameSource.inputDelay;
        options.slotsWanted = 2;
        options.recordPath = frameSource.recordPath;
        options.joinTimeoutMs = 5000;
        if (!netGameOpen(options)) return false;
        setInputCapture(true);
        // Registered only after a successful open, so that leaving through exit still closes the
        // game. The started flag makes a second call do nothing.
        std::atexit(frameSourceEnd);
        return true;
    }
    if (frameSource.recordPath != nullptr) {
        ReplayHeader header = headerOfLiveGame(rulesHash());
        // Clamped to 0..8 before narrowing to a byte: -1 becomes 0 and 12 becomes 8, while an
        // unclamped 300 would wrap to 44.
        header.testBots = static_cast<uint8_t>(testAI < 0 ? 0 : testAI > 8 ? 8 : testAI);
        if (!replayOpen(writer, frameSource.recordPath, header)) {
            log_error("Cannot write the replay %s.\n", frameSource.recordPath);
            return false;
        }
        setInputCapture(true);
        std::atexit(frameSourceEnd);
    }
    return true;
}

bool frameSourceStep() {
    if (frameSource.replayPath != nullptr) {
        // During playback the live keys serve only to catch Escape; the game is fed the recorded
        // input.
        const FrameInput keys = takeCapturedInput();
        if (keys.commands & kCommandEscape) finished = true;
        if (finished) return false;
        if (replayAt >= replay.frames.size()) {
            finished = true;
            log_info("The replay ended after %zu frames, at frame %d; state hash %016" PRIx64 ".\n", replayAt,
                     m.frameCounter, hashLiveGame());
            return false;
        }
        // The index moves past the frame just played, so at the end it equals the number of frames
        // played, as the closing message reports.
        advanceFrame(replay.frames[replayAt++]);
        hostWork();
        return true;
    }
    if (frameSource.hosting || frameSource.joining) {
        if (finished) return false;
        const NetFrame result = netGameFrame(captured, nullptr);
        if (result == NetFrame::Ended) {
            finished = true;
            return false;
        }
        // Runs even when the network game only waited; the return value alone tells the caller
        // whether a frame was stepped.
        hostWork();
        return result == NetFrame::Stepped;
    }
    if (writer.file != nullptr) {
        // Captured once and used twice, so the file holds exactly the input the game was advanced
        // with.
        const FrameInput input = takeCapturedInput();
        replayAppend(writer, input);
        advanceFrame(input);
        hostWork();
        return true;
    }
    zorvik_loop();
    return true;
}

bool frameSourceFinished() {
    return finished;
}

void frameSourceOverlay() {
    const char* status = frameSourceStatus();
    if (status == nullptr || m.screenSourceFlag == 1) return;
    // The game's font has small letters, digits and a few signs only.
    char line[41];
    // Cuts the text to 40 characters, which at 8 pixels each fill the 320-pixel row exactly.
    std::snprintf(line, sizeof line, "%s", status);
    for (char* c = line; *c != 0; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    const int width = static_cast<int>(std::strlen(line)) * 8;
    // Row 96, centred: ten characters are 80 pixels wide and start at column 120, position 30840.
    drawText(line, 320 * 96 + (320 - width) / 2, 1);
}

void frameSourcePaceHeadless() {
    if (!frameSource.hosting && !frameSource.joining) return;
    static int64_t next = 0;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const int64_t now = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    constexpr int64_t kFrameNs = 1000000000 / 60;
    // The first call, or a delay of more than ten frames (about 167 ms), restarts the schedule
    // from now instead of rushing through the missed frames.
    if (next == 0 || now - next > 10 * kFrameNs) next = now;
    // Advancing the deadline rather than the current time keeps small oversleeps from adding up.
    // The step is the network game's own frame length, not the fixed sixtieth.
    next += netGameFrameNs();
    // The wait in slices of a millisecond, taking in packets meanwhile.
    for (int64_t wait = next - now; wait > 0;) {
        // A wait of 2.5 ms is at most two full slices and a half one.
        const int64_t slice = wait < 1000000 ? wait : 1000000;
        timespec pause{0, static_cast<long>(slice)};
        nanosleep(&pause, nullptr);
        netGameService();
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Measured afresh from the clock, since the sleep can overrun and servicing packets takes
        // time too.
        wait = next - (static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec);
    }
}

const char* frameSourceStatus() {
    return frameSource.hosting || frameSource.joining ? netGameStatus() : nullptr;
}

void frameSourceEnd() {
    if (!started) return;
    if (writer.file != nullptr) {
        // Read before the close, so the message does not depend on what replayClose leaves in the
        // writer.
        const uint32_t frames = writer.header.frameCount;
        if (replayClose(writer))
            log_info("Saved the replay %s: %u frames, to frame %d; state hash %016" PRIx64 ".\n",
                     frameSource.recordPath, frames, m.frameCounter, hashLiveGame());
    }
    if (frameSource.hosting || frameSource.joining) {
        // The figures and the state hash are logged while the network game is still open.
        const NetGameFigures f = netGameFigures();
        log_info("Network game: %d frames stepped (state hash now %016" PRIx64
                 "), %d final; last check at frame %d, state hash %016" PRIx64
                 "; %u rollbacks (%u frames again, longest %u); %u waits; %u packets refused.\n",
                 f.frame, hashLiveGame(), f.finalFrame, f.checkFrame, f.checkHash, f.rollbacks, f.framesAgain,
                 f.longestRollback, f.waits, f.packetsRefused);
        netGameClose();
    }
    started = false;
}
