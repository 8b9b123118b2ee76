// The rollback session: the inputs of every frame, the ring of saved states
// and the playing-again of frames after a late input.
//
// Every machine runs the same game. The session takes this machine's input
// for each frame (played after the input delay), the other peers' inputs as
// they arrive, and decides what the game steps with: a remote peer's input
// that has not arrived is predicted as "no new key written" (its seats keep
// the keys they held). When an input arrives that differs from the
// prediction, the session restores the state saved before that frame and
// steps again up to the present before the next frame is shown. It never
// predicts more than kMaxPrediction frames: further ahead it waits.
//
// The game is reached only through SessionHooks (save, load, step, hash),
// and the network only through the InputMessage values the caller carries
// between peers; the session sees neither packets nor the record.
#pragma once

#include "common/frame_input.h"

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int kMaxPeers = 8;
inline constexpr int kMaxPrediction = 8;  // frames a remote peer may lag before we wait
inline constexpr int kStateRing = 32;     // saved states, one per frame
inline constexpr int kInputRing = 64;     // inputs per peer, one per frame
inline constexpr int kInputWindow = 40;   // inputs accepted up to this far past the present
inline constexpr int kMessageFrames = 16; // inputs carried by one message at most
inline constexpr int kCheckInterval = 60; // frames between two state-hash comparisons
inline constexpr int32_t kNeverDropped = INT32_MAX;
inline constexpr int kStretchParts = 8; // a frame is stretched by one such part of itself at most

struct SessionHooks {
    void* context;
    void (*save)(void* context, uint8_t* state);
    void (*load)(void* context, const uint8_t* state);
    // `again` is true for a frame that is stepped once more after a rollback.
    void (*step)(void* context, const FrameInput& input, bool again);
    uint64_t (*hash)(void* context, const uint8_t* state);
    // Called once per frame, in order, when all its inputs are final.
    void (*confirmed)(void* context, int32_t frame, const FrameInput& input);
};

struct SessionConfig {
    int peerCount;
    int localPeer;
    int8_t slotOwner[kInputSlots]; // peer that plays each input slot, -1 none
    int inputDelay;                // 0..4
    size_t stateBytes;
};

// One peer's inputs for a run of frames, and what it knows of the receiver.
struct InputMessage {
    uint8_t peer; // sender
    uint8_t to;   // receiver
    int32_t firstFrame;
    uint8_t count;                     // 0..kMessageFrames
    FrameInput inputs[kMessageFrames]; // only the sender's slots and commands
    int32_t ackFrame;                  // the last of the receiver's inputs the sender has, in order
    int32_t presentFrame;              // the sender's next frame to step
    int32_t checkFrame;                // a state hash of the sender's, -1 none
    uint64_t checkHash;
};

struct SessionDesync {
    bool found;
    int32_t frame;
    uint64_t localHash;
    uint64_t remoteHash;
    int peer;
};

struct SessionStats {
    uint32_t rollbacks;
    uint32_t framesAgain;
    uint32_t longestRollback;
    uint32_t waits;
    uint32_t inputsRefused; // inputs outside the window or for frames after a drop
};

struct PeerInputs {
    FrameInput input[kInputRing];
    int32_t frameOf[kInputRing];
    int32_t received;    // every input up to this frame is here
    int32_t droppedAt;   // from this frame on bots play its seats
    int32_t ackedByPeer; // the last of our inputs this peer has
    int32_t presentFrame;
    int32_t seenLead; // the peer's lead over us as its latest message showed it
    int32_t checkFrame;
    uint64_t checkHash;
};

struct RollbackSession {
    SessionConfig config;
    SessionHooks hooks;
    int32_t frame;      // the next frame to step
    int32_t firstWrong; // earliest frame stepped with a wrong prediction
    int32_t finalFrame; // frames before this one are final and reported
    int32_t nextCheck;  // the next frame whose state is hashed
    PeerInputs peers[kMaxPeers];
    FrameInput used[kInputRing];
    std::unique_ptr<uint8_t[]> states;
    int32_t stateFrame[kStateRing];
    int32_t checkFrames[4];
    uint64_t checkHashes[4];
    int32_t lastCheckFrame;
    uint64_t lastCheckHash;
    double ahead; // frames ahead of the slowest live peer, smoothed over the steps
    SessionDesync desync;
    SessionStats stats;
};

// Allocates the state ring once; the frames after it allocate nothing.
void sessionStart(RollbackSession& session, const SessionConfig& config, const SessionHooks& hooks);

// This machine's input for the frame `inputDelay` after the present. The
// commands other than the host's are dropped here, as a receiver would.
void sessionAddLocalInput(RollbackSession& session, const FrameInput& input);

// True when every live remote peer is close enough to step the next frame.
bool sessionCanStep(const RollbackSession& session);

// Plays again what a late input changed, then steps the present frame.
void sessionStep(RollbackSession& session);

// A message from another peer; false (and counted) when it must be ignored.
bool sessionReceive(RollbackSession& session, const InputMessage& message);

// The message for `peer`: our unacknowledged inputs and our latest hash.
void sessionMessageFor(const RollbackSession& session, int peer, InputMessage& message);

// Bots take the seats of `peer` from `frame` on. The frame must lie after the
// last frame reported final. False when it can no longer be honoured.
bool sessionDropPeer(RollbackSession& session, int peer, int32_t frame);
// The frame the deciding peer chooses for a drop: its first missing input.
int32_t sessionDropFrame(const RollbackSession& session, int peer);
bool sessionPeerLive(const RollbackSession& session, int peer);
// The live peer that decides drops: the lowest-numbered one.
int sessionDecider(const RollbackSession& session);

// The frames a remote peer lags behind our present, the worst of them.
int sessionLag(const RollbackSession& session);
// How far this machine runs ahead of the slowest live peer, in frames, now:
// half the difference between our lead over each peer and its lead over us,
// both as the latest message shows them, so that the time a message takes
// cancels out. Negative when every peer is ahead; 0 with none heard yet.
double sessionFramesAhead(const RollbackSession& session);
// The parts of a frame (0..kStretchParts) by which the next frame should
// come later than the clock says, so that a machine ahead of the others
// falls back a little at a time instead of stopping at the prediction wall:
// one part while it is on average over one frame ahead, else none.
int sessionStretch(const RollbackSession& session);
// The bitmask of input slots `peer` plays.
uint8_t sessionSlotMask(const SessionConfig& config, int peer);
// The commands a peer may give: the start, a bot, the pause come from peer 0.
uint8_t sessionAllowedCommands(int peer);
