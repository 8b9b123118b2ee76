// The bonuses: which code a burnt-out brick or a dead monster leaves, and
// what a player gets when it walks onto one.
//
// The codes come from the theme's `levelBonusTable` through two position
// counters that are never reset, or, while a demo replays, from the
// recording itself, so that a replay finds the same bonuses as the match it
// was recorded from.
#include "core/bonuses.h"

#include "core/bombs.h"
#include "core/movement.h"
#include "core/record.h"
#include "core/sound_ring.h"

namespace {

// The demo recording carries the bonus codes in its input stream: the byte
// at the read position, which then moves on by one. A position past the end
// of the recording gives no bonus.
uint8_t recordedBonus() {
    const uint8_t* demo = picture(static_cast<int>(m.demoStart));
    const uint32_t at = 0x120 + m.demoPosition;
    m.demoPosition += 1;
    if (demo == nullptr || at >= static_cast<uint32_t>(kPictureBytes)) return 0;
    return demo[at];
}

uint8_t bonusFrom(uint32_t& position, const uint8_t* table, uint32_t last, int half) {
    position += 1;
    uint32_t i = position + (static_cast<uint32_t>(m.frameCounter) & 3);
    if (i > last) {
        position = 0;
        i = static_cast<uint32_t>(m.frameCounter) & 3;
    }
    uint8_t code = m.levelBonusTable[half + table[i]];
    if (m.replayFlag == 2) code = recordedBonus();
    if (m.noBonusTimer != 0) code = 0;
    if (m.liveBonusCount < static_cast<uint32_t>(kLiveBonusCodes)) m.liveBonusCodes[m.liveBonusCount] = code;
    m.liveBonusCount += 1;
    return code;
}

void burn(uint32_t cell) {
    m.itemGrid[cell] = kBurningBonus;
    requestSound(4, cellPan(cell));
}

void take(uint32_t cell) {
    m.itemGrid[cell] = 0;
    requestSound(1, cellPan(cell));
}

// Push, rollers and the tri-bomb: a second one burns without the pickup sound.
void takeFlag(uint32_t cell, int32_t& flag) {
    if (flag == 1) {
        burn(cell);
        return;
    }
    take(cell);
    flag = 1;
}

void clockBonus(uint32_t cell) {
    take(cell);
    uint16_t& timer = m.apocalypseTimer;
    if ((timer & 0x0FFF) == 0) {  // the clock has run out
        burn(cell);
        return;
    }
    if ((timer & 0x0F00) == 0x0900) return;
    timer = static_cast<uint16_t>(timer + 0x0100);
    m.clockBonusBeeps = 2;
}

void detonateAll() {
    for (Bomb& b : m.bombList)
        if (b.countdown != 0) {
            b.remoteState = 0;
            b.countdown = 1;
        }
}

// Live play takes an egg anywhere near the cell's centre; a replay only
// exactly on it. The demo recorder plays its live rounds under the replay's
// rule (`centredEggRule`), so that a recorded egg pickup replays.
bool nearCentre(int phase) {
    const bool exact = m.replayFlag == 2 || m.centredEggRule != 0;
    return exact ? phase == 7 : phase >= 4 && phase <= 10;
}

void kangarooEgg(int p, uint32_t cell) {
    if (m.ridingFlag[p] == 1) {
        burn(cell);
        return;
    }
    const int across = (m.playerPixelX[p] + 3) & 15;
    const int along = (m.playerPixelY[p] - 2) & 15;
    if (!nearCentre(across) || !nearCentre(along)) return;
    take(cell);
    m.mountRequest[p] = 1;
    m.extraLives[p] += 1;
}

} // namespace

void brickBonus(uint32_t cell) {
    m.itemGrid[cell] = bonusFrom(m.bonusRandomPos, m.tables.bonusRandomTable, 98, 0);
}

void monsterBonus(uint32_t cell) {
    if (isBombCode(m.itemGrid[cell])) return;
    m.itemGrid[cell] = bonusFrom(m.monsterBonusPos, m.tables.monsterBonusTable, 15, 16);
}

void pickUpBonus(int p) {
    if (m.ridingFlag[p] == 1 && m.jumpHeight[p] != 0) return;  // passes over it
    const uint32_t cell = slotCell(p);
    const uint8_t code = m.itemGrid[cell];
    if (code == kKangarooEgg) {
        kangarooEgg(p, cell);
        return;
    }
    if (code < kFirstBonusCode || code > 163) return;
    BombStats& stats = m.playerBombStats[p];
    switch ((code - kFirstBonusCode) / 10 + 1) {
    case 1:
        take(cell);
        if (stats.bombsAvailable == 16)
            burn(cell);
        else
            stats.bombsAvailable += 1;
        break;
    case 2:
        take(cell);
        if (stats.flameSize == 16)
            burn(cell);
        else
            stats.flameSize += 1;
        break;
    case 3:
        take(cell);
        m.diseaseState[p] = DiseaseState{m.tables.diseaseTable[m.frameCounter & 15], kDiseaseFrames};
        break;
    case 4:
        take(cell);
        m.invincibilityTimer[p] += 750;
        break;
    case 5:
        take(cell);
        m.extraLives[p] += 1;
        break;
    case 6:
        take(cell);
        if (stats.remoteFlag == 1)
            burn(cell);
        else
            stats.remoteFlag = 1;
        break;
    case 7: takeFlag(cell, m.hasPushFlag[p]); break;
    case 8: takeFlag(cell, m.hasRollersFlag[p]); break;
    case 9: clockBonus(cell); break;
    case 10: takeFlag(cell, m.hasTriBombFlag[p]); break;
    default:
        take(cell);
        detonateAll();
        break;
    }
}

bool spendExtraLife(int p) {
    if (m.extraLives[p] == 0) return false;
    m.extraLives[p] -= 1;
    m.invincibilityTimer[p] = 100;
    m.hasPushFlag[p] = 0;
    m.hasRollersFlag[p] = 0;
    m.hasTriBombFlag[p] = 0;
    return true;
}
