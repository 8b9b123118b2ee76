// The round set-up of the arena. Everything a round starts from is copied
// from the theme's rules block and templates, so a round never depends on
// the one before it, except for what deliberately carries over outside
// demos (the monsters' script positions, `movingFlag`, the bomb rain's
// cursor), which a demo replay resets so that a recording starts from the
// same state it was recorded in.
#include "core/arena_setup.h"

#include "core/movement.h"
#include "core/record.h"

#include <cstring>

namespace {

int themeIndex() { return m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber - 1 : 0; }

void placeSlotsAtStart(const RulesBlock& block) {
    // The row of the shuffle comes from `frameCounter`, which a demo replay
    // has set to its recorded value.
    const uint32_t* row = m.tables.startShuffle[m.frameCounter & 15];
    for (int p = 0; p < kSlots; ++p) {
        const uint32_t position = row[p] & 7;
        m.playerPixelX[p] = block.startX[position];
        m.playerPixelY[p] = block.startY[position];
    }
}

void copySlotRules(const RulesBlock& block) {
    std::memcpy(m.slotDrawValues, block.drawingValues, sizeof m.slotDrawValues);
    std::memcpy(m.slotAnimationChoice, block.animationChoice, sizeof m.slotAnimationChoice);
    std::memcpy(m.slotAnimationTiming, block.animationTiming, sizeof m.slotAnimationTiming);
    for (int p = 0; p < kSlots; ++p) {
        const bool player = p < m.playerCount;
        m.extraLives[p] = player ? 0 : block.extraLives[p];
        m.invincibilityTimer[p] = player ? block.playerInvincibilityTimer : block.invincibilityTimer[p];
        m.frozenTimer[p] = player ? block.playerFrozenTimer : block.frozenTimer[p];
        m.hasPushFlag[p] = static_cast<int32_t>(player ? block.playerHasPushFlag : block.hasPushFlag[p]);
        m.hasRollersFlag[p] = player ? static_cast<int32_t>(block.playerHasRollersFlag) : 0;
        m.playerBombStats[p] = player ? block.humanDefaultStats : block.slotDefaultStats[p];
    }
}

void resetSlotStates() {
    for (int p = 0; p < kSlots; ++p) {
        m.diseaseState[p] = DiseaseState{0, 0};
        m.invincibleBlink[p] = 0;
        m.hasTriBombFlag[p] = 0;
        m.layTapCounter[p] = 0;
        m.ridingFlag[p] = 0;
        m.jumpState[p] = 0;
        m.jumpTimer[p] = 0;
        m.leapStartTimer[p] = 0;  // a leap of the last round leaves nothing behind
        m.jumpHeightScreen[p] = 0;
        m.jumpHeight[p] = 0;
        m.mountRequest[p] = 0;
        m.lastFreeDirection[p] = 0;
        m.moveDirection[p] = 0;  // facing down, walking
        std::memset(m.actionKeys[p], 0, sizeof m.actionKeys[p]);
        m.monsterStuckCounter[p] = 1;
        m.playerStatus[p] = 1;
        m.lastCell[p] = slotCell(p);
    }
}

} // namespace

void setUpRoundArena() {
    const int theme = themeIndex();
    const RulesBlock& block = m.tables.rulesBlocks[m.tables.levelRulesIndex[theme] & 7];

    // No key counts as held when a round starts.
    m.apocalypseTimer = static_cast<uint16_t>(m.tables.roundTimeTable[theme]);
    std::memset(&m.input, 0, sizeof m.input);
    std::memset(m.replayInput, 0, sizeof m.replayInput);

    placeSlotsAtStart(block);
    copySlotRules(block);
    resetSlotStates();

    std::memcpy(m.brickGrid, m.tables.brickTemplates[theme], kGridBytes);
    std::memcpy(m.itemGrid, m.tables.itemTemplates[theme], kGridBytes);
    m.bombCount = 0;
    std::memset(m.bombList, 0, sizeof m.bombList);
    std::memcpy(m.apocalypseCellTable, m.tables.apocalypseBlocks[theme].cells, kGridBytes);
    m.apocalypseTickMask = m.tables.apocalypseBlocks[theme].tickMask;
    std::memcpy(m.levelBonusTable, block.levelBonusTable, sizeof m.levelBonusTable);

    if (m.replayFlag == 0 && m.noMonsterMode == 1) {
        // Absent monsters: they vanish within 8 frames and never take part.
        for (int p = m.playerCount; p < kSlots; ++p) m.playerStatus[p] = 14;
    }
    if (m.replayFlag != 0) {
        for (int p = 0; p < kSlots; ++p) {
            m.movingFlag[p] = 0;
            m.monsterScriptPos[p] = m.tables.monsterScriptStart[p];
        }
        m.bombRainDelay = 0;
        m.bombRainPos = 0;
        m.bombRainCursor = 0;
    }
}
