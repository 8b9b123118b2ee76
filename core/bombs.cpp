// Bombs: the players' lay, line and ignite actions, pushes, and the bomb
// update that slides, counts down and explodes every live record.
//
// A bomb lives twice: as a record of `bombList` and as a code 1..4 in
// `itemGrid` at the record's cell. Every rule here keeps the two in step,
// and the bomb a player lends to a live record comes back to its
// `bombsAvailable` when the record explodes or is crushed.
#include "core/bombs.h"

#include "core/movement.h"
#include "core/record.h"
#include "core/sound_ring.h"

#include <cstring>

namespace {

// A direction code's step between cell offsets: 0 down, 8 right, 16 left, 24 up.
int facingStep(uint32_t direction) {
    switch (direction & 127) {
    case 8: return 1;
    case 16: return -1;
    case 24: return -32;
    default: return 32;
    }
}

bool cellFree(uint32_t cell) { return m.itemGrid[cell] == 0 && m.brickGrid[cell] == 0; }

// Pressing lay again on the bomb just laid, 3..20 frames later, lays a
// line of bombs ahead of the player as long as its bombs last.
void layBombLine(int p, uint32_t from) {
    const int step = facingStep(m.moveDirection[p]);
    uint32_t cell = from;
    bool laid = false;
    while (m.playerBombStats[p].bombsAvailable > 0) {
        cell = static_cast<uint32_t>(static_cast<int>(cell) + step);
        if (cell >= kGridBytes || !cellFree(cell)) break;
        layBomb(p, cell);
        laid = true;
    }
    if (laid) requestSound(9, cellPan(cell));
}

void tryToLay(int p) {
    if (m.playerBombStats[p].bombsAvailable == 0) return;
    const uint32_t cell = slotCell(p);
    if (cellFree(cell)) {
        layBomb(p, cell);
        return;
    }
    if (m.hasTriBombFlag[p] != 1) return;
    uint32_t& taps = m.layTapCounter[p];
    if (taps <= 2)
        taps = 0;  // the key is still held from the bomb just laid
    else if (taps <= 20)
        layBombLine(p, cell);
}

void layTest(int p) {
    const int kind = m.diseaseState[p].kind;
    if (kind == 3) {  // diarrhea lays whatever the keys say
        tryToLay(p);
        return;
    }
    m.layTapCounter[p] += 1;
    if (kind == 5) return;  // constipation
    if (m.actionKeys[p][0] == 1) tryToLay(p);
}

void giveBombBack(const Bomb& b) {
    if (b.owner < kSlots) m.playerBombStats[b.owner].bombsAvailable += 1;
}

void stopSlide(Bomb& b) {
    b.slideX = 0;
    b.slideY = 0;
    requestSound(0, cellPan(b.cell));
}

// One pixel of a pushed bomb. The bomb can only be stopped while centred on
// its cell; at the cell edge it changes cell, or explodes when something
// has come into the next cell meanwhile.
void slideStep(Bomb& b) {
    const bool horizontal = b.slideX != 0;
    int16_t& slide = horizontal ? b.slideX : b.slideY;
    int16_t& shift = horizontal ? b.shiftX : b.shiftY;
    const int direction = slide;
    const int step = horizontal ? direction : 32 * direction;
    const uint32_t next = static_cast<uint32_t>(static_cast<int>(b.cell) + step);
    if (next >= kGridBytes) {
        stopSlide(b);
        return;
    }
    if (shift == 0) {
        const uint8_t brick = m.brickGrid[next];
        const uint8_t item = m.itemGrid[next];
        if (brick == kBouncingWall) {
            // Sent back, yet this frame's pixel still goes the old way.
            slide = static_cast<int16_t>(-direction);
            requestSound(3, cellPan(b.cell));
        } else if (brick != 0 || m.occupancyGrid[next] == 1 || item >= 54) {
            stopSlide(b);
            return;
        } else if (isBombCode(item)) {
            const int other = bombAt(next);
            if (other >= 0) {
                Bomb& o = m.bombList[other];
                if (o.slideX != 0 || o.slideY != 0) {
                    o.countdown = 1;
                    o.remoteState = 0;
                }
            }
            stopSlide(b);
            return;
        }
    }
    const int edge = direction > 0 ? 7 : -8;
    if (shift == edge) {
        if (m.itemGrid[next] != 0) {
            b.countdown = 1;
            b.remoteState = 0;
            stopSlide(b);
            return;
        }
        // A block has fallen on the bomb: it stays to be crushed, and does
        // not carry the block's puff into the next cell as if it were the bomb.
        if (m.brickGrid[b.cell] == kFallingBlock) return;
        shift = static_cast<int16_t>(direction > 0 ? -8 : 7);
        m.itemGrid[next] = m.itemGrid[b.cell];
        m.itemGrid[b.cell] = 0;
        b.cell = next;
    } else {
        shift = static_cast<int16_t>(shift + direction);
    }
    m.bombDrawShiftX[b.cell] = static_cast<int8_t>(horizontal ? shift : 0);
    m.bombDrawShiftY[b.cell] = static_cast<int8_t>(horizontal ? 0 : shift);
}

// One ray of an explosion: the cells at distance 1..reach, until something
// stops it.
void ray(uint32_t centre, int step, int reach, uint8_t middle, uint8_t end) {
    int cell = static_cast<int>(centre);
    for (int distance = 1; distance <= reach; ++distance) {
        cell += step;
        if (cell < 0 || cell >= kGridBytes) return;
        uint8_t& brick = m.brickGrid[cell];
        uint8_t& item = m.itemGrid[cell];
        if (brick != 0) {
            if (brick == 2) brick = 3;
            return;
        }
        if (isBombCode(item)) {
            const int other = bombAt(static_cast<uint32_t>(cell));
            if (other >= 0) {
                m.bombList[other].countdown = 1;
                m.bombList[other].remoteState = 0;
            }
            return;
        }
        if (item >= 54 && item <= kBurningBonus) {
            item = kBurningBonus;
            requestSound(4, cellPan(static_cast<uint32_t>(cell)));
            return;
        }
        if (item >= 5 && item <= 11) return;  // another explosion's centre
        item = distance == reach ? end : middle;
    }
}

} // namespace

int bombAt(uint32_t cell) {
    for (int r = 0; r < kBombRecords; ++r)
        if (m.bombList[r].countdown != 0 && m.bombList[r].cell == cell) return r;
    return -1;
}

int freeBombRecord() {
    for (int r = 0; r < kBombRecords; ++r)
        if (m.bombList[r].countdown == 0) return r;
    return -1;
}

void playerActions(int p) {
    if (m.bombsBlocked != 0)
        m.bombsBlocked -= 1;
    else if (m.roundEndCountdown >= 100)
        layTest(p);

    jumpStart(p);  // a rider's jump, when its key is held

    if (m.playerBombStats[p].remoteFlag == 1 && m.actionKeys[p][1] == 1) {
        for (Bomb& b : m.bombList) {
            if (b.countdown != 0 && b.owner == static_cast<uint32_t>(p) && b.remoteState != 0) {
                b.remoteState = 0;
                b.countdown = 1;
            }
        }
    }
}

void layBomb(int p, uint32_t cell) {
    const int record = freeBombRecord();
    if (record < 0 || cell >= kGridBytes) return;
    BombStats& stats = m.playerBombStats[p];
    m.itemGrid[cell] = static_cast<uint8_t>(1 + (stats.bombsAvailable & 3));
    requestSound(11, cellPan(cell));
    stats.bombsAvailable -= 1;
    Bomb& b = m.bombList[record];
    b = Bomb{};
    b.owner = static_cast<uint32_t>(p);
    b.countdown = stats.fuseLength;
    b.cell = cell;
    b.flame = static_cast<uint16_t>(m.diseaseState[p].kind == 6 ? 1 : stats.flameSize);
    b.remoteState = static_cast<uint16_t>(stats.remoteFlag);
    m.bombDrawShiftX[cell] = 0;
    m.bombDrawShiftY[cell] = 0;
    m.bombCount += 1;
    m.layTapCounter[p] = 0;
}

void pushBomb(uint32_t cell, int axis, int sign) {
    const int record = bombAt(cell);
    if (record < 0) return;
    Bomb& b = m.bombList[record];
    if (b.shiftX != 0 || b.shiftY != 0) return;
    if (axis == 1) {
        if (cell <= 63 || cell > 351) return;  // rows 1 and 11
    } else {
        const uint32_t column = cell & 31;
        if (column == 1 || column == 17) return;
    }
    b.slideX = 0;
    b.slideY = 0;
    if (axis == 1)
        b.slideY = static_cast<int16_t>(sign);
    else
        b.slideX = static_cast<int16_t>(sign);
    requestSound(13, cellPan(cell));
}

void updateBombs() {
    // Records that explode here stay handled; a bomb a ray sets to 1 later
    // in the list explodes in this same pass, an earlier one next frame.
    int left = m.bombCount;
    for (int r = 0; r < kBombRecords && left > 0; ++r) {
        Bomb& b = m.bombList[r];
        if (b.countdown == 0) continue;
        left -= 1;
        if (b.slideX != 0 || b.slideY != 0) slideStep(b);
        if (m.brickGrid[b.cell] == kFallingBlock) {
            // Crushed under a falling block: no flames, no sound, and the
            // owner has the bomb back.
            b.remoteState = 0;
            m.bombCount -= 1;
            giveBombBack(b);
            b = Bomb{};
            continue;
        }
        if (b.remoteState == 1) continue;
        b.countdown -= 1;
        if (b.countdown == 0) explode(r);
    }
}

void explode(int record) {
    Bomb& b = m.bombList[record];
    const uint32_t cell = b.cell;
    const int reach = b.flame;
    m.bombCount -= 1;
    m.itemGrid[cell] = 5;
    requestSound(2, cellPan(cell));
    giveBombBack(b);
    ray(cell, -32, reach, 33, 40);
    ray(cell, 32, reach, 33, 47);
    ray(cell, 1, reach, 12, 26);
    ray(cell, -1, reach, 12, 19);
    std::memset(&b, 0, sizeof b);
}

void releaseRemoteBombs(int p) {
    for (Bomb& b : m.bombList)
        if (b.countdown != 0 && b.owner == static_cast<uint32_t>(p) && b.remoteState == 1) b.remoteState = 2;
}
