// The clever bots' rules, each on a small arena beside the classic bot
// that the rule changes: the remote reach of another player, the
// detonation bonus, a teammate in the blast, a dead end before a flame,
// the walk towards an enemy when idle, a refuge out of an enemy's lines, a push along a slide that a flame
// crosses, a push whose bomb stops with a teammate in its flame, the flame
// of a sliding bomb where it comes to rest, the chain reactions in any
// order, the shiver bomb, no remote fired with the shiver bomb, the remote
// fired over a teammate, the way out of a bomb before its flame and past an
// armed enemy, no bomb cell left unchecked, the bombs that another's remote
// or a detonation bonus sets off, the trap, the reach of another player's
// bomb, the seal, the refuge of a bot whose cell burns soon, the side of
// equal refuges, the refuge kept while fleeing, pressing on once the
// end-of-round clock runs (with a trap where the bomb hits nothing else),
// going on through flames while invincible, and the cells where blocks
// fall soon.
#include "ai/BotTree.h"
#include "ai/bot_level.h"
#include "ai/bot_nodes.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

namespace {

using aitest::BombSpec;
using aitest::loadArena;

constexpr uint8_t kDetonationBonus = 154;  // bonus kind 11
constexpr int kLay = 4;
constexpr int kIgnite = 5;

int cellOf(int x, int y) { return x + 19 * y; }

// Every case runs for the classic and the clever level of slot 0; the
// levels are put back afterwards for the other suites.
class Clever : public ::testing::Test {
protected:
    void TearDown() override { setAllBotLevels(BotLevel::Classic); }
    static void play(BotLevel level) {
        setAllBotLevels(BotLevel::Classic);
        setBotLevel(0, level);
    }
};

// Another player's remote bomb may go off under a bomb laid in its reach:
// the classic bot finds no escape from such a bomb, the clever one rules
// the cell out.
TEST_F(Clever, LaysNoBombInAnotherPlayersRemoteReach) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2,
                  {"##########",
                   "#1#...0.A#",
                   "######%###"},
                  {BombSpec{'A', 90, 2, 1, 1}});
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_TRUE(bot.dangerGrid[6][1]) << "in the remote reach";
        const int32_t value = bot.bestExplosionsGrid[6][1];
        if (level == BotLevel::Classic)
            EXPECT_LT(value, 0);
        else
            EXPECT_EQ(value, 0);
    }
}

// The detonation bonus sets off every bomb at once. The clever bot takes
// it when no bomb's reach covers its cell or a teammate, and otherwise
// keeps off its cell, even on the way elsewhere.
TEST_F(Clever, TakesTheDetonationBonusOnlyWhenItsBlastSparesItsTeam) {
    struct Case {
        const char* name;
        bool bombOverBonus;  // a bomb of its own whose reach covers the bonus
        bool teammateInReach;
        bool avoided;
    };
    for (const Case c : {Case{"no bomb", false, false, false}, Case{"own bomb's reach", true, false, true},
                         Case{"teammate in a reach", false, true, true}}) {
        play(BotLevel::Clever);
        loadArena(3,
                  {"#########",
                   "#0...A..#",
                   "#####2###",
                   "#####.###"},
                  {BombSpec{'A', 100, 1, 0, 0}});
        m.itemGrid[32 * 1 + 3] = kDetonationBonus;
        if (c.bombOverBonus) m.bombList[0].flame = 2;
        m.playerTeam[2] = m.playerTeam[0];
        if (!c.teammateInReach) aitest::placeSlot(2, 5, 3);  // out of the bomb's reach
        BotTree bot(0);
        bot.updateGrids();
        EXPECT_EQ(bot.avoidGrid[3][1], c.avoided) << c.name;
        EXPECT_EQ(bot.travelGrid.cost[3][1] == kUnreachable, c.avoided) << c.name;
        EXPECT_EQ(bot.travelGrid.cost[4][1] == kUnreachable, c.avoided) << c.name << ": the cell behind";
        // The classic bot walks over it whatever.
        play(BotLevel::Classic);
        BotTree classic(0);
        classic.updateGrids();
        EXPECT_NE(classic.travelGrid.cost[3][1], kUnreachable) << c.name;
    }
}

// A bomb whose flame would reach a killable teammate, or the cell next to
// it that it may step into, is never laid; an invincible teammate, or an
// enemy, changes nothing. From (3, 1) the flame reaches the brick below,
// (4, 1) and (5, 1). (The enemy has no bomb left: one in hand would bar
// the bot's way out past it.)
TEST_F(Clever, LaysNoBombThatReachesATeammate) {
    struct Case {
        const char* name;
        bool teammate;
        int x;  // the other player's column in row 1
        int invincibility;
        bool laid;
    };
    for (const Case c : {Case{"teammate in the flame", true, 5, 0, false},
                         Case{"teammate beside the flame", true, 6, 0, false},
                         Case{"teammate out of reach", true, 7, 0, true},
                         Case{"invincible teammate", true, 5, 200, true},
                         Case{"enemy", false, 5, 0, true}}) {
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2,
                      {"##########",
                       "#0.......#",
                       "###%######"},
                      {});
            aitest::placeSlot(1, c.x, 1);
            if (c.teammate) m.playerTeam[1] = m.playerTeam[0];
            m.invincibilityTimer[1] = static_cast<uint32_t>(c.invincibility);
            if (!c.teammate) m.playerBombStats[1].bombsAvailable = 0;
            m.playerBombStats[0].fuseLength = 210;  // time to get away from the bomb
            BotTree bot(0);
            bot.updateGrids();
            const bool laid = bot.bestExplosionsGrid[3][1] > 0;
            EXPECT_EQ(laid, level == BotLevel::Classic || c.laid) << c.name << ", " << botLevelName(level);
        }
    }
}

// A flame is coming over the bot's corridor and the only flame-free cell is
// a dead end next to an enemy: the classic bot stays in the flame, the
// clever one goes into the dead end.
TEST_F(Clever, PrefersADeadEndNextToAnEnemyToAFlame) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2,
                  {"#######",
                   "##.####",
                   "#A01.##",
                   "#######"},
                  {BombSpec{'A', 60, 4}});
        m.playerBombStats[0].bombsAvailable = 0;
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_TRUE(bot.dangerGrid[2][1]) << "the dead end beside the enemy";
        ASSERT_FALSE(bot.amISafe());
        const int classic = bot.bestSafeCell();
        EXPECT_EQ(classic, cellOf(2, 2));
        const int refuge = level == BotLevel::Clever ? bot.cleverRefuge(classic) : classic;
        EXPECT_EQ(refuge, level == BotLevel::Clever ? cellOf(2, 1) : cellOf(2, 2)) << botLevelName(level);
    }
}

// With bombs in hand, nothing to bomb (the sick enemy's neighbours are
// dangerous, so no bomb can reach it) and no bonus, the clever bot walks to
// the safe cell nearest to the enemy instead of standing in its own; not
// into the enemy's lines, where its next bomb would reach (two cells).
TEST_F(Clever, WalksTowardsTheNearestEnemyWhenIdle) {
    play(BotLevel::Clever);
    loadArena(2, {"###########",
                  "#0.......1#"});
    m.playerBombStats[0].flameSize = 1;
    setDisease(1, 2, 500);
    BotTree bot(0);
    bot.updateGrids();
    ASSERT_EQ(bot.bestCellToDropABomb(), -1);
    ASSERT_EQ(bot.bestSafeCell(), cellOf(1, 1));
    EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), cellOf(6, 1));
    // Without bombs it waits.
    m.playerBombStats[0].bombsAvailable = 0;
    bot.updateGrids();
    EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), cellOf(1, 1));
}

// Once the end-of-round clock runs, the clever bot goes after the enemy
// into its lines (to the cell beside the sick enemy's dangerous neighbour),
// also with no bomb in hand, unless a teammate is alive; before that it
// waits without bombs. Fleeing, it takes the refuge in an enemy's lines as
// the classic bot does.
TEST_F(Clever, PressesOnOnceTheEndOfRoundClockRuns) {
    play(BotLevel::Clever);
    loadArena(2, {"###########",
                  "#0.......1#"});
    m.playerBombStats[0].flameSize = 1;
    setDisease(1, 2, 500);
    for (const uint32_t bombs : {1u, 0u})
        for (const uint8_t hurry : {0, 1}) {
            m.playerBombStats[0].bombsAvailable = bombs;
            m.hurryFlag = hurry;
            BotTree bot(0);
            bot.updateGrids();
            ASSERT_EQ(bot.bestCellToDropABomb(), -1);
            const int expected = hurry == 1 ? cellOf(7, 1) : bombs > 0 ? cellOf(6, 1) : cellOf(1, 1);
            EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), expected)
                << bombs << " bombs, hurry " << int{hurry};
        }
    // Not with a teammate alive: it waits without bombs.
    loadArena(3, {"###########",
                  "#0.......1#",
                  "#2#########"});
    m.playerTeam[2] = m.playerTeam[0];
    m.playerBombStats[0].flameSize = 1;
    m.playerBombStats[0].bombsAvailable = 0;
    setDisease(1, 2, 500);
    m.hurryFlag = 1;
    {
        BotTree bot(0);
        bot.updateGrids();
        EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), cellOf(1, 1)) << "teammate alive";
        m.playerStatus[2] = 16;
        aitest::nextFrame();
        bot.updateGrids();
        EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), cellOf(7, 1)) << "teammate dead";
    }
    loadArena(2, {"#######",
                  "#######",
                  "#..A..#",
                  "#.#####",
                  "#1#####"},
              {BombSpec{'A', 100, 1, 0, 0}});
    aitest::placeSlot(0, 3, 2);
    m.playerBombStats[0].bombsAvailable = 0;
    m.frameCounter = 1 << 11; // the epoch that puts (1,2) first of the equal two
    m.hurryFlag = 1;
    BotTree bot(0);
    bot.updateGrids();
    EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), cellOf(1, 2));
}

// Once the end-of-round clock runs, the enemy flees bomb A: its cell burns
// anyway, so the classic worth of a bomb that reaches it is nothing. The
// clever bot lays where its bomb closes the enemy's only way out (not when
// the enemy can get away to the left, nor with a teammate alive).
TEST_F(Clever, LaysATrapThatHitsNothingElseOnceTheEndOfRoundClockRuns) {
    struct Case {
        bool closed;
        uint8_t hurry;
        bool teammate;
        BotLevel level;
        bool lays;
    };
    for (const Case& c :
         {Case{true, 1, false, BotLevel::Clever, true}, Case{true, 0, false, BotLevel::Clever, false},
          Case{true, 1, false, BotLevel::Classic, false}, Case{false, 1, false, BotLevel::Clever, false},
          Case{true, 1, true, BotLevel::Clever, false}}) {
        play(c.level);
        loadArena(3, {"#######",
                      c.closed ? "###1.0#" : "#..1.0#",
                      "###A#.#",
                      "#####.#",
                      "#2###.#"},
                  {BombSpec{'A', 60, 1}});
        if (c.teammate) m.playerTeam[2] = m.playerTeam[0];
        m.playerBombStats[0].flameSize = 2;
        m.playerBombStats[0].fuseLength = 210;
        m.hurryFlag = c.hurry;
        BotTree bot(0);
        bot.updateGrids();
        EXPECT_EQ(bot.bestCellToDropABomb(), c.lays ? cellOf(5, 1) : -1)
            << (c.closed ? "closed, " : "open, ") << "hurry " << int{c.hurry}
            << (c.teammate ? ", teammate, " : ", ") << botLevelName(c.level);
    }
}

// A block falls in a cell when its schedule, counting down one a tick,
// reaches 0. The clever bot with no teammate alive takes a cell whose block
// falls within 300 frames, the rest of the round clock counted, for danger
// and leaves it for the part that stays open; the classic bot fears only
// the last 64 ticks of the running apocalypse.
TEST_F(Clever, LeavesTheCellsWhereBlocksFallSoon) {
    struct Case {
        const char* name;
        uint16_t clock; // m:ss in decimal digits; 0 once the blocks fall
        uint8_t subTicks;
        uint32_t tickMask;
        uint8_t schedule; // ticks left in the bot's cell and the two beside it
        bool danger;
    };
    for (const Case c : {Case{"a minute left", 0x100, 59, 0, 20, false},
                         Case{"two seconds left", 0x002, 30, 0, 100, true},  // 148 + 100 frames
                         Case{"five seconds left", 0x005, 59, 0, 20, false}, // 354 + 20
                         Case{"falling", 0x000, 0, 0, 120, true},
                         Case{"falling on slow ticks", 0x000, 0, 7, 70, false}, // 560 frames
                         Case{"the part that stays open", 0x000, 0, 0, 200, false}}) {
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2,
                      {"#########",
                       "#0......#",
                       "#########",
                       "#1#######"});
            m.apocalypseTimer = c.clock;
            m.clockSubTicks = c.subTicks;
            m.apocalypseTickMask = c.tickMask;
            m.apocalypseActive = c.clock == 0 ? 1 : 0;
            for (int x = 1; x <= 3; ++x)
                m.apocalypseCellTable[32 * 1 + x] = c.schedule;
            BotTree bot(0);
            bot.updateGrids();
            const bool danger = level == BotLevel::Clever && c.danger;
            EXPECT_EQ(bot.dangerGrid[1][1], danger) << c.name << ", " << botLevelName(level);
            EXPECT_EQ(bot.cleverRefuge(bot.bestSafeCell()), danger ? cellOf(4, 1) : cellOf(1, 1))
                << c.name << ", " << botLevelName(level);
        }
    }
    // Not while a teammate is alive.
    play(BotLevel::Clever);
    loadArena(3,
              {"#########",
               "#0......#",
               "#########",
               "#1#2#####"});
    m.playerTeam[2] = m.playerTeam[0];
    m.apocalypseTimer = 0;
    m.apocalypseActive = 1;
    for (int x = 1; x <= 3; ++x)
        m.apocalypseCellTable[32 * 1 + x] = 120;
    BotTree bot(0);
    bot.updateGrids();
    EXPECT_FALSE(bot.dangerGrid[1][1]) << "teammate alive";
    m.playerStatus[2] = 16;
    aitest::nextFrame();
    bot.updateGrids();
    EXPECT_TRUE(bot.dangerGrid[1][1]) << "teammate dead";
}

// Fleeing its bomb, the bot has two refuges as near: the classic bot
// takes the first in scan order, in the line of an enemy that has a bomb to
// lay; the clever one takes the other.
TEST_F(Clever, PrefersARefugeOutOfAnEnemysLines) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2,
                  {"#######",
                   "#######",
                   "#..A..#",
                   "#.#####",
                   "#1#####"},
                  {BombSpec{'A', 100, 1, 0, 0}});
        aitest::placeSlot(0, 3, 2);
        m.playerBombStats[0].bombsAvailable = 0;  // no bomb cell draws it either way
        m.frameCounter = 1 << 11;                 // an epoch whose noise puts (1,2) first of the equal two
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_FALSE(bot.amISafe());
        const int classic = bot.bestSafeCell();
        EXPECT_EQ(classic, cellOf(1, 2));
        const int refuge = level == BotLevel::Clever ? bot.cleverRefuge(classic) : classic;
        EXPECT_EQ(refuge, level == BotLevel::Clever ? cellOf(5, 2) : cellOf(1, 2)) << botLevelName(level);
    }
}

// A bomb pushed along a slide that an expected flame crosses would go off
// on its way: the clever bot's search does not push it.
TEST_F(Clever, PushesABombOnlyAlongAFlameFreeSlide) {
    for (const bool flame : {false, true})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(1, {"########",
                          "#0A....#"},
                      {BombSpec{'A', 200, 1}});
            m.hasPushFlag[0] = 1;
            FlameGrid flames = {};
            if (flame) flames[5][1] = 128 + 40;
            travelCostGrid grid;
            const DangerGrid noDanger = {};
            updateTravelGrid(0, false, grid, flames, noDanger);
            const bool pushed = grid.cost[2][1] != kUnreachable;
            EXPECT_EQ(pushed, !flame || level == BotLevel::Classic)
                << (flame ? "flame on the slide, " : "free slide, ") << botLevelName(level);
        }
}

// A pushed bomb slides to the wall at (8, 1) and goes off there: the clever
// bot's search does not push it when that flame reaches a killable
// teammate (down the side corridor, or in the way where the bomb stops in
// front of it); an enemy, an invincible teammate or a flame too short
// changes nothing.
TEST_F(Clever, PushesNoBombThatStopsWithATeammateInItsFlame) {
    struct Case {
        const char* name;
        bool teammate;
        int x, y; // the other player's cell
        uint16_t flame;
        int invincibility;
        bool pushed;
    };
    for (const Case c :
         {Case{"teammate in the flame where it stops", true, 8, 3, 2, 0, false},
          Case{"teammate that stops the slide", true, 5, 1, 1, 0, false},
          Case{"teammate out of the flame", true, 8, 3, 1, 0, true},
          Case{"invincible teammate", true, 8, 3, 2, 200, true},
          Case{"enemy", false, 8, 3, 2, 0, true}}) {
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2,
                      {"##########",
                       "#0A......#",
                       "########.#",
                       "########.#"},
                      {BombSpec{'A', 200, c.flame}});
            aitest::placeSlot(1, c.x, c.y);
            if (c.teammate) m.playerTeam[1] = m.playerTeam[0];
            m.invincibilityTimer[1] = static_cast<uint32_t>(c.invincibility);
            m.hasPushFlag[0] = 1;
            const FlameGrid flames = {};
            const DangerGrid noDanger = {};
            travelCostGrid grid;
            updateTravelGrid(0, false, grid, flames, noDanger);
            const bool pushed = grid.cost[2][1] != kUnreachable;
            EXPECT_EQ(pushed, level == BotLevel::Classic || c.pushed)
                << c.name << ", " << botLevelName(level);
        }
    }
}

// A bomb slides right from (2, 1) towards the wall at (9, 1), a cell every
// 16 frames: the clever bot expects its flame also where it will be when
// its fuse ends (at the wall's foot, or two cells on when only 40 frames
// are left); the classic bot only where it is now.
TEST_F(Clever, ExpectsASlidingBombsFlameWhereItComesToRest) {
    struct Case {
        const char* name;
        uint32_t countdown;
        int x, y; // a cell that only the flame from where it rests reaches
    };
    for (const Case c : {Case{"at the wall", 200, 8, 3}, Case{"on its way", 40, 6, 1}}) {
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(1,
                      {"##########",
                       "#.A......#",
                       "########.#",
                       "########.#",
                       "#######0.#"},
                      {BombSpec{'A', c.countdown, 2}});
            m.bombList[0].slideX = 1;
            BotTree bot(0);
            bot.updateGrids();
            EXPECT_EQ(bot.flameGrid[c.x][c.y] != 0, level == BotLevel::Clever)
                << c.name << ", " << botLevelName(level);
            EXPECT_NE(bot.flameGrid[4][1], 0u) << c.name << ", " << botLevelName(level);
        }
    }
}

// A bomb early in the list that the flame of a later one reaches goes off
// with it: the flame grids of both levels know.
TEST_F(Clever, FollowsChainReactionsInAnyOrder) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(1, {"#########",
                      "#0..A.B.#"},
                  {BombSpec{'A', 200, 1}, BombSpec{'B', 20, 2}});
        BotTree bot(0);
        bot.updateGrids();
        // A's own cell and its reach to the left burn when B goes off, for
        // both levels.
        EXPECT_EQ(bot.flameGrid[3][1], 128u + 20u) << botLevelName(level);
    }
}

// A clever bot that shivers lays its bomb only where a bomb leaves it an
// escape; the classic one lays it anyway.
TEST_F(Clever, ShiversABombOnlyWhereItHasAnEscape) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(1, {"#####",
                      "#.0.#"});
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_LE(bot.bestExplosionsGrid[2][1], 0) << "no escape from a bomb here";
        bot.walkToCell(cellOf(3, 1));
        for (int call = 1; call <= 4; ++call) bot.walkToCell(call % 2 == 1 ? cellOf(1, 1) : cellOf(3, 1));
        EXPECT_EQ(m.input.botInputSlots[0][kLay], level == BotLevel::Classic ? 1 : 0) << botLevelName(level);
    }
}

// With nothing better to do the bot fires its waiting bomb B. The clever
// bot holds it while B's flame, or the flame of the bomb C that B sets off,
// would reach a killable teammate; an enemy there changes nothing.
// A bot that keeps shivering lays a bomb, then also fires its remote: the
// bomb laid in that frame, a remote one, would go off at once over the bot
// and its neighbours. The clever bot fires only in a frame it lays none.
TEST_F(Clever, FiresNoRemoteInTheFrameItLaysABomb) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(1,
                  {"#######",
                   "#..0..#",
                   "#.#%###",
                   "#.#####"});
        m.playerBombStats[0].remoteFlag = 1;
        m.playerBombStats[0].fuseLength = 210;
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_GT(bot.bestExplosionsGrid[3][1], 0) << "a brick to bomb, and a way out";
        bot.walkToCell(cellOf(4, 1));
        for (int call = 1; call <= 10; ++call)
            bot.walkToCell(call % 2 == 1 ? cellOf(2, 1) : cellOf(4, 1));
        EXPECT_EQ(m.input.botInputSlots[0][kLay], 1) << botLevelName(level);
        EXPECT_EQ(m.input.botInputSlots[0][kIgnite], level == BotLevel::Classic ? 1 : 0)
            << botLevelName(level);
    }
}

TEST_F(Clever, FiresNoRemoteBombOverATeammate) {
    struct Case {
        const char* name;
        int x;  // the other player's column in row 1
        bool teammate;
        bool cleverFires;
    };
    for (const Case c : {Case{"teammate in B's flame", 2, true, false},
                         Case{"teammate in the flame of the bomb B sets off", 6, true, false},
                         Case{"enemy in that flame", 6, false, true}})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2,
                      {"#########",
                       "#..BC...#",
                       "#.#####.#",
                       "#0......#"},
                      {BombSpec{'B', 200, 1, 1, 0}, BombSpec{'C', 200, 2}});
            aitest::placeSlot(1, c.x, 1);
            if (c.teammate) m.playerTeam[1] = m.playerTeam[0];
            m.playerBombStats[0].remoteFlag = 1;
            m.playerBombStats[0].bombsAvailable = 0;
            aitest::nextFrame();  // odd: the remote rule runs
            BotTree bot(0);
            bot.updateGrids();
            ASSERT_TRUE(bot.amISafe()) << c.name;
            bot.tick();
            const bool fired = m.input.botInputSlots[0][kIgnite] == 1;
            EXPECT_EQ(fired, level == BotLevel::Classic || c.cleverFires)
                << c.name << ", " << botLevelName(level);
        }
}

// At the end of a corridor the bot could lay a bomb whose flame covers the
// corridor to column 14 (reach 13); free cells lie beyond, so the classic
// test sees an escape, but the bot cannot get there before the fuse ends.
// The brick below is what the bomb is for.
// With a reach of 3 both lay it. The same holds for the bot a cell away
// (the cell it would walk to).
TEST_F(Clever, LaysABombOnlyWithAWayOutBeforeItsFlame) {
    for (const int column : {1, 2})
        for (const int reach : {13, 3})
            for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
                play(level);
                loadArena(1, {"###################",
                              "#0................#",
                              "#%#################"});
                aitest::placeSlot(0, column, 1);
                m.playerBombStats[0].flameSize = static_cast<uint32_t>(reach);
                m.playerBombStats[0].fuseLength = 210;
                BotTree bot(0);
                bot.updateGrids();
                const bool laid = bot.bestExplosionsGrid[1][1] > 0;
                EXPECT_EQ(laid, level == BotLevel::Classic || reach == 3)
                    << "from column " << column << ", reach " << reach << ", " << botLevelName(level);
            }
}

// A short fuse (40 frames) leaves no way out of a bomb of reach 3 at
// columns 1 to 4 from where the bot stands, one from column 5 on. The
// clever bot tries the best three; the fourth, not tried, is not taken
// either: it lays nowhere this frame. The classic bot counts on 256 frames.
TEST_F(Clever, TakesNoBombCellWhoseWayOutWasNotChecked) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2, {"###########",
                      "#0........#",
                      "#%%%%%%%%%#"});
        m.playerBombStats[0].flameSize = 3;
        m.playerBombStats[0].fuseLength = 40;
        m.playerBombStats[1].bombsAvailable = 0;
        BotTree bot(0);
        bot.updateGrids();
        EXPECT_EQ(bot.bestCellToDropABomb(), level == BotLevel::Clever ? -1 : cellOf(1, 1))
            << botLevelName(level);
    }
}

// The only way out of a bomb at the corridor's closed end passes the
// cell of enemy 1: with a bomb in hand it can lay it there, shutting the bot
// in with its own flame. The clever bot lays no bomb there; it does when the
// enemy has no bomb left, when the enemy stands beyond the first flame-free
// cell, and when it can push a bomb out of its way. A teammate in the way
// is no such danger.
TEST_F(Clever, LaysNoBombWhoseWayOutPassesAnArmedEnemy) {
    struct Case {
        int enemyColumn;
        uint32_t enemyBombs;
        bool push;
        bool cleverLays;
    };
    for (const Case& c :
         {Case{3, 1, false, false}, Case{3, 0, false, true}, Case{4, 1, false, true}, Case{3, 1, true, true}})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2, {"#########",
                          "#0......#",
                          "#%#######"});
            aitest::placeSlot(1, c.enemyColumn, 1);
            m.playerBombStats[0].flameSize = 1;
            m.playerBombStats[0].fuseLength = 210;
            m.playerBombStats[1].bombsAvailable = c.enemyBombs;
            if (c.push) m.hasPushFlag[0] = 1;
            BotTree bot(0);
            bot.updateGrids();
            const bool laid = bot.bestExplosionsGrid[1][1] > 0;
            EXPECT_EQ(laid, level == BotLevel::Classic || c.cleverLays)
                << "enemy in column " << c.enemyColumn << " with " << c.enemyBombs << " bombs"
                << (c.push ? ", push, " : ", ") << botLevelName(level);
        }
    for (const bool teammate : {false, true}) {
        loadArena(2, {"#####",
                      "#0.1#"});
        if (teammate) m.playerTeam[1] = m.playerTeam[0];
        DangerGrid marked = {};
        BotTree(0).markArmedEnemies(marked);
        EXPECT_EQ(marked[3][1], !teammate) << (teammate ? "teammate" : "enemy");
        EXPECT_FALSE(marked[1][1]) << "its own cell";
    }
}

// Another player's remote bomb A may go off at any moment, and with it the
// timed bomb B in its reach: both levels count B's whole reach as danger.
TEST_F(Clever, FearsTheBombsThatAnotherPlayersRemoteBombSetsOff) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2, {"#########",
                      "#1AB...0#"},
                  {BombSpec{'A', 200, 1, 1, 1}, BombSpec{'B', 200, 3}});
        BotTree bot(0);
        bot.updateGrids();
        ASSERT_TRUE(bot.dangerGrid[3][1]) << "in A's reach";
        EXPECT_TRUE(bot.dangerGrid[6][1]) << botLevelName(level);
        // The bombs of its own remote wait for a clever bot; the classic bot
        // fears their chains as it fears its own remote bombs.
        m.bombList[0].owner = 0;
        bot.updateGrids();
        EXPECT_EQ(bot.dangerGrid[6][1], level == BotLevel::Classic) << "own remote, " << botLevelName(level);
    }
}

// Player 1 is two cells from a detonation bonus: when it steps on it,
// every bomb goes off. The clever bot expects the bomb's flame then (in
// two crossings of 16 frames) instead of at the end of its countdown.
TEST_F(Clever, ExpectsEveryBombToGoOffWhenAnotherPlayerCanTakeADetonationBonus) {
    for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
        play(level);
        loadArena(2, {"###########",
                      "#0..A...1.#"},
                  {BombSpec{'A', 200, 1}});
        m.itemGrid[32 * 1 + 6] = kDetonationBonus;
        BotTree bot(0);
        bot.updateGrids();
        EXPECT_EQ(bot.flameGrid[4][1], level == BotLevel::Clever ? 128u + 32u : 128u + 200u)
            << botLevelName(level);
    }
}

// Enemy 1 stands at the closed end of a corridor: a bomb at (3, 1) burns
// every cell it could reach, so the clever bot counts that bomb worth more
// than the classic one does. With a way down from the dead end the enemy
// gets away, and the worth is the classic one.
TEST_F(Clever, CountsABombThatLeavesAnEnemyNoWayOutWorthMore) {
    for (const bool closed : {true, false}) {
        int32_t value[2] = {};
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(2, {"#########",
                          "#1...0..#",
                          closed ? "#########" : "#.#######",
                          "#########"});
            m.playerBombStats[0].fuseLength = 210;
            BotTree bot(0);
            bot.updateGrids();
            value[level == BotLevel::Clever ? 1 : 0] = bot.bestExplosionsGrid[3][1];
        }
        ASSERT_GT(value[0], 0) << (closed ? "dead end" : "a way down");
        EXPECT_EQ(value[1] - value[0], closed ? 12 : 0) << (closed ? "dead end" : "a way down");
    }
}

// A monster is about to step into the bot's cell. The classic bot lays a
// bomb in its way whatever; the clever one only when it can get out of that
// bomb's flame (here down from the corridor's end), else it would be shut
// in between its bomb and the monster.
TEST_F(Clever, LaysABombBeforeAMonsterOnlyWithAWayOut) {
    for (const bool wayDown : {true, false})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(1, {"#######",
                          "#..0M.#",
                          wayDown ? "#.#####" : "#######",
                          "#######"});
            for (uint32_t& code : m.tables.monsterScript) code = 16;  // it walks left
            m.monsterScriptPos[1] = 4;
            m.playerBombStats[0].fuseLength = 210;
            BotTree bot(0);
            bot.updateGrids();
            ASSERT_TRUE(bot.monsterIsComingGrid[cellOf(3, 1)]);
            m.playerBombStats[0].bombsAvailable = 0;  // the tree itself lays nothing
            bot.tick();
            const bool laid = m.input.botInputSlots[0][kLay] == 1;
            EXPECT_EQ(laid, level == BotLevel::Classic || wayDown)
                << (wayDown ? "a way down, " : "shut in, ") << botLevelName(level);
        }
}

// Another player's bomb may go off sooner than its fuse says (a bomb laid
// later sets it off) and kill a bot that walks through its reach: with a
// teammate alive, the clever bot's safe way goes round it when it can, here
// down, along the bottom corridor and up, whether the bomb is a teammate's
// or an enemy's. Alone it takes the straight way, as the classic bot does,
// and so it does past its own bomb, whose fuse it knows.
TEST_F(Clever, WalksRoundTheReachOfAnotherPlayersBombWithATeammateAlive) {
    struct Case {
        const char* name;
        uint32_t owner;
        bool ownerTeammate;
        bool teammateAlive;
        bool roundIt;
    };
    for (const Case c : {Case{"teammate's bomb", 1, true, false, true},
                         Case{"enemy's bomb, a teammate alive", 1, false, true, true},
                         Case{"enemy's bomb, no teammate", 1, false, false, false},
                         Case{"own bomb, a teammate alive", 0, false, true, false}})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(3,
                      {"#########",
                       "#0......#",
                       "#.##A##.#",
                       "#.#####.#",
                       "#.......#",
                       "#########"},
                      {BombSpec{'A', 200, 1, 0, c.owner}});
            aitest::placeSlot(1, 7, 4);
            if (c.ownerTeammate) m.playerTeam[1] = m.playerTeam[0];
            if (c.teammateAlive) {
                aitest::placeSlot(2, 5, 4);
                m.playerTeam[2] = m.playerTeam[0];
            }
            BotTree bot(0);
            bot.updateGrids();
            const bool roundIt = bot.travelSafeGrid.cost[7][1] > bot.travelGrid.cost[7][1];
            EXPECT_EQ(roundIt, c.roundIt && level == BotLevel::Clever) << c.name << ", " << botLevelName(level);
            EXPECT_NE(bot.travelSafeGrid.cost[7][1], kUnreachable);
        }
}

} // namespace

// Enemy 1 waits in a dead end for its bomb A, whose flame will cover the
// corridor below. A bomb in the dead end's mouth (3, 2) shuts it in and goes
// off with A: the clever bot goes there while it has the time to lay it and
// get back under cover; the classic bot sees only a cell that will burn.
// Two bots in dead ends as far from each other's mouths would both step out
// and back for ever: only the one of the lower slot goes.
TEST_F(Clever, SealsAnEnemyInADeadEndBeforeAFlameComes) {
    struct Case {
        uint32_t countdown;  // of A; 0 = no bomb
        int me;              // the bot's slot: 0 in (5, 1), or 1 in (3, 1)
        bool sealed;
    };
    for (const Case c : {Case{150, 0, true}, Case{60, 0, false}, Case{150, 1, false}, Case{0, 0, false}})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            setAllBotLevels(BotLevel::Classic);
            setBotLevel(c.me, level);
            loadArena(2, {"#########",
                          "#.#1#0#.#",
                          "#A......#",
                          "#########"},
                      {BombSpec{'A', c.countdown, 8, 0, static_cast<uint32_t>(1 - c.me)}});
            if (c.countdown == 0) m.bombList[0].countdown = 0;  // no flame to come: no seal
            m.playerBombStats[c.me].fuseLength = 210;
            BotTree bot(c.me);
            bot.updateGrids();
            const int mouth = c.me == 0 ? cellOf(3, 2) : cellOf(5, 2);
            // The seal's worth (256) is above any other bomb cell's.
            const bool sealed =
                bot.bestCellToDropABomb() == mouth && bot.bestExplosionsGrid[mouth % 19][mouth / 19] >= 256;
            EXPECT_EQ(sealed, level == BotLevel::Clever && c.sealed)
                << "countdown " << c.countdown << ", slot " << c.me << ", " << botLevelName(level);
        }
    // Out of its dead end on the way, in the flame to come, it keeps going
    // to the mouth instead of turning back for cover first.
    play(BotLevel::Clever);
    loadArena(2, {"#########",
                  "#.#1#.#.#",
                  "#A...0..#",
                  "#########"},
              {BombSpec{'A', 150, 8, 0, 1}});
    m.playerBombStats[0].fuseLength = 210;
    BotTree bot(0);
    bot.updateGrids();
    ASSERT_FALSE(bot.amISafe());
    MoveToBombBestBombCell toBombCell(bot);
    EXPECT_EQ(toBombCell.Cell(), cellOf(3, 2));
}

// Standing where a flame comes within two crossings, the clever bot flees to
// the nearest refuge; the classic one walks past it to a farther refuge that
// is also a bomb cell (the brick), whose bonus comes and goes with the bombs
// laid around. With the flame farther off, with a teammate alive, or in a
// team mode, the clever bot goes there too.
TEST_F(Clever, FleesToTheNearestRefugeWhenItsCellBurnsSoon) {
    struct Case {
        uint32_t countdown;
        bool teammate;
        int teamMode;
        bool nearest;  // for the clever bot
    };
    for (const Case c : {Case{20, false, 0, true}, Case{100, false, 0, false}, Case{20, true, 0, false},
                         Case{20, false, 2, false}})
        for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
            play(level);
            loadArena(3,
                      {"#########",
                       "#######%#",
                       "##.A0...#",
                       "#########",
                       "#1#.#####"},
                      {BombSpec{'A', c.countdown, 1}});
            if (c.teammate) {
                aitest::placeSlot(2, 3, 4);
                m.playerTeam[2] = m.playerTeam[0];
            }
            m.teamModeValue = static_cast<decltype(m.teamModeValue)>(c.teamMode);
            m.playerBombStats[0].flameSize = 1;
            BotTree bot(0);
            bot.updateGrids();
            ASSERT_FALSE(bot.amISafe());
            ASSERT_GT(bot.bestExplosionsGrid[7][2], 0) << "the brick makes (7, 2) a bomb cell";
            MoveToSafeCell toRefuge(bot);
            const bool nearest = level == BotLevel::Clever && c.nearest;
            EXPECT_EQ(toRefuge.Cell(), nearest ? cellOf(5, 2) : cellOf(7, 2))
                << "countdown " << c.countdown << (c.teammate ? ", a teammate" : "") << ", team mode "
                << c.teamMode << ", " << botLevelName(level);
        }
}

// Fleeing its bomb A in a corridor (from (4, 2)), the bot has two pockets
// as near, (3, 1) and (5, 1); the enemy stands at (enemyX, 2), a teammate
// below the corridor when asked for.
namespace {
void loadTwoPocketCorridor(int enemyX, bool teammate) {
    loadArena(3,
              {"#########",
               "###.#.###",
               "#...A...#",
               "#########",
               "#.#######"},
              {BombSpec{'A', 100, 8, 0, 0}});
    aitest::placeSlot(0, 4, 2);
    aitest::placeSlot(1, enemyX, 2);
    if (teammate) {
        aitest::placeSlot(2, 1, 4);
        m.playerTeam[2] = m.playerTeam[0];
    }
}
} // namespace

// Fleeing its bomb in a corridor, the bot has two pockets as near, one on
// each side: the classic bot takes the one the frame counter's noise puts
// first, the clever one without teams the pocket on the side of the enemy,
// whatever the noise (so that no bomb of its own lies between it and the
// enemy's hiding place when the flames come).
TEST_F(Clever, HidesOnTheEnemysSideOfEqualRefuges) {
    for (const bool teammate : {false, true})
        for (const int enemyX : {1, 7})
            for (const uint32_t epoch : {0u, 2u})
                for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
                    play(level);
                    loadTwoPocketCorridor(enemyX, teammate);
                    m.frameCounter = static_cast<int>(epoch << 11);
                    BotTree bot(0);
                    bot.updateGrids();
                    ASSERT_FALSE(bot.amISafe());
                    MoveToSafeCell toRefuge(bot);
                    // The noise puts (5, 1) first in epoch 0 and (3, 1) in epoch 2.
                    const int byNoise = epoch == 0 ? cellOf(5, 1) : cellOf(3, 1);
                    const int enemySide = enemyX < 4 ? cellOf(3, 1) : cellOf(5, 1);
                    EXPECT_EQ(toRefuge.Cell(), level == BotLevel::Clever && !teammate ? enemySide : byNoise)
                        << "enemy at " << enemyX << ", epoch " << epoch << (teammate ? ", a teammate" : "")
                        << ", " << botLevelName(level);
                }
}

// Fleeing between two pockets as near as each other, the bot has picked one
// when the noise turns to the other (on the edge of two cells the costs turn
// so from frame to frame): the classic bot turns round; the clever one with
// a teammate alive keeps running to the pocket it chose, unless that pocket
// is no longer safe.
TEST_F(Clever, KeepsTheRefugeItFleesToWithATeammateAlive) {
    for (const bool teammate : {false, true})
        for (const bool keptBurns : {false, true})
            for (const BotLevel level : {BotLevel::Classic, BotLevel::Clever}) {
                play(level);
                loadTwoPocketCorridor(1, teammate);
                m.frameCounter = 0;
                BotTree bot(0);
                bot.updateGrids();
                ASSERT_FALSE(bot.amISafe());
                MoveToSafeCell toRefuge(bot);
                const int first = toRefuge.Cell();
                if (level == BotLevel::Classic || teammate) {
                    ASSERT_EQ(first, cellOf(5, 1)) << "the noise puts (5, 1) first in epoch 0";
                }
                m.frameCounter = 2 << 11;
                if (keptBurns) aitest::addBomb(5, 1, 150, 1);
                bot.updateGrids();
                const bool keeps = level == BotLevel::Clever && teammate && !keptBurns;
                EXPECT_EQ(toRefuge.Cell(), keeps ? cellOf(5, 1) : cellOf(3, 1))
                    << (teammate ? "a teammate" : "no teammate")
                    << (keptBurns ? ", the kept pocket burns" : "") << ", " << botLevelName(level);
            }
}

// Standing where a bomb's flame comes (A's, in 60 frames), the clever bot
// flees first; invincible until well after that flame has burnt out, it
// goes on to its bomb cell by the brick (not with a teammate alive), and
// with no bomb in hand it goes after the enemy instead of to a refuge.
TEST_F(Clever, GoesOnThroughFlamesItOutlastsWhileInvincible) {
    struct Case {
        uint32_t invincibility;
        bool goesOn;
    };
    for (const Case c : {Case{0, false}, Case{200, false}, Case{600, true}}) {
        for (const bool teammate : {false, true}) {
            play(BotLevel::Clever);
            loadArena(3,
                      {"########",
                       "#0..%###",
                       "#A#.####",
                       "########",
                       "#1#2####"},
                      {BombSpec{'A', 60, 1, 0, 1}});
            if (teammate) m.playerTeam[2] = m.playerTeam[0];
            m.playerBombStats[0].flameSize = 2;
            m.playerBombStats[0].fuseLength = 210;  // time to get away from the bomb
            m.invincibilityTimer[0] = c.invincibility;
            BotTree bot(0);
            bot.updateGrids();
            ASSERT_FALSE(bot.amISafe());
            ASSERT_EQ(bot.bestCellToDropABomb(), cellOf(2, 1)) << c.invincibility;
            MoveToBombBestBombCell toBombCell(bot);
            EXPECT_EQ(toBombCell.Cell(), c.goesOn && !teammate ? cellOf(2, 1) : -1)
                << "invincibility " << c.invincibility << (teammate ? ", a teammate" : "");
        }

        loadArena(2,
                  {"##########",
                   "#0......1#",
                   "#A########"},
                  {BombSpec{'A', 60, 1}});
        m.playerBombStats[0].bombsAvailable = 0;
        m.invincibilityTimer[0] = c.invincibility;
        BotTree hunter(0);
        hunter.updateGrids();
        ASSERT_FALSE(hunter.amISafe());
        const int cell = hunter.cleverRefuge(hunter.bestSafeCell());
        EXPECT_EQ(cell % 19 >= 7, c.goesOn) << "invincibility " << c.invincibility << ": to " << cell % 19;
    }
}
