// The hit test of a living player, run in the player step after its
// actions: falling blocks, flames, the bonus pickup and monster contact,
// and what a hit costs: the kangaroo, an extra life or the player's life.
#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/movement.h"
#include "core/record.h"
#include "core/sound_ring.h"

namespace {

void loseKangaroo(int p) {
    m.jumpState[p] = 3;
    m.jumpTimer[p] = 32;
}

void die(int p) {
    releaseRemoteBombs(p);
    requestSound(7, cellPan(slotCell(p)));
    m.playerStatus[p] = 0;
}

void hit(int p) {
    if (m.ridingFlag[p] == 1) {
        if (m.jumpState[p] != 0 && m.jumpHeight[p] != 0) return;  // in the air
        requestSound(12, cellPan(slotCell(p)));
        loseKangaroo(p);
    }
    m.playerBombStats[p].remoteFlag = 0;
    releaseRemoteBombs(p);
    if (spendExtraLife(p)) return;
    die(p);
}

bool touchesMonster(int p) {
    for (int q = m.playerCount; q < kSlots; ++q)
        if (q >= 0 && m.playerStatus[q] == 1 && m.lastCell[q] == m.lastCell[p]) return true;
    return false;
}

} // namespace

void playerHit(int p) {
    const uint32_t cell = slotCell(p);
    if (m.brickGrid[cell] == kFallingBlock) {
        // A rider on the ground loses only its kangaroo; a rider in a jump
        // is not touched; anybody else is crushed whatever its lives.
        if (m.ridingFlag[p] == 1) {
            if (m.jumpState[p] == 0) loseKangaroo(p);
        } else {
            die(p);
        }
    }
    if (isFlameCode(m.itemGrid[cell]) && m.invincibilityTimer[p] == 0) hit(p);
    pickUpBonus(p);
    if (m.invincibilityTimer[p] == 0 && touchesMonster(p)) hit(p);
}
