// A network game: the host and its joiners, the set-up handshake, and the
// rollback session driven once per displayed frame.
//
// Joiners connect to the host only; the host passes each joiner's input
// packets on to the other joiners. A joiner says hello with its rules hash
// and the number of input slots it plays; the host refuses other rules (both
// sides say so), a full game or a match under way; otherwise it hands out
// slots and starts a new game on every machine: each machine goes back to
// its state after start-up, takes the host's options and steps frame 0
// together with the others. Joining is therefore possible in the menu only.
// The host's commands (Return, Space, pause) hold for all; a joiner's ESC
// leaves the game. A joiner that leaves or is silent for 3 s is dropped by
// the host at a frame it chooses and announces; bots take its seats.
#pragma once

#include "common/frame_input.h"

#include <cstdint>

struct NetGameOptions {
    bool hosting;
    const char* hostName; // joiner: where the game is
    uint16_t port;
    int inputDelay;         // 0..4 (the host's holds for all)
    int slotsWanted;        // joiner: input slots asked for (1..2)
    const char* recordPath; // null: no recording
    int joinTimeoutMs;
};

enum class NetFrame { Stepped, Waiting, Ended };

// Shares the eight input slots among `machines` machines (0 the host, the
// joiners in the order they came) that asked for wanted[i] slots (1 or 2):
// one each first, then the second ones in the same order while they last.
// The host's come from 7 and 6, the joiners' from 5, 4, 3, 2, 1, 0 and last
// 6. slots[i] receives machine i's slot mask.
void shareInputSlots(const int* wanted, int machines, uint8_t* slots);

// Opens the game: the host listens, a joiner connects and waits for its
// start. False (with the reason logged) when that fails.
bool netGameOpen(const NetGameOptions& options);

// One displayed frame: the network polled, this machine's input for the
// next frame taken from `localInput` (in the local slots' numbering: 7 and
// 6 the keyboard sets, 0.. the pads) when the session wants one, and the
// game stepped when no peer lags too far.
NetFrame netGameFrame(FrameInput (*localInput)(void* context), void* context);

// Between two frames: takes in what arrived (a host passes joiners'
// packets on at once) without stepping, so that a frame's wait for the clock
// does not hold packets back.
void netGameService();

// The time from this frame to the next, in nanoseconds, for a loop that
// paces the frames itself: a 60th of a second, a part longer while this
// machine runs ahead of the slowest peer (so that it falls back gently
// instead of waiting a whole frame at the prediction wall).
int64_t netGameFrameNs();

// A line for the player while the game waits or after it ended, else null.
const char* netGameStatus();
// The frames stepped, the state hash of the latest confirmed check and the
// counts of rollbacks and refused packets, for the tools.
struct NetGameFigures {
    int32_t frame;
    int32_t finalFrame;
    int32_t checkFrame;
    uint64_t checkHash;
    uint32_t rollbacks;
    uint32_t framesAgain;
    uint32_t longestRollback;
    uint32_t waits;
    uint32_t packetsRefused;
    int peers;
    int livePeers;
    int localPeer;
    bool desync;
    int roundTripMs; // to the host (the host: the longest to a joiner)
};
NetGameFigures netGameFigures();
bool netGameInSession();
void netGameClose();
