// Bonuses: what each kind gives, the limits at which a bonus burns instead
// (with the order of its sounds), the clock bonus, the detonator, riders in
// the air, the kangaroo egg's centring, and the codes bricks and monsters
// leave behind, from the tables or from a demo recording.
#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorvik_test;
using rules_test::openArena;
using rules_test::Sound;
using rules_test::sounds;

namespace {

using Sounds = std::vector<Sound>;

// Player 0 at (4, 6), pan 4, with the bonus of `kind` in its cell.
void bonusUnderPlayer(int kind) {
    // openArena starts a round, reloads the arena and empties the sound ring, so it has to run
    // before the slot and the bonus are set, and the sounds checked later are those of the pickup
    // alone.
    openArena(1);
    placeSlot(0, 4, 6);
    // Codes run in bands of ten from 54, and bonusCode gives the first of a band: kind 1 is 54,
    // kind 2 is 64, kind 7 is 114.
    m.itemGrid[cellAt(4, 6)] = bonusCode(kind);
}

// One row of the pickup table. The two functions touch `m` only when the test calls them, because
// gtest builds the rows before any round has been started.
struct Pickup {
    const char* name;
    int kind;
    std::function<void()> before;
    std::function<bool()> effect;
    // 0 when the bonus was taken, 194 when it burns in its cell instead.
    uint8_t codeAfter;
    Sounds sounds;
};

class Pickups : public testing::TestWithParam<Pickup> {};

TEST_P(Pickups, EffectCellAndSounds) {
    const Pickup& c = GetParam();
    bonusUnderPlayer(c.kind);
    // Runs after the round has been set up, so that the limit or flag it sets is still there when
    // the bonus is picked up.
    c.before();
    pickUpBonus(0);
    EXPECT_TRUE(c.effect());
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], c.codeAfter);
    // The whole list is compared, so a missing, extra or swapped sound fails the row.
    EXPECT_EQ(sounds(), c.sounds);
}

// Player 0's stats, as a function so that the captureless lambdas of the table can reach them.
BombStats& stats() { return m.playerBombStats[0]; }
const Sounds kTaken{{1, 4}};
const Sounds kTakenThenBurnt{{1, 4}, {4, 4}};
const Sounds kBurnt{{4, 4}};

// Bombs and flames stop at 16. At the limit, bombs, flames, the remote and the clock sound as
// taken and then burnt, while push, rollers, tri-bomb and egg sound only as burnt. Invincibility
// adds 750 to what is left: 10 becomes 760. The clock keeps its digits in hex, so a minute is
// 0x100: 0x130 becomes 0x230, and 0x4105 becomes 0x4205 with its 0x4000 bit kept. At 0x912 the
// bonus is used up without effect, but at 0 it burns.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Pickups,
    testing::Values(
        Pickup{"ExtraBomb", 1, [] { stats().bombsAvailable = 15; }, [] { return stats().bombsAvailable == 16; }, 0, kTaken},
        Pickup{"ExtraBombAtSixteen", 1, [] { stats().bombsAvailable = 16; }, [] { return stats().bombsAvailable == 16; }, 194, kTakenThenBurnt},
        Pickup{"Flame", 2, [] { stats().flameSize = 15; }, [] { return stats().flameSize == 16; }, 0, kTaken},
        Pickup{"FlameAtSixteen", 2, [] { stats().flameSize = 16; }, [] { return stats().flameSize == 16; }, 194, kTakenThenBurnt},
        Pickup{"Invincibility", 4, [] { m.invincibilityTimer[0] = 10; }, [] { return m.invincibilityTimer[0] == 760; }, 0, kTaken},
        Pickup{"ExtraLife", 5, [] { m.extraLives[0] = 3; }, [] { return m.extraLives[0] == 4; }, 0, kTaken},
        Pickup{"Remote", 6, [] {}, [] { return stats().remoteFlag == 1; }, 0, kTaken},
        Pickup{"SecondRemote", 6, [] { stats().remoteFlag = 1; }, [] { return stats().remoteFlag == 1; }, 194, kTakenThenBurnt},
        Pickup{"Push", 7, [] {}, [] { return m.hasPushFlag[0] == 1; }, 0, kTaken},
        Pickup{"SecondPush", 7, [] { m.hasPushFlag[0] = 1; }, [] { return m.hasPushFlag[0] == 1; }, 194, kBurnt},
        Pickup{"Rollers", 8, [] {}, [] { return m.hasRollersFlag[0] == 1; }, 0, kTaken},
        Pickup{"SecondRollers", 8, [] { m.hasRollersFlag[0] = 1; }, [] { return m.hasRollersFlag[0] == 1; }, 194, kBurnt},
        Pickup{"TriBomb", 10, [] {}, [] { return m.hasTriBombFlag[0] == 1; }, 0, kTaken},
        Pickup{"SecondTriBomb", 10, [] { m.hasTriBombFlag[0] = 1; }, [] { return m.hasTriBombFlag[0] == 1; }, 194, kBurnt},
        Pickup{"Egg", 12, [] {}, [] { return m.mountRequest[0] == 1 && m.extraLives[0] == 1; }, 0, kTaken},
        Pickup{"EggWhileRiding", 12, [] { m.ridingFlag[0] = 1; }, [] { return m.mountRequest[0] == 0 && m.extraLives[0] == 0; }, 194, kBurnt},
        Pickup{"ClockAtOneThirty", 9, [] { m.apocalypseTimer = 0x130; }, [] { return m.apocalypseTimer == 0x230 && m.clockBonusBeeps == 2; }, 0, kTaken},
        Pickup{"ClockWithHiddenColon", 9, [] { m.apocalypseTimer = 0x4105; }, [] { return m.apocalypseTimer == 0x4205; }, 0, kTaken},
        Pickup{"ClockAtNineTwelve", 9, [] { m.apocalypseTimer = 0x912; }, [] { return m.apocalypseTimer == 0x912 && m.clockBonusBeeps == 0; }, 0, kTaken},
        Pickup{"ClockAfterTimeUp", 9, [] { m.apocalypseTimer = 0; }, [] { return m.apocalypseTimer == 0 && m.clockBonusBeeps == 0; }, 194, kTakenThenBurnt}),
    [](const testing::TestParamInfo<Pickup>& param) { return std::string(param.param.name); });

TEST(Pickup, EveryCodeOfABandIsTheSameKind) {
    bonusUnderPlayer(2);
    m.itemGrid[cellAt(4, 6)] = 73;  // the last flame code
    pickUpBonus(0);
    EXPECT_EQ(stats().flameSize, 2u);
    // The player has not moved, so a new code in the same cell is enough for a second pickup.
    m.itemGrid[cellAt(4, 6)] = 74;  // the first disease code
    pickUpBonus(0);
    EXPECT_NE(m.diseaseState[0].kind, 0);
}

TEST(Pickup, DiseaseComesFromTheFrameCounter) {
    // Frames 3 and 19, sixteen apart, give the same kind. The kind is not simply the frame plus
    // one: 9 gives 6, as 5 does, and 14 gives 2.
    const struct {
        int frame;
        int16_t kind;
    } cases[] = {{3, 4}, {19, 4}, {0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {9, 6}, {14, 2}};
    for (const auto& c : cases) {
        bonusUnderPlayer(3);
        // An earlier disease with 12 frames left shows that the new one replaces it and that the
        // time restarts at 800 instead of adding up to 812.
        m.diseaseState[0] = DiseaseState{1, 12};
        m.frameCounter = c.frame;
        pickUpBonus(0);
        EXPECT_EQ(m.diseaseState[0].kind, c.kind) << "frame " << c.frame;
        EXPECT_EQ(m.diseaseState[0].framesLeft, 800);
    }
}

TEST(Pickup, DetonatorSetsOffEveryBombInThisFramesUpdate) {
    bonusUnderPlayer(11);
    // The three bombs share no row or column, so no flame can set off another: each must be
    // reached by the detonator itself, whether remote, without an owner or near its end.
    const int remote = placeBomb(cellAt(8, 2), 0, 210);
    m.bombList[remote].remoteState = 1;
    placeBomb(cellAt(12, 8), kNoOwner, 150);
    placeBomb(cellAt(2, 10), 0, 7);
    pickUpBonus(0);
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], 0);
    // The pickup only prepares the bombs; they explode here, in a single update, even the one with
    // a countdown of 210.
    updateBombs();
    EXPECT_EQ(m.bombCount, 0);
}

TEST(Pickup, RiderInTheAirPassesOverABonus) {
    bonusUnderPlayer(1);
    m.ridingFlag[0] = 1;
    m.jumpState[0] = 2;
    m.jumpHeight[0] = 6;
    pickUpBonus(0);
    EXPECT_EQ(m.itemGrid[cellAt(4, 6)], 54);
    EXPECT_EQ(stats().bombsAvailable, 1u);
    // jumpState stays at 2, so it is the height alone that decides whether the rider passes over.
    m.jumpHeight[0] = 0;  // landed
    pickUpBonus(0);
    EXPECT_EQ(stats().bombsAvailable, 2u);
}

// The egg is taken only near the cell centre: both phases in 4..10, or
// exactly 7 during a demo replay and in a live round played under the
// replay's rule (the demo recorder's `centredEggRule`).
TEST(Pickup, KangarooEggNeedsThePlayerNearTheCentre) {
    // Offsets are pixels from the centre, where the phase is 7: an offset of 3 stays within 4..10,
    // while 4 falls just outside.
    const struct {
        int dx, dy, replay, centred;
        bool taken;
    } cases[] = {{0, 0, 0, 0, true},   {3, 0, 0, 0, true},   {-3, 3, 0, 0, true},  {4, 0, 0, 0, false},
                 {-4, 0, 0, 0, false}, {0, 4, 0, 0, false},  {0, -4, 0, 0, false}, {0, 0, 2, 0, true},
                 {1, 0, 2, 0, false},  {0, -1, 2, 0, false}, {0, 0, 0, 1, true},   {3, 0, 0, 1, false},
                 {0, -1, 0, 1, false}, {1, 1, 0, 1, false}};
    for (const auto& c : cases) {
        openArena(1);
        placeSlot(0, 4, 6, c.dx, c.dy);
        m.itemGrid[cellAt(4, 6)] = kKangarooEgg;
        m.replayFlag = static_cast<uint8_t>(c.replay);
        m.centredEggRule = static_cast<uint8_t>(c.centred);
        pickUpBonus(0);
        const std::string where = std::to_string(c.dx) + "," + std::to_string(c.dy) + " replay " +
                                  std::to_string(c.replay) + " centred rule " + std::to_string(c.centred);
        EXPECT_EQ(m.itemGrid[cellAt(4, 6)], c.taken ? 0 : kKangarooEgg) << where;
        EXPECT_EQ(m.mountRequest[0], c.taken ? 1u : 0u) << where;
        // A refused egg makes no sound and stays as it was, unlike one that burns.
        const Sounds expected = c.taken ? kTaken : Sounds{};
        EXPECT_EQ(sounds(), expected) << where;
    }
}

TEST(BonusLeft, BricksTakeTheRandomTableAndMonstersTheirHalf) {
    openArena(1);
    // The position steps on first and the frame then adds an offset, which is 0 for frame 4, so
    // five calls read five entries in a row.
    m.frameCounter = 4;
    // Entries 1..5 of the random table: 1, 0, 14, 11, 2 -> codes 54, 0, 0, 0, 64.
    const uint8_t expectedBricks[] = {54, 0, 0, 0, 64};
    for (int i = 0; i < 5; ++i) {
        brickBonus(cellAt(2, 2));
        EXPECT_EQ(m.itemGrid[cellAt(2, 2)], expectedBricks[i]) << i;
    }
    m.frameCounter = 1;  // entry bonusRandomPos + 1
    m.bonusRandomPos = 97;
    brickBonus(cellAt(2, 2));  // 98 + 1 > 98: back to the start, entry 1
    EXPECT_EQ(m.bonusRandomPos, 0u);
    EXPECT_EQ(m.itemGrid[cellAt(2, 2)], 54);

    m.frameCounter = 0;
    monsterBonus(cellAt(3, 3));  // entry 1 of the monster half
    EXPECT_EQ(m.itemGrid[cellAt(3, 3)], 114);
    m.itemGrid[cellAt(4, 4)] = 2;
    monsterBonus(cellAt(4, 4));  // a bomb keeps its cell
    EXPECT_EQ(m.itemGrid[cellAt(4, 4)], 2);
    // Still 1: the call refused by the bomb used up no entry.
    EXPECT_EQ(m.monsterBonusPos, 1u);
    m.monsterBonusPos = 15;
    // 15 steps to 16 and wraps to 0, then frame 2 adds its offset of 2.
    m.frameCounter = 2;
    monsterBonus(cellAt(3, 3));  // wraps to entry 2
    EXPECT_EQ(m.monsterBonusPos, 0u);
    EXPECT_EQ(m.itemGrid[cellAt(3, 3)], 94);
}

TEST(BonusLeft, DemoReplayReadsTheCodeFromTheRecording) {
    openArena(1);
    m.replayFlag = 2;
    m.demoStart = m.tables.demoTable[0];
    m.demoPosition = 10;
    uint8_t* demo = picture(static_cast<int>(m.demoStart));
    ASSERT_NE(demo, nullptr);
    demo[0x120 + 10] = 144;
    demo[0x120 + 11] = 104;
    // Bricks and monsters read from one shared demoPosition, so the order of these calls decides
    // who gets which byte: 144 at 10, then 104 at 11.
    brickBonus(cellAt(2, 2));
    monsterBonus(cellAt(3, 3));
    EXPECT_EQ(m.itemGrid[cellAt(2, 2)], 144);
    EXPECT_EQ(m.itemGrid[cellAt(3, 3)], 104);
    EXPECT_EQ(m.demoPosition, 12u);
    // The brick's random position moves on during a replay too, although the code came from the
    // recording.
    EXPECT_EQ(m.bonusRandomPos, 1u);

    // Adding the 0x120 bytes before the codes gives exactly kPictureBytes, one past the last byte.
    // The cell still holds 144, so the 0 below must have been written.
    m.demoPosition = kPictureBytes - 0x120;  // past the recording: no bonus
    brickBonus(cellAt(2, 2));
    EXPECT_EQ(m.itemGrid[cellAt(2, 2)], 0);

    m.demoPosition = 10;
    // The byte at 10 is still 144, so only the running timer can make the result 0.
    m.noBonusTimer = 3;
    brickBonus(cellAt(2, 2));
    EXPECT_EQ(m.itemGrid[cellAt(2, 2)], 0);
    EXPECT_EQ(m.demoPosition, 11u);  // read all the same, to stay in step
}

} // namespace
