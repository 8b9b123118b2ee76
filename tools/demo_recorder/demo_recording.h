// Recording a demo: one round of bots played live from a fresh record,
// exactly as the game's frame loop plays it, written as a 64,000-byte
// recording, and checked by replaying it from a fresh record.
//
// The recording's layout is the one the game reads (docs/demo_format.md):
// the header, then from 0x124 the stream in which every frame's bonus codes
// (in the order the bricks and monsters left them) come before that frame's
// input bytes, one per player. The header's unread bytes carry a mark and
// the arena hash of the round's last frame, so that the game's own replay
// of the demo can be checked against the live round later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demos {

inline constexpr int kRecordingBytes = 64000;
inline constexpr int kStreamStart = 0x124;
inline constexpr int kMarkAt = 0x00;      // "ZORVIKDEMO", in the unread head
inline constexpr int kArenaHashAt = 0x20; // 8 bytes, little-endian, unread by the game
inline constexpr int kMinimumFrames = 1500;
// The item the recorder replays its recordings from: entry 1 of the demo
// table, the first one the game plays.
inline constexpr int kCheckItem = 37;

struct RecordingRequest {
    int theme = 1;          // 1..8
    int32_t startFrame = 0; // `frameCounter` when the round starts
    int players = 8;        // 7 or 8 bots
    int maxFrames = 100000; // the demo is at most this long (and fits its item)
    // Where the bricks' bonus choice starts in `bonusRandomTable` (the game
    // never resets it; a replay takes the codes from the stream instead).
    uint32_t bonusStart = 0;
};

struct Recording {
    bool ok = false;
    std::string why;     // why it was refused, when not ok
    int frames = 0;      // the demo's length
    int streamBytes = 0; // inputs and bonus codes from 0x124 on
    int bonusCodes = 0;
    bool roundEnded = false;  // the round ended right after the demo's last frame
    bool parted = false;      // cut short where the replay parted from the live round
    int playersLeft = 0;      // players alive on the demo's last frame
    int apocalypseFrames = 0; // frames of the demo with the apocalypse under way
    int riderFrames = 0;      // frames of the demo on which some player rides
    int jumps = 0;            // jumps riders begin during the demo
    uint64_t liveHash = 0;    // the record at the end of the live round
    uint64_t arenaHash = 0;
    std::vector<uint8_t> bytes;
};

// Plays the round live, replays it frame by frame against the live round
// and returns the recording, ended on the last frame the replay still
// follows (a rule that differs in a replay may part the two), or refused
// when that leaves fewer than kMinimumFrames.
Recording recordRound(const RecordingRequest& request);

// Replays a recording from a fresh record up to its last frame and returns
// the same hash recordRound took of the live round (0 when it did not play
// to its length).
uint64_t replayHash(const std::vector<uint8_t>& recording, const RecordingRequest& request);

// recordRound, then replayHash: ok only when the replay ends in the live
// round's state. On a refusal `why` says what failed.
Recording recordAndCheck(const RecordingRequest& request);

// The position of `theme` in the level sequence (what the menu's level
// choice would be for it).
int levelOfTheme(int theme);

} // namespace demos
