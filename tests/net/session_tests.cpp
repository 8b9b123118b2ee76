// The rollback session: peers that see their inputs late, out of order,
// twice or never (and then again) end in the same states, step each frame
// once for the screen, never predict more than eight frames, and hand their
// seats to bots when dropped.
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/game_state.h"
#include "tests/net/peer_harness.h"
#include "tools/league/headless_session.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <utility>

namespace {

using nettest::CourierSettings;
using nettest::Harness;
using nettest::SimPeer;

// A tiny game whose state depends on every input bit and its order.
struct TinyState {
    uint64_t sum;
    int32_t frame;
};

void tinySave(void* context, uint8_t* state) {
    std::memcpy(state, &static_cast<SimPeer*>(context)->live[0], sizeof(TinyState));
}
void tinyLoad(void* context, const uint8_t* state) {
    std::memcpy(&static_cast<SimPeer*>(context)->live[0], state, sizeof(TinyState));
}
void tinyStep(void* context, const FrameInput& input, bool again) {
    auto* peer = static_cast<SimPeer*>(context);
    TinyState s;
    std::memcpy(&s, peer->live.data(), sizeof s);
    for (const SlotWrite& w : input.slots)
        s.sum = s.sum * 1000003u + w.written * 257u + w.values;
    s.sum = s.sum * 31u + input.commands + input.takeover * 7u + static_cast<uint64_t>(s.frame);
    if (peer->driftFrom >= 0 && s.frame >= peer->driftFrom) s.sum += 1;
    s.frame += 1;
    std::memcpy(peer->live.data(), &s, sizeof s);
    (again ? peer->stepsAgain : peer->stepsShown) += 1;
}
uint64_t tinyHash(void*, const uint8_t* state) {
    return fnv1a(state, sizeof(TinyState));
}
void keepConfirmed(void* context, int32_t, const FrameInput& input) {
    static_cast<SimPeer*>(context)->confirmed.push_back(input);
}

SessionHooks tinyHooks() {
    return SessionHooks{nullptr, tinySave, tinyLoad, tinyStep, tinyHash, keepConfirmed};
}

void startTiny(Harness& harness, int peers, int delay, const CourierSettings& courier) {
    harness.start(peers, delay, tinyHooks(), sizeof(TinyState), courier);
    for (SimPeer& peer : harness.peers)
        peer.live.assign(sizeof(TinyState), 0);
}

// Every hash that two peers both compared agrees, and there are some.
void expectSameChecks(const Harness& harness, size_t atLeast) {
    std::map<int32_t, uint64_t> first(harness.peers[0].checks.begin(), harness.peers[0].checks.end());
    EXPECT_GE(first.size(), atLeast);
    for (const SimPeer& peer : harness.peers) {
        EXPECT_FALSE(peer.session.desync.found) << "at frame " << peer.session.desync.frame;
        for (const auto& [frame, hash] : peer.checks)
            if (first.count(frame)) {
                EXPECT_EQ(first[frame], hash) << "frame " << frame;
            }
    }
}

struct Scramble {
    int peers;
    int delay;
    CourierSettings courier;
};

class TinySessions : public testing::TestWithParam<Scramble> {};

TEST_P(TinySessions, ReachTheSameStatesAsTheConfirmedInputsInLockstep) {
    const Scramble c = GetParam();
    Harness harness;
    startTiny(harness, c.peers, c.delay, c.courier);
    ASSERT_TRUE(harness.runTo(1500));
    harness.settle();
    expectSameChecks(harness, 20);
    // A plain run of peer 0's final inputs gives its checked hashes again.
    const SimPeer& peer = harness.peers[0];
    SimPeer lockstep;
    lockstep.live.assign(sizeof(TinyState), 0);
    std::map<int32_t, uint64_t> checks(peer.checks.begin(), peer.checks.end());
    for (size_t f = 0; f < peer.confirmed.size(); ++f) {
        if (checks.count(static_cast<int32_t>(f))) {
            EXPECT_EQ(checks[static_cast<int32_t>(f)], tinyHash(nullptr, lockstep.live.data())) << f;
        }
        tinyStep(&lockstep, peer.confirmed[f], false);
    }
    // The final inputs of all peers are the same inputs.
    for (const SimPeer& other : harness.peers) {
        const size_t n = std::min(other.confirmed.size(), peer.confirmed.size());
        EXPECT_GT(n, 1000u);
        for (size_t f = 0; f < n; ++f)
            ASSERT_TRUE(sameInput(other.confirmed[f], peer.confirmed[f])) << f;
        // Every frame is stepped once for the screen, whatever it took again.
        EXPECT_EQ(other.stepsShown, static_cast<uint32_t>(other.session.frame));
    }
    if (c.courier.maxDelay > 0) {
        EXPECT_GT(harness.peers[0].stepsAgain, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Scrambled, TinySessions,
                         testing::Values(Scramble{2, 2, {0, 0, 0, 1}}, Scramble{2, 0, {6, 10, 10, 2}},
                                         Scramble{4, 2, {5, 5, 5, 3}}, Scramble{8, 4, {4, 20, 5, 4}},
                                         Scramble{8, 1, {7, 0, 30, 5}}));

TEST(Session, WaitsRatherThanPredictMoreThanEightFrames) {
    Harness harness;
    startTiny(harness, 2, 0, {0, 0, 0, 1});
    // Peer 1 never hears from peer 0.
    harness.courier.lossPercent = 100;
    for (int i = 0; i < 40; ++i)
        harness.frame();
    EXPECT_EQ(harness.peers[1].session.frame, kMaxPrediction);
    EXPECT_FALSE(sessionCanStep(harness.peers[1].session));
    EXPECT_EQ(sessionLag(harness.peers[1].session), kMaxPrediction + 1);
    // Once the inputs get through, both go on.
    harness.courier.lossPercent = 0;
    ASSERT_TRUE(harness.runTo(200));
    harness.settle();
    expectSameChecks(harness, 2);
}

// Peers that started apart: the one ahead sees its lead through the
// travel time of the messages, and stretching its frames a little brings it
// back without ever waiting at the prediction wall, where without it the
// lead stays and delays that vary make it wait again and again.
TEST(Session, APeerAheadFallsBackByStretchingItsFramesInsteadOfWaiting) {
    struct Case {
        bool paced;
        int headStart;
    };
    for (const Case c : {Case{false, 7}, Case{true, 7}, Case{true, 4}}) {
        SCOPED_TRACE(testing::Message() << "paced " << c.paced << ", head start " << c.headStart);
        Harness harness;
        startTiny(harness, 4, 2, {4, 5, 0, 9});
        harness.paced = c.paced;
        for (int p = 1; p < 4; ++p)
            harness.peers[static_cast<size_t>(p)].heldFrames = c.headStart;
        for (int i = 0; i < 40; ++i)
            harness.frame();
        // The travel time cancels out: the lead is seen to within a frame.
        if (!c.paced) {
            EXPECT_NEAR(sessionFramesAhead(harness.peers[0].session), c.headStart, 1.5);
            EXPECT_LT(sessionFramesAhead(harness.peers[1].session), 1.0);
        }
        for (int i = 0; i < 400; ++i)
            harness.frame();
        const uint32_t waitsBefore = harness.peers[0].session.stats.waits;
        for (int i = 0; i < 3000; ++i)
            harness.frame();
        const RollbackSession& ahead = harness.peers[0].session;
        if (c.paced) {
            EXPECT_EQ(ahead.stats.waits, waitsBefore);
            EXPECT_LT(sessionFramesAhead(ahead), 2.0);
        } else {
            EXPECT_GT(ahead.stats.waits, waitsBefore);
        }
        for (const SimPeer& peer : harness.peers)
            EXPECT_EQ(peer.session.stats.waits, &peer == &harness.peers[0] ? ahead.stats.waits : 0u);
        harness.settle();
        expectSameChecks(harness, 40);
    }
}

TEST(Session, RefusesInputsOutOfOrderOrForAnotherSeat) {
    Harness harness;
    startTiny(harness, 2, 2, {0, 0, 0, 1});
    RollbackSession& session = harness.peers[0].session;
    InputMessage message{};
    message.peer = 1;
    message.to = 0;
    message.count = 1;
    message.checkFrame = -1;
    message.firstFrame = 5; // frames 2..4 missing
    EXPECT_FALSE(sessionReceive(session, message));
    message.firstFrame = 2;
    message.inputs[0].slots[7].written = 1; // slot 7 is peer 0's
    EXPECT_FALSE(sessionReceive(session, message));
    message.inputs[0] = FrameInput{};
    message.inputs[0].commands = kCommandStart; // only peer 0 starts
    EXPECT_FALSE(sessionReceive(session, message));
    message.inputs[0] = FrameInput{};
    message.firstFrame = 2 + kInputWindow + 1;
    EXPECT_FALSE(sessionReceive(session, message));
    message.firstFrame = 2;
    // Acknowledgements of inputs never sent and presents far from ours: the
    // time sync would do arithmetic on them.
    for (const auto& [ack, present] :
         {std::pair{INT32_MAX, 0}, std::pair{-2, 0}, std::pair{INT32_MIN, 0}, std::pair{0, INT32_MAX},
          std::pair{0, -1}, std::pair{0, kInputWindow + 40}}) {
        message.ackFrame = ack;
        message.presentFrame = present;
        EXPECT_FALSE(sessionReceive(session, message)) << ack << " " << present;
    }
    EXPECT_EQ(session.stats.inputsRefused, 10u);
    EXPECT_LE(session.peers[1].ackedByPeer, session.peers[0].received);
    message.ackFrame = 0;
    message.presentFrame = 2;
    EXPECT_TRUE(sessionReceive(session, message));
    EXPECT_EQ(session.peers[1].received, 2);
}

TEST(Session, ADroppedPeerHandsItsSeatsOverAtTheSameFrameEverywhere) {
    Harness harness;
    startTiny(harness, 3, 2, {3, 0, 0, 9});
    ASSERT_TRUE(harness.runTo(300));
    // Peer 2 falls silent; peer 0 decides the frame and tells peer 1.
    const int32_t frame = sessionDropFrame(harness.peers[0].session, 2);
    for (int p = 0; p < 2; ++p)
        ASSERT_TRUE(sessionDropPeer(harness.peers[static_cast<size_t>(p)].session, 2, frame));
    harness.peers.pop_back();
    for (int i = 0; i < 400; ++i)
        harness.frame();
    harness.settle();
    expectSameChecks(harness, 8);
    const auto& confirmed = harness.peers[1].confirmed;
    ASSERT_GT(confirmed.size(), static_cast<size_t>(frame));
    EXPECT_EQ(confirmed[static_cast<size_t>(frame)].takeover, 1u << 5);
    EXPECT_EQ(confirmed[static_cast<size_t>(frame) - 1].takeover, 0u);
}

TEST(Session, APeerOutOfStepIsFoundAtTheNextCheckWithBothHashes) {
    Harness harness;
    startTiny(harness, 2, 2, {2, 0, 0, 21});
    ASSERT_TRUE(harness.runTo(200));
    // From frame 250 on peer 1 plays by a different rule.
    harness.peers[1].driftFrom = 250;
    harness.runTo(400);
    const SessionDesync& seen = harness.peers[0].session.desync.found ? harness.peers[0].session.desync
                                                                      : harness.peers[1].session.desync;
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.frame % kCheckInterval, 0);
    EXPECT_EQ(seen.frame, 300);
    EXPECT_NE(seen.localHash, seen.remoteHash);
    // A peer out of step steps no further.
    for (const SimPeer& peer : harness.peers) {
        if (peer.session.desync.found) {
            EXPECT_FALSE(sessionCanStep(peer.session));
        }
    }
}

// The real game: the core and eight bot controllers, each peer with its own
// copy of the game, taking turns with the one record.
class RealGame : public testing::TestWithParam<Scramble> {};

TEST_P(RealGame, PeersWithScrambledDeliveryAgreeOnEveryCheckedHash) {
    const Scramble c = GetParam();
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    Harness harness;
    harness.realGame = true;
    SessionHooks hooks = gameHooks();
    hooks.confirmed = keepConfirmed;
    harness.start(c.peers, c.delay, hooks, gameStateBytes(), c.courier);
    ASSERT_TRUE(harness.runTo(NET_REAL_FRAMES));
    harness.settle();
    expectSameChecks(harness, NET_REAL_FRAMES / kCheckInterval - 3);
    EXPECT_GT(harness.peers[0].session.stats.framesAgain, 0u);
    // The bots were playing: a match started.
    harness.enter(0);
    EXPECT_GT(m.playerCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Scrambled, RealGame,
                         testing::Values(Scramble{2, 2, {5, 5, 5, 11}}, Scramble{4, 1, {4, 5, 5, 12}}));

TEST(RealGame, RestoringAStateAndSteppingAgainGivesTheSameHash) {
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    addXAIPlayers(8);
    std::vector<uint8_t> state(gameStateBytes());
    for (int f = 0; f < 300; ++f)
        advanceFrame(f == 100 ? FrameInput{{}, kCommandStart, 0} : FrameInput{});
    saveGameState(state.data());
    for (int f = 0; f < 50; ++f)
        advanceFrame(FrameInput{});
    const uint64_t first = hashLiveGame();
    // Change the game, then go back and play the same frames again.
    for (int f = 0; f < 7; ++f)
        advanceFrame(FrameInput{{{0x7f, 0x15}}, 0, 0});
    loadGameState(state.data());
    for (int f = 0; f < 50; ++f)
        advanceFrame(FrameInput{});
    EXPECT_EQ(hashLiveGame(), first);
}

} // namespace
