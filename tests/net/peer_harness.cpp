// The multi-peer harness of the network tests.
#include "tests/net/peer_harness.h"

#include "net/game_state.h"

#include <algorithm>

namespace nettest {

namespace {

// Several sessions run in one process and exchange encoded packets through inFlight, a simulated
// network that loses, doubles, delays and shuffles them. After start, each call of frame lets
// every peer that is not held add scripted input, step if it can and post to the others, and then
// delivers the parcels that are due. With realGame set, the peers take turns in one game state,
// which enter loads and leave saves around the session calls. Scripted input hangs only on seed,
// slot, peer and frame, and the network draws from a seeded generator.
uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

// Input is worked out from the frame it is meant for, not from when it is asked for, so a peer
// that was held or had to wait still plays the same script.
FrameInput scriptedInput(const SessionConfig& config, int peer, int32_t frame, uint32_t seed) {
    FrameInput input{};
    for (int s = 0; s < kInputSlots; ++s) {
        if (config.slotOwner[s] != peer) continue;
        const uint32_t r = mix(seed * 7919u + static_cast<uint32_t>(frame) * 131u + static_cast<uint32_t>(s));
        if (frame < 5 || r % 5 != 0) continue; // a change every five frames or so
        const int key = static_cast<int>((r >> 8) % kSlotKeys);
        input.slots[s].written = static_cast<uint8_t>(1u << key);
        // Without this bit values stays 0, which is a release. For key 2 written is 0x04, and
        // values is 0x04 for a press or 0 for a release.
        if ((r >> 16) & 1) input.slots[s].values = input.slots[s].written;
    }
    // Commands come from peer 0 alone, since the decoder refuses them from a joiner. Start falls
    // on frames 150, 550, 950 and so on.
    if (peer == 0) {
        if (frame == 20 || frame == 30 || frame == 40) input.commands |= kCommandAddBot;
        if (frame % 400 == 150) input.commands |= kCommandStart;
    }
    return input;
}

void Harness::start(int peerCount, int inputDelay, const SessionHooks& hooks, size_t stateBytes,
                    const CourierSettings& settings) {
    courier = settings;
    rng.seed(settings.seed);
    peers.clear();
    peers.resize(static_cast<size_t>(peerCount));
    SessionConfig config{};
    config.peerCount = peerCount;
    config.inputDelay = inputDelay;
    config.stateBytes = stateBytes;
    for (int s = 0; s < kInputSlots; ++s)
        config.slotOwner[s] = -1;
    // Peer p plays input slot 7 - p, as a first keyboard set would.
    for (int p = 0; p < peerCount; ++p)
        config.slotOwner[7 - p] = static_cast<int8_t>(p);
    std::vector<uint8_t> first(realGame ? gameStateBytes() : 0);
    if (realGame) saveGameState(first.data());
    for (int p = 0; p < peerCount; ++p) {
        config.localPeer = p;
        SessionHooks h = hooks;
        // The hooks get the address of this peer, so peers must keep its size from here on; that
        // is why it is resized before the loop.
        h.context = &peers[static_cast<size_t>(p)];
        sessionStart(peers[static_cast<size_t>(p)].session, config, h);
        peers[static_cast<size_t>(p)].live = first;
    }
    inFlight.clear();
    wallFrame = 0;
}

// Must be paired with leave around any session call that may run the game, or one peer's frames
// would change the state of another.
void Harness::enter(int peer) {
    if (realGame) loadGameState(peers[static_cast<size_t>(peer)].live.data());
}

void Harness::leave(int peer) {
    if (realGame) saveGameState(peers[static_cast<size_t>(peer)].live.data());
}

void Harness::post(int from, int to) {
    const RollbackSession& session = peers[static_cast<size_t>(from)].session;
    if (!sessionPeerLive(session, to)) return;
    InputMessage message{};
    sessionMessageFor(session, to, message);
    uint8_t bytes[kMaxPacketBytes];
    const size_t size = encodeInputs(bytes, sizeof bytes, gameId, session.config, message);
    if (size == 0) return;
    std::uniform_int_distribution<int> percent(0, 99), delay(0, courier.maxDelay);
    // The draw is 0 to 99, so a loss of 0 drops nothing and 100 drops everything.
    if (percent(rng) < courier.lossPercent) return;
    const int copies = percent(rng) < courier.twicePercent ? 2 : 1;
    // Each copy draws its own delay, so the two may arrive in different wall frames.
    for (int c = 0; c < copies; ++c)
        inFlight.push_back(Parcel{to, wallFrame + delay(rng), std::vector<uint8_t>(bytes, bytes + size)});
}

void Harness::deliver(bool all) {
    // Out of order: parcels due now go in a shuffled order.
    std::shuffle(inFlight.begin(), inFlight.end(), rng);
    for (size_t i = 0; i < inFlight.size();) {
        if (!all && inFlight[i].due > wallFrame) {
            ++i;
            continue;
        }
        // Copied out before the erase, which moves the next parcel to index i; i therefore stays
        // as it is after a delivery.
        const Parcel parcel = inFlight[i];
        inFlight.erase(inFlight.begin() + static_cast<long>(i));
        SimPeer& peer = peers[static_cast<size_t>(parcel.to)];
        PacketContext context{gameId, peer.session.config.peerCount, {}};
        for (int s = 0; s < kInputSlots; ++s)
            context.slotOwner[s] = peer.session.config.slotOwner[s];
        Packet packet{};
        if (!decodePacket(parcel.bytes.data(), parcel.bytes.size(), context, packet) ||
            packet.type != PacketType::Inputs) {
            packetsRefused += 1;
            continue;
        }
        enter(parcel.to);
        sessionReceive(peer.session, packet.inputs);
        leave(parcel.to);
    }
}

void Harness::frame() {
    for (int p = 0; p < static_cast<int>(peers.size()); ++p) {
        SimPeer& peer = peers[static_cast<size_t>(p)];
        RollbackSession& session = peer.session;
        // A held peer neither steps nor sends, but deliver below still hands it what arrives.
        if (peer.heldFrames > 0) {
            peer.heldFrames -= 1;
            continue;
        }
        if (paced) {
            // A whole frame's worth of stretching lets one wall frame pass.
            peer.stretchParts += sessionStretch(session);
            // The remainder is carried over. If the session asks for a quarter of kStretchParts
            // each time, every fourth wall frame is let pass. The peer still posts then, so the
            // others keep getting its inputs and acknowledgements.
            if (peer.stretchParts >= kStretchParts) {
                peer.stretchParts -= kStretchParts;
                for (int q = 0; q < static_cast<int>(peers.size()); ++q)
                    if (q != p) post(p, q);
                continue;
            }
        }
        // A waiting peer comes here again with the same frame and must not add a second input. At
        // frame 10 with delay 2 it adds one only while received is below 12.
        if (session.peers[p].received < session.frame + session.config.inputDelay)
            sessionAddLocalInput(
                session, scriptedInput(session.config, p, session.frame + session.config.inputDelay, 1234));
        if (sessionCanStep(session)) {
            enter(p);
            sessionStep(session);
            leave(p);
            // The last check stays in the session over many steps, so it is noted only when its
            // frame changes; a negative frame means there is none yet.
            if (session.lastCheckFrame >= 0 &&
                (peer.checks.empty() || peer.checks.back().first != session.lastCheckFrame))
                peer.checks.emplace_back(session.lastCheckFrame, session.lastCheckHash);
        } else {
            session.stats.waits += 1;
        }
        for (int q = 0; q < static_cast<int>(peers.size()); ++q)
            if (q != p) post(p, q);
    }
    // Delivery comes after all peers have posted and before the clock moves, so a parcel with
    // delay 0 arrives within the same wall frame.
    deliver(false);
    wallFrame += 1;
}

bool Harness::runTo(int32_t frames) {
    // Allows 20 wall frames for each frame asked for, so runTo(100) gives up after 2000 and
    // returns false instead of hanging on stalled sessions. Faster peers may run past the target
    // meanwhile.
    for (int guard = 0; guard < frames * 20; ++guard) {
        bool done = true;
        for (const SimPeer& peer : peers)
            done &= peer.session.frame >= frames;
        if (done) return true;
        frame();
    }
    return false;
}

// Exchanges messages without stepping any session. Several rounds are needed because a reply can
// only reflect what arrived in the round before; loss is off for that time and delays are ignored
// by deliver(true).
void Harness::settle() {
    const CourierSettings kept = courier;
    courier.lossPercent = 0;
    for (int round = 0; round < 8; ++round) {
        for (int p = 0; p < static_cast<int>(peers.size()); ++p)
            for (int q = 0; q < static_cast<int>(peers.size()); ++q)
                if (q != p) post(p, q);
        deliver(true);
    }
    courier = kept;
}

} // namespace nettest
