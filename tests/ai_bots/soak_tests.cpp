// A soak of eight bots playing the real core headless, as `zorvik -4 -1
// -a 8` plays: the test-mode step fills the seats and starts one match after
// another. Every frame of a running round checks the invariants of the
// rules: one bomb per cell at most, `bombCount` equal to the live records,
// each player's bombs in hand plus on the arena equal to what the round gave
// plus the extra bombs picked up, and nothing written into bytes 19..31 of
// any row of the cell layers.
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tools/league/headless_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Layers {
    uint8_t brick[kGridBytes];
    uint8_t item[kGridBytes];
    uint8_t occupancy[kGridBytes];
    void take() {
        std::memcpy(brick, m.brickGrid, kGridBytes);
        std::memcpy(item, m.itemGrid, kGridBytes);
        std::memcpy(occupancy, m.occupancyGrid, kGridBytes);
    }
};

int bombsOnArena(int p) {
    int count = 0;
    for (const Bomb& bomb : m.bombList)
        if (bomb.countdown != 0 && bomb.owner == static_cast<uint32_t>(p)) count += 1;
    return count;
}

int slotCell32(int p) { return ((m.playerPixelX[p] + 3) >> 4) + 32 * ((m.playerPixelY[p] + 14) >> 4); }

TEST(Soak, EightBotsPlayWithoutBreakingTheRules) {
    ASSERT_TRUE(league::startSession(ZORVIK_GENERATED_DIR));
    testAI = 8;
    Layers rowEnds{};
    int owned[kSlots] = {};   // bombs in hand plus on the arena, as expected
    int rounds = 0, bombFrames = 0;
    bool wasActive = false;
    for (int frame = 0; frame < SOAK_FRAMES; ++frame) {
        // What a pickup in this step may add: an extra-bomb bonus under a
        // player that does not hold 16 bombs yet.
        uint8_t itemBefore[kGridBytes];
        std::memcpy(itemBefore, m.itemGrid, kGridBytes);
        uint32_t handBefore[kSlots];
        for (int p = 0; p < kSlots; ++p) handBefore[p] = m.playerBombStats[p].bombsAvailable;

        league::hostFrame();
        manageTestAI();

        const bool active = isGameActive();
        if (active && !wasActive) {
            rounds += 1;
            rowEnds.take();
            for (int p = 0; p < m.playerCount; ++p)
                owned[p] = static_cast<int>(m.playerBombStats[p].bombsAvailable) + bombsOnArena(p);
        } else if (active) {
            int live = 0;
            bool occupied[kGridBytes] = {};
            for (const Bomb& bomb : m.bombList) {
                if (bomb.countdown == 0) continue;
                live += 1;
                ASSERT_LT(bomb.cell, static_cast<uint32_t>(kGridBytes)) << "frame " << m.frameCounter;
                ASSERT_FALSE(occupied[bomb.cell])
                    << "two bombs in cell " << bomb.cell << " at frame " << m.frameCounter;
                occupied[bomb.cell] = true;
            }
            ASSERT_EQ(live, m.bombCount) << "frame " << m.frameCounter;
            if (live > 0) bombFrames += 1;
            for (int p = 0; p < m.playerCount; ++p) {
                const int cell = slotCell32(p);
                const bool pickup = cell >= 0 && cell < kGridBytes && itemBefore[cell] >= 54 &&
                                    itemBefore[cell] <= 63 && m.itemGrid[cell] != itemBefore[cell] &&
                                    handBefore[p] < 16;
                const int now = static_cast<int>(m.playerBombStats[p].bombsAvailable) + bombsOnArena(p);
                if (pickup && now == owned[p] + 1) owned[p] = now;
                ASSERT_EQ(now, owned[p]) << "player " << p << " at frame " << m.frameCounter;
            }
            for (int row = 0; row < 13; ++row)
                for (int x = 19; x < 32; ++x) {
                    const int i = 32 * row + x;
                    ASSERT_EQ(m.brickGrid[i], rowEnds.brick[i]) << "brickGrid byte " << i;
                    ASSERT_EQ(m.itemGrid[i], rowEnds.item[i]) << "itemGrid byte " << i;
                    ASSERT_EQ(m.occupancyGrid[i], rowEnds.occupancy[i]) << "occupancyGrid byte " << i;
                }
        }
        wasActive = active;
        ASSERT_EQ(m.executionFinished, 0);
    }
    testAI = 0;
    // The bots really played: rounds were started and bombs were laid.
    EXPECT_GE(rounds, 2);
    EXPECT_GT(bombFrames, SOAK_FRAMES / 10);
}

} // namespace
