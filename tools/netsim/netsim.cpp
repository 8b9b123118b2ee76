// zorvik_netsim: network games of headless peers, each its own process, on
// the real core with scripted inputs and bots, and the check that they stay
// in step.
//
//   zorvik_netsim [--peers N] [--frames F] [--fast] [--port P] [--delay D]
//                 [--kill PEER@SECONDS] [--out DIR]
//       forks N peers on loopback (peer 0 hosts), waits for them, and
//       compares every state hash they checked (every 60 frames), the frame
//       rate each made, and the host's replay of the confirmed inputs
//       against those hashes. --kill ends one joiner with SIGKILL after the
//       given seconds; the others must go on in step. --fast steps as fast
//       as the peers allow instead of 60 frames per second. --intruder adds
//       a process that, while the game runs, offers other rules (and must be
//       refused), then sends damaged and random packets over ENet and raw
//       UDP datagrams to the host's port: none may put the peers out of step.
//   zorvik_netsim --peer host|HOST:PORT --index I --peers N --frames F --out FILE
//                 [--record FILE] [--fast] [--delay D]
//       one peer alone (for runs in network namespaces, where each peer is
//       started inside its own namespace).
//   zorvik_netsim --compare FILE... [--replay FILE] [--kill PEER]
//       compares the result files of peers run one by one (PEER was killed).
//
// Exit status 0 when every check agrees, 1 otherwise.
#include "common/frame_input.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/enet_link.h"
#include "net/game_state.h"
#include "net/net_game.h"
#include "net/packet.h"
#include "net/replay_file.h"
#include "net/rules_hash.h"
#include "tools/league/headless_session.h"

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Settings {
    int peers = 2;
    int frames = 3000;
    bool fast = false;
    int port = 0;
    int delay = 2;
    int killPeer = -1;
    double killAfter = 0;
    std::string out;
    std::string peer; // "host" or HOST:PORT: run one peer
    int index = 0;
    std::string record;
    std::vector<std::string> compare;
    std::string replay;
    bool intruder = false;
};

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

struct Script {
    int index;
    int peers;
    int32_t frame;
};

// The keys of this peer's first local slot (slot 7, the first keyboard set):
// a change every few frames. The host also fills the free seats with bots
// and starts a match whenever the menu shows, once every peer is in.
FrameInput scripted(void* context) {
    const Script& s = *static_cast<Script*>(context);
    const NetGameFigures f = netGameFigures();
    FrameInput input{};
    const uint32_t r =
        mix(static_cast<uint32_t>(s.index) * 7919u + static_cast<uint32_t>(f.frame) * 131u + 17u);
    if (r % 4 == 0) {
        const int key = static_cast<int>((r >> 8) % kSlotKeys);
        input.slots[7].written = static_cast<uint8_t>(1u << key);
        if ((r >> 16) % 3 != 0) input.slots[7].values = input.slots[7].written;
    }
    if (s.index == 0 && f.peers == s.peers) {
        if (inTheMenu() && numberOfPlayers() < 8 && f.frame % 10 == 5 && f.frame > 60)
            input.commands |= kCommandAddBot;
        if (inTheMenu() && numberOfPlayers() == 8 && f.frame % 30 == 0) input.commands |= kCommandStart;
    }
    return input;
}

int runPeer(const Settings& s) {
    if (!league::startSession(ZORVIK_GENERATED_DIR)) {
        std::fprintf(stderr, "peer %d: the data file did not load\n", s.index);
        return 1;
    }
    FILE* out = std::fopen(s.out.c_str(), "w");
    if (out == nullptr) return 1;
    NetGameOptions options{};
    options.hosting = s.peer == "host";
    std::string hostName = "127.0.0.1";
    int port = s.port;
    if (!options.hosting) {
        const size_t colon = s.peer.rfind(':');
        hostName = s.peer.substr(0, colon);
        if (colon != std::string::npos) port = std::atoi(s.peer.c_str() + colon + 1);
    }
    options.hostName = hostName.c_str();
    options.port = static_cast<uint16_t>(port);
    options.inputDelay = s.delay;
    options.slotsWanted = 2;
    options.recordPath = s.record.empty() ? nullptr : s.record.c_str();
    options.joinTimeoutMs = 10000;
    // A joiner tries again while the host is still starting.
    bool opened = false;
    for (int attempt = 0; attempt < 20 && !opened; ++attempt) {
        opened = netGameOpen(options);
        if (!opened) usleep(200000);
    }
    if (!opened) return 1;
    Script script{s.index, s.peers, 0};
    constexpr int64_t kFrameNs = 1000000000 / 60;
    int64_t next = nowNs();
    int64_t fullSince = 0;
    int32_t fullFrom = 0, lastCheck = -1;
    uint32_t waitsBefore = 0;
    int64_t giveUp = nowNs() + static_cast<int64_t>(s.frames / 60 + 120) * 1000000000;
    bool ok = true;
    while (true) {
        const NetFrame result = netGameFrame(scripted, &script);
        const NetGameFigures f = netGameFigures();
        // The frame rate is taken once every peer is in and the first two
        // seconds (when the peers start one after another) are past.
        if (f.peers == s.peers && fullSince == 0 && f.frame >= 120) {
            fullSince = nowNs();
            fullFrom = f.frame;
            waitsBefore = f.waits;
        }
        if (f.checkFrame != lastCheck && f.checkFrame >= 0 && f.peers == s.peers) {
            lastCheck = f.checkFrame;
            std::fprintf(out, "check %d %016" PRIx64 "\n", f.checkFrame, f.checkHash);
            std::fflush(out);
        }
        if (result == NetFrame::Ended) {
            ok = !f.desync;
            break;
        }
        if (f.peers == s.peers && f.frame >= s.frames) break;
        if (nowNs() > giveUp) {
            std::fprintf(stderr, "peer %d: no end in time (frame %d, %d peers)\n", s.index, f.frame, f.peers);
            ok = false;
            break;
        }
        // A fast peer that must wait gives the processor to the others.
        if (s.fast && result == NetFrame::Waiting) usleep(200);
        if (!s.fast && result == NetFrame::Waiting && netGameInSession()) {
            // The frame is tried again as soon as its inputs may be in: a
            // wait costs the time it lasts, not a whole frame, and the
            // frames after it catch up with the clock.
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
            netGameService();
            if (nowNs() - next > 10 * kFrameNs) next = nowNs();
            continue;
        }
        if (!s.fast) {
            next += netGameFrameNs();
            // The wait for the next frame in slices of a millisecond, taking
            // in packets meanwhile.
            int64_t wait = next - nowNs();
            while (wait > 0) {
                const int64_t slice = wait < 1000000 ? wait : 1000000;
                timespec pause{0, static_cast<long>(slice)};
                nanosleep(&pause, nullptr);
                netGameService();
                wait = next - nowNs();
            }
            if (wait < -10 * kFrameNs) {
                next = nowNs();
            }
        }
    }
    const NetGameFigures f = netGameFigures();
    const int roundTrip = f.roundTripMs;
    const double seconds = fullSince ? static_cast<double>(nowNs() - fullSince) / 1e9 : 0;
    std::fprintf(out,
                 "end %d final %d fps %.2f rollbacks %u again %u longest %u waits %u refused %u live %d "
                 "desync %d rtt %d\n",
                 f.frame, f.finalFrame, seconds > 0 ? (f.frame - fullFrom) / seconds : 0.0, f.rollbacks,
                 f.framesAgain, f.longestRollback, f.waits - waitsBefore, f.packetsRefused, f.livePeers,
                 f.desync ? 1 : 0, roundTrip);
    std::fclose(out);
    netGameClose();
    return ok ? 0 : 1;
}

// The intruder: first a hello with other rules, then damaged copies of real
// packets and random bytes over ENet, and random datagrams beside ENet.
int runIntruder(int port, double seconds) {
    uint8_t bytes[kMaxPacketBytes];
    uint32_t seed = 99;
    auto next = [&seed]() { return seed = mix(seed + 0x9e3779b9u); };
    for (int attempt = 0; attempt < 20 && !linkOpenJoin("127.0.0.1", static_cast<uint16_t>(port), 2000);
         ++attempt)
        usleep(200000);
    linkSend(0, bytes, encodeHello(bytes, sizeof bytes, 0x0123456789abcdefull, 2), true);
    linkFlush();
    bool refused = false;
    const int64_t until = nowNs() + static_cast<int64_t>(seconds * 1e9);
    LinkEvent event{};
    while (!refused && nowNs() < until) {
        while (linkPoll(event)) {
            Packet packet{};
            const PacketContext none{0, 0, {}};
            if (event.kind == LinkEvent::Received && decodePacket(event.data, event.size, none, packet) &&
                packet.type == PacketType::Refuse && packet.reason == RefuseReason::OtherRules)
                refused = true;
        }
        usleep(10000);
    }
    std::printf("intruder: other rules %s\n", refused ? "refused" : "NOT REFUSED");
    linkClose();
    for (int attempt = 0; attempt < 20 && !linkOpenJoin("127.0.0.1", static_cast<uint16_t>(port), 2000);
         ++attempt)
        usleep(200000);
    const int raw = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    SessionConfig config{};
    config.peerCount = 2;
    for (int8_t& owner : config.slotOwner)
        owner = -1;
    config.slotOwner[7] = 0;
    config.slotOwner[5] = 1;
    long sent = 0;
    while (nowNs() < until) {
        InputMessage message{};
        message.peer = static_cast<uint8_t>(next() % 3);
        message.to = static_cast<uint8_t>(next() % 3);
        message.firstFrame = static_cast<int32_t>(next() % 5000);
        message.count = static_cast<uint8_t>(next() % 17);
        message.checkFrame = -1;
        size_t size = encodeInputs(bytes, sizeof bytes, next(), config, message);
        if (size == 0) size = 40;
        for (int k = 0; k < 3; ++k)
            bytes[next() % size] = static_cast<uint8_t>(next());
        if (next() % 4 == 0)
            for (size_t k = 0; k < size; ++k)
                bytes[k] = static_cast<uint8_t>(next());
        linkSend(0, bytes, size, false);
        if (raw >= 0) sendto(raw, bytes, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        sent += 1;
        while (linkPoll(event)) {
        }
        linkFlush();
        usleep(2000);
    }
    std::printf("intruder: %ld damaged packets sent over ENet and as raw datagrams\n", sent);
    linkClose();
    return refused ? 0 : 1;
}

struct PeerResult {
    std::map<int32_t, uint64_t> checks;
    bool ended = false;
    int frame = 0;
    double fps = 0;
    unsigned rollbacks = 0, longest = 0, refused = 0, waits = 0;
    int desync = 0;
    int rtt = -1;
};

PeerResult readResult(const std::string& path) {
    PeerResult r;
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return r;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int frame;
        uint64_t hash;
        int final;
        unsigned again, live;
        if (std::sscanf(line, "check %d %" SCNx64, &frame, &hash) == 2) r.checks[frame] = hash;
        if (std::sscanf(line,
                        "end %d final %d fps %lf rollbacks %u again %u longest %u waits %u refused %u live "
                        "%u desync %d rtt %d",
                        &r.frame, &final, &r.fps, &r.rollbacks, &again, &r.longest, &r.waits, &r.refused,
                        &live, &r.desync, &r.rtt) == 11)
            r.ended = true;
    }
    std::fclose(f);
    return r;
}

// Plays the replay and compares the hash before every checked frame.
bool checkReplay(const std::string& path, const std::map<int32_t, uint64_t>& checks) {
    if (!league::startSession(ZORVIK_GENERATED_DIR)) return false;
    Replay replay;
    char why[256];
    if (!replayRead(path.c_str(), rulesHash(), replay, why, sizeof why)) {
        std::printf("replay %s refused: %s\n", path.c_str(), why);
        return false;
    }
    applyReplayHeader(replay.header);
    int compared = 0, wrong = 0;
    for (size_t f = 0; f <= replay.frames.size(); ++f) {
        const auto at = checks.find(static_cast<int32_t>(f));
        if (at != checks.end()) {
            compared += 1;
            if (hashLiveGame() != at->second) wrong += 1;
        }
        if (f < replay.frames.size()) advanceFrame(replay.frames[f]);
    }
    std::printf("replay of %zu confirmed frames: %d checked hashes compared, %d differ\n",
                replay.frames.size(), compared, wrong);
    return compared > 0 && wrong == 0;
}

bool compareResults(const std::vector<std::string>& files, const std::string& replay, int killed) {
    std::vector<PeerResult> results;
    for (const std::string& f : files)
        results.push_back(readResult(f));
    bool ok = true;
    std::map<int32_t, uint64_t> all;
    int compared = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const PeerResult& r = results[i];
        std::printf("peer %zu: %s, %d frames, %.1f frames/s, %zu checks, %u rollbacks (longest %u), %u waits "
                    "after the start, "
                    "%u packets refused%s%s\n",
                    i, r.ended ? "ended" : "killed", r.frame, r.fps, r.checks.size(), r.rollbacks, r.longest,
                    r.waits, r.refused,
                    i == 0 ? (", round trip to the joiners " + std::to_string(r.rtt) + " ms").c_str() : "",
                    r.desync ? ", OUT OF STEP" : "");
        if (static_cast<int>(i) != killed && (!r.ended || r.desync || r.checks.empty())) ok = false;
        for (const auto& [frame, hash] : r.checks) {
            const auto at = all.find(frame);
            if (at == all.end()) {
                all[frame] = hash;
            } else {
                compared += 1;
                if (at->second != hash) {
                    std::printf("frame %d: peer %zu has %016" PRIx64 ", another %016" PRIx64 "\n", frame, i,
                                hash, at->second);
                    ok = false;
                }
            }
        }
    }
    std::printf("%d hashes compared between peers over %zu checked frames: %s\n", compared, all.size(),
                ok ? "all agree" : "DIFFERENCES");
    if (compared == 0) ok = false;
    if (!replay.empty()) ok = checkReplay(replay, all) && ok;
    return ok;
}

int runAll(const Settings& s) {
    std::string dir = s.out;
    if (dir.empty()) {
        char pattern[] = "/tmp/zorvik-netsim-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        dir = pattern;
    }
    const int port = s.port != 0 ? s.port : 20000 + static_cast<int>(getpid() % 20000);
    std::vector<pid_t> children;
    std::vector<std::string> files;
    const std::string replay = dir + "/host.zrp";
    for (int i = 0; i < s.peers; ++i) {
        Settings one = s;
        one.index = i;
        one.port = port;
        one.peer = i == 0 ? "host" : "127.0.0.1:" + std::to_string(port);
        one.out = dir + "/peer-" + std::to_string(i) + ".txt";
        one.record = i == 0 ? replay : "";
        files.push_back(one.out);
        const pid_t child = fork();
        if (child == 0) {
            // A peer's own log goes to its own file.
            const std::string log = dir + "/peer-" + std::to_string(i) + ".log";
            if (std::freopen(log.c_str(), "w", stdout) == nullptr) _exit(1);
            const int status = runPeer(one);
            std::fflush(stdout);
            _exit(status);
        }
        children.push_back(child);
        // The peers join one after another, the host first.
        usleep(i == 0 ? 300000 : 100000);
    }
    pid_t intruder = -1;
    if (s.intruder) {
        intruder = fork();
        if (intruder == 0) {
            const std::string log = dir + "/intruder.log";
            if (std::freopen(log.c_str(), "w", stdout) == nullptr) _exit(1);
            const int status = runIntruder(port, s.fast ? 2.0 : s.frames / 60.0 * 0.8);
            std::fflush(stdout);
            _exit(status);
        }
    }
    if (s.killPeer > 0 && s.killPeer < s.peers) {
        usleep(static_cast<useconds_t>(s.killAfter * 1e6));
        kill(children[static_cast<size_t>(s.killPeer)], SIGKILL);
        std::printf("killed peer %d after %.1f s\n", s.killPeer, s.killAfter);
    }
    bool ok = true;
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        const bool killed = static_cast<int>(i) == s.killPeer;
        if (!killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            std::printf("peer %zu failed (status %d); its log: %s/peer-%zu.log\n", i, status, dir.c_str(), i);
            ok = false;
        }
    }
    if (intruder > 0) {
        int status = 0;
        waitpid(intruder, &status, 0);
        const bool refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::printf("intruder: %s (its log: %s/intruder.log)\n",
                    refused ? "its other rules were refused" : "ITS OTHER RULES WERE NOT REFUSED",
                    dir.c_str());
        ok = ok && refused;
    }
    ok = compareResults(files, replay, s.killPeer) && ok;
    std::printf("%s (results in %s)\n", ok ? "PASS" : "FAIL", dir.c_str());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--peers")
            s.peers = std::atoi(value().c_str());
        else if (a == "--frames")
            s.frames = std::atoi(value().c_str());
        else if (a == "--fast")
            s.fast = true;
        else if (a == "--intruder")
            s.intruder = true;
        else if (a == "--port")
            s.port = std::atoi(value().c_str());
        else if (a == "--delay")
            s.delay = std::atoi(value().c_str());
        else if (a == "--out")
            s.out = value();
        else if (a == "--peer")
            s.peer = value();
        else if (a == "--index")
            s.index = std::atoi(value().c_str());
        else if (a == "--record")
            s.record = value();
        else if (a == "--replay")
            s.replay = value();
        else if (a == "--kill") {
            const std::string v = value();
            s.killPeer = std::atoi(v.c_str());
            const size_t at = v.find('@');
            s.killAfter = at == std::string::npos ? 5 : std::atof(v.c_str() + at + 1);
        } else if (a == "--compare") {
            while (i + 1 < argc && argv[i + 1][0] != '-')
                s.compare.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown argument %s (see the head of tools/netsim/netsim.cpp)\n",
                         a.c_str());
            return 2;
        }
    }
    if (s.peers < 2 || s.peers > 8) {
        std::fprintf(stderr, "--peers: 2 to 8\n");
        return 2;
    }
    if (!s.compare.empty()) return compareResults(s.compare, s.replay, s.killPeer) ? 0 : 1;
    if (!s.peer.empty()) return runPeer(s);
    return runAll(s);
}
