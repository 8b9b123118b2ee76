// Replay files: a match as its start options and every frame's inputs.
//
// Layout (little-endian): the magic "ZVKREPLY", the version (2 bytes), the
// header size (2), the rules hash (8), the start frame counter (4), level,
// team mode, no-monster mode, autofire, peer count, input delay, the owner
// of each of the eight input slots (0xFF none), flags (1 = played online),
// the test-mode bot count, the frame count (4) and 4 reserved bytes; then
// 18 bytes per frame (written and value bits of the eight slots, commands,
// take-over slots); last the CRC-32 of everything before it.
#pragma once

#include "common/frame_input.h"

#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr uint16_t kReplayVersion = 1;
inline constexpr int kReplayHeaderBytes = 48;
inline constexpr int kReplayFrameBytes = 18;

struct ReplayHeader {
    uint64_t rulesHash;
    int32_t startFrame;
    uint8_t level;
    uint8_t teamMode;
    uint8_t noMonster;
    uint8_t autofire;
    uint8_t peers;
    uint8_t inputDelay;
    uint8_t slotOwner[kInputSlots];
    uint8_t online;
    uint8_t testBots;
    uint8_t botLevel; // 0 classic, 1 clever: the bots of a replay play at it
    uint32_t frameCount;
};

// The start options of the live record (and the given rules hash).
ReplayHeader headerOfLiveGame(uint64_t rules);
// Writes the header's options into the record, as the command line would.
void applyReplayHeader(const ReplayHeader& header);

struct ReplayWriter {
    FILE* file = nullptr;
    ReplayHeader header{};
    uint32_t framesCrc = 0;
};

bool replayOpen(ReplayWriter& writer, const char* path, const ReplayHeader& header);
// Every 60 frames the file is made a whole replay of the frames so far.
bool replayAppend(ReplayWriter& writer, const FrameInput& input);
// Writes the frame count and the checksum and closes the file.
bool replayClose(ReplayWriter& writer);

struct Replay {
    ReplayHeader header{};
    std::vector<FrameInput> frames;
};

// Reads and checks a replay. On failure `why` holds the reason, a sentence
// without the final newline. A replay of other rules is refused too.
bool replayRead(const char* path, uint64_t rules, Replay& replay, char* why, size_t whySize);
// The same over bytes in memory.
bool replayParse(const uint8_t* bytes, size_t size, uint64_t rules, Replay& replay, char* why,
                 size_t whySize);
