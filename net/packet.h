// The packets of a network game as explicit byte layouts.
//
// Every packet starts with 'Z', 'V', the protocol version and the packet
// type. Multi-byte fields are little-endian. The decoder checks everything
// before a value is used: the size of every field, the version, the type,
// the game id, the sender's peer number, that an input packet carries
// exactly the sender's own slots and only the commands it may give, and
// that every key bit exists. A packet that fails is refused whole.
//
//   hello    rules hash (8), slots wanted (1)                  joiner -> host
//   refuse   reason (1), host's rules hash (8)                 host -> joiner
//   start    game id (4), peer count, your peer number, input delay,
//            slot owners (8 x 1, 0xFF none), level, team mode, no-monster,
//            autofire, bots' level, start frame counter (4)                host -> peers
//   inputs   game id (4), sender, receiver, first frame (4), count, slot mask, per
//            frame: (written, values) per slot of the mask, commands;
//            then ack frame (4), present frame (4), check frame (4),
//            check hash (8)                                    peer -> peer
//   drop     game id (4), dropped peer, frame (4)              decider -> peers
#pragma once

#include "net/rollback_session.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kProtocolVersion = 1;
inline constexpr size_t kMaxPacketBytes = 512;

enum class PacketType : uint8_t { Hello = 1, Refuse = 2, Start = 3, Inputs = 4, Drop = 5 };

// Why a host refuses a joiner.
enum class RefuseReason : uint8_t { OtherRules = 1, Full = 2, Playing = 3 };

struct StartInfo {
    uint32_t gameId;
    uint8_t peerCount;
    uint8_t yourPeer;
    uint8_t inputDelay;
    int8_t slotOwner[kInputSlots];
    uint8_t level;
    uint8_t teamMode;
    uint8_t noMonster;
    uint8_t autofire;
    uint8_t botLevel; // the host's bots' level, for every machine's bots
    int32_t startFrame;
};

struct Packet {
    PacketType type;
    uint64_t rulesHash;  // hello, refuse
    uint8_t slotsWanted; // hello
    RefuseReason reason; // refuse
    StartInfo start;     // start
    InputMessage inputs; // inputs
    uint8_t droppedPeer; // drop
    int32_t dropFrame;   // drop
};

// What the receiver knows of the game, to check a packet against.
struct PacketContext {
    uint32_t gameId; // 0 before a game is set up: only hello, refuse, start pass
    int peerCount;
    int8_t slotOwner[kInputSlots];
};

// The encoders return the packet's size, 0 if it does not fit.
size_t encodeHello(uint8_t* out, size_t size, uint64_t rules, uint8_t slotsWanted);
size_t encodeRefuse(uint8_t* out, size_t size, RefuseReason reason, uint64_t rules);
size_t encodeStart(uint8_t* out, size_t size, const StartInfo& start);
size_t encodeInputs(uint8_t* out, size_t size, uint32_t gameId, const SessionConfig& config,
                    const InputMessage& message);
size_t encodeDrop(uint8_t* out, size_t size, uint32_t gameId, uint8_t peer, int32_t frame);

// False when the packet must be dropped.
bool decodePacket(const uint8_t* bytes, size_t size, const PacketContext& context, Packet& packet);
