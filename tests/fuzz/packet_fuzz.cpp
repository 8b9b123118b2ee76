// Fuzz target of the packet decoder: any bytes are either refused or give
// a packet that encodes back to the same bytes, and an input packet that
// passes is then fed to a rollback session, which must stay sound.
#include "net/packet.h"
#include "net/rollback_session.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Each input is decoded against one fixed three-peer setup, encoded again by the encoder of its
// type and compared byte for byte. An Inputs packet then goes into a freshly started session,
// between two bursts of up to four local frames. The session's whole game is the single number
// tinyState, which the save, load and step hooks share, so a rollback runs without the real game.
// The seeds are built with the same setup and game id that the target decodes with.
constexpr uint32_t kGameId = 0x5a5a0101;

SessionConfig config() {
    SessionConfig c{};
    c.peerCount = 3;
    c.localPeer = 2;
    c.inputDelay = 2;
    c.stateBytes = 8;
    // Zero is a valid owner, peer 0, so free slots must be set to -1 before the four owned ones
    // are filled in.
    for (int8_t& owner : c.slotOwner)
        owner = -1;
    c.slotOwner[7] = 0;
    c.slotOwner[6] = 1;
    c.slotOwner[5] = 1;
    c.slotOwner[4] = 2;
    return c;
}

uint64_t tinyState = 0;
void save(void*, uint8_t* state) {
    std::memcpy(state, &tinyState, 8);
}
void load(void*, const uint8_t* state) {
    std::memcpy(&tinyState, state, 8);
}
// The factor 31 makes the order of slots and frames count. From state 0, a write of {0x11, 0x01}
// in slot 6 gives 18, and an empty slot 7 then makes it 558.
void step(void*, const FrameInput& input, bool) {
    for (const SlotWrite& w : input.slots)
        tinyState = tinyState * 31 + w.written + w.values;
}
uint64_t hash(void*, const uint8_t* state) {
    uint64_t h;
    std::memcpy(&h, state, 8);
    return h;
}

// Aborts in every build, unlike assert, which NDEBUG removes; the fuzzer reports the abort as a
// crash.
void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

std::vector<std::vector<uint8_t>> fuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds;
    uint8_t bytes[kMaxPacketBytes];
    const SessionConfig c = config();
    InputMessage message{};
    message.peer = 1;
    message.to = 2;
    message.firstFrame = 2;
    message.count = 4;
    message.inputs[1].slots[6] = {0x11, 0x01};
    message.inputs[3].slots[5] = {0x7f, 0x40};
    message.ackFrame = 1;
    message.presentFrame = 3;
    message.checkFrame = -1;
    seeds.emplace_back(bytes, bytes + encodeInputs(bytes, sizeof bytes, kGameId, c, message));
    message.peer = 0;
    // Slots 6 and 5 belong to peer 1, so their writes must go before the message can pass as one
    // from peer 0.
    message.inputs[1] = FrameInput{};
    message.inputs[1].slots[7] = {0x03, 0x02};
    message.inputs[2].commands = kCommandStart;
    message.inputs[3] = FrameInput{};
    seeds.emplace_back(bytes, bytes + encodeInputs(bytes, sizeof bytes, kGameId, c, message));
    seeds.emplace_back(bytes, bytes + encodeHello(bytes, sizeof bytes, 0x1122334455667788ull, 2));
    seeds.emplace_back(bytes, bytes + encodeRefuse(bytes, sizeof bytes, RefuseReason::Full, 7));
    StartInfo start{kGameId, 3, 2, 2, {-1, -1, -1, -1, 2, 1, 1, 0}, 3, 1, 0, 1, 0, 100};
    seeds.emplace_back(bytes, bytes + encodeStart(bytes, sizeof bytes, start));
    seeds.emplace_back(bytes, bytes + encodeDrop(bytes, sizeof bytes, kGameId, 1, 40));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SessionConfig c = config();
    PacketContext context{kGameId, c.peerCount, {}};
    std::memcpy(context.slotOwner, c.slotOwner, sizeof context.slotOwner);
    Packet packet{};
    if (!decodePacket(data, size, context, packet)) return 0;
    uint8_t again[kMaxPacketBytes];
    // Stays 0 when no case matches, so the comparison below then fails for any input that is not
    // empty.
    size_t length = 0;
    switch (packet.type) {
    case PacketType::Hello:
        length = encodeHello(again, sizeof again, packet.rulesHash, packet.slotsWanted);
        break;
    case PacketType::Refuse:
        length = encodeRefuse(again, sizeof again, packet.reason, packet.rulesHash);
        break;
    case PacketType::Start:
        length = encodeStart(again, sizeof again, packet.start);
        break;
    case PacketType::Inputs:
        length = encodeInputs(again, sizeof again, kGameId, c, packet.inputs);
        break;
    case PacketType::Drop:
        length = encodeDrop(again, sizeof again, kGameId, packet.droppedPeer, packet.dropFrame);
        break;
    }
    check(length == size && std::memcmp(again, data, size) == 0);
    if (packet.type == PacketType::Inputs) {
        static RollbackSession session;
        // The session is static and tinyState global, so both start over here; otherwise a crash
        // could depend on earlier inputs and not repeat from its own.
        tinyState = 0;
        sessionStart(session, c, SessionHooks{nullptr, save, load, step, hash, nullptr});
        for (int f = 0; f < 4; ++f) {
            sessionAddLocalInput(session, FrameInput{});
            if (sessionCanStep(session)) sessionStep(session);
        }
        sessionReceive(session, packet.inputs);
        for (int f = 0; f < 4; ++f) {
            sessionAddLocalInput(session, FrameInput{});
            if (sessionCanStep(session)) sessionStep(session);
        }
        check(session.frame >= 0 && session.finalFrame <= session.frame);
    }
    return 0;
}
