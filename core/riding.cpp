// Riding the kangaroo: mounting and dismounting, the jump start (a hop in
// place or a leap of two cells over whatever lies between) and the jump
// itself, one step of its timer at a time.
//
// A jump lasts 64 steps of `jumpTimer`; the rider is in the air while the
// timer runs from 49 down to 15, at the heights of the hop or leap table. A
// leap moves the rider one pixel per step from 48 down to `leapStartTimer`,
// 32 pixels in all unless the start shortened it to land on a centre. When
// the kangaroo is lost the rider falls off over 32 steps (state 3).
#include "core/movement.h"

#include "core/record.h"
#include "core/sound_ring.h"

namespace {

constexpr uint32_t kNoJump = 0;
constexpr uint32_t kHop = 1;
constexpr uint32_t kLeap = 2;
constexpr uint32_t kLost = 3;
constexpr uint32_t kJumpFrames = 64;

void setHeight(int p, uint32_t height) {
    m.jumpHeight[p] = height;
    m.jumpHeightScreen[p] = height * 320;
}

// A cancelled jump: a walking rider does not jump at all, a standing one
// keeps the hop in place.
void cancelLeap(int p) {
    if (m.moveDirection[p] < kStanding) {
        m.jumpTimer[p] = 0;
        m.jumpState[p] = kNoJump;
    }
}

bool brickFree(int cell) { return cell >= 0 && cell < kGridBytes && m.brickGrid[cell] == 0; }

} // namespace

void applyMountRequests() {
    for (int p = 0; p < kSlots; ++p) {
        if (m.mountRequest[p] == 1) {
            // The kangaroo hatches with a hop.
            m.ridingFlag[p] = 1;
            m.jumpTimer[p] = kJumpFrames;
            m.jumpState[p] = kHop;
            m.mountRequest[p] = 0;
        } else if (m.mountRequest[p] == 2) {
            m.ridingFlag[p] = 0;
            m.jumpTimer[p] = 0;
            m.jumpState[p] = kNoJump;
            m.mountRequest[p] = 0;
        }
    }
}

void jumpStart(int p) {
    if (m.actionKeys[p][2] != 1 || m.ridingFlag[p] != 1 || m.jumpState[p] != kNoJump) return;
    const int cell = static_cast<int>(slotCell(p));
    requestSound(10, cellPan(static_cast<uint32_t>(cell)));
    m.jumpTimer[p] = kJumpFrames;
    m.jumpState[p] = kHop;

    const uint32_t facing = m.moveDirection[p] & 127;
    const bool horizontal = facing == kFaceLeft || facing == kFaceRight;
    int offset;
    switch (facing) {
    case kFaceLeft: offset = -2; break;
    case kFaceRight: offset = 2; break;
    case kFaceDown: offset = 64; break;
    case kFaceUp: offset = -64; break;
    default: return;
    }
    // Next to the top and bottom borders there is no room for a leap.
    if (facing == kFaceDown && cell > 320) return;
    if (facing == kFaceUp && cell < 64) return;

    const int alongPhase = horizontal ? horizontalPhase(p) : verticalPhase(p);
    const int crossPhase = horizontal ? verticalPhase(p) : horizontalPhase(p);
    if (!brickFree(cell + offset / 2) && alongPhase != kCentrePhase) {
        cancelLeap(p);
        return;
    }
    const int target = cell + offset;
    if (!brickFree(target)) return;
    if (crossPhase != kCentrePhase) {
        const int sideStep = horizontal ? 32 : 1;
        const int beside = target + (crossPhase < kCentrePhase ? -sideStep : sideStep);
        if (!brickFree(beside)) {
            cancelLeap(p);
            return;
        }
    }
    m.jumpState[p] = kLeap;
    m.leapStartTimer[p] = 17;
    // Toward a blocked cell beyond the target the leap is shortened by the
    // pixels the rider stands ahead of its centre, so that it lands on the
    // target's centre.
    if (!brickFree(target + offset / 2)) {
        const int sign = facing == kFaceRight || facing == kFaceDown ? 1 : -1;
        const int ahead = sign * (alongPhase - kCentrePhase);
        if (ahead > 0) m.leapStartTimer[p] += static_cast<uint32_t>(ahead);
    }
}

void kangarooStep(int p) {
    if (m.ridingFlag[p] != 1) return;
    if (m.jumpState[p] != kNoJump) {
        setHeight(p, 0);
        // A timer already at 0 (a lost kangaroo that has run out and waits
        // for its dismount) stays at 0 instead of wrapping round.
        if (m.jumpTimer[p] > 0) m.jumpTimer[p] -= 1;
        const uint32_t t = m.jumpTimer[p];
        if (t == 0) {
            if (m.jumpState[p] == kLost)
                m.mountRequest[p] = 2;
            else
                m.jumpState[p] = kNoJump;
        } else if (t >= 15 && t <= 49 && (m.jumpState[p] == kHop || m.jumpState[p] == kLeap)) {
            const uint8_t* heights = m.jumpState[p] == kHop ? m.tables.hopHeights : m.tables.leapHeights;
            setHeight(p, heights[t - 15]);
            if (m.jumpState[p] == kLeap && t != 49 && t >= m.leapStartTimer[p]) {
                switch (m.moveDirection[p] & 127) {
                case kFaceRight: m.playerPixelX[p] += 1; break;
                case kFaceLeft: m.playerPixelX[p] -= 1; break;
                case kFaceDown: m.playerPixelY[p] += 1; break;
                case kFaceUp: m.playerPixelY[p] -= 1; break;
                default: break;
                }
                m.lastCell[p] = slotCell(p);
            }
        }
    }
    if (m.jumpState[p] == kLost) {
        const uint32_t t = m.jumpTimer[p] < 32 ? m.jumpTimer[p] : 32;
        setHeight(p, m.tables.lossHeights[t]);
    }
}
