// Monsters: the slots from `playerCount` to 7. Each walks straight on
// until it is blocked, then stands and takes the next direction of the
// shared `monsterScript`; it turns back from flames, dies in them unless an
// extra life or invincibility saves it, and always dies under a falling
// block. Players die by touching them (the player's hit test).
#include "core/monsters.h"

#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/movement.h"
#include "core/record.h"
#include "core/sound_ring.h"

namespace {

uint32_t opposite(uint32_t direction) { return 24 - (direction & 127); }

void monsterDies(int p) {
    requestSound(8, kCentrePan);
    m.playerStatus[p] = 0;
}

} // namespace

void updateMonsters() {
    if (m.monsterSlots == 0) return;
    for (int p = m.playerCount < 0 ? 0 : m.playerCount; p < kSlots; ++p) {
        if (m.playerStatus[p] == 1) {
            if (m.frozenTimer[p] == 0) chooseMonsterDirection(p);
            monsterHit(p);
        }
        moveSlot(p);
        if (m.playerStatus[p] != 1 || m.frozenTimer[p] != 0) continue;
        if (m.invincibilityTimer[p] == 0 && isFlameCode(m.itemGrid[slotCell(p)])) {
            // Stepped into a flame: turn round and step straight back out.
            m.movingFlag[p] = 0;
            m.moveDirection[p] = opposite(m.moveDirection[p]);
            moveSlot(p);
        } else if (m.movingFlag[p] != 1) {
            m.moveDirection[p] = m.lastFreeDirection[p] + 128;
            moveSlot(p);
        }
    }
}

void chooseMonsterDirection(int p) {
    const uint32_t frame = static_cast<uint32_t>(m.frameCounter);
    const uint32_t speed = m.playerBombStats[p].speedClass;
    if (speed == 1 && (frame & 7) != 0) return;
    if (speed == 2 && (frame & 3) != 0) return;

    uint32_t stuck = m.monsterStuckCounter[p];
    const uint32_t r = (frame + stuck + 4u * static_cast<uint32_t>(p) + m.monsterScriptPos[p]) & 127;
    if (r == 0) {
        // Now and then even a monster that walks freely takes a new direction.
        if (stuck > 2) {
            m.monsterStuckCounter[p] = 2;
            return;
        }
    } else if (m.movingFlag[p] == 1) {
        m.lastFreeDirection[p] = m.moveDirection[p];
        return;
    }
    stuck -= 1;
    if (stuck == 0) {
        stuck = 15;
        uint32_t& pos = m.monsterScriptPos[p];
        m.moveDirection[p] = m.tables.monsterScript[(pos / 4) & 15];
        pos += 4;
        if (pos >= 64) pos = 0;
    }
    m.monsterStuckCounter[p] = stuck;
}

void monsterHit(int p) {
    const uint32_t cell = slotCell(p);
    if (m.brickGrid[cell] == kFallingBlock) {
        monsterDies(p);
        return;
    }
    if (!isFlameCode(m.itemGrid[cell]) || m.invincibilityTimer[p] != 0) return;
    if (spendExtraLife(p)) return;
    monsterBonus(cell);
    monsterDies(p);
}
