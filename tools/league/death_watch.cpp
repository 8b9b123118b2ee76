// The league's death watch: flame owners by cell and the cause of each
// death, read off the record around the frame step.
#include "tools/league/death_watch.h"

#include "ai/GridFunctions.h"
#include "core/record.h"

#include <cstring>

namespace league {

namespace {

constexpr uint8_t kFallingBlockCode = 11;
constexpr uint8_t kNobody = 255;       // a bomb of nobody's (the bomb rain)
// Both marks lie above the slot numbers 0 to 7, so one byte per cell can hold either an owner or a
// mark.
constexpr uint8_t kNotSeenYet = 254;   // no bomb seen going off there

bool isFlameCode(uint8_t item) { return item >= 5 && item <= 53; }
// The first band of flame codes, the centre of an explosion.
bool isFlameCentre(uint8_t item) {
    return item >= 5 && item <= 11;
}
constexpr int kSmallBombDisease = 6;

// Rounds a pixel position to its grid cell: x 29 and y 34 give column 32 >> 4 = 2 and row 48 >> 4
// = 3, so cell 98.
int slotCell32(int p) { return ((m.playerPixelX[p] + 3) >> 4) + 32 * ((m.playerPixelY[p] + 14) >> 4); }

// The cell a bomb holds after the coming step: a sliding bomb at its cell's
// edge moves into the next one (unless something has come there) before
// its fuse is counted, and goes off from there.
uint32_t cellAfterSlide(const Bomb& bomb) {
    if (bomb.slideX == 0 && bomb.slideY == 0) return bomb.cell;
    const bool horizontal = bomb.slideX != 0;
    const int direction = horizontal ? bomb.slideX : bomb.slideY;
    const int shift = horizontal ? bomb.shiftX : bomb.shiftY;
    const uint32_t next =
        static_cast<uint32_t>(static_cast<int>(bomb.cell) + (horizontal ? direction : 32 * direction));
    if (shift != (direction > 0 ? 7 : -8) || next >= kGridBytes || m.itemGrid[next] != 0 ||
        m.brickGrid[bomb.cell] == kFallingBlockCode)
        return bomb.cell;
    return next;
}

} // namespace

void DeathWatch::reset() {
    std::memset(flameOwner, kNotSeenYet, sizeof flameOwner);
    std::memset(ownerBefore, kNotSeenYet, sizeof ownerBefore);
    std::memset(itemBefore, 0, sizeof itemBefore);
    for (PendingBomb& bomb : pending) bomb.live = false;
    for (int p = 0; p < 8; ++p) status[p] = m.playerStatus[p];
}

void DeathWatch::beforeStep() {
    for (int i = 0; i < kBombRecords; ++i) {
        const Bomb& bomb = m.bombList[i];
        PendingBomb& note = pending[i];
        note.live = bomb.countdown != 0;
        if (!note.live) continue;
        note.cell = cellAfterSlide(bomb);
        note.owner = bomb.owner;
        note.cellCount = 0;
        note.reach[note.cellCount++] = static_cast<uint16_t>(note.cell);
        const int x = static_cast<int>(note.cell & 31), y = static_cast<int>(note.cell >> 5);
        flameWalk(x, y, bomb.flame > 16 ? 16 : bomb.flame, [&](int cx, int cy, int) {
            if (note.cellCount < kReachCells)
                note.reach[note.cellCount++] = static_cast<uint16_t>(32 * cy + cx);
        });
    }
    // The hit test of the coming step sees the flames that are there now:
    // the step's own explosions come after it.
    std::memcpy(ownerBefore, flameOwner, sizeof ownerBefore);
    std::memcpy(itemBefore, m.itemGrid, sizeof itemBefore);
    for (int p = 0; p < 8; ++p) {
        status[p] = m.playerStatus[p];
        cellBefore[p] = slotCell32(p);
        remoteBefore[p] = m.playerBombStats[p].remoteFlag != 0;
    }
}

int DeathWatch::afterStep(Death (&deaths)[8]) {
    // Bombs that went off in this step: their records are free now, or hold
    // another bomb (a new one laid in the freed record).
    bool seenCentre[kGridBytes] = {};
    for (int i = 0; i < kBombRecords; ++i) {
        const PendingBomb& note = pending[i];
        if (!note.live) continue;
        const Bomb& bomb = m.bombList[i];
        if (bomb.countdown != 0 && bomb.cell == note.cell) continue;
        const uint8_t owner = note.owner < 8 ? static_cast<uint8_t>(note.owner) : kNobody;
        for (int k = 0; k < note.cellCount; ++k) flameOwner[note.reach[k]] = owner;
        seenCentre[note.cell] = true;
    }
    // New flame centres that no bomb of the list explains: a remote bomb
    // laid and fired in this step.
    for (int c = 0; c < kGridBytes && c < static_cast<int>(sizeof itemBefore); ++c) {
        if (!isFlameCentre(m.itemGrid[c]) || isFlameCentre(itemBefore[c]) || seenCentre[c]) continue;
        int layer = -1;
        for (int p = 0; p < m.playerCount && p < 8; ++p)
            if (status[p] == 1 && remoteBefore[p] && (cellBefore[p] == c || slotCell32(p) == c)) layer = p;
        if (layer < 0) {
            flameOwner[c] = kNotSeenYet;
            continue;
        }
        const int flame = m.diseaseState[layer].kind == kSmallBombDisease
                              ? 1
                              : static_cast<int>(m.playerBombStats[layer].flameSize);
        flameOwner[c] = static_cast<uint8_t>(layer);
        flameWalk(c & 31, c >> 5, flame > 16 ? 16 : flame,
                  [&](int cx, int cy, int) { flameOwner[32 * cy + cx] = static_cast<uint8_t>(layer); });
    }
    int found = 0;
    for (int p = 0; p < m.playerCount && p < 8; ++p) {
        if (status[p] != 1 || m.playerStatus[p] == 1) continue;
        Death death{p, DeathCause::Unknown, -1, false};
        const int cell = slotCell32(p);
        if (cell >= 0 && cell < kGridBytes && m.brickGrid[cell] == kFallingBlockCode) {
            death.cause = DeathCause::FallingBlock;
        } else if (cell >= 0 && cell < static_cast<int>(sizeof itemBefore) && isFlameCode(itemBefore[cell])) {
            const int owner = ownerBefore[cell];
            if (owner == kNotSeenYet) {
                death.cause = DeathCause::Unknown;
            } else if (owner == kNobody || owner >= m.playerCount) {
                death.cause = DeathCause::NobodysBomb;
            } else {
                death.killer = owner;
                death.cause = owner == p ? DeathCause::OwnBomb : DeathCause::OtherPlayersBomb;
                death.teamKill = owner != p && m.playerTeam[owner] == m.playerTeam[p];
            }
        } else {
            for (int q = m.playerCount; q < 8; ++q)
                if (m.playerStatus[q] == 1 && m.lastCell[q] == m.lastCell[p])
                    death.cause = DeathCause::Monster;
        }
        deaths[found++] = death;
    }
    for (int p = 0; p < 8; ++p) status[p] = m.playerStatus[p];
    return found;
}

} // namespace league
