// The league's death watch on the real arena rules: whose bomb killed a
// player, a teammate's kill, a bomb set off by another's flame, a bomb that
// goes off as it slides into a new cell, a remote bomb fired as it is laid,
// and the falling block.
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"
#include "tools/league/death_watch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using league::DeathCause;
using namespace zorvik_test;

// Runs arena frames under the watch until the first death (at most 300).
int watchUntilDeath(league::DeathWatch& watch, league::Death (&deaths)[8]) {
    watch.reset();
    for (int i = 0; i < 300; ++i) {
        watch.beforeStep();
        runArenaFrames(1);
        const int found = watch.afterStep(deaths);
        if (found > 0) return found;
    }
    return 0;
}

struct KillCase {
    const char* name;
    uint32_t firstOwner;   // owner of the bomb next to player 0
    bool sameTeam;         // players 0 and 1 in one team
    DeathCause cause;
    int killer;
    bool teamKill;
};

class DeathWatchKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(DeathWatchKill, NamesTheBombsOwner) {
    const KillCase& c = GetParam();
    beginRound(3);
    // At the bottom of the arena, where cell offsets pass 255.
    loadArena({"#######", "#######", "#######", "#######", "#######", "#######", "#######", "#######",
               "#######",
               "#0...1#",
               "#.###.#",
               "#2....#"});
    // The bomb next to player 0 goes off first; a second bomb of player 2
    // lies in its flame and is set off by it a frame later.
    placeBomb(cellAt(2, 9), c.firstOwner, 5);
    placeBomb(cellAt(3, 9), 2, 200);
    if (c.sameTeam) m.playerTeam[1] = m.playerTeam[0];
    league::DeathWatch watch;
    league::Death deaths[8];
    ASSERT_EQ(watchUntilDeath(watch, deaths), 1) << c.name;
    EXPECT_EQ(deaths[0].player, 0) << c.name;
    EXPECT_EQ(deaths[0].cause, c.cause) << c.name;
    EXPECT_EQ(deaths[0].killer, c.killer) << c.name;
    EXPECT_EQ(deaths[0].teamKill, c.teamKill) << c.name;
}

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathWatchKill,
    ::testing::Values(KillCase{"own bomb", 0, false, DeathCause::OwnBomb, 0, false},
                      KillCase{"another player's bomb", 1, false, DeathCause::OtherPlayersBomb, 1, false},
                      KillCase{"a teammate's bomb", 1, true, DeathCause::OtherPlayersBomb, 1, true},
                      KillCase{"a rain bomb", kNoOwner, false, DeathCause::NobodysBomb, -1, false}),
    [](const auto& param) { return std::to_string(param.index); });

// The hit test of a step comes before the step's explosions: a player
// who dies in player 1's flame is not put down to player 0's bomb that the
// flame sets off, which goes off later in that same step over the cell.
TEST(DeathWatchCause, TheFlameAtTheHitTestKills) {
    beginRound(2);
    loadArena({"#######",
               "#0...1#"});
    // Earlier in the list, so the flame that reaches it sets it off a step later.
    const int own = placeBomb(cellAt(3, 1), 0, 300);
    m.bombList[own].flame = 2;
    placeBomb(cellAt(2, 1), 1, 5);
    league::DeathWatch watch;
    league::Death deaths[8];
    ASSERT_EQ(watchUntilDeath(watch, deaths), 1);
    EXPECT_EQ(deaths[0].player, 0);
    EXPECT_EQ(deaths[0].cause, DeathCause::OtherPlayersBomb);
    EXPECT_EQ(deaths[0].killer, 1);
}

// A bomb that slides into a new cell in the step in which its fuse ends
// goes off from there: player 0, beside that cell, dies by player 1's bomb.
// Whenever in its slide the fuse ends, the watch names the owner.
TEST(DeathWatchCause, ASlidingBombGoesOffWhereItHasSlid) {
    for (uint32_t fuse = 18; fuse <= 40; ++fuse) {
        beginRound(2);
        loadArena({"#######",
                   "#1....#",
                   "####0##"});
        const int bomb = placeBomb(cellAt(2, 1), 1, fuse);
        m.bombList[bomb].slideX = 1;
        league::DeathWatch watch;
        league::Death deaths[8];
        if (watchUntilDeath(watch, deaths) == 0) continue;
        EXPECT_EQ(deaths[0].player, 0) << "fuse " << fuse;
        EXPECT_EQ(deaths[0].cause, DeathCause::OtherPlayersBomb) << "fuse " << fuse;
        EXPECT_EQ(deaths[0].killer, 1) << "fuse " << fuse;
    }
}

// A remote bomb laid and fired in the same frame goes off before the list
// shows it: the watch puts its flame down to the player with the remote
// control who stood there, over itself and over its teammate beside it.
TEST(DeathWatchCause, ARemoteBombFiredAsItIsLaidIsItsLayers) {
    beginRound(3);
    loadArena({"########",
               "#.....2#",
               "########",
               "#01....#"});
    // An old flame of player 2's bomb burns the cells first.
    const int old = placeBomb(cellAt(2, 1), 2, 1);
    m.bombList[old].flame = 2;
    league::DeathWatch watch;
    league::Death deaths[8];
    watch.reset();
    int found = 0;
    for (int i = 0; i < 80 && found == 0; ++i) {
        if (i == 60) {
            placeSlot(0, 2, 1);
            placeSlot(1, 3, 1);
            m.playerTeam[1] = m.playerTeam[0];
            m.playerBombStats[0].remoteFlag = 1;
            m.playerBombStats[0].bombsAvailable = 1;
            holdKey(0, kLay);
            holdKey(0, kIgnite);
            readPlayerInputs();
        }
        watch.beforeStep();
        runArenaFrames(1);
        found = watch.afterStep(deaths);
    }
    ASSERT_EQ(found, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(deaths[k].killer, 0) << "player " << deaths[k].player;
        EXPECT_EQ(deaths[k].cause,
                  deaths[k].player == 0 ? DeathCause::OwnBomb : DeathCause::OtherPlayersBomb);
        EXPECT_EQ(deaths[k].teamKill, deaths[k].player == 1);
    }
}

TEST(DeathWatchCause, AFallingBlockCrushes) {
    beginRound(2);
    loadArena({"#####",
               "#0.1#"});
    league::DeathWatch watch;
    league::Death deaths[8];
    watch.reset();
    watch.beforeStep();
    m.brickGrid[cellAt(1, 1)] = 11;  // the block lands in this step
    runArenaFrames(1);
    ASSERT_EQ(watch.afterStep(deaths), 1);
    EXPECT_EQ(deaths[0].cause, DeathCause::FallingBlock);
}

} // namespace
