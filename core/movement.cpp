// Walking: the players' input slots become directions and keys, and every
// slot (players and monsters alike) walks pixel by pixel with the speed of
// its class, aligning itself on its lane and sliding round corners.
//
// One step is one pixel. A slot that walks across a lane first comes back
// to the lane's centre (or slides toward the next lane when the way ahead
// is blocked and the cell beside it is open); on the lane it moves when the
// position a lead of +9 / -8 pixels ahead is free, so a slot stops exactly
// on the centre of the last free cell.
#include "core/movement.h"

#include "core/bombs.h"
#include "core/record.h"

#include <cstring>

namespace {

constexpr int kDiseaseSpeed = 1;
constexpr int kDiseaseSlow = 2;
constexpr int kDiseaseInverted = 4;

// The seven input bytes of player p: its seat's slot in the input block,
// or its seat in `replayInput` while a demo plays. A seat without a valid
// slot reads as no key held.
const uint8_t* inputSlotOf(int p) {
    static constexpr uint8_t kNoKeys[kInputSlotBytes] = {};
    if (m.replayFlag == 2) return &m.replayInput[kInputSlotBytes * p];
    const int at = m.playerControl[p];
    if (at < 0 || at > static_cast<int>(sizeof(InputBlock)) - kInputSlotBytes) return kNoKeys;
    return inputBlock() + at;
}

void readInputsOf(int p) {
    const uint8_t* slot = inputSlotOf(p);
    std::memset(m.actionKeys[p], 0, sizeof m.actionKeys[p]);
    bool directionTaken = false;
    if (!(m.ridingFlag[p] != 0 && m.jumpState[p] != 0)) {
        // Later bytes override earlier ones: up wins over everything, left
        // over right.
        static constexpr struct {
            int byte;
            uint32_t direction;
        } kOrder[4] = {{3, kFaceDown}, {1, kFaceRight}, {2, kFaceLeft}, {0, kFaceUp}};
        for (const auto& entry : kOrder) {
            if (slot[entry.byte] == 1) {
                m.moveDirection[p] = entry.direction;
                directionTaken = true;
            }
        }
        if (slot[4] == 1) m.actionKeys[p][0] = 1;
        if (slot[6] == 1 && m.diseaseState[p].kind != kDiseaseSlow) m.actionKeys[p][2] = 1;
    }
    if (slot[5] == 1) m.actionKeys[p][1] = 1;
    if (!directionTaken) m.moveDirection[p] |= kStanding;
}

// Pixels this frame for slot p, before the frozen test: 0 on the frames
// where its class (or the slow disease) does not move it.
int stepsThisFrame(int p) {
    const uint32_t speedClass = m.playerBombStats[p].speedClass;
    const int frame = m.frameCounter;
    int steps;
    if (speedClass == 1)
        steps = (frame & 7) == 0 ? 1 : 0;
    else if (speedClass == 2)
        steps = (frame & 3) == 0 ? 1 : 0;
    else if (speedClass == 3)
        steps = 1;
    else if (speedClass == 4)
        steps = 2;
    else  // no class of the theme rules is above 4; a wild value does not run away
        steps = speedClass >= 5 && speedClass <= 16 ? static_cast<int>(speedClass) : 0;
    // Rollers and the speed disease lengthen the moves a slot makes; they
    // never add moves on the frames its class skips.
    if (steps == 0) return 0;
    steps += m.hasRollersFlag[p];
    const int disease = m.diseaseState[p].kind;
    if (disease == kDiseaseSpeed) steps += 3;
    if (disease == kDiseaseSlow && (frame & 3) != 0) steps = 0;
    return steps > 0 ? steps : 0;
}

void shift(int p, int dx, int dy) {
    m.playerPixelX[p] = static_cast<uint16_t>(m.playerPixelX[p] + dx);
    m.playerPixelY[p] = static_cast<uint16_t>(m.playerPixelY[p] + dy);
}

// One pixel step in direction d.
void stepOnce(int p, uint32_t d) {
    const bool horizontal = d == kFaceRight || d == kFaceLeft;
    const int sign = d == kFaceRight || d == kFaceDown ? 1 : -1;
    const int look = 16 * sign;
    const int lead = sign > 0 ? 9 : -8;
    // Offsets along the move (a) and across it (c) as canEnter's dx, dy.
    auto test = [&](int along, int across) {
        return horizontal ? canEnter(p, along, across) : canEnter(p, across, along);
    };
    auto move = [&](int along, int across) {
        if (horizontal)
            shift(p, along, across);
        else
            shift(p, across, along);
    };
    const int cross = horizontal ? verticalPhase(p) : horizontalPhase(p);
    if (cross != kCentrePhase) {
        if (!test(look, 0)) {
            m.movingFlag[p] = 0;
            // Both corner cells are tested, the one ahead of the cell
            // beside first: each test may push a bomb.
            const int side = cross > kCentrePhase ? 1 : -1;
            const bool aheadBesideFree = test(look, 16 * side);
            const bool besideFree = test(0, 16 * side);
            if (aheadBesideFree && besideFree) {
                move(0, side);
                return;
            }
        }
        move(0, cross > kCentrePhase ? -1 : 1);
        return;
    }
    if (test(lead, 0))
        move(sign, 0);
    else
        m.movingFlag[p] = 0;
}

} // namespace

int horizontalPhase(int p) { return (m.playerPixelX[p] + 3) & 15; }
int verticalPhase(int p) { return (m.playerPixelY[p] - 2) & 15; }

uint32_t slotCell(int p) {
    const uint32_t column = (m.playerPixelX[p] + 3u) >> 4;
    const uint32_t row = (m.playerPixelY[p] + 14u) >> 4;
    return 32 * row + column;
}

void readPlayerInputs() {
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) readInputsOf(p);
}

void moveSlot(int p) {
    if (m.playerStatus[p] != 1) {
        if ((m.frameCounter & 7) == 0 && m.playerStatus[p] < 16) m.playerStatus[p] += 2;
        return;
    }
    uint32_t& direction = m.moveDirection[p];
    if (p < m.playerCount && m.diseaseState[p].kind == kDiseaseInverted && direction < kStanding) {
        static constexpr uint32_t kSwapped[4] = {kFaceUp, kFaceLeft, kFaceRight, kFaceDown};
        if (direction <= kFaceUp && direction % 8 == 0) direction = kSwapped[direction / 8];
    }
    if (direction >= kStanding) return;
    const int steps = stepsThisFrame(p);
    if (steps == 0) return;
    if (m.frozenTimer[p] != 0) {
        m.frozenTimer[p] -= 1;
        return;
    }
    m.movingFlag[p] = 1;
    for (int i = 0; i < steps; ++i) stepOnce(p, direction & 127);
    m.lastCell[p] = slotCell(p);
}

bool canEnter(int p, int dx, int dy) {
    const int column = (m.playerPixelX[p] + dx + 3) >> 4;
    const int row = (m.playerPixelY[p] + dy + 14) >> 4;
    // Outside the field counts as wall; the border keeps every slot inside.
    if (column < 0 || column > 31 || row < 0 || row > 12) return false;
    const uint32_t cell = static_cast<uint32_t>(32 * row + column);
    if (m.brickGrid[cell] != 0) return false;
    const uint8_t item = m.itemGrid[cell];
    if (item >= 1 && item <= 4) {
        // A slot may always leave the cell it stood in, so a player walks
        // off the bomb it has just laid.
        if (cell == m.lastCell[p]) return true;
        if (m.hasPushFlag[p] == 1) {
            if (dx != 0)
                pushBomb(cell, 0, dx > 0 ? 1 : -1);
            else
                pushBomb(cell, 1, dy > 0 ? 1 : -1);
        }
        return false;
    }
    return true;
}

void updateOccupancy() {
    std::memset(m.occupancyGrid, 0, sizeof m.occupancyGrid);
    for (int p = 0; p < kSlots; ++p) {
        if (m.playerStatus[p] != 1) continue;
        const uint32_t cell = slotCell(p);
        if (cell < kGridBytes) m.occupancyGrid[cell] = 1;
    }
}
