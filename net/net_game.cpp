// The network game's set-up, packets and frames over the link and the
// rollback session.
#include "net/net_game.h"

#include "ai/bot_level.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/enet_link.h"
#include "net/game_state.h"
#include "net/packet.h"
#include "net/replay_file.h"
#include "net/rollback_session.h"
#include "net/rules_hash.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <vector>

namespace {

// Used in both directions: the host drops a joiner it has not heard from for this long, and a
// joiner ends its game when the host is silent this long, also while it still waits for an answer
// to its hello.
constexpr int64_t kSilenceMs = 3000;
// The local slots in the order they take the slots a machine is given: the
// two keyboard sets, then the pads.
constexpr int kLocalOrder[kInputSlots] = {7, 6, 0, 1, 2, 3, 4, 5};

// One machine of the game as the host sees it. Its index in `members` is its peer number in the
// session, so removing an entry renumbers those after it; this is done only together with starting
// a new game.
struct Member {
    int connection; // -1 for the host itself
    uint8_t slots;
    int wanted; // the input slots it asked for
};

// Shares the slots afresh for the whole list rather than adding to the masks already held, so a
// machine may come out with other slots than it had in the game before. The results go into
// `slots`; the wishes stay as they were.
void shareSlots(std::vector<Member>& all) {
    int wanted[kMaxPeers] = {};
    uint8_t slots[kMaxPeers] = {};
    const int machines = static_cast<int>(std::min(all.size(), static_cast<size_t>(kMaxPeers)));
    for (int p = 0; p < machines; ++p)
        wanted[p] = all[static_cast<size_t>(p)].wanted;
    shareInputSlots(wanted, machines, slots);
    for (int p = 0; p < machines; ++p)
        all[static_cast<size_t>(p)].slots = slots[p];
}

NetGameOptions options{};
bool opened = false;
bool ended = false;
char status[256] = "";
RollbackSession session;
bool inSession = false;
uint32_t gameId = 0;
uint32_t gameCounter = 0;
StartInfo startInfo{};
// The saved state that restartGame loads on each new game; netGameOpen fills it once.
std::vector<uint8_t> freshState;
std::vector<Member> members; // host: the peers in peer order
// Host: the peer number behind a link connection, or -1 while that connection has no seat.
// hostStartGame rebuilds it, because peer numbers change with the member list.
int peerOfConnection[kMaxConnections];
// The time of the latest accepted packet by peer number. A joiner uses entry 0 alone, since all
// its packets come through the host.
int64_t lastHeard[kMaxPeers];
int hostConnection = 0;
// This machine's slots in the session's numbering, highest first; entry i is fed from local slot
// kLocalOrder[i].
int granted[kInputSlots];
int grantedCount = 0;
// Packets turned away here; the session counts the inputs it refuses itself, and netGameFigures
// adds the two.
uint32_t packetsRefused = 0;
ReplayWriter writer;
// The current game's confirmed inputs, kept even when no recording was asked for, so that
// reportDesync can write a replay.
std::vector<FrameInput> confirmedLog;
uint64_t ownRules = 0;
int32_t waitedAt = -1; // the frame the latest wait was for: a frame tried again is one wait
int64_t lastSentMs = 0;

// The monotonic clock is used because setting the system's time must not make a peer look silent.
int64_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The first reason wins, and later calls change nothing. A joiner that was refused therefore keeps
// the refusal's text when the host's disconnect arrives after it. Only netGameOpen clears the
// ended state.
void endGame(const char* text) {
    if (ended) return;
    ended = true;
    std::snprintf(status, sizeof status, "%s", text);
    log_error("%s\n", text);
}

void onConfirmed(void*, int32_t, const FrameInput& input) {
    confirmedLog.push_back(input);
    if (writer.file != nullptr) replayAppend(writer, input);
}

// Reads `startInfo` and the session's configuration, so both must belong to the current game
// before it is called. A slot without an owner is -1 in the session and 0xFF in the header.
ReplayHeader onlineHeader() {
    ReplayHeader h{};
    h.rulesHash = ownRules;
    h.startFrame = startInfo.startFrame;
    h.level = startInfo.level;
    h.teamMode = startInfo.teamMode;
    h.noMonster = startInfo.noMonster;
    h.autofire = startInfo.autofire;
    h.botLevel = startInfo.botLevel;
    h.peers = static_cast<uint8_t>(session.config.peerCount);
    h.inputDelay = static_cast<uint8_t>(session.config.inputDelay);
    for (int s = 0; s < kInputSlots; ++s)
        h.slotOwner[s] =
            session.config.slotOwner[s] < 0 ? 0xFF : static_cast<uint8_t>(session.config.slotOwner[s]);
    h.online = 1;
    return h;
}

// Every machine goes back to its state after start-up and takes the host's
// options, then steps frame 0 of the new game with the others.
void restartGame(const StartInfo& info, int localPeer) {
    startInfo = info;
    gameId = info.gameId;
    // The load comes before the options are applied: it puts the start-up record back, including
    // the option values that record held.
    loadGameState(freshState.data());
    ReplayHeader hostOptions{};
    hostOptions.startFrame = info.startFrame;
    hostOptions.level = info.level;
    hostOptions.teamMode = info.teamMode;
    hostOptions.noMonster = info.noMonster;
    hostOptions.autofire = info.autofire;
    hostOptions.botLevel = info.botLevel;
    applyReplayHeader(hostOptions);
    zorvik_skip_sound_requests();
    SessionConfig config{};
    config.peerCount = info.peerCount;
    config.localPeer = localPeer;
    config.inputDelay = info.inputDelay;
    config.stateBytes = gameStateBytes();
    std::memcpy(config.slotOwner, info.slotOwner, sizeof config.slotOwner);
    SessionHooks hooks = gameHooks();
    hooks.confirmed = onConfirmed;
    // The session must be started before the replay is opened below, as onlineHeader takes the
    // peer count, delay and slot owners from its configuration.
    sessionStart(session, config, hooks);
    waitedAt = -1;
    grantedCount = 0;
    // Going down from the highest slot pairs the first keyboard set with the highest slot granted.
    // A joiner that owns 5 and 4 gets granted = {5, 4}, so its local slots 7 and 6 play those two.
    for (int s = kInputSlots - 1; s >= 0; --s)
        if (config.slotOwner[s] == localPeer) granted[grantedCount++] = s;
    // The log must begin at frame 0 of this game, because a replay made from it starts from this
    // game's header.
    confirmedLog.clear();
    if (options.recordPath != nullptr) {
        // The previous game's replay is closed before the same path is opened for this one, as
        // there is a single writer.
        if (writer.file != nullptr) replayClose(writer);
        if (!replayOpen(writer, options.recordPath, onlineHeader()))
            log_error("Cannot write the replay %s.\n", options.recordPath);
    }
    // The silence counts start anew with the game, so that time spent before it is not held
    // against a peer in the first frame.
    for (int64_t& t : lastHeard)
        t = nowMs();
    inSession = true;
    char slots[32] = "";
    for (int k = 0; k < grantedCount; ++k) {
        const size_t at = std::strlen(slots);
        std::snprintf(slots + at, sizeof slots - at, k == 0 ? "%d" : " %d", granted[k]);
    }
    log_info("Game %08x: %d machines, this one is peer %d and plays input slots %s; input delay %d.\n",
             gameId, info.peerCount, localPeer, slots, config.inputDelay);
}

// The encoders return 0 when a packet did not fit its buffer; such a packet is not sent at all.
void send(int connection, const uint8_t* bytes, size_t size, bool reliable) {
    if (size > 0) linkSend(connection, bytes, size, reliable);
}

// The host's new game for the members as they are now.
void hostStartGame() {
    // Starting from the current `startInfo` keeps the options that netGameOpen took from the host;
    // only the id, the peer count and the slot owners are replaced here.
    StartInfo info = startInfo;
    gameCounter += 1;
    // A new id for each game lets decodePacket refuse input and drop packets still under way from
    // the game before. The counter, shifted into the top byte, sets apart games started within the
    // same millisecond.
    info.gameId = static_cast<uint32_t>(nowMs() * 2654435761u) ^ (gameCounter << 24) ^ 0x5a17u;
    // Zero stands for "no game" in the packet context, so it cannot be an id.
    if (info.gameId == 0) info.gameId = 1;
    info.peerCount = static_cast<uint8_t>(members.size());
    for (int8_t& owner : info.slotOwner)
        owner = -1;
    for (size_t p = 0; p < members.size(); ++p)
        for (int s = 0; s < kInputSlots; ++s)
            if (members[p].slots >> s & 1) info.slotOwner[s] = static_cast<int8_t>(p);
    // Cleared first, so that a connection whose peer is no longer a member does not keep an old
    // number.
    for (int& peer : peerOfConnection)
        peer = -1;
    // Starts at 1 because member 0 is the host itself, whose connection of -1 is no index. Each
    // joiner gets the same start information except for its own peer number.
    for (size_t p = 1; p < members.size(); ++p) {
        peerOfConnection[members[p].connection] = static_cast<int>(p);
        StartInfo theirs = info;
        theirs.yourPeer = static_cast<uint8_t>(p);
        uint8_t bytes[kMaxPacketBytes];
        send(members[p].connection, bytes, encodeStart(bytes, sizeof bytes, theirs), true);
    }
    restartGame(info, 0);
}

// The host's rules hash goes along with every refusal; the joiner shows it beside its own when the
// reason is other rules.
void refuse(int connection, RefuseReason reason) {
    uint8_t bytes[kMaxPacketBytes];
    send(connection, bytes, encodeRefuse(bytes, sizeof bytes, reason, ownRules), true);
    linkDisconnect(connection);
}

// Answers a hello from a connection without a seat. The checks run from other rules to a match
// under way to a full game, and the first that fails is the reason sent. A machine that passes
// causes a new game for everyone, not just for itself.
void hostHello(int connection, const Packet& packet) {
    const char* from = linkAddress(connection);
    if (packet.rulesHash != ownRules) {
        log_error("Refused the machine at %s: it plays other rules (rules hash %016" PRIx64
                  ", this game has %016" PRIx64 ").\n",
                  from, packet.rulesHash, ownRules);
        refuse(connection, RefuseReason::OtherRules);
        return;
    }
    // Between the matches (the menu and its demos) a new game can start.
    if (m.screenMode != 83 && m.replayFlag == 0) {
        log_info("Refused the machine at %s: a match is under way.\n", from);
        refuse(connection, RefuseReason::Playing);
        return;
    }
    // The dropped peers leave for good when a new game starts.
    std::vector<Member> live;
    // Filtered before the count is checked, so a dropped peer's seat can go to the new machine.
    // The host stays without asking the session.
    for (size_t p = 0; p < members.size(); ++p)
        if (p == 0 || sessionPeerLive(session, static_cast<int>(p))) live.push_back(members[p]);
    if (static_cast<int>(live.size()) >= kMaxPeers) {
        log_info("Refused the machine at %s: the game is full.\n", from);
        refuse(connection, RefuseReason::Full);
        return;
    }
    // The mask of 0 is only a placeholder until shareSlots fills it in on the next line.
    live.push_back(Member{connection, 0, packet.slotsWanted});
    shareSlots(live);
    members = live;
    log_info("The machine at %s joined as peer %zu.\n", from, members.size() - 1);
    hostStartGame();
}

// Host only. A peer that is already gone is passed over, so the silence check and a later
// disconnect may both call this for the same peer.
void dropPeer(int peer) {
    if (!inSession || !sessionPeerLive(session, peer)) return;
    // All machines must hand the seats to the bots at the same frame, or their states would part.
    // The session names that frame, and it is announced over the reliable channel.
    const int32_t frame = sessionDropFrame(session, peer);
    if (!sessionDropPeer(session, peer, frame)) return;
    log_info("Peer %d left; bots play its seats from frame %d on.\n", peer, frame);
    uint8_t bytes[kMaxPacketBytes];
    const size_t size = encodeDrop(bytes, sizeof bytes, gameId, static_cast<uint8_t>(peer), frame);
    for (size_t p = 1; p < members.size(); ++p)
        if (sessionPeerLive(session, static_cast<int>(p))) send(members[p].connection, bytes, size, true);
}

// What decodePacket checks a packet against. Outside a session the id is 0, which makes it refuse
// all input and drop packets.
PacketContext context() {
    PacketContext c{inSession ? gameId : 0, inSession ? session.config.peerCount : 0, {}};
    for (int s = 0; s < kInputSlots; ++s)
        c.slotOwner[s] = inSession ? session.config.slotOwner[s] : -1;
    return c;
}

// Sorts a decoded packet by this machine's role. The host takes a hello from a connection without
// a seat and inputs from a seated one, while a joiner listens to its host connection alone.
void received(const LinkEvent& event) {
    Packet packet{};
    if (!decodePacket(event.data, event.size, context(), packet)) {
        packetsRefused += 1;
        return;
    }
    const bool hosting = options.hosting;
    if (hosting) {
        const int peer = peerOfConnection[event.connection];
        if (packet.type == PacketType::Hello && peer < 0) {
            hostHello(event.connection, packet);
            return;
        }
        // The peer number in the packet must be that of the connection it came on, so a joiner can
        // send inputs for its own seats only.
        if (packet.type != PacketType::Inputs || peer < 0 || packet.inputs.peer != peer ||
            !sessionPeerLive(session, peer)) {
            packetsRefused += 1;
            return;
        }
        lastHeard[peer] = nowMs();
        // Recipient 0 is the host itself; any other number is the peer the host relays the packet
        // to. Inputs from peer 2 for peer 1 arrive here with `to` = 1 and go to members[1].
        if (packet.inputs.to == 0) {
            if (!sessionReceive(session, packet.inputs)) packetsRefused += 1;
        } else if (packet.inputs.to < members.size() && sessionPeerLive(session, packet.inputs.to)) {
            // Passed on unchanged to the joiner it is for.
            linkSend(members[packet.inputs.to].connection, event.data, event.size, false);
        }
        return;
    }
    if (event.connection != hostConnection) {
        packetsRefused += 1;
        return;
    }
    // Any packet that decodes counts as a sign of life from the host, including another joiner's
    // inputs that it passed on.
    lastHeard[0] = nowMs();
    switch (packet.type) {
    case PacketType::Refuse: {
        char text[256];
        if (packet.reason == RefuseReason::OtherRules)
            std::snprintf(text, sizeof text,
                          "The host refused this machine: it plays other rules (rules hash %016" PRIx64
                          ", this game has %016" PRIx64 ").",
                          packet.rulesHash, ownRules);
        else if (packet.reason == RefuseReason::Full)
            std::snprintf(text, sizeof text, "The host refused this machine: the game is full.");
        else
            std::snprintf(text, sizeof text,
                          "The host refused this machine: a match is under way; join in the menu.");
        endGame(text);
        break;
    }
    // This can also come while a game is running, when another machine joins; the running game is
    // then given up for the new one. The decoder has already checked that yourPeer is at least 1
    // and below the peer count.
    case PacketType::Start:
        restartGame(packet.start, packet.start.yourPeer);
        break;
    case PacketType::Inputs:
        if (!sessionReceive(session, packet.inputs)) packetsRefused += 1;
        break;
    // The session returns false when it cannot apply the drop. Which peer was meant then decides
    // between the two ways this machine's game ends below.
    case PacketType::Drop:
        if (sessionDropPeer(session, packet.droppedPeer, packet.dropFrame)) {
            log_info("Peer %d left; bots play its seats from frame %d on.\n", packet.droppedPeer,
                     packet.dropFrame);
        } else if (packet.droppedPeer != session.config.localPeer) {
            // This machine already played that frame as final with the
            // peer's own inputs: it can no longer follow the host.
            char text[160];
            std::snprintf(text, sizeof text,
                          "This machine cannot follow the host: it had peer %d's inputs past frame %d.",
                          packet.droppedPeer, packet.dropFrame);
            endGame(text);
        } else {
            endGame("The host dropped this machine: it was silent too long.");
        }
        break;
    default:
        packetsRefused += 1;
        break;
    }
}

// Takes in everything that has arrived before it returns. One call can start a new game, drop
// peers or end the game, so callers must look at `ended` and `inSession` again afterwards.
void pollLink() {
    LinkEvent event{};
    while (linkPoll(event)) {
        switch (event.kind) {
        case LinkEvent::Received:
            received(event);
            break;
        case LinkEvent::Disconnected:
            if (options.hosting) {
                const int peer = peerOfConnection[event.connection];
                // Peers are numbered from 1 here; a connection that was refused or never said
                // hello has -1 and needs no drop.
                if (peer > 0) dropPeer(peer);
                // Without this, a later connection given the same number would seem seated
                // already, and its hello would be refused.
                peerOfConnection[event.connection] = -1;
            } else {
                endGame("The host left the game.");
            }
            break;
        default:
            break;
        }
    }
}

// Moves the input from local to session slots. With granted = {5, 4}, local slot 7 goes to slot 5
// and local slot 6 to slot 4; local slots beyond those granted are left out.
FrameInput toGlobalSlots(const FrameInput& local) {
    FrameInput global{};
    for (int i = 0; i < grantedCount; ++i)
        global.slots[granted[i]] = local.slots[kLocalOrder[i]];
    // Commands this peer may not give are removed before sending, since the receiver's decoder
    // refuses a whole packet that holds one.
    global.commands = static_cast<uint8_t>(local.commands & sessionAllowedCommands(session.config.localPeer));
    return global;
}

// Builds a separate message for each live peer. A joiner sends them all to the host, which reads
// the recipient from the packet and passes it on. They go unreliably.
void sendInputs() {
    const int local = session.config.localPeer;
    for (int p = 0; p < session.config.peerCount; ++p) {
        if (p == local || !sessionPeerLive(session, p)) continue;
        InputMessage message{};
        sessionMessageFor(session, p, message);
        uint8_t bytes[kMaxPacketBytes];
        const size_t size = encodeInputs(bytes, sizeof bytes, gameId, session.config, message);
        send(options.hosting ? members[static_cast<size_t>(p)].connection : hostConnection, bytes, size,
             false);
    }
}

// Ends the game after two machines' state hashes differ and writes the confirmed inputs as a
// replay. The file is named after the frame: a difference at frame 1200 gives
// zorvik-desync-1200.zrp.
void reportDesync() {
    const SessionDesync& d = session.desync;
    char path[64];
    std::snprintf(path, sizeof path, "zorvik-desync-%d.zrp", d.frame);
    ReplayWriter w;
    bool saved = replayOpen(w, path, onlineHeader());
    for (const FrameInput& input : confirmedLog)
        saved = saved && replayAppend(w, input);
    // The close stands first in the expression so that it runs even when an append has failed.
    saved = replayClose(w) && saved;
    char text[256];
    std::snprintf(text, sizeof text,
                  "The machines are out of step at frame %d: this one's state hash is %016" PRIx64
                  ", peer %d's is %016" PRIx64 ". %s",
                  d.frame, d.localHash, d.peer, d.remoteHash,
                  saved ? "The match's inputs are saved in the replay named in the log." : "");
    endGame(text);
    if (saved) log_error("The match's inputs: \"%s\".\n", path);
}

} // namespace

// The slots in the order they are handed out: the host's keyboard sets,
// the joiners' slots, the host's second set last.
constexpr int kHostOrder[2] = {7, 6};
// Slot 7 is missing because the host always takes it. Slot 6 comes last, so a joiner gets it only
// when the host has no second slot and the others are used up.
constexpr int kJoinerOrder[7] = {5, 4, 3, 2, 1, 0, 6};

// First settles how many slots each machine gets, then which ones. Three machines asking for 2, 2
// and 1 get 7 and 6 (mask 0xC0), 5 and 4 (0x30), and 3 (0x08).
void shareInputSlots(const int* wanted, int machines, uint8_t* slots) {
    int counts[kMaxPeers] = {};
    machines = std::clamp(machines, 0, kMaxPeers);
    // One slot for each machine is set aside first; only the rest can become second slots. Three
    // machines leave 5.
    int left = kInputSlots - machines;
    for (int p = 0; p < machines; ++p) {
        // A wish is brought into 1..2 before it is counted, so 0 is treated as 1 and 8 as 2. Once
        // `left` is 0, later machines keep just their first slot.
        const int extra = std::min(std::clamp(wanted[p], 1, 2) - 1, left);
        counts[p] = 1 + extra;
        left -= extra;
    }
    uint8_t taken = 0;
    for (int p = 0; p < machines; ++p) {
        slots[p] = 0;
        int given = 0;
        const int* order = p == 0 ? kHostOrder : kJoinerOrder;
        const int length = p == 0 ? 2 : 7;
        for (int k = 0; k < length; ++k) {
            const int s = order[k];
            if (given == counts[p]) break;
            // All joiners walk the same list from its start, so the slots already handed out must
            // be skipped.
            if (taken >> s & 1) continue;
            slots[p] = static_cast<uint8_t>(slots[p] | 1u << s);
            taken = static_cast<uint8_t>(taken | 1u << s);
            given += 1;
        }
    }
}

bool netGameOpen(const NetGameOptions& given) {
    options = given;
    ended = false;
    status[0] = 0;
    ownRules = rulesHash();
    for (int& peer : peerOfConnection)
        peer = -1;
    // The state every new game starts from: the one after start-up.
    zorvik_hotpatch();
    freshState.assign(gameStateBytes(), 0);
    saveGameState(freshState.data());
    // Room for one hour at 60 frames a second, 216000 inputs, so that the log does not have to
    // grow during play.
    confirmedLog.reserve(60 * 60 * 60);
    startInfo = StartInfo{};
    // Held to 0..4, the range decodePacket accepts in a start packet: -1 becomes 0 and 9 becomes
    // 4.
    startInfo.inputDelay = static_cast<uint8_t>(options.inputDelay < 0   ? 0
                                                : options.inputDelay > 4 ? 4
                                                                         : options.inputDelay);
    // The mask keeps the level in 0..7, the range the start packet's decoder allows.
    startInfo.level = static_cast<uint8_t>(m.chosenLevel & 7);
    startInfo.teamMode = m.teamModeValue;
    startInfo.noMonster = m.noMonsterMode;
    startInfo.autofire = m.autofireFlag;
    startInfo.botLevel = static_cast<uint8_t>(botLevel(0));
    startInfo.startFrame = m.frameCounter;
    if (options.hosting) {
        if (!linkOpenHost(options.port)) return false;
        members.assign(1, Member{-1, static_cast<uint8_t>(1u << 7 | 1u << 6), 2});
        // The host plays a session of one machine until somebody joins, so its menu already runs
        // through the same frame code. Its id of 1 is simply not the reserved 0.
        StartInfo alone = startInfo;
        alone.gameId = 1;
        alone.peerCount = 1;
        for (int8_t& owner : alone.slotOwner)
            owner = -1;
        alone.slotOwner[7] = 0;
        alone.slotOwner[6] = 0;
        restartGame(alone, 0);
        log_info("Hosting a game on port %u; rules hash %016" PRIx64 ".\n", options.port, ownRules);
    } else {
        if (!linkOpenJoin(options.hostName, options.port, options.joinTimeoutMs)) return false;
        hostConnection = 0;
        uint8_t bytes[kMaxPacketBytes];
        const int wanted = options.slotsWanted < 1 ? 1 : options.slotsWanted > 2 ? 2 : options.slotsWanted;
        send(hostConnection, bytes, encodeHello(bytes, sizeof bytes, ownRules, static_cast<uint8_t>(wanted)),
             true);
        linkFlush();
        // Starts the silence count for the host's answer; without it netGameFrame would measure
        // from an old time.
        lastHeard[0] = nowMs();
        std::snprintf(status, sizeof status, "Waiting for the host at %s:%u", options.hostName, options.port);
        log_info("Joining the game at %s:%u.\n", options.hostName, options.port);
    }
    opened = true;
    return true;
}

// The order matters: arrivals first, so the step uses the newest inputs; then silent peers, this
// machine's input, the step, the desync check and last the sending. At most one frame is stepped
// per call, not counting frames the session steps again.
NetFrame netGameFrame(FrameInput (*localInput)(void* context), void* inputContext) {
    if (!opened || ended) return NetFrame::Ended;
    pollLink();
    // Checked again because polling may have ended the game, for instance by a refusal or the
    // host's leaving.
    if (ended) return NetFrame::Ended;
    const int64_t now = nowMs();
    if (!options.hosting && now - lastHeard[0] > kSilenceMs) {
        endGame(inSession ? "The host is silent; the game ended."
                          : "The host did not answer; the game ended.");
        return NetFrame::Ended;
    }
    if (!inSession) {
        linkFlush();
        return NetFrame::Waiting;
    }
    if (options.hosting)
        for (int p = 1; p < session.config.peerCount; ++p)
            if (sessionPeerLive(session, p) && now - lastHeard[p] > kSilenceMs) {
                // The peer is dropped while its member entry and connection are still in place,
                // then its link is closed.
                dropPeer(p);
                linkDisconnect(members[static_cast<size_t>(p)].connection);
            }
    const int local = session.config.localPeer;
    // Input is taken only while the session holds less than the delay asks for, at most once per
    // call. At frame 10 with a delay of 2 it is taken while `received` is below 12, so a waiting
    // frame does not pile up inputs.
    if (session.peers[local].received < session.frame + session.config.inputDelay) {
        const FrameInput input = localInput(inputContext);
        if (input.commands & kCommandEscape) {
            endGame("This machine left the game.");
            linkClose();
            return NetFrame::Ended;
        }
        sessionAddLocalInput(session, toGlobalSlots(input));
    }
    NetFrame result = NetFrame::Waiting;
    if (sessionCanStep(session)) {
        sessionStep(session);
        status[0] = 0;
        result = NetFrame::Stepped;
    } else {
        // Counts a wait once per frame, however many calls that frame takes to go through.
        if (waitedAt != session.frame) session.stats.waits += 1;
        waitedAt = session.frame;
        int worst = -1, lag = 0;
        for (int p = 0; p < session.config.peerCount; ++p) {
            if (p == local || !sessionPeerLive(session, p)) continue;
            // Finds the peer furthest behind; the first one wins a tie. At frame 100, peers
            // received up to 92 and 95 give a lag of 8 for the first.
            if (session.frame - session.peers[p].received > lag) {
                lag = session.frame - session.peers[p].received;
                worst = p;
            }
        }
        std::snprintf(status, sizeof status, "Waiting for peer %d: %d frames behind", worst, lag);
    }
    if (session.desync.found) {
        reportDesync();
        return NetFrame::Ended;
    }
    // A frame tried again while waiting sends no more often than frames do.
    if (result == NetFrame::Stepped || now - lastSentMs >= 16) {
        sendInputs();
        lastSentMs = now;
    }
    // Runs even when no inputs were sent, as polling may have queued drops, starts or relayed
    // packets.
    linkFlush();
    return result;
}

int64_t netGameFrameNs() {
    constexpr int64_t kFrameNs = 1000000000 / 60;
    if (!opened || ended || !inSession) return kFrameNs;
    // Multiplied before dividing, so the integer division loses less than a nanosecond: a stretch
    // of 1 adds one part in kStretchParts to the 16666666 ns.
    return kFrameNs + sessionStretch(session) * kFrameNs / kStretchParts;
}

// Although it steps nothing, a hello or start packet taken in here can replace the running game,
// so state read before the call may be out of date after it.
void netGameService() {
    if (!opened || ended) return;
    pollLink();
    linkFlush();
}

const char* netGameStatus() {
    return status[0] != 0 ? status : nullptr;
}

// Both are needed: endGame leaves `inSession` set, and only netGameClose clears it.
bool netGameInSession() {
    return inSession && !ended;
}

NetGameFigures netGameFigures() {
    NetGameFigures f{};
    f.frame = session.frame;
    f.finalFrame = session.finalFrame;
    f.checkFrame = session.lastCheckFrame;
    f.checkHash = session.lastCheckHash;
    f.rollbacks = session.stats.rollbacks;
    f.framesAgain = session.stats.framesAgain;
    f.longestRollback = session.stats.longestRollback;
    f.waits = session.stats.waits;
    // The first count runs on across new games, as restartGame does not reset it.
    f.packetsRefused = packetsRefused + session.stats.inputsRefused;
    f.peers = session.config.peerCount;
    for (int p = 0; p < session.config.peerCount; ++p)
        f.livePeers += sessionPeerLive(session, p) ? 1 : 0;
    f.localPeer = session.config.localPeer;
    f.desync = session.desync.found;
    if (options.hosting) {
        for (size_t p = 1; p < members.size(); ++p)
            if (sessionPeerLive(session, static_cast<int>(p)))
                f.roundTripMs = std::max(f.roundTripMs, linkRoundTripMs(members[p].connection));
    } else {
        f.roundTripMs = linkRoundTripMs(hostConnection);
    }
    return f;
}

void netGameClose() {
    if (writer.file != nullptr) {
        // The frame count is read while the replay is still open, for the message after closing.
        const uint32_t frames = writer.header.frameCount;
        if (replayClose(writer))
            log_info("Saved the replay %s: %u confirmed frames.\n", options.recordPath, frames);
    }
    // `ended` and the status text are left alone, so the reason a game ended can still be read
    // after closing.
    linkClose();
    opened = false;
    inSession = false;
}
