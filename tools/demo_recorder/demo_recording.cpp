// Recording a round of bots and checking the recording by its replay.
//
// The live round and the replay start from the same fresh session and the
// same start values (the level choice, the bonus choice's position), so
// that on every frame of the demo the two records may differ only where a
// replay necessarily differs from live play: the input block and
// `replayInput` (keys come from the bots in one, the stream in the other),
// the seats' input slots, the demo's bookkeeping, the attract timer and the
// end of the demo itself (`escPressed`, `gamePhase`).
#include "tools/demo_recorder/demo_recording.h"

#include "core/demo_playback.h"
#include "core/record.h"
#include "tools/demo_recorder/game_session.h"
#include "tools/demo_recorder/ride_watch.h"
#include "tools/demo_recorder/state_hash.h"

#include <cstring>

namespace demos {

namespace {

void put32(std::vector<uint8_t>& bytes, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void put64(std::vector<uint8_t>& bytes, int at, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t endHash() {
    return playStateHash(m, {DEMOS_BLANK(input), DEMOS_BLANK(replayInput), DEMOS_BLANK(playerControl),
                             DEMOS_BLANK(replayFlag), DEMOS_BLANK(demoStart), DEMOS_BLANK(demoPosition),
                             DEMOS_BLANK(demoFramesLeft), DEMOS_BLANK(demoPlayerCount),
                             DEMOS_BLANK(attractTimer), DEMOS_BLANK(nextDemoIndex), DEMOS_BLANK(escPressed),
                             DEMOS_BLANK(gamePhase)});
}

// A seat's keys as one stream byte: bit i is input byte i held.
uint8_t seatKeys(int seat) {
    const uint8_t* slot = inputBlock() + m.playerControl[seat];
    uint8_t keys = 0;
    for (int bit = 0; bit < kInputSlotBytes; ++bit)
        if (slot[bit] == 1) keys = static_cast<uint8_t>(keys | (1u << bit));
    return keys;
}

bool roundRunning() {
    return m.screenMode == 1 && m.gamePhase == 3 && m.pauseFlag == 0;
}

} // namespace

int levelOfTheme(int theme) {
    for (int level = 0; level < 8; ++level)
        if (m.tables.levelSequence[level] == theme) return level;
    return 0;
}

namespace {

// The live round, frame by frame: the stream so far and the record's hash
// after each frame.
struct LiveRound {
    std::vector<uint8_t> stream;
    std::vector<int> frameEnd; // stream size after each frame's inputs
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> arenaHashes;
    std::vector<int> bonusCodes; // codes up to each frame
    std::vector<int> playersLeft;
    std::vector<int> apocalypseFrames; // up to each frame
    std::vector<int> riderFrames;      // up to each frame
    std::vector<int> jumps;            // up to each frame
    bool roundEnded = false;
    std::string why;
};

// What the live round and its replay both start from, beside the fresh
// session: the level the menu would choose for the theme, the bonus
// choice's position, the title picture long over, and the replay's egg
// rule, so that a bot's egg pickup in the live round replays alike.
void startLike(const RecordingRequest& request) {
    m.centredEggRule = 1;
    m.chosenLevel = levelOfTheme(request.theme);
    m.bonusRandomPos = request.bonusStart;
    m.pictureTime = 0;
}

LiveRound playLive(const RecordingRequest& request) {
    LiveRound live;
    if (!startFreshSession(nullptr)) {
        live.why = "the game did not start";
        return live;
    }
    // The seats of a match of bots, as the menu leaves them once the bots
    // have joined; the next frame step starts the match.
    startLike(request);
    for (int seat = 0; seat < request.players; ++seat)
        m.playerControl[seat] = kBotAreaOffset + kInputSlotBytes * seat;
    m.playerCount = request.players;
    m.frameCounter = request.startFrame;
    m.screenMode = 1;

    const size_t capacity = kRecordingBytes - kStreamStart;
    const int limit = request.maxFrames < 100000 ? request.maxFrames : 100000;
    int codes = 0;
    int apocalypse = 0;
    RideWatch rides;
    for (int frame = 1; frame <= limit; ++frame) {
        m.liveBonusCount = 0;
        hostFrame();
        if (!roundRunning()) {
            live.roundEnded = true;
            break;
        }
        if (m.liveBonusCount > static_cast<uint32_t>(kLiveBonusCodes)) {
            live.why = "more bonus codes in one frame than the record keeps";
            break;
        }
        const size_t before = live.stream.size();
        live.stream.insert(live.stream.end(), m.liveBonusCodes, m.liveBonusCodes + m.liveBonusCount);
        for (int seat = 0; seat < request.players; ++seat)
            live.stream.push_back(seatKeys(seat));
        if (live.stream.size() > capacity) {
            live.stream.resize(before);
            break;
        }
        codes += static_cast<int>(m.liveBonusCount);
        live.frameEnd.push_back(static_cast<int>(live.stream.size()));
        live.hashes.push_back(endHash());
        live.arenaHashes.push_back(arenaStateHash(m));
        live.bonusCodes.push_back(codes);
        apocalypse += m.apocalypseActive != 0 ? 1 : 0;
        live.apocalypseFrames.push_back(apocalypse);
        rides.watch();
        live.riderFrames.push_back(rides.riderFrames);
        live.jumps.push_back(rides.jumps);
        int alive = 0;
        for (int seat = 0; seat < request.players; ++seat)
            alive += m.playerStatus[seat] == 1 ? 1 : 0;
        live.playersLeft.push_back(alive);
    }
    return live;
}

std::vector<uint8_t> buildRecording(const RecordingRequest& request, const LiveRound& live, int frames) {
    std::vector<uint8_t> bytes(kRecordingBytes, 0);
    std::memcpy(bytes.data() + kMarkAt, "ZORVIKDEMO", 10);
    put32(bytes, kDemoPlayerCountAt, static_cast<uint32_t>(request.players));
    put32(bytes, kDemoLengthAt, static_cast<uint32_t>(frames));
    put32(bytes, kDemoFrameCounterAt, static_cast<uint32_t>(request.startFrame));
    bytes[kDemoThemeAt] = static_cast<uint8_t>(request.theme);
    put64(bytes, kArenaHashAt, live.arenaHashes[frames - 1]);
    std::memcpy(bytes.data() + kStreamStart, live.stream.data(),
                static_cast<size_t>(live.frameEnd[frames - 1]));
    return bytes;
}

// Replays a recording from a fresh record and calls `after(frame)` after
// each of its frames; stops early when `after` returns false. False when
// the demo did not play to its length.
template <typename After>
bool replay(const std::vector<uint8_t>& recording, const RecordingRequest& request, After after) {
    if (recording.size() != static_cast<size_t>(kRecordingBytes) || !startFreshSession(nullptr)) return false;
    std::memcpy(picture(kCheckItem), recording.data(), kRecordingBytes);
    startLike(request);
    m.attractTimer = 1; // the demo starts in the next menu frame
    uint32_t frames = 0;
    std::memcpy(&frames, recording.data() + kDemoLengthAt, 4);
    for (uint32_t frame = 1; frame <= frames; ++frame) {
        m.liveBonusCount = 0;
        hostFrame();
        if (m.replayFlag != 2) return false; // not played, or over too early
        if (!after(static_cast<int>(frame))) return true;
    }
    return true;
}

} // namespace

Recording recordRound(const RecordingRequest& request) {
    Recording out;
    if (request.theme < 1 || request.theme > 8 || request.players < 7 || request.players > 8) {
        out.why = "the theme must be 1..8 and the players 7 or 8";
        return out;
    }
    const LiveRound live = playLive(request);
    if (!live.why.empty()) {
        out.why = live.why;
        return out;
    }
    int frames = static_cast<int>(live.frameEnd.size());
    if (frames < kMinimumFrames) {
        out.why = std::string(live.roundEnded ? "the round ended" : "the stream or the length ran out") +
                  " after " + std::to_string(frames) + " frames";
        return out;
    }
    // A replay follows the live round only as long as no rule that differs
    // in a replay has come into play (the kangaroo egg is taken only
    // exactly centred there): the demo ends on the last frame before the
    // two part.
    int same = 0;
    replay(buildRecording(request, live, frames), request, [&](int frame) {
        if (endHash() != live.hashes[frame - 1]) return false;
        same = frame;
        return true;
    });
    out.roundEnded = live.roundEnded && same == frames;
    out.parted = same < frames;
    if (same < frames) frames = same;
    if (frames < kMinimumFrames) {
        out.why = "the replay parts from the live round after " + std::to_string(frames) + " frames";
        return out;
    }
    out.frames = frames;
    out.streamBytes = live.frameEnd[frames - 1];
    out.bonusCodes = live.bonusCodes[frames - 1];
    out.playersLeft = live.playersLeft[frames - 1];
    out.apocalypseFrames = live.apocalypseFrames[frames - 1];
    out.riderFrames = live.riderFrames[frames - 1];
    out.jumps = live.jumps[frames - 1];
    out.liveHash = live.hashes[frames - 1];
    out.arenaHash = live.arenaHashes[frames - 1];
    out.bytes = buildRecording(request, live, frames);
    out.ok = true;
    return out;
}

uint64_t replayHash(const std::vector<uint8_t>& recording, const RecordingRequest& request) {
    if (!replay(recording, request, [](int) { return true; })) return 0;
    return endHash();
}

Recording recordAndCheck(const RecordingRequest& request) {
    Recording out = recordRound(request);
    if (!out.ok) return out;
    if (replayHash(out.bytes, request) != out.liveHash) {
        out.ok = false;
        out.why = "the replay does not end in the live round's state";
    }
    return out;
}

} // namespace demos
