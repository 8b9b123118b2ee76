// Monsters: the direction choice by ticks, stuck counter and shared
// script; deaths and lives in flames and under falling blocks; frozen and
// invincible starts.
#include "core/arena_setup.h"
#include "core/bombs.h"
#include "core/monsters.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zorvik_test;
using rules_test::openArena;
using rules_test::Sound;
using rules_test::sounds;

namespace {

using Sounds = std::vector<Sound>;
constexpr int kMonster = 7;

// A blocked monster stands for its stuck counter's ticks, then takes the
// next script direction and waits 15 ticks before the one after.
TEST(MonsterDirection, BlockedMonsterTakesTheNextScriptDirectionAfterItsCount) {
    openArena(2);
    placeSlot(kMonster, 9, 6);
    m.monsterStuckCounter[kMonster] = 1;
    m.monsterScriptPos[kMonster] = 28;  // entry 7: down (0)
    m.moveDirection[kMonster] = 16 + 128;
    m.frameCounter = 10;  // r = frame + counter + 4p + pos stays clear of 0 here
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.moveDirection[kMonster], 0u);
    EXPECT_EQ(m.monsterScriptPos[kMonster], 32u);
    EXPECT_EQ(m.monsterStuckCounter[kMonster], 15u);
    for (int tick = 0; tick < 14; ++tick) {
        m.frameCounter += 1;
        chooseMonsterDirection(kMonster);
    }
    EXPECT_EQ(m.moveDirection[kMonster], 0u);
    EXPECT_EQ(m.monsterStuckCounter[kMonster], 1u);
    m.frameCounter += 1;
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.moveDirection[kMonster], 8u);  // entry 8
    EXPECT_EQ(m.monsterScriptPos[kMonster], 36u);
}

TEST(MonsterDirection, ScriptPositionWrapsAfterSixteenEntries) {
    openArena(2);
    placeSlot(kMonster, 9, 6);
    m.monsterScriptPos[kMonster] = 60;
    m.monsterStuckCounter[kMonster] = 1;
    m.frameCounter = 3;
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.moveDirection[kMonster], 0u);  // entry 15
    EXPECT_EQ(m.monsterScriptPos[kMonster], 0u);
}

TEST(MonsterDirection, WalkingFreelyRemembersTheDirection) {
    openArena(2);
    placeSlot(kMonster, 9, 6);
    m.movingFlag[kMonster] = 1;
    m.moveDirection[kMonster] = 24;
    m.monsterStuckCounter[kMonster] = 9;
    m.frameCounter = 5;
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.lastFreeDirection[kMonster], 24u);
    EXPECT_EQ(m.monsterStuckCounter[kMonster], 9u);
}

// On a tick where r is 0 a big counter is cut to 2; a small one counts down
// even while the monster walks freely.
TEST(MonsterDirection, RareTickCutsTheCounter) {
    openArena(2);
    placeSlot(kMonster, 9, 6);
    m.movingFlag[kMonster] = 1;
    m.moveDirection[kMonster] = 24;
    m.monsterScriptPos[kMonster] = 0;
    m.monsterStuckCounter[kMonster] = 10;
    m.frameCounter = 128 - 10 - 28;
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.monsterStuckCounter[kMonster], 2u);
    EXPECT_EQ(m.lastFreeDirection[kMonster], 0u);
    m.monsterStuckCounter[kMonster] = 1;
    m.frameCounter = 128 - 1 - 28;
    chooseMonsterDirection(kMonster);
    EXPECT_EQ(m.monsterStuckCounter[kMonster], 15u);
    EXPECT_EQ(m.moveDirection[kMonster], 8u);  // entry 0
}

TEST(MonsterDirection, SlowClassesTickOnlyOnEveryFourthOrEighthFrame) {
    const struct {
        uint32_t speed;
        int frame;
        bool ticks;
    } cases[] = {{1, 8, true}, {1, 4, false}, {1, 13, false}, {2, 4, true}, {2, 6, false}, {3, 5, true}, {4, 7, true}};
    for (const auto& c : cases) {
        openArena(2);
        placeSlot(kMonster, 9, 6);
        m.playerBombStats[kMonster].speedClass = c.speed;
        m.monsterStuckCounter[kMonster] = 5;
        m.frameCounter = c.frame;
        chooseMonsterDirection(kMonster);
        EXPECT_EQ(m.monsterStuckCounter[kMonster], c.ticks ? 4u : 5u) << c.speed << " at " << c.frame;
    }
}

struct MonsterHitCase {
    const char* name;
    uint8_t brick, item;
    uint32_t lives, invincible;
    int status;
    uint32_t livesAfter;
    uint8_t itemAfter;
    Sounds sounds;
};

class MonsterHit : public testing::TestWithParam<MonsterHitCase> {};

TEST_P(MonsterHit, Outcome) {
    const MonsterHitCase& c = GetParam();
    openArena(2);
    std::memcpy(m.levelBonusTable, m.tables.rulesBlocks[0].levelBonusTable, 32);
    placeSlot(kMonster, 3, 6);
    m.brickGrid[cellAt(3, 6)] = c.brick;
    m.itemGrid[cellAt(3, 6)] = c.item;
    m.extraLives[kMonster] = c.lives;
    m.invincibilityTimer[kMonster] = c.invincible;
    m.hasPushFlag[kMonster] = 1;
    m.frameCounter = 0;
    monsterHit(kMonster);
    EXPECT_EQ(m.playerStatus[kMonster], c.status);
    EXPECT_EQ(m.extraLives[kMonster], c.livesAfter);
    EXPECT_EQ(m.itemGrid[cellAt(3, 6)], c.itemAfter);
    if (c.livesAfter < c.lives) {
        EXPECT_EQ(m.invincibilityTimer[kMonster], 100u);
        EXPECT_EQ(m.hasPushFlag[kMonster], 0);
    }
    EXPECT_EQ(sounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterHit,
    testing::Values(
        // Monster bonus entry 1 of theme 1: 114 (push).
        MonsterHitCase{"FlameKillsAndLeavesTheMonsterBonus", 0, 40, 0, 0, 0, 0, 114, {{8, 7}}},
        MonsterHitCase{"ExtraLifeSavesItOnce", 0, 40, 1, 0, 1, 0, 40, {}},
        MonsterHitCase{"InvincibleInAFlame", 0, 40, 0, 5, 1, 0, 40, {}},
        MonsterHitCase{"BlockKillsTheInvincibleWithLivesAndLeavesNothing", kFallingBlock, kBurningBonus, 2, 90, 0, 2,
                       kBurningBonus, {{8, 7}}}),
    [](const testing::TestParamInfo<MonsterHitCase>& param) { return std::string(param.param.name); });

// Theme 3: monsters start frozen for 250 moves and invincible for 200
// frames. A frozen monster chooses nothing, but a flame reaches it once its
// invincibility is over.
TEST(Monsters, FrozenMonsterChoosesNothingButCanBeHitOnceVulnerable) {
    const struct {
        uint32_t frozen, invincible, livesAfter;
    } cases[] = {{250, 200, 1}, {50, 1, 1}, {40, 0, 0}};
    for (const auto& c : cases) {
        openArena(2);
        placeSlot(kMonster, 3, 6);
        m.frozenTimer[kMonster] = c.frozen;
        m.invincibilityTimer[kMonster] = c.invincible;
        m.extraLives[kMonster] = 1;
        m.monsterStuckCounter[kMonster] = 1;
        m.moveDirection[kMonster] = 128;
        m.itemGrid[cellAt(3, 6)] = 33;
        updateMonsters();
        EXPECT_EQ(m.monsterStuckCounter[kMonster], 1u) << c.frozen;
        EXPECT_EQ(m.moveDirection[kMonster] & 128, 128u) << c.frozen;
        EXPECT_EQ(m.extraLives[kMonster], c.livesAfter) << c.frozen;
        EXPECT_EQ(m.playerStatus[kMonster], 1) << c.frozen;
    }
}

// A monster walking right toward a flame at (6, 6), from the centre of (5, 6).
void monsterBeforeAFlame(uint32_t invincible) {
    openArena(2);
    placeSlot(kMonster, 5, 6);
    m.moveDirection[kMonster] = 8;
    m.movingFlag[kMonster] = 1;
    m.invincibilityTimer[kMonster] = invincible;
    m.itemGrid[cellAt(6, 6)] = 14;
}

TEST(MonsterWalk, TurnsBackOnTheFrameItStepsIntoAFlame) {
    monsterBeforeAFlame(0);
    int turnedAt = -1;
    for (int frame = 0; frame < 30; ++frame) {
        updateMonsters();
        m.frameCounter += 1;
        ASSERT_NE(slotCell(kMonster), cellAt(6, 6)) << "frame " << frame << " at " << slotPosition(kMonster);
        if (turnedAt < 0 && m.moveDirection[kMonster] == 16) turnedAt = frame;
    }
    EXPECT_EQ(turnedAt, 8);  // x 84 + 9 = 93 is the first pixel of the flame's cell
    EXPECT_EQ(m.playerStatus[kMonster], 1);
    EXPECT_LT(m.playerPixelX[kMonster], centreX(5));
}

TEST(MonsterWalk, InvincibleMonsterWalksOnThroughAFlame) {
    monsterBeforeAFlame(500);
    for (int frame = 0; frame < 30; ++frame) {
        updateMonsters();
        m.frameCounter += 1;
    }
    EXPECT_EQ(m.moveDirection[kMonster], 8u);
    EXPECT_EQ(m.playerPixelX[kMonster], centreX(5) + 30);
    EXPECT_EQ(m.playerStatus[kMonster], 1);
}

// Boxed in on all four sides: it stands facing the way it last walked and
// tries the next script direction every 15 ticks.
TEST(MonsterWalk, BoxedInMonsterTriesTheNextScriptDirectionEveryFifteenTicks) {
    openArena(2);
    for (const uint32_t wall : {cellAt(8, 6), cellAt(10, 6), cellAt(9, 5), cellAt(9, 7)}) m.brickGrid[wall] = 1;
    placeSlot(kMonster, 9, 6);
    m.moveDirection[kMonster] = 8;
    m.lastFreeDirection[kMonster] = 24;
    m.monsterStuckCounter[kMonster] = 15;
    m.monsterScriptPos[kMonster] = 0;
    m.frameCounter = 1;
    std::vector<int> changes;
    uint32_t pos = m.monsterScriptPos[kMonster];
    for (int frame = 0; frame < 100; ++frame) {
        updateMonsters();
        m.frameCounter += 1;
        EXPECT_EQ(m.moveDirection[kMonster], 24u + 128u) << "frame " << frame;
        EXPECT_EQ(m.playerPixelX[kMonster], centreX(9));
        EXPECT_EQ(m.playerPixelY[kMonster], centreY(6));
        if (m.monsterScriptPos[kMonster] != pos) changes.push_back(frame);
        pos = m.monsterScriptPos[kMonster];
    }
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0], 14);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 15);
}

// Theme 3 through the whole frame: the monsters stand frozen for 250 moves
// and are invincible for 200 frames, so for the last 50 frozen frames a
// flame costs a life, and a frozen monster does not turn away from it.
TEST(MonsterWalk, ThemeThreeMonstersStartFrozenAndInvincible) {
    beginRound(2);
    m.themeNumber = 3;
    setUpRoundArena();
    m.bombsBlocked = 0;
    uint16_t x[kSlots], y[kSlots];
    std::memcpy(x, m.playerPixelX, sizeof x);
    std::memcpy(y, m.playerPixelY, sizeof y);
    runArenaFrames(205);
    for (int p = 2; p < kSlots; ++p) {
        EXPECT_EQ(m.playerPixelX[p], x[p]) << p;
        EXPECT_EQ(m.playerPixelY[p], y[p]) << p;
        EXPECT_EQ(m.frozenTimer[p], 45u) << p;
        EXPECT_EQ(m.invincibilityTimer[p], 0u) << p;
    }
    m.itemGrid[slotCell(kMonster)] = 33;
    runArenaFrames(1);
    EXPECT_EQ(m.playerStatus[kMonster], 1);
    EXPECT_EQ(m.extraLives[kMonster], 0u);
    EXPECT_EQ(m.invincibilityTimer[kMonster], 100u);
    EXPECT_EQ(m.moveDirection[kMonster], 0u);  // still facing down, not turned
    runArenaFrames(50);
    EXPECT_NE(m.playerPixelY[kMonster], y[kMonster]);  // thawed, it walks
}

// A monster walking right from the centre of (5, 6) for 20 frames: the
// inverted disease does not turn it round, a bonus on its way stays where
// it is, and a bomb ahead is pushed when it has push power and stops it
// otherwise.
TEST(MonsterWalk, WalksItsOwnWayPushesBombsAndLeavesBonuses) {
    const struct {
        const char* what;
        int16_t disease;
        uint8_t ahead;
        int32_t push;
        int xAfter;  // pixels from the start
        bool bombSlides;
    } cases[] = {{"inverted disease", 4, 0, 0, 20, false},
                 {"bonus on the way", 0, 64, 0, 20, false},
                 {"bomb, no push", 0, 1, 0, 0, false},
                 {"bomb, push", 0, 1, 1, 0, true}};
    for (const auto& c : cases) {
        openArena(2);
        placeSlot(kMonster, 5, 6);
        m.moveDirection[kMonster] = 8;
        m.movingFlag[kMonster] = 1;
        m.lastFreeDirection[kMonster] = 8;
        m.monsterStuckCounter[kMonster] = 15;
        m.hasPushFlag[kMonster] = c.push;
        m.diseaseState[kMonster] = DiseaseState{c.disease, 500};
        int bomb = -1;
        if (c.ahead == 1)
            bomb = placeBomb(cellAt(6, 6), kNoOwner, 1000);
        else
            m.itemGrid[cellAt(6, 6)] = c.ahead;
        m.frameCounter = 1;
        for (int frame = 0; frame < 20; ++frame) {
            updateOccupancy();
            updateMonsters();
            updateBombs();
            m.frameCounter += 1;
        }
        EXPECT_EQ(m.playerPixelX[kMonster], centreX(5) + c.xAfter) << c.what;
        EXPECT_EQ(m.playerStatus[kMonster], 1) << c.what;
        if (bomb >= 0) {
            EXPECT_EQ(m.bombList[bomb].cell != cellAt(6, 6), c.bombSlides) << c.what;
        } else {
            EXPECT_EQ(m.itemGrid[cellAt(6, 6)], c.ahead) << c.what;
        }
    }
}

} // namespace
