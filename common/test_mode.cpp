// The test-mode step of -a: in the menu it adds bots until the wanted number
// of seats is taken, then presses start once; in a round it gives the cheat
// gifts once when -1 is on too. Each new menu visit arms the start again,
// so that -a plays one unattended match after another.
#include "common/zorvik.h"

#include "core/ZorvikHelper.h"

int testAI = 0;
uint8_t cheatMode = 0;

namespace {
uint8_t doItOnce = 1;
uint8_t doItOnce2 = 1;
} // namespace

void manageTestAI() {
    if (isGameActive()) {
        if (cheatMode && doItOnce2) {
            activeCheatMode();
            doItOnce2 = 0;
        }
        return;
    }
    // Back in the menu after a match, with every seat free again: arm the
    // start once more, so that unattended matches follow one another.
    if (inTheMenu() && numberOfPlayers() == 0) doItOnce = 1;
    if (numberOfPlayers() != testAI) {
        addOneAIPlayer();
        return;
    }
    if (doItOnce) {
        pressStart();
        doItOnce = 0;
    }
}
