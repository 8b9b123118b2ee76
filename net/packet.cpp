// Encoding and checked decoding of the network game's packets.
#include "net/packet.h"

#include "net/byte_io.h"

namespace {

// Every packet begins with these four bytes, which decodePacket reads back in the same order
// before it looks at any field. Another protocol version is refused there.
void writeStart(ByteWriter& w, PacketType type) {
    w.u8('Z');
    w.u8('V');
    w.u8(kProtocolVersion);
    w.u8(static_cast<uint8_t>(type));
}

// A writer that ran out of room yields 0, never the length of a cut-off packet.
size_t finish(const ByteWriter& w) {
    return w.failed ? 0 : w.at;
}

// Bit s is set when the peer owns slot s: owning 5 and 4 gives 0x30. Unowned slots hold -1 and
// match no peer.
uint8_t maskOf(const PacketContext& context, int peer) {
    uint8_t mask = 0;
    for (int s = 0; s < kInputSlots; ++s)
        if (context.slotOwner[s] == peer) mask = static_cast<uint8_t>(mask | 1u << s);
    return mask;
}

// Reads the fields in the order encodeInputs writes them and refuses the packet at the first one
// out of range. The message may be partly filled by then, so it is usable only after true.
bool decodeInputs(ByteReader& r, const PacketContext& context, InputMessage& message) {
    message.peer = r.u8();
    message.to = r.u8();
    message.firstFrame = r.i32();
    message.count = r.u8();
    const uint8_t mask = r.u8();
    // The count is checked here, before it bounds the loop that writes into message.inputs.
    if (r.failed || message.peer >= context.peerCount || message.to >= context.peerCount ||
        message.to == message.peer || message.count > kMessageFrames)
        return false;
    // The mask decides how many bytes each frame takes, so it must agree with the owners this
    // machine knows.
    if (mask != maskOf(context, message.peer)) return false;
    // The upper limit leaves room to add a frame count to firstFrame without overflow.
    if (message.firstFrame < 0 || message.firstFrame > INT32_MAX - kMessageFrames) return false;
    const uint8_t allowed = sessionAllowedCommands(message.peer);
    for (int k = 0; k < message.count; ++k) {
        FrameInput& input = message.inputs[k];
        input = FrameInput{};
        for (int s = 0; s < kInputSlots; ++s) {
            // Slots the sender does not own take no bytes in the packet and stay empty in the
            // input.
            if ((mask >> s & 1) == 0) continue;
            input.slots[s].written = r.u8();
            input.slots[s].values = r.u8();
            if (input.slots[s].written >= 1u << kSlotKeys) return false;
            // A key may have a value only if it is marked as written: written 1 with values 1
            // passes, written 1 with values 3 does not.
            if ((input.slots[s].values & ~input.slots[s].written) != 0) return false;
        }
        input.commands = r.u8();
        if ((input.commands & ~allowed) != 0) return false;
    }
    message.ackFrame = r.i32();
    message.presentFrame = r.i32();
    message.checkFrame = r.i32();
    message.checkHash = r.u64();
    // The acknowledged and checked frames may be -1, before there is one; the present frame starts
    // at 0.
    if (message.ackFrame < -1 || message.presentFrame < 0 || message.checkFrame < -1) return false;
    return !r.failed;
}

} // namespace

size_t encodeHello(uint8_t* out, size_t size, uint64_t rules, uint8_t slotsWanted) {
    ByteWriter w{out, size};
    writeStart(w, PacketType::Hello);
    w.u64(rules);
    w.u8(slotsWanted);
    return finish(w);
}

size_t encodeRefuse(uint8_t* out, size_t size, RefuseReason reason, uint64_t rules) {
    ByteWriter w{out, size};
    writeStart(w, PacketType::Refuse);
    w.u8(static_cast<uint8_t>(reason));
    w.u64(rules);
    return finish(w);
}

// The field order must stay the same as in decodePacket's Start case. A slot owner of -1 travels
// as 0xFF.
size_t encodeStart(uint8_t* out, size_t size, const StartInfo& s) {
    ByteWriter w{out, size};
    writeStart(w, PacketType::Start);
    w.u32(s.gameId);
    w.u8(s.peerCount);
    w.u8(s.yourPeer);
    w.u8(s.inputDelay);
    for (int8_t owner : s.slotOwner)
        w.u8(static_cast<uint8_t>(owner));
    for (uint8_t v : {s.level, s.teamMode, s.noMonster, s.autofire, s.botLevel})
        w.u8(v);
    w.i32(s.startFrame);
    return finish(w);
}

// The slot mask comes from the session's configuration, and only the slots in it are written, two
// bytes each, plus one command byte per frame. Three frames of a peer with two slots take 15 bytes
// between the fixed fields.
size_t encodeInputs(uint8_t* out, size_t size, uint32_t gameId, const SessionConfig& config,
                    const InputMessage& message) {
    ByteWriter w{out, size};
    writeStart(w, PacketType::Inputs);
    w.u32(gameId);
    w.u8(message.peer);
    w.u8(message.to);
    w.i32(message.firstFrame);
    w.u8(message.count);
    const uint8_t mask = sessionSlotMask(config, message.peer);
    w.u8(mask);
    // The second bound keeps the reads within the frames a message can hold.
    for (int k = 0; k < message.count && k < kMessageFrames; ++k) {
        const FrameInput& input = message.inputs[k];
        for (int s = 0; s < kInputSlots; ++s) {
            if ((mask >> s & 1) == 0) continue;
            w.u8(input.slots[s].written);
            w.u8(input.slots[s].values);
        }
        w.u8(input.commands);
    }
    w.i32(message.ackFrame);
    w.i32(message.presentFrame);
    w.i32(message.checkFrame);
    w.u64(message.checkHash);
    return finish(w);
}

// Carries the game's id, so that a drop meant for an earlier game is refused by the decoder.
size_t encodeDrop(uint8_t* out, size_t size, uint32_t gameId, uint8_t peer, int32_t frame) {
    ByteWriter w{out, size};
    writeStart(w, PacketType::Drop);
    w.u32(gameId);
    w.u8(peer);
    w.i32(frame);
    return finish(w);
}

// Checks everything that can be judged from the packet and the context; whether the sender may
// send this type is left to the caller. On false, `packet` may be partly filled and must not be
// used.
bool decodePacket(const uint8_t* bytes, size_t size, const PacketContext& context, Packet& packet) {
    if (bytes == nullptr || size < 4 || size > kMaxPacketBytes) return false;
    ByteReader r{bytes, size};
    if (r.u8() != 'Z' || r.u8() != 'V' || r.u8() != kProtocolVersion) return false;
    const uint8_t type = r.u8();
    switch (type) {
    case static_cast<uint8_t>(PacketType::Hello):
        packet.type = PacketType::Hello;
        packet.rulesHash = r.u64();
        packet.slotsWanted = r.u8();
        // Wider than the one or two slots that are handed out; shareInputSlots limits the wish
        // later.
        if (packet.slotsWanted < 1 || packet.slotsWanted > kInputSlots) return false;
        break;
    case static_cast<uint8_t>(PacketType::Refuse): {
        packet.type = PacketType::Refuse;
        const uint8_t reason = r.u8();
        if (reason < 1 || reason > 3) return false;
        packet.reason = static_cast<RefuseReason>(reason);
        packet.rulesHash = r.u64();
        break;
    }
    case static_cast<uint8_t>(PacketType::Start): {
        packet.type = PacketType::Start;
        StartInfo& s = packet.start;
        s.gameId = r.u32();
        s.peerCount = r.u8();
        s.yourPeer = r.u8();
        s.inputDelay = r.u8();
        for (int8_t& owner : s.slotOwner) {
            const uint8_t v = r.u8();
            // 0xFF is the byte form of "no owner". With two machines, 0, 1 and 0xFF pass and 2 is
            // refused.
            owner = v == 0xFF ? -1 : static_cast<int8_t>(v);
            if (v != 0xFF && v >= s.peerCount) return false;
        }
        s.level = r.u8();
        s.teamMode = r.u8();
        s.noMonster = r.u8();
        s.autofire = r.u8();
        s.botLevel = r.u8();
        s.startFrame = r.i32();
        // A start always goes to a joiner, so there are at least two peers and yourPeer is never
        // 0, the host's number. The other limits keep the options within the values a game can be
        // started with.
        if (s.gameId == 0 || s.peerCount < 2 || s.peerCount > kMaxPeers || s.yourPeer == 0 ||
            s.yourPeer >= s.peerCount || s.inputDelay > 4 || s.level > 7 || s.teamMode > 4 ||
            s.noMonster > 1 || s.autofire > 1 || s.botLevel > 1)
            return false;
        break;
    }
    case static_cast<uint8_t>(PacketType::Inputs):
        packet.type = PacketType::Inputs;
        // Refuses inputs left over from another game, and all inputs while no session runs, when
        // the context's id is 0.
        if (r.u32() != context.gameId || context.gameId == 0) return false;
        if (!decodeInputs(r, context, packet.inputs)) return false;
        break;
    case static_cast<uint8_t>(PacketType::Drop):
        packet.type = PacketType::Drop;
        if (r.u32() != context.gameId || context.gameId == 0) return false;
        packet.droppedPeer = r.u8();
        packet.dropFrame = r.i32();
        // Bounds the peer number before the session is asked to drop it.
        if (packet.droppedPeer >= context.peerCount || packet.dropFrame < 0) return false;
        break;
    default:
        return false;
    }
    // A packet is exactly its fields: trailing bytes mean another layout.
    return !r.failed && r.left() == 0;
}
