// The bot controller on small text arenas: the tree's walk to a bonus, to a
// bomb cell and to safety, the monster reflex, the remote rule and the
// 13-byte state.
#include "ai/BotTree.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using aitest::BombSpec;
using aitest::loadArena;
using aitest::placeSlot;

constexpr int kUp = 0, kRight = 1, kLeft = 2, kDown = 3, kLay = 4, kIgnite = 5;
const uint8_t* botKeys(int p) { return m.input.botInputSlots[p]; }
bool walking(int p) {
    return botKeys(p)[kUp] || botKeys(p)[kRight] || botKeys(p)[kLeft] || botKeys(p)[kDown];
}
int cellOf(int x, int y) { return x + 19 * y; }

void frame(BotTree& bot) {
    bot.updateGrids();
    bot.tick();
}

// The tree's nodes in serialization order, read back through the stream.
std::string statuses(BotTree& bot) {
    uint8_t bytes[16] = {};
    bot.serialize(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 9);
}
int rootStatus(BotTree& bot) { return statuses(bot)[0]; }

TEST(BotTreeWalk, FetchesABonusAndSucceedsOnArrival) {
    loadArena(1, {"######",
                  "#0..x#"});
    BotTree bot(0);
    frame(bot);  // frame 1000: slot 0 scans the bonuses
    EXPECT_EQ(botKeys(0)[kRight], 1);
    EXPECT_EQ(rootStatus(bot), bt::Running);
    // Centred on the bonus cell: MoveToBonus succeeds and the bot stops.
    aitest::nextFrame();
    placeSlot(0, 4, 1);
    frame(bot);
    EXPECT_FALSE(walking(0));
    EXPECT_EQ(rootStatus(bot), bt::Success);
}

TEST(BotTreeWalk, WalksToTheBombCellAndLaysThere) {
    // The only brick is at the end of the corridor; the bot has room to
    // flee back along it.
    loadArena(1, {"##########",
                  "#0......%#"});
    BotTree bot(0);
    frame(bot);
    const int target = bot.bestCellToDropABomb();
    ASSERT_GE(target, cellOf(6, 1));
    EXPECT_EQ(botKeys(0)[kRight], 1);
    EXPECT_EQ(botKeys(0)[kLay], 0);
    aitest::nextFrame();  // frame 1001, odd: the remote rule would run
    placeSlot(0, target % 19, target / 19);
    frame(bot);
    EXPECT_EQ(botKeys(0)[kLay], 1);
    EXPECT_TRUE(bot.isPushingBombDropButton);
    EXPECT_EQ(botKeys(0)[kIgnite], 0);  // held back while lay bomb is held
}

TEST(BotTreeWalk, WithoutBombsFleesFromAFlame) {
    // Standing on a timed bomb with no bomb left to lay.
    loadArena(1, {"########",
                  "#A.....#"},
              {BombSpec{'A', 60, 2}});
    placeSlot(0, 1, 1);
    m.playerBombStats[0].bombsAvailable = 0;
    BotTree bot(0);
    frame(bot);
    const int refuge = bot.bestSafeCell();
    EXPECT_GE(refuge, cellOf(4, 1));
    EXPECT_EQ(botKeys(0)[kRight], 1);
    EXPECT_EQ(botKeys(0)[kLay], 0);
}

TEST(BotTreeReflex, LaysABombInFrontOfAnIncomingMonster) {
    // The monster in slot 1 last walked left, so it enters the bot's cell next.
    loadArena(1, {"#######",
                  "#..0M.#"});
    for (uint32_t& code : m.tables.monsterScript) code = 16;
    m.monsterScriptPos[1] = 4;
    BotTree bot(0);
    m.playerBombStats[0].bombsAvailable = 0;  // the tree itself lays nothing
    frame(bot);
    ASSERT_TRUE(bot.monsterIsComingGrid[cellOf(3, 1)]);
    EXPECT_EQ(botKeys(0)[kLay], 1);
}

// A remote bomb of bot 0 whose flame reaches its teammate 1 and enemy 2;
// enemy 3 keeps the suicide rule out (two enemy lives), and a brick gives
// the bot a cell to bomb so that only the remote decision can press ignite.
void remoteArena() {
    loadArena(4, {"#########",
                  "#.1B2...#",
                  "#.#.#.#%#",
                  "#0.....3#"},
              {BombSpec{'B', 200, 1, 1, 0}});
    m.playerTeam[1] = m.playerTeam[0];
    m.playerBombStats[0].remoteFlag = 1;
    aitest::nextFrame();  // odd frame
}

TEST(BotTreeRemote, HeldBackForAVulnerableTeammate) {
    remoteArena();
    BotTree bot(0);
    frame(bot);
    ASSERT_NE(bot.bestCellToDropABomb(), -1);
    EXPECT_EQ(botKeys(0)[kIgnite], 0);
}

TEST(BotTreeRemote, PressedWhenTheTeammateStaysInvincible) {
    remoteArena();
    m.invincibilityTimer[1] = 128;
    BotTree bot(0);
    frame(bot);
    ASSERT_NE(bot.bestCellToDropABomb(), -1);
    EXPECT_EQ(botKeys(0)[kIgnite], 1);
    // On an even frame the rule does not run.
    aitest::nextFrame();
    m.input.botInputSlots[0][kIgnite] = 0;
    frame(bot);
    EXPECT_EQ(botKeys(0)[kIgnite], 0);
}

// Without bombs to lay the bot lets its pending bombs go off, on odd frames
// and only while it stands safe; a flame coming to its cell holds it back.
TEST(BotTreeRemote, IgnitesWhenNothingIsLeftToDoAndSafe) {
    struct Case {
        const char* name;
        bool flameComing;
        bool oddFrame;
        int ignite;
    };
    const Case cases[] = {{"safe, odd frame", false, true, 1},
                          {"safe, even frame", false, false, 0},
                          {"a flame coming, odd frame", true, true, 0}};
    for (const Case& c : cases) {
        // A timed bomb of nobody, two cells left of the bot with reach 1 or 2.
        loadArena(1, {"########",
                      "#A.0...#"},
                  {BombSpec{'A', 90, static_cast<uint16_t>(c.flameComing ? 2 : 1)}});
        m.playerBombStats[0].bombsAvailable = 0;
        if (c.oddFrame) aitest::nextFrame();
        BotTree bot(0);
        frame(bot);
        EXPECT_EQ(botKeys(0)[kIgnite], c.ignite) << c.name;
    }
}

// The last bot standing, boxed in by its own remote bombs: its own reach
// is its only danger and no refuge is left, and the round waits for these
// bombs, so it fires them. It does not when a refuge is open, when another
// player's bomb endangers it too, or while the round is still being fought
// and the bot has no life to spare.
TEST(BotTreeRemote, TheLastBotBoxedInByItsOwnRemoteBombsFiresThem) {
    struct Case {
        const char* name;
        const char* row;
        uint32_t rightOwner; // owner of the bomb right of the bot
        bool aboutToWin;
        int extraLives;
        int ignite;
    };
    const Case cases[] = {
        {"boxed in, about to win", "#A0B#", 0, true, 0, 1},
        {"boxed in, a life to spare", "#A0B#", 0, false, 1, 1},
        {"boxed in, round still fought", "#A0B#", 0, false, 0, 0},
        {"another's remote bomb too", "#A0B#", 1, true, 0, 0},
        {"a refuge is open", "#A0..#", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        loadArena(2, {"######", c.row}, {BombSpec{'A', 90, 1, 1, 0}, BombSpec{'B', 90, 1, 1, c.rightOwner}});
        m.playerBombStats[0].remoteFlag = 1;
        m.playerBombStats[0].bombsAvailable = 0;
        m.extraLives[0] = static_cast<uint32_t>(c.extraLives);
        if (c.aboutToWin) m.roundEndCountdown = 99;
        aitest::nextFrame(); // odd
        BotTree bot(0);
        frame(bot);
        EXPECT_EQ(botKeys(0)[kIgnite], c.ignite) << c.name;
    }
}

TEST(BotTreeState, SerializesToThirteenBytesAndBack) {
    loadArena(1, {"######",
                  "#0..x#"});
    BotTree bot(3);
    // The size is logged once per process: at this first call when the test
    // runs alone, not at all when an earlier test of the process serialized.
    testing::internal::CaptureStdout();
    EXPECT_EQ(bot.serialize_size(), 13);
    EXPECT_EQ(bot.serialize_size(), 13);
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(logged == "HARDCODED_SERIALIZE_SIZE=SIZE_SER+13*8\n" || logged.empty()) << logged;

    BotTree player0(0);
    frame(player0);  // the walk to the bonus is running
    player0.previousDirection = kDirUp;
    player0.shiverCount = 2;
    uint8_t saved[13] = {};
    ASSERT_TRUE(player0.serialize(saved));
    const uint8_t expected[13] = {bt::Running, 0, bt::Running, 0, 0, 0, 0, 0, 0,
                                  static_cast<uint8_t>(cellOf(4, 1)), kDirRight, kDirUp, 2};
    EXPECT_EQ(std::memcmp(saved, expected, 13), 0);

    BotTree restored(0);
    ASSERT_TRUE(restored.unserialize(saved));
    uint8_t again[13] = {};
    restored.serialize(again);
    EXPECT_EQ(std::memcmp(again, saved, 13), 0);
    EXPECT_EQ(restored.bonusCell, cellOf(4, 1));

    // A current child beyond the list is refused, not ticked as read.
    saved[1] = 7;
    EXPECT_FALSE(restored.unserialize(saved));
    EXPECT_EQ(statuses(restored)[1], 0);
}

} // namespace
