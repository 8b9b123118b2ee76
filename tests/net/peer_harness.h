// Several rollback peers in one process over a scrambling courier: every
// message is encoded to a packet, held back for a random number of frames,
// sometimes lost or sent twice, and decoded by the receiver. The peers of
// the real game take turns with the one record: each peer's live state is
// loaded before it acts and saved after.
#pragma once

#include "net/packet.h"
#include "net/rollback_session.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace nettest {

struct CourierSettings {
    int maxDelay;     // frames a packet may be held back, 0..maxDelay
    int lossPercent;  // packets lost
    int twicePercent; // packets delivered twice
    uint32_t seed;
};

struct SimPeer {
    RollbackSession session;
    std::vector<uint8_t> live;                        // the peer's own game between its turns
    std::vector<FrameInput> confirmed;                // the final inputs, in frame order
    std::vector<std::pair<int32_t, uint64_t>> checks; // the hashes the session compared
    uint32_t stepsShown = 0;                          // frames stepped for the first time
    uint32_t stepsAgain = 0;
    int32_t driftFrom = -1; // a tiny game that steps differently from this frame on
    int heldFrames = 0;     // wall frames still to pass before this peer starts
    int stretchParts = 0;   // the parts of a frame its clock has fallen back so far
};

// The scripted input of one peer's seats at one frame: the keys its slots
// press and release, and for peer 0 a few bots and the start.
FrameInput scriptedInput(const SessionConfig& config, int peer, int32_t frame, uint32_t seed);

struct Harness {
    std::vector<SimPeer> peers;
    CourierSettings courier{};
    bool realGame = false;
    bool paced = false; // peers stretch their frames as the session asks
    uint32_t gameId = 77;
    uint32_t packetsRefused = 0;

    // Every peer starts from the same state: the live game as it is now.
    void start(int peerCount, int inputDelay, const SessionHooks& hooks, size_t stateBytes,
               const CourierSettings& settings);
    // One displayed frame on every peer (a peer that must wait waits).
    void frame();
    // Runs until every peer has stepped `frames` frames; false if stuck.
    bool runTo(int32_t frames);
    // Delivers everything still in flight, until every peer has final
    // inputs up to its present (no more loss).
    void settle();
    int32_t wallFrame = 0;

    struct Parcel {
        int to;
        int due;
        std::vector<uint8_t> bytes;
    };
    std::vector<Parcel> inFlight;
    std::mt19937 rng;
    void post(int from, int to);
    void deliver(bool all);
    void enter(int peer);
    void leave(int peer);
};

} // namespace nettest
