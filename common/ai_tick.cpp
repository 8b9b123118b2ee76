// The bots' turn after every frame step, and the creation of their eight
// controllers at start-up.
//
// In a running round every living bot seat rebuilds its grids and presses
// its buttons for the next frame. Outside rounds a bot seat presses ignite
// on three frames out of four, which is how a bot confirms its seat in the
// menu and passes the screens between rounds, and its decisions are reset
// so that it enters the next round fresh.
#include "ai/BotTree.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

void zorvik_tick_ai() {
    const bool running = isGameActive();
    for (int i = 0; i < numberOfPlayers() && i < kSlots; ++i) {
        if (!isAIActiveForPlayer(i)) continue;
        if (running) {
            if (!isAlive(i) || tree[i] == nullptr) continue;
            tree[i]->updateGrids();
            tree[i]->tick();
            continue;
        }
        // The frame number modulo 4 (as its low two bits, so that a counter
        // set negative from the command line still gives 0..3).
        const int phase = m.frameCounter & 3;
        m.input.botInputSlots[i][5] = static_cast<uint8_t>(phase);
        if (phase != 0) {
            m.input.botInputChangedFlag = 1;
            if (m.pictureTime != 0) pic_timeExit = 1;
        }
        if (tree[i] != nullptr) tree[i]->initBot();
    }
}

void createBots() {
    for (int i = 0; i < kSlots; ++i)
        if (tree[i] == nullptr) tree[i] = new BotTree(i);
}
