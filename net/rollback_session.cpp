// The rollback session's bookkeeping: per-peer input rings, the merged input
// each frame was stepped with, the saved-state ring, the final frontier and
// the periodic state-hash comparison.
#include "net/rollback_session.h"

#include <algorithm>
#include <cstring>

namespace {

int ringAt(int32_t frame, int size) {
    return static_cast<int>(((frame % size) + size) % size);
}

// A peer's own part of an input: its slots, and the commands it may give.
FrameInput ownPart(const SessionConfig& config, int peer, const FrameInput& input) {
    FrameInput part{};
    const uint8_t mask = sessionSlotMask(config, peer);
    for (int s = 0; s < kInputSlots; ++s)
        if (mask >> s & 1) part.slots[s] = input.slots[s];
    part.commands = static_cast<uint8_t>(input.commands & sessionAllowedCommands(peer));
    return part;
}

bool hasInput(const PeerInputs& inputs, int32_t frame) {
    return frame <= inputs.received && inputs.frameOf[ringAt(frame, kInputRing)] == frame;
}

// What the game steps with at `frame`: every peer's input where it is here,
// nothing written for the others, and the seats of a dropped peer handed to
// bots at its drop frame.
FrameInput mergedInput(const RollbackSession& session, int32_t frame) {
    FrameInput merged{};
    for (int p = 0; p < session.config.peerCount; ++p) {
        const PeerInputs& inputs = session.peers[p];
        if (frame >= inputs.droppedAt) {
            if (frame == inputs.droppedAt) merged.takeover |= sessionSlotMask(session.config, p);
            continue;
        }
        if (!hasInput(inputs, frame)) continue;
        const FrameInput& input = inputs.input[ringAt(frame, kInputRing)];
        for (int s = 0; s < kInputSlots; ++s) {
            merged.slots[s].written |= input.slots[s].written;
            merged.slots[s].values |= input.slots[s].values;
        }
        merged.commands |= input.commands;
    }
    return merged;
}

// Every input up to this frame is known, from every live peer.
int32_t confirmedFrame(const RollbackSession& session) {
    int32_t confirmed = INT32_MAX;
    for (int p = 0; p < session.config.peerCount; ++p) {
        const PeerInputs& inputs = session.peers[p];
        if (inputs.droppedAt != kNeverDropped && inputs.received >= inputs.droppedAt - 1) continue;
        confirmed = std::min(confirmed, inputs.received);
    }
    return confirmed;
}

uint8_t* stateAt(RollbackSession& session, int32_t frame) {
    return session.states.get() + static_cast<size_t>(ringAt(frame, kStateRing)) * session.config.stateBytes;
}

void saveState(RollbackSession& session, int32_t frame) {
    session.hooks.save(session.hooks.context, stateAt(session, frame));
    session.stateFrame[ringAt(frame, kStateRing)] = frame;
}

void stepWith(RollbackSession& session, int32_t frame, bool again) {
    const FrameInput input = mergedInput(session, frame);
    session.used[ringAt(frame, kInputRing)] = input;
    session.hooks.step(session.hooks.context, input, again);
}

void compareCheck(RollbackSession& session, int peer) {
    const PeerInputs& inputs = session.peers[peer];
    if (inputs.checkFrame < 0 || session.desync.found) return;
    for (int k = 0; k < 4; ++k) {
        if (session.checkFrames[k] != inputs.checkFrame) continue;
        if (session.checkHashes[k] != inputs.checkHash)
            session.desync = {true, inputs.checkFrame, session.checkHashes[k], inputs.checkHash, peer};
        return;
    }
}

void recordCheck(RollbackSession& session, int32_t frame, uint64_t hash) {
    const int k = (frame / kCheckInterval) & 3;
    session.checkFrames[k] = frame;
    session.checkHashes[k] = hash;
    session.lastCheckFrame = frame;
    session.lastCheckHash = hash;
    for (int p = 0; p < session.config.peerCount; ++p)
        if (p != session.config.localPeer) compareCheck(session, p);
}

// Reports the frames that became final, in order: every input known and
// no frame before them waiting to be stepped again. Then hashes the state
// before every multiple of the check interval whose earlier frames are all
// final.
void advanceFinal(RollbackSession& session) {
    const int32_t confirmed = confirmedFrame(session);
    int32_t limit = std::min(session.frame, session.firstWrong);
    if (confirmed != INT32_MAX) limit = std::min(limit, confirmed + 1);
    while (session.finalFrame < limit) {
        const int32_t f = session.finalFrame;
        if (session.hooks.confirmed)
            session.hooks.confirmed(session.hooks.context, f, session.used[ringAt(f, kInputRing)]);
        session.finalFrame = f + 1;
    }
    while (session.nextCheck <= session.finalFrame && session.nextCheck < session.frame) {
        const int32_t g = session.nextCheck;
        if (session.stateFrame[ringAt(g, kStateRing)] == g)
            recordCheck(session, g, session.hooks.hash(session.hooks.context, stateAt(session, g)));
        session.nextCheck = g + kCheckInterval;
    }
}

} // namespace

uint8_t sessionSlotMask(const SessionConfig& config, int peer) {
    uint8_t mask = 0;
    for (int s = 0; s < kInputSlots; ++s)
        if (config.slotOwner[s] == peer) mask = static_cast<uint8_t>(mask | 1u << s);
    return mask;
}

uint8_t sessionAllowedCommands(int peer) {
    return peer == 0 ? static_cast<uint8_t>(kCommandStart | kCommandAddBot | kCommandPause) : 0;
}

void sessionStart(RollbackSession& session, const SessionConfig& config, const SessionHooks& hooks) {
    session.config = config;
    session.config.inputDelay = std::clamp(config.inputDelay, 0, 4);
    session.hooks = hooks;
    session.frame = 0;
    session.firstWrong = INT32_MAX;
    session.finalFrame = 0;
    session.nextCheck = kCheckInterval;
    for (PeerInputs& inputs : session.peers) {
        std::memset(inputs.input, 0, sizeof inputs.input);
        for (int32_t& f : inputs.frameOf)
            f = -1;
        // The frames before the input delay carry no input from anybody.
        for (int32_t f = 0; f < session.config.inputDelay; ++f)
            inputs.frameOf[f] = f;
        inputs.received = session.config.inputDelay - 1;
        inputs.droppedAt = kNeverDropped;
        inputs.ackedByPeer = -1;
        inputs.presentFrame = 0;
        inputs.seenLead = 0;
        inputs.checkFrame = -1;
        inputs.checkHash = 0;
    }
    std::memset(session.used, 0, sizeof session.used);
    session.states.reset(new uint8_t[config.stateBytes * kStateRing]);
    for (int32_t& f : session.stateFrame)
        f = -1;
    for (int32_t& f : session.checkFrames)
        f = -1;
    std::memset(session.checkHashes, 0, sizeof session.checkHashes);
    session.lastCheckFrame = -1;
    session.lastCheckHash = 0;
    session.ahead = 0;
    session.desync = {};
    session.stats = {};
}

void sessionAddLocalInput(RollbackSession& session, const FrameInput& input) {
    const int local = session.config.localPeer;
    PeerInputs& inputs = session.peers[local];
    const int32_t frame = inputs.received + 1;
    inputs.input[ringAt(frame, kInputRing)] = ownPart(session.config, local, input);
    inputs.frameOf[ringAt(frame, kInputRing)] = frame;
    inputs.received = frame;
}

int sessionLag(const RollbackSession& session) {
    int lag = 0;
    for (int p = 0; p < session.config.peerCount; ++p) {
        if (p == session.config.localPeer || session.peers[p].droppedAt != kNeverDropped) continue;
        lag = std::max(lag, session.frame - session.peers[p].received);
    }
    return lag;
}

double sessionFramesAhead(const RollbackSession& session) {
    bool any = false;
    double ahead = 0;
    for (int p = 0; p < session.config.peerCount; ++p) {
        const PeerInputs& inputs = session.peers[p];
        if (p == session.config.localPeer || inputs.droppedAt != kNeverDropped || inputs.presentFrame <= 0)
            continue;
        const double lead = (session.frame - inputs.presentFrame - inputs.seenLead) / 2.0;
        ahead = any ? std::max(ahead, lead) : lead;
        any = true;
    }
    return ahead;
}

int sessionStretch(const RollbackSession& session) {
    return session.ahead > 1.0 ? 1 : 0;
}

bool sessionCanStep(const RollbackSession& session) {
    if (session.desync.found) return false;
    // Our own input for the present must be in (it is, one per step).
    if (session.peers[session.config.localPeer].received < session.frame) return false;
    return sessionLag(session) <= kMaxPrediction;
}

void sessionStep(RollbackSession& session) {
    if (session.firstWrong < session.frame) {
        const int32_t from = session.firstWrong;
        if (session.stateFrame[ringAt(from, kStateRing)] != from) {
            // The state to go back to is gone: nothing can mend this.
            session.desync = {true, from, 0, 0, -1};
            return;
        }
        session.hooks.load(session.hooks.context, stateAt(session, from));
        for (int32_t f = from; f < session.frame; ++f) {
            if (f != from) saveState(session, f);
            stepWith(session, f, true);
        }
        const uint32_t length = static_cast<uint32_t>(session.frame - from);
        session.stats.rollbacks += 1;
        session.stats.framesAgain += length;
        session.stats.longestRollback = std::max(session.stats.longestRollback, length);
    }
    session.firstWrong = INT32_MAX;
    saveState(session, session.frame);
    stepWith(session, session.frame, false);
    session.frame += 1;
    // A running mean over about sixteen frames: one late message moves it little.
    session.ahead += (sessionFramesAhead(session) - session.ahead) / 16.0;
    advanceFinal(session);
}

bool sessionReceive(RollbackSession& session, const InputMessage& message) {
    const int peer = message.peer;
    if (peer < 0 || peer >= session.config.peerCount || peer == session.config.localPeer) return false;
    if (message.to != session.config.localPeer || message.count > kMessageFrames) {
        session.stats.inputsRefused += 1;
        return false;
    }
    // A peer can only acknowledge inputs of ours that exist, and its present
    // lies within the window its inputs may come from: anything else is
    // refused before any arithmetic is done on it.
    const int32_t ownReceived = session.peers[session.config.localPeer].received;
    if (message.ackFrame < -1 || message.ackFrame > ownReceived || message.presentFrame < 0 ||
        message.presentFrame > session.frame + kInputWindow) {
        session.stats.inputsRefused += 1;
        return false;
    }
    PeerInputs& inputs = session.peers[peer];
    inputs.ackedByPeer = std::max(inputs.ackedByPeer, message.ackFrame);
    if (message.presentFrame >= inputs.presentFrame) {
        inputs.presentFrame = message.presentFrame;
        // Our present as the sender knew it: the inputs of ours it had, less
        // the input delay they are ahead of the frames they are for.
        const int32_t ourFrameThere = message.ackFrame - session.config.inputDelay + 1;
        inputs.seenLead = message.presentFrame - ourFrameThere;
    }
    bool refused = false;
    for (int k = 0; k < message.count; ++k) {
        const int32_t frame = message.firstFrame + k;
        if (frame <= inputs.received) continue; // a repeat against loss
        if (frame != inputs.received + 1 || frame >= inputs.droppedAt ||
            frame > session.frame + kInputWindow || frame < session.finalFrame) {
            refused = true;
            break;
        }
        const FrameInput part = ownPart(session.config, peer, message.inputs[k]);
        if (!sameInput(part, message.inputs[k])) {
            // Keys of another peer's seats, or commands this peer may not give.
            refused = true;
            break;
        }
        inputs.input[ringAt(frame, kInputRing)] = part;
        inputs.frameOf[ringAt(frame, kInputRing)] = frame;
        inputs.received = frame;
        // Predicted as nothing written: anything else was a wrong guess.
        if (frame < session.frame && !emptyInput(part))
            session.firstWrong = std::min(session.firstWrong, frame);
    }
    if (message.checkFrame >= 0 && message.checkFrame > inputs.checkFrame) {
        inputs.checkFrame = message.checkFrame;
        inputs.checkHash = message.checkHash;
        compareCheck(session, peer);
    }
    if (refused) session.stats.inputsRefused += 1;
    advanceFinal(session);
    return !refused;
}

void sessionMessageFor(const RollbackSession& session, int peer, InputMessage& message) {
    const int local = session.config.localPeer;
    const PeerInputs& own = session.peers[local];
    message.peer = static_cast<uint8_t>(local);
    message.to = static_cast<uint8_t>(peer);
    const int32_t last = own.received;
    // Every input the peer has not confirmed yet, the oldest first: each one
    // goes again in every message until the peer's acknowledgement says it
    // arrived.
    const int32_t first = std::max(session.peers[peer].ackedByPeer + 1, 0);
    const int32_t count = std::clamp(last - first + 1, 0, kMessageFrames);
    message.firstFrame = first;
    message.count = static_cast<uint8_t>(count);
    for (int k = 0; k < count; ++k)
        message.inputs[k] = own.input[ringAt(first + k, kInputRing)];
    message.ackFrame = session.peers[peer].received;
    message.presentFrame = session.frame;
    message.checkFrame = session.lastCheckFrame;
    message.checkHash = session.lastCheckHash;
}

int32_t sessionDropFrame(const RollbackSession& session, int peer) {
    return std::max(session.peers[peer].received + 1, session.finalFrame);
}

bool sessionPeerLive(const RollbackSession& session, int peer) {
    return session.peers[peer].droppedAt == kNeverDropped;
}

int sessionDecider(const RollbackSession& session) {
    for (int p = 0; p < session.config.peerCount; ++p)
        if (sessionPeerLive(session, p)) return p;
    return session.config.localPeer;
}

bool sessionDropPeer(RollbackSession& session, int peer, int32_t frame) {
    if (peer < 0 || peer >= session.config.peerCount || peer == session.config.localPeer) return false;
    PeerInputs& inputs = session.peers[peer];
    if (inputs.droppedAt != kNeverDropped) return inputs.droppedAt == frame;
    if (frame < session.finalFrame) return false;
    inputs.droppedAt = frame;
    inputs.received = std::min(inputs.received, frame - 1);
    if (frame < session.frame) session.firstWrong = std::min(session.firstWrong, frame);
    advanceFinal(session);
    return true;
}
