// Many rounds in every theme with random keys for every player, monsters in
// the free slots, bonuses from the burning bricks and the apocalypse
// starting early; after every frame the bomb bookkeeping must hold:
// - a player's available bombs plus its live bombs equal what it was given
//   plus the extra-bomb bonuses it has taken;
// - at most one live bomb per cell, and every live record has a bomb code
//   at its cell and every bomb code a live record;
// - `bombCount` equals the live records;
// - bytes 19..31 of every row stay wall and empty.
#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/clocks.h"
#include "core/monsters.h"
#include "core/movement.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace zorvik_test;

namespace {

struct Bookkeeping {
    uint32_t owed[kSlots] = {};  // bombs given plus extra-bomb pickups
};

void startRound(int theme, int players, std::mt19937& random) {
    beginRound(players);
    m.themeNumber = static_cast<uint8_t>(theme);
    std::memcpy(m.brickGrid, m.tables.brickTemplates[theme - 1], kGridBytes);
    std::memcpy(m.itemGrid, m.tables.itemTemplates[theme - 1], kGridBytes);
    const ApocalypseBlock& block = m.tables.apocalypseBlocks[theme - 1];
    std::memcpy(m.apocalypseCellTable, block.cells, kGridBytes);
    m.apocalypseTickMask = block.tickMask;
    const RulesBlock& rules = m.tables.rulesBlocks[theme - 1];
    std::memcpy(m.levelBonusTable, rules.levelBonusTable, 32);
    m.apocalypseTimer = static_cast<uint16_t>(0x010 + (random() % 0x20));  // the apocalypse comes early
    m.bombsBlocked = 120;
    for (int p = 0; p < kSlots; ++p) {
        m.playerPixelX[p] = rules.startX[p];
        m.playerPixelY[p] = rules.startY[p];
        m.playerStatus[p] = 1;
        m.moveDirection[p] = 0;
        m.lastCell[p] = slotCell(p);
        if (p < players) {
            m.playerBombStats[p] = rules.humanDefaultStats;
            m.playerBombStats[p].bombsAvailable += random() % 3;
            m.playerBombStats[p].flameSize += random() % 4;
            m.playerBombStats[p].remoteFlag = random() % 4 == 0;
            m.hasPushFlag[p] = static_cast<int32_t>(random() % 2);
            m.hasTriBombFlag[p] = static_cast<int32_t>(random() % 2);
        } else {
            m.playerBombStats[p] = rules.slotDefaultStats[p];
            m.extraLives[p] = rules.extraLives[p];
            m.invincibilityTimer[p] = rules.invincibilityTimer[p];
            m.frozenTimer[p] = rules.frozenTimer[p];
            m.hasPushFlag[p] = static_cast<int32_t>(rules.hasPushFlag[p]);
        }
    }
}

void randomKeys(int p, std::mt19937& random) {
    if (random() % 8 == 0) {
        releaseKeys(p);
        const int direction = static_cast<int>(random() % 5);
        if (direction < 4) holdKey(p, static_cast<Key>(direction));
    }
    holdKey(p, kLay, random() % 6 == 0);
    holdKey(p, kIgnite, random() % 20 == 0);
    holdKey(p, kJump, random() % 30 == 0);
    // The same keys as action keys and facing, for a frame that reads no input.
    const uint8_t* slot = inputBlock() + m.playerControl[p];
    m.actionKeys[p][0] = slot[kLay];
    m.actionKeys[p][1] = slot[kIgnite];
    m.actionKeys[p][2] = slot[kJump];
    uint32_t direction = m.moveDirection[p] & 127;
    bool walking = false;
    const uint32_t codes[4] = {24, 8, 16, 0};
    for (int key = 0; key < 4; ++key)
        if (slot[key] == 1) {
            direction = codes[key];
            walking = true;
        }
    m.moveDirection[p] = walking ? direction : direction | 128;
}

// One game frame in the order of the rules, watching the extra-bomb pickups.
void frame(Bookkeeping& books) {
    if (m.noBonusTimer != 0) m.noBonusTimer -= 1;
    updateRoundClock();
    updateHurryClock();
    updateOccupancy();
    updateInvincibility();
    updateDiseases();
    for (int p = 0; p < m.playerCount; ++p) {
        kangarooStep(p);
        if (m.hasRollersFlag[p]) kangarooStep(p);
        if (m.diseaseState[p].kind == 1) kangarooStep(p);
        moveSlot(p);
        if (m.playerStatus[p] != 1) continue;
        playerActions(p);
        const uint32_t cell = slotCell(p);
        const uint8_t before = m.itemGrid[cell];
        playerHit(p);
        if (before >= 54 && before <= 63 && m.itemGrid[cell] == 0) books.owed[p] += 1;
    }
    updateMonsters();
    updateBombs();
    animateItems();
    updateBricks();
    m.frameCounter += 1;
}

std::string checkBookkeeping(const Bookkeeping& books) {
    int live = 0;
    uint32_t lent[kSlots] = {};
    int perCell[kGridBytes] = {};
    for (const Bomb& b : m.bombList) {
        if (b.countdown == 0) continue;
        live += 1;
        if (b.cell >= kGridBytes) return "bomb record outside the arena";
        perCell[b.cell] += 1;
        if (!isBombCode(m.itemGrid[b.cell])) return "live record without a bomb code at " + std::to_string(b.cell);
        if (b.owner < kSlots) lent[b.owner] += 1;
    }
    if (live != m.bombCount) return "bombCount " + std::to_string(m.bombCount) + " for " + std::to_string(live) + " records";
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        if (perCell[cell] > 1) return "two bombs at " + std::to_string(cell);
        if (isBombCode(m.itemGrid[cell]) && perCell[cell] == 0) return "bomb code without a record at " + std::to_string(cell);
        if ((cell & 31) >= 19 && (m.brickGrid[cell] != 1 || m.itemGrid[cell] != 0))
            return "written past the row at " + std::to_string(cell);
    }
    for (int p = 0; p < m.playerCount; ++p)
        if (m.playerBombStats[p].bombsAvailable + lent[p] != books.owed[p])
            return "player " + std::to_string(p) + " holds " + std::to_string(m.playerBombStats[p].bombsAvailable) +
                   " + " + std::to_string(lent[p]) + " of " + std::to_string(books.owed[p]);
    return {};
}

TEST(Property, BombBookkeepingHoldsThroughRandomRounds) {
    std::mt19937 random(20261218);
    int bombsSeen = 0, explosions = 0;
    for (int round = 0; round < 48; ++round) {
        const int theme = round % 8 + 1;
        const int players = round % 3 == 0 ? 8 : 2 + round % 5;
        startRound(theme, players, random);
        Bookkeeping books;
        for (int p = 0; p < players; ++p) books.owed[p] = m.playerBombStats[p].bombsAvailable;
        for (int f = 0; f < 1500; ++f) {
            for (int p = 0; p < players; ++p) randomKeys(p, random);
            frame(books);
            bombsSeen += m.bombCount;
            for (uint32_t cell = 0; cell < kGridBytes; ++cell) explosions += m.itemGrid[cell] == 5;
            const std::string fault = checkBookkeeping(books);
            ASSERT_TRUE(fault.empty()) << "theme " << theme << ", frame " << f << ": " << fault << "\n" << arenaText();
        }
    }
    // The rounds did lay and explode bombs.
    EXPECT_GT(bombsSeen, 1000);
    EXPECT_GT(explosions, 100);
}

} // namespace
