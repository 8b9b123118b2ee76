// The hit test of a living player: falling blocks, flames and monster
// contact, with riders, invincibility, extra lives and death.
#include "core/bombs.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;
using rules_test::openArena;
using rules_test::Sound;
using rules_test::sounds;

namespace {

using Sounds = std::vector<Sound>;

enum class Hazard { Flame, Block, Monster, DeadMonster };

// The fields up to jumpHeight are set before the hit, the others are what must hold after it.
// Lives, invincibility and jump values all belong to slot 0.
struct HitCase {
    const char* name;
    Hazard hazard;
    uint32_t lives, invincible;
    bool rides;
    uint32_t jumpState, jumpHeight;
    // After the test:
    int status;
    uint32_t livesAfter, jumpStateAfter;
    // True also for a player that dies: the powers go when an extra life is spent, not at death or
    // when a block takes just the kangaroo.
    bool keepsPowers;
    Sounds sounds;
};

class PlayerHit : public testing::TestWithParam<HitCase> {};

TEST_P(PlayerHit, Outcome) {
    const HitCase& c = GetParam();
    openArena(2);
    placeSlot(0, 4, 6);
    const uint32_t cell = cellAt(4, 6);
    switch (c.hazard) {
    case Hazard::Flame: m.itemGrid[cell] = 33; break;
    case Hazard::Block:
        m.brickGrid[cell] = kFallingBlock;
        // The block comes with a burning bonus in the same cell. A rider on the ground with no
        // lives and no invincibility must still get away with losing the kangaroo.
        m.itemGrid[cell] = kBurningBonus;
        break;
    case Hazard::Monster:
    case Hazard::DeadMonster:
        placeSlot(5, 4, 6, 5, 0);
        // The same contact as with a living monster; status 4 is the one difference, so it alone
        // must make the touch harmless.
        if (c.hazard == Hazard::DeadMonster) m.playerStatus[5] = 4;
        break;
    }
    m.extraLives[0] = c.lives;
    m.invincibilityTimer[0] = c.invincible;
    m.ridingFlag[0] = c.rides ? 1 : 0;
    m.jumpState[0] = c.jumpState;
    m.jumpHeight[0] = c.jumpHeight;
    m.hasPushFlag[0] = m.hasRollersFlag[0] = m.hasTriBombFlag[0] = 1;
    m.playerBombStats[0].remoteFlag = 1;

    playerHit(0);

    EXPECT_EQ(m.playerStatus[0], c.status);
    EXPECT_EQ(m.extraLives[0], c.livesAfter);
    EXPECT_EQ(m.jumpState[0], c.jumpStateAfter);
    // State 3 is the loss of the kangaroo. Its timer is checked only when this very hit started
    // it.
    if (c.jumpStateAfter == 3 && c.jumpState != 3) {
        EXPECT_EQ(m.jumpTimer[0], 32u);
    }
    EXPECT_EQ(m.hasPushFlag[0] == 1 && m.hasRollersFlag[0] == 1 && m.hasTriBombFlag[0] == 1, c.keepsPowers);
    // A spent life buys 100 frames of invincibility; without them the same flame could take the
    // next life on the following frame.
    if (c.livesAfter < c.lives) {
        EXPECT_EQ(m.invincibilityTimer[0], 100u);
    }
    EXPECT_EQ(sounds(), c.sounds);
}

// Flames and blocks treat a rider differently: in jump state 1 at height 0 a flame still costs the
// kangaroo and a life, while a block misses. A block also ignores invincibility and extra lives,
// so the crushed player dies with both lives unspent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerHit,
    testing::Values(
        HitCase{"FlameKills", Hazard::Flame, 0, 0, false, 0, 0, 0, 0, 0, true, {{7, 4}}},
        HitCase{"FlameSparesTheInvincible", Hazard::Flame, 0, 5, false, 0, 0, 1, 0, 0, true, {}},
        HitCase{"FlameCostsAnExtraLife", Hazard::Flame, 1, 0, false, 0, 0, 1, 0, 0, false, {}},
        HitCase{"RiderOnTheGroundLosesKangarooAndLife", Hazard::Flame, 1, 0, true, 0, 0, 1, 0, 3, false, {{12, 4}}},
        HitCase{"RiderHoppingOnTheGroundToo", Hazard::Flame, 1, 0, true, 1, 0, 1, 0, 3, false, {{12, 4}}},
        HitCase{"RiderInTheAirUnhurt", Hazard::Flame, 0, 0, true, 2, 9, 1, 0, 2, true, {}},
        HitCase{"BlockCrushesWhateverTheLives", Hazard::Block, 2, 300, false, 0, 0, 0, 2, 0, true, {{7, 4}}},
        HitCase{"BlockTakesOnlyTheKangarooOnTheGround", Hazard::Block, 0, 0, true, 0, 0, 1, 0, 3, true, {}},
        HitCase{"BlockMissesAJumpingRider", Hazard::Block, 0, 0, true, 1, 0, 1, 0, 1, true, {}},
        HitCase{"MonsterTouchKills", Hazard::Monster, 0, 0, false, 0, 0, 0, 0, 0, true, {{7, 4}}},
        HitCase{"MonsterTouchSparesTheInvincible", Hazard::Monster, 0, 9, false, 0, 0, 1, 0, 0, true, {}},
        HitCase{"DyingMonsterIsHarmless", Hazard::DeadMonster, 0, 0, false, 0, 0, 1, 0, 0, true, {}}),
    [](const testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

TEST(PlayerHit, AHitClearsRemoteControlAndReleasesWaitingBombs) {
    openArena(1);
    placeSlot(0, 4, 6);
    m.playerBombStats[0].remoteFlag = 1;
    // The extra life keeps the player alive, which shows that remote control is lost with any hit
    // that lands and not just with death.
    m.extraLives[0] = 1;
    // Laid while the remote flag is set, and well away from the flame at (4, 6), so the change of
    // its remote state can only come from the hit on its owner.
    layBomb(0, cellAt(8, 8));
    m.itemGrid[cellAt(4, 6)] = 12;
    playerHit(0);
    EXPECT_EQ(m.playerStatus[0], 1);
    EXPECT_EQ(m.playerBombStats[0].remoteFlag, 0u);
    EXPECT_EQ(m.bombList[0].remoteState, 2);
}

} // namespace
