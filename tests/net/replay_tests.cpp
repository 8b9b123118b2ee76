// Replay files: a recorded match plays back to the same state, and a file
// that is damaged, foreign or of other rules is refused with its reason.
#include "ai/bot_level.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/game_state.h"
#include "net/replay_file.h"
#include "net/rules_hash.h"
#include "tests/net/peer_harness.h"
#include "tools/league/headless_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The seed goes after the extension, so "match.zrp" with seed 5 becomes "match.zrp5". Tests must
// pass different names to keep their files apart within one run.
std::string tempPath(const char* name) {
    return testing::TempDir() + "/" + name +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed());
}

// A file that cannot be opened gives an empty vector, which the caller's size check then catches.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    // An int, so that a 0xFF byte in the file is not taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

// Plays a scripted match with eight bots and a human seat, recording it;
// returns the final hash.
uint64_t playAndRecord(const std::string& path, int frames, BotLevel bots = BotLevel::Classic) {
    EXPECT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    // Both levels are set before the header is taken from the live game, because playback restores
    // them from that header.
    chooseLevel(3);
    setAllBotLevels(bots);
    ReplayWriter writer;
    EXPECT_TRUE(replayOpen(writer, path.c_str(), headerOfLiveGame(rulesHash())));
    SessionConfig config{};
    // Slot 7 alone has an owner, peer 0, so the script presses keys for that seat only. As peer 0
    // it also adds the bots and the start.
    for (int8_t& owner : config.slotOwner)
        owner = -1;
    config.slotOwner[7] = 0;
    for (int f = 0; f < frames; ++f) {
        const FrameInput input = nettest::scriptedInput(config, 0, f, 99);
        // File and game get the same input, so entry f of the file is the one that steps frame f.
        EXPECT_TRUE(replayAppend(writer, input));
        advanceFrame(input);
    }
    EXPECT_TRUE(replayClose(writer));
    return hashLiveGame();
}

// The replay carries the bots' level: it plays back the same whatever level
// the replaying program was started with.
TEST(Replay, ARecordedMatchPlaysBackToTheSameState) {
    for (const BotLevel recorded : {BotLevel::Classic, BotLevel::Clever}) {
        SCOPED_TRACE(botLevelName(recorded));
        const std::string path = tempPath("match.zrp");
        const uint64_t played = playAndRecord(path, 1500, recorded);
        ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
        // The level not recorded is set on purpose: the hashes can then match only if the header
        // brings the right one back.
        setAllBotLevels(recorded == BotLevel::Clever ? BotLevel::Classic : BotLevel::Clever);
        Replay replay;
        char why[200] = "";
        ASSERT_TRUE(replayRead(path.c_str(), rulesHash(), replay, why, sizeof why)) << why;
        EXPECT_EQ(replay.frames.size(), 1500u);
        EXPECT_EQ(replay.header.level, 3);
        // Must come before the first frame is stepped, or the bots would play at the wrong level.
        applyReplayHeader(replay.header);
        EXPECT_EQ(botLevel(0), recorded);
        for (const FrameInput& input : replay.frames)
            advanceFrame(input);
        EXPECT_EQ(hashLiveGame(), played);
        EXPECT_TRUE(isGameActive() || m.playerCount > 0);
        std::remove(path.c_str());
    }
    // The bot level outlives a test, and the last round leaves it at Clever.
    setAllBotLevels(BotLevel::Classic);
}

TEST(Replay, ADamagedOrForeignFileIsRefusedWithItsReason) {
    const std::string path = tempPath("refuse.zrp");
    playAndRecord(path, 200);
    const std::vector<uint8_t> good = fileBytes(path);
    std::remove(path.c_str());
    ASSERT_EQ(good.size(), kReplayHeaderBytes + 200u * kReplayFrameBytes + 4);
    const uint64_t rules = rulesHash();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint64_t rules;
        const char* reason;
    };
    std::vector<Case> cases;
    // Works on a copy, so each case differs from the good file in one byte only.
    auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        if (at < b.size()) b.data()[at] = value;
        return b;
    };
    cases.push_back({"another file", changed(0, 'P'), rules, "it is not a Zorvik replay"});
    cases.push_back({"a later version", changed(8, 2), rules, "it is a replay of version 2"});
    // A shortened file would hardly keep a matching checksum either, so this reason also requires
    // the length to be checked first.
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 30), rules,
                     "its length does not match"});
    // Flipping the lowest bit changes the byte whatever its value, while the length stays right.
    cases.push_back({"a frame changed", changed(kReplayHeaderBytes + 5, good[kReplayHeaderBytes + 5] ^ 1),
                     rules, "its checksum does not match"});
    // The file is intact here; only the reader's rules hash differs.
    cases.push_back({"other rules", good, rules + 1, "it was recorded with other rules"});
    cases.push_back({"only a header", std::vector<uint8_t>(good.begin(), good.begin() + 20), rules,
                     "its header is cut short"});
    for (const Case& c : cases) {
        Replay replay;
        // Emptied for each case, so a reason left by the last one cannot pass.
        char why[200] = "";
        EXPECT_FALSE(replayParse(c.bytes.data(), c.bytes.size(), c.rules, replay, why, sizeof why)) << c.what;
        EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    Replay replay;
    char why[200] = "";
    EXPECT_FALSE(replayRead("/nonexistent/replay.zrp", rules, replay, why, sizeof why));
    EXPECT_NE(std::string(why).find("cannot be opened"), std::string::npos) << why;
}

TEST(RulesHash, ChangesWithTheRuleTables) {
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    const uint64_t before = rulesHash();
    // Two calls on unchanged tables must agree, or the difference below would prove nothing.
    EXPECT_EQ(rulesHash(), before);
    m.tables.roundTimeTable[0] += 1;
    EXPECT_NE(rulesHash(), before);
    // The record is shared by the tests of this process, so the change is undone.
    m.tables.roundTimeTable[0] -= 1;
}

} // namespace
