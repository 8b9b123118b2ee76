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
#include "core/arena_setup.h"
#include "core/game_frame.h"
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
    int pickups = 0;
};

// What the rounds went through, so that the property is known to cover it.
struct Coverage {
    long bombs = 0, explosions = 0, pickups = 0, monsterDeaths = 0, blocks = 0, riders = 0;
};

void startRound(int theme, int players, std::mt19937& random) {
    beginRound(players);
    m.themeNumber = static_cast<uint8_t>(theme);
    m.frameCounter = static_cast<int32_t>(random() % 1024);
    setUpRoundArena();
    m.apocalypseTimer = static_cast<uint16_t>(0x010 + (random() % 0x20));  // the apocalypse comes early
    m.bombsBlocked = 120;
    // Bonuses of every kind scattered over the free cells, away from the slots.
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        bool slotHere = false;
        for (int p = 0; p < kSlots; ++p) slotHere |= m.lastCell[p] == cell;
        if (m.brickGrid[cell] == 0 && m.itemGrid[cell] == 0 && !slotHere && random() % 3 == 0)
            m.itemGrid[cell] = bonusCode(static_cast<int>(1 + random() % 12));
    }
    for (int p = 0; p < players; ++p) {
        BombStats& stats = m.playerBombStats[p];
        stats.bombsAvailable += random() % 3;
        stats.flameSize += random() % 4;
        stats.remoteFlag = random() % 4 == 0;
        m.hasPushFlag[p] = static_cast<int32_t>(random() % 2);
        m.hasTriBombFlag[p] = static_cast<int32_t>(random() % 2);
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
}

// One game frame of the rules. An extra-bomb bonus that is gone (not
// burnt) after the frame was taken by the first player in slot order that
// stood in its cell and was not in the air.
void frame(Bookkeeping& books) {
    uint8_t items[kGridBytes];
    int32_t alive[kSlots];
    std::memcpy(items, m.itemGrid, sizeof items);
    std::memcpy(alive, m.playerStatus, sizeof alive);
    arenaRulesFrame();
    m.frameCounter += 1;
    for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
        if (items[cell] < 54 || items[cell] > 63 || m.itemGrid[cell] != 0) continue;
        for (int p = 0; p < m.playerCount; ++p) {
            const bool inTheAir = m.ridingFlag[p] == 1 && m.jumpHeight[p] != 0;
            if (alive[p] == 1 && slotCell(p) == cell && !inTheAir) {
                books.owed[p] += 1;
                books.pickups += 1;
                break;
            }
        }
    }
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
    Coverage seen;
    for (int round = 0; round < 48; ++round) {
        const int theme = round % 8 + 1;
        const int players = round % 3 == 0 ? 8 : 2 + round % 5;
        startRound(theme, players, random);
        Bookkeeping books;
        for (int p = 0; p < players; ++p) books.owed[p] = m.playerBombStats[p].bombsAvailable;
        for (int f = 0; f < 1500; ++f) {
            for (int p = 0; p < players; ++p) randomKeys(p, random);
            int32_t before[kSlots];
            std::memcpy(before, m.playerStatus, sizeof before);
            frame(books);
            seen.bombs += m.bombCount;
            for (uint32_t cell = 0; cell < kGridBytes; ++cell) {
                seen.explosions += m.itemGrid[cell] == 5;
                seen.blocks += m.brickGrid[cell] == kFallingBlock;
            }
            for (int p = 0; p < kSlots; ++p) {
                if (p >= players && before[p] == 1 && m.playerStatus[p] == 0) seen.monsterDeaths += 1;
                if (p < players && m.ridingFlag[p] == 1) seen.riders += 1;
            }
            const std::string fault = checkBookkeeping(books);
            ASSERT_TRUE(fault.empty()) << "theme " << theme << ", frame " << f << ": " << fault << "\n" << arenaText();
        }
        seen.pickups += books.pickups;
    }
    EXPECT_GT(seen.bombs, 1000);
    EXPECT_GT(seen.explosions, 100);
    EXPECT_GT(seen.pickups, 10);  // extra bombs taken
    EXPECT_GT(seen.riders, 100);
    EXPECT_GT(seen.monsterDeaths, 5);
    EXPECT_GT(seen.blocks, 1000);
}

} // namespace
