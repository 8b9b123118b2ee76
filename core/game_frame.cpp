// The order of the rules within one game frame: the one place where the
// whole frame of a running round can be read, each step a call. The match
// flow runs it once per frame while `gamePhase` is 3; a recorded demo
// replays only because this order never changes.
#include "core/game_frame.h"

#include "core/bombs.h"
#include "core/bonuses.h"
#include "core/clocks.h"
#include "core/match_flow.h"
#include "core/monsters.h"
#include "core/movement.h"
#include "core/record.h"

namespace {

constexpr int kDiseaseSpeed = 1;

// While paused the sign changes to its next picture every 16 frames and
// starts over at the first after the last one.
void stepPauseAnimation() {
    if (m.pauseFlag == 0 || (m.frameCounter & 15) != 0) return;
    m.pauseFlag = static_cast<uint8_t>(m.pauseFlag + 4);
    const int entry = m.pauseFlag / 4;
    if (entry >= 41 || m.tables.pauseAnimation[entry] == kSpriteEndMark) m.pauseFlag = 4;
}

// Each player: its kangaroo (once, again with rollers, again with the
// speed disease), its walk, then its actions and its hits.
void playerStep(int p) {
    kangarooStep(p);
    if (m.hasRollersFlag[p] != 0) kangarooStep(p);
    if (m.diseaseState[p].kind == kDiseaseSpeed) kangarooStep(p);
    moveSlot(p);
    if (m.playerStatus[p] == 1) {
        playerActions(p);
        playerHit(p);
    }
}

} // namespace

bool arenaRulesFrame() {
    // 1. The stretch without bonuses that the apocalypse starts runs down.
    if (m.noBonusTimer != 0) m.noBonusTimer -= 1;

    // 2. Mounts and the pause, once the first frames of the round are past.
    if (m.bombsBlocked < 111) {
        applyMountRequests();
        stepPauseAnimation();
        if (m.pauseFlag != 0) return false;
    }

    // 3. The keys of this frame. The host reads every sound request after
    //    each frame step, so the ring holds nothing unread here and is left
    //    as it is.
    readPlayerInputs();

    // 4. The round clock with the apocalypse, then the end-of-round clock.
    updateRoundClock();
    updateHurryClock();

    // 5. Who stands where, invincibility, diseases.
    updateOccupancy();
    updateInvincibility();
    updateDiseases();

    // 6. The players, in slot order.
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) playerStep(p);

    // 7. The monsters.
    updateMonsters();

    // 8. Bombs, the cell animations, burning bricks, and whether the round
    //    is over.
    updateBombs();
    animateItems();
    updateBricks();
    roundEndCheck();
    return true;
}
