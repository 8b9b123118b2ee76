// The figures of the arena: the kangaroos of the riding layer and one
// sprite per slot for the players and monsters, chosen from the slot's
// state (walking or standing, its facing, dying, riding, jumping, sick,
// invincible, cheering once its side has won the round) and drawn in the
// order of their lower edge on the screen, so that a figure lower on the
// screen stands in front of one above it.
//
// The sizes and animation speeds come from the slot's drawing values,
// copied from the theme's rules block at round start: `slotDrawValues`
// bytes 0..7 a monster's height and 8..15 its width per slot, bytes 16 and
// 17 a player's height and width; `slotAnimationChoice` the slot's phase in
// the walk cycle (so that monsters do not step in lock-step) and
// `slotAnimationTiming` the frames per walk picture.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/record.h"

namespace {

namespace at = zorvik::atlas;

constexpr int kMonsterHeightValue = 0;
constexpr int kMonsterWidthValue = 8;
constexpr int kPlayerHeightValue = 16;
constexpr int kPlayerWidthValue = 17;

constexpr int kDiseaseSpeed = 1;
constexpr int kDiseaseSlow = 2;

int theme() {
    return m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1;
}

int drawValue(int index, int fallback) {
    const int v = m.slotDrawValues[index];
    return v != 0 ? v : fallback;
}

int facing(int p) {
    return static_cast<int>((m.moveDirection[p] & 127) >> 3) & 3;
}

bool walking(int p) {
    return m.moveDirection[p] < 128 && m.movingFlag[p] == 1 && m.frozenTimer[p] == 0;
}

// The walk picture 0..3; frame 0 is also the standing pose. Slow walkers
// step through the cycle more slowly, fast ones faster.
int walkFrame(int p) {
    if (!walking(p)) return 0;
    int timing = static_cast<int>(m.slotAnimationTiming[p]);
    if (timing <= 0 || timing > 16) timing = 4;
    const uint32_t speed = m.playerBombStats[p].speedClass;
    if (speed == 1) timing *= 8;
    if (speed == 2) timing *= 4;
    if (m.diseaseState[p].kind == kDiseaseSlow) timing *= 4;
    if (m.diseaseState[p].kind == kDiseaseSpeed || m.hasRollersFlag[p] != 0)
        timing = timing > 1 ? timing / 2 : 1;
    const uint32_t phase = m.slotAnimationChoice[p] & 3;
    return static_cast<int>((static_cast<uint32_t>(m.frameCounter) / static_cast<uint32_t>(timing) + phase) &
                            3);
}

bool sickLook(int p) {
    const DiseaseState& d = m.diseaseState[p];
    return d.kind != 0 && m.ridingFlag[p] != 1 && m.tables.blinkTable[d.framesLeft & 1023] == 0;
}

// The blink of an invincible slot: the frames on which the blink table
// holds 0 show the other look.
bool blinking(int p) {
    return m.invincibilityTimer[p] > 0 && m.invincibleBlink[p] == 0;
}

bool airborne(int p) {
    return m.ridingFlag[p] == 1 && m.jumpState[p] != 0 && m.jumpHeight[p] != 0;
}

SlotSprite notDrawn() {
    SlotSprite s{};
    s.source = kSpriteEndMark;
    return s;
}

SlotSprite playerSprite(int p) {
    if (m.playerStatus[p] >= 16 || m.playerStatus[p] < 0) return notDrawn();
    SlotSprite s{};
    s.sheet = static_cast<uint16_t>(at::playerSheet(p));
    s.width = static_cast<uint16_t>(drawValue(kPlayerWidthValue, at::kFigureWidth));
    s.height = static_cast<uint16_t>(drawValue(kPlayerHeightValue, at::kFigureHeight));
    const int x = m.playerPixelX[p];
    const int y = m.playerPixelY[p];
    int top = at::figureTop(y, s.height);
    const int d = facing(p);
    if (m.playerStatus[p] != 1) {
        s.source = static_cast<uint16_t>(at::playerDyingSource(p, m.playerStatus[p] & 14));
    } else {
        s.blink = blinking(p) ? 1 : 0;
        s.sick = sickLook(p) ? 1 : 0;
        const int look = s.blink ? at::kLookFlash : s.sick ? at::kLookSick : at::kLookNormal;
        if (m.ridingFlag[p] == 1 && (airborne(p) || m.jumpState[p] == 3)) {
            s.source = static_cast<uint16_t>(at::playerJumpSource(p, look, d));
            top -= static_cast<int>(m.jumpHeight[p]);
        } else if (m.ridingFlag[p] == 1) {
            s.source = static_cast<uint16_t>(at::playerRideSource(p, look, d));
        } else if (m.roundEndCountdown < 100) {
            // The round is won: the winners face the players and jump for joy.
            s.sheet = static_cast<uint16_t>(at::kLineUpSheet);
            const int pose = (m.frameCounter >> 3) & 1;
            s.source = static_cast<uint16_t>(at::lineUpSource(p, pose));
            top -= 2 * pose;
        } else {
            s.source = static_cast<uint16_t>(at::playerWalkSource(p, look, d, walkFrame(p)));
        }
    }
    s.destination = at::at(top, at::figureLeft(x));
    return s;
}

SlotSprite monsterSprite(int p) {
    if (m.playerStatus[p] >= 16 || m.playerStatus[p] < 0) return notDrawn();
    SlotSprite s{};
    const int t = theme();
    s.sheet = static_cast<uint16_t>(at::monsterSheet(t));
    s.width = static_cast<uint16_t>(drawValue(kMonsterWidthValue + p, at::kMonsterWidth));
    s.height = static_cast<uint16_t>(drawValue(kMonsterHeightValue + p, at::kMonsterHeight));
    if (m.playerStatus[p] != 1) {
        s.source = static_cast<uint16_t>(at::monsterDyingSource(t, m.playerStatus[p] & 14));
    } else {
        // An invincible monster flickers: it is left out on its blink frames.
        if (blinking(p)) return notDrawn();
        s.sick = sickLook(p) ? 1 : 0;
        s.source = static_cast<uint16_t>(at::monsterWalkSource(t, s.sick, facing(p), walkFrame(p)));
    }
    s.destination = at::at(at::figureTop(m.playerPixelY[p], s.height), at::figureLeft(m.playerPixelX[p]));
    return s;
}

int lowerEdge(const SlotSprite& s) {
    return draw::positionRow(s.destination) + s.height;
}

} // namespace

namespace draw {

void buildSlotSprites() {
    for (int p = 0; p < kSlots; ++p)
        m.slotSprites[p] = p < m.playerCount ? playerSprite(p) : monsterSprite(p);
    m.slotSprites[kSlots] = notDrawn();
}

void slotSpriteOrder(int order[8]) {
    for (int i = 0; i < kSlots; ++i)
        order[i] = i;
    // Insertion sort: stable, so equal edges keep the slot order.
    for (int i = 1; i < kSlots; ++i) {
        const int slot = order[i];
        const SlotSprite& s = m.slotSprites[slot];
        int j = i;
        while (j > 0) {
            const SlotSprite& before = m.slotSprites[order[j - 1]];
            const bool after = lowerEdge(before) > lowerEdge(s) ||
                               (lowerEdge(before) == lowerEdge(s) &&
                                positionColumn(before.destination) > positionColumn(s.destination));
            if (!after) break;
            order[j] = order[j - 1];
            j -= 1;
        }
        order[j] = slot;
    }
}

void drawSlotSprites() {
    int order[kSlots];
    slotSpriteOrder(order);
    for (int slot : order) {
        const SlotSprite& s = m.slotSprites[slot];
        if (s.source == kSpriteEndMark) continue;
        blitAt(s.sheet, s.source, s.destination, s.width, s.height, Mode::masked);
    }
}

// The kangaroos under their riders. A kangaroo that has lost its rider runs
// off the way it faced, flickering, while the rider tumbles.
void drawRidingLayer() {
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (m.ridingFlag[p] != 1 || m.playerStatus[p] != 1) continue;
        const int d = facing(p);
        int x = at::figureLeft(m.playerPixelX[p]);
        int y = m.playerPixelY[p] + at::kRidingTopFromY;
        int phase = 0;
        if (m.jumpState[p] == 3) {
            if ((m.frameCounter & 2) != 0) continue;
            const int run = 32 - static_cast<int>(m.jumpTimer[p] > 32 ? 32 : m.jumpTimer[p]);
            constexpr int kStepX[4] = {0, 1, -1, 0};
            constexpr int kStepY[4] = {1, 0, 0, -1};
            x += kStepX[d] * run;
            y += kStepY[d] * run;
            phase = (run >> 2) & 1;
        } else if (m.jumpHeight[p] != 0) {
            y -= static_cast<int>(m.jumpHeight[p]);
            phase = 1;
        } else if (walking(p)) {
            phase = (m.frameCounter >> 3) & 1;
        }
        blit(at::kRidingSheet, at::ridingSource(d, phase), x, y, at::kRidingWidth, at::kRidingHeight,
             Mode::masked);
    }
}

} // namespace draw
