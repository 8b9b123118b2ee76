// Invincibility and diseases, once per game frame before the player step:
// the invincibility countdown with the blink the sprites show, the disease
// countdown and contagion between slots that share a cell.
#include "core/bonuses.h"
#include "core/record.h"

void updateInvincibility() {
    for (int p = 0; p < kSlots; ++p) {
        uint32_t& timer = m.invincibilityTimer[p];
        if (timer > 0) timer -= 1;
        m.invincibleBlink[p] = timer > 0 ? m.tables.blinkTable[timer & 1023] : 0;
    }
}

void updateDiseases() {
    for (DiseaseState& d : m.diseaseState) {
        if (d.framesLeft == 0)
            d.kind = 0;
        else
            d.framesLeft = static_cast<int16_t>(d.framesLeft - 1);
    }
    // In slot order, so a slot that caught a disease from an earlier slot
    // passes it on in the same frame. A hopping or leaping rider is out of reach.
    for (int p = 0; p < kSlots; ++p) {
        if (m.diseaseState[p].kind == 0 || m.playerStatus[p] != 1) continue;
        for (int q = 0; q < kSlots; ++q) {
            if (q == p || m.playerStatus[q] != 1 || m.diseaseState[q].kind != 0) continue;
            if (m.lastCell[q] != m.lastCell[p] || m.jumpState[q] == 1 || m.jumpState[q] == 2) continue;
            m.diseaseState[q] = DiseaseState{m.diseaseState[p].kind, kDiseaseFrames};
        }
    }
}
