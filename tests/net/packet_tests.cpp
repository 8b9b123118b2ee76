// The packet codec: every packet type goes through and back, and a packet
// damaged in any of the ways the decoder checks is refused.
#include "net/packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Messages are built by sampleMessage, turned into bytes by encoded and read back with a context
// from contextOf, all for one two-peer setup. Peer 0 owns slots 7 and 6 and peer 1 owns slot 5, so
// a message has to name a slot of its own sender. The helper encoded fixes the game id at 9, and a
// context must carry the same id for its bytes to pass. The refusal tests start from such good
// bytes and change their length, one byte or the context.
SessionConfig twoPeers() {
    SessionConfig config{};
    config.peerCount = 2;
    for (int8_t& owner : config.slotOwner)
        owner = -1;
    config.slotOwner[7] = 0;
    config.slotOwner[6] = 0;
    config.slotOwner[5] = 1;
    return config;
}

// The game id is a parameter of its own so that a test can keep the peers right and get only the
// id wrong, as the last check of DamagedFieldsAreRefused does with 0.
PacketContext contextOf(const SessionConfig& config, uint32_t gameId) {
    PacketContext context{gameId, config.peerCount, {}};
    std::memcpy(context.slotOwner, config.slotOwner, sizeof context.slotOwner);
    return context;
}

// The slot must belong to the peer under twoPeers: the tests pass (1, 5) and (0, 7). Three frames
// from 120 cover 120 to 122, and the first of them is left empty.
InputMessage sampleMessage(uint8_t peer, uint8_t slot) {
    InputMessage message{};
    message.peer = peer;
    message.to = peer == 0 ? 1 : 0;
    message.firstFrame = 120;
    message.count = 3;
    // The bits of values must lie within those of written: 0x41 is within 0x51. The next frame
    // writes 0x02 with value 0, a key let go.
    message.inputs[1].slots[slot] = {0x51, 0x41};
    message.inputs[2].slots[slot] = {0x02, 0x00};
    message.ackFrame = 118;
    message.presentFrame = 121;
    message.checkFrame = 60;
    message.checkHash = 0x0123456789abcdefull;
    return message;
}

std::vector<uint8_t> encoded(const InputMessage& message, const SessionConfig& config) {
    std::vector<uint8_t> bytes(kMaxPacketBytes);
    // The buffer starts at the largest packet size and is cut to the length returned. An encoder
    // that fails returns 0, which leaves an empty vector for the caller to notice.
    bytes.resize(encodeInputs(bytes.data(), bytes.size(), 9, config, message));
    return bytes;
}

TEST(Packet, InputsGoThroughAndBack) {
    const SessionConfig config = twoPeers();
    const InputMessage message = sampleMessage(1, 5);
    const std::vector<uint8_t> bytes = encoded(message, config);
    ASSERT_FALSE(bytes.empty());
    Packet packet{};
    ASSERT_TRUE(decodePacket(bytes.data(), bytes.size(), contextOf(config, 9), packet));
    ASSERT_EQ(packet.type, PacketType::Inputs);
    const InputMessage& back = packet.inputs;
    EXPECT_EQ(back.peer, 1);
    EXPECT_EQ(back.to, 0);
    EXPECT_EQ(back.firstFrame, 120);
    ASSERT_EQ(back.count, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(sameInput(back.inputs[k], message.inputs[k])) << k;
    EXPECT_EQ(back.ackFrame, 118);
    EXPECT_EQ(back.presentFrame, 121);
    EXPECT_EQ(back.checkFrame, 60);
    EXPECT_EQ(back.checkHash, message.checkHash);
}

TEST(Packet, TheSetUpPacketsGoThroughAndBack) {
    uint8_t bytes[kMaxPacketBytes];
    // Hello, Refuse and Start have to decode with no game known yet, so the context has game id 0
    // and no peers.
    const PacketContext none{0, 0, {}};
    Packet packet{};
    size_t size = encodeHello(bytes, sizeof bytes, 0xfeedull, 2);
    ASSERT_TRUE(decodePacket(bytes, size, none, packet));
    EXPECT_EQ(packet.type, PacketType::Hello);
    EXPECT_EQ(packet.rulesHash, 0xfeedull);
    EXPECT_EQ(packet.slotsWanted, 2);
    // The hash differs from the one in the Hello because packet is reused: a decoder that left the
    // field alone would still show 0xfeed and fail.
    size = encodeRefuse(bytes, sizeof bytes, RefuseReason::OtherRules, 0xbeefull);
    ASSERT_TRUE(decodePacket(bytes, size, none, packet));
    EXPECT_EQ(packet.reason, RefuseReason::OtherRules);
    EXPECT_EQ(packet.rulesHash, 0xbeefull);
    StartInfo start{42, 3, 2, 2, {-1, -1, -1, 2, -1, 1, 0, 0}, 4, 1, 1, 0, 1, 77};
    size = encodeStart(bytes, sizeof bytes, start);
    ASSERT_TRUE(decodePacket(bytes, size, none, packet));
    EXPECT_EQ(packet.start.gameId, 42u);
    EXPECT_EQ(packet.start.yourPeer, 2);
    EXPECT_EQ(packet.start.slotOwner[3], 2);
    EXPECT_EQ(packet.start.slotOwner[0], -1);
    EXPECT_EQ(packet.start.botLevel, 1);
    EXPECT_EQ(packet.start.startFrame, 77);
    size = encodeDrop(bytes, sizeof bytes, 42, 1, 500);
    // A Drop belongs to a running game, so unlike the packets above it is decoded with the id it
    // was encoded with, and with enough peers for peer 1 to exist.
    const PacketContext game{42, 3, {}};
    ASSERT_TRUE(decodePacket(bytes, size, game, packet));
    EXPECT_EQ(packet.droppedPeer, 1);
    EXPECT_EQ(packet.dropFrame, 500);
}

TEST(Packet, EveryCutOrLengthenedPacketIsRefused) {
    const SessionConfig config = twoPeers();
    const std::vector<uint8_t> bytes = encoded(sampleMessage(0, 7), config);
    Packet packet{};
    // Runs from the empty packet to one byte short of the whole, so no proper prefix may pass as a
    // shorter message.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(decodePacket(bytes.data(), n, contextOf(config, 9), packet)) << n;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodePacket(longer.data(), longer.size(), contextOf(config, 9), packet));
}

TEST(Packet, DamagedFieldsAreRefused) {
    const SessionConfig config = twoPeers();
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    // Offsets in the input packet: 0..3 header, 4..7 game id, 8 sender,
    // 9 receiver, 10..13 first frame, 14 count, 15 slot mask, 16.. frames.
    const Case cases[] = {
        {"magic", 0, 'X'},
        {"version", 2, 9},
        {"type", 3, 99},
        {"game id", 4, 8},
        {"sender beyond the peers", 8, 2},
        {"receiver is the sender", 9, 1},
        {"receiver beyond the peers", 9, 5},
        {"first frame negative", 13, 0x80},
        {"count beyond a message", 14, kMessageFrames + 1},
        {"slots of another peer", 15, 0xE0},
        {"a key that does not exist", 16 + 2 + 1 + 0, 0x80},
        {"a value without a write", 16 + 2 + 1 + 1, 0x21},
        {"a command from a joiner", 16 + 2, kCommandStart},
    };
    // The values in the table are chosen against this message. Its sender is 1, so a receiver of 1
    // is the sender itself, and its only slot is 5, so the mask 0xE0 claims slots 6 and 7 of peer
    // 0 as well.
    const std::vector<uint8_t> good = encoded(sampleMessage(1, 5), config);
    Packet packet{};
    // The undamaged packet has to pass first, or the refusals below would prove nothing about the
    // damaged byte.
    ASSERT_TRUE(decodePacket(good.data(), good.size(), contextOf(config, 9), packet));
    for (const Case& c : cases) {
        // Each case spoils one byte of a new copy, so a refusal can't come from the damage of an
        // earlier case.
        std::vector<uint8_t> bad = good;
        ASSERT_LT(c.at, bad.size());
        bad[c.at] = c.value;
        EXPECT_FALSE(decodePacket(bad.data(), bad.size(), contextOf(config, 9), packet)) << c.what;
    }
    // Before a game is set up, inputs are never taken.
    EXPECT_FALSE(decodePacket(good.data(), good.size(), contextOf(config, 0), packet));
}

TEST(Packet, AnEncoderThatDoesNotFitWritesNothing) {
    // Eight bytes would be filled by the 64-bit rules hash of a Hello alone, which leaves no room
    // for its header.
    uint8_t bytes[8];
    EXPECT_EQ(encodeHello(bytes, sizeof bytes, 1, 1), 0u);
    const SessionConfig config = twoPeers();
    EXPECT_EQ(encodeInputs(bytes, sizeof bytes, 9, config, sampleMessage(0, 7)), 0u);
}

} // namespace
