// Writing actions into the record's input slots, for humans and bots, and
// the rule that a held bomb key lays only one bomb when autofire is off.
#include "common/zorvik.h"

#include "ai/GridFunctions.h"
#include "common/frame_input.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

int selectPressed = 0;
uint8_t checkDemoMode = 0;
int selectPressedPlayerNumber = 0;

namespace {

// Slot byte written by each action code (-1: none).
constexpr int kSlotByte[12] = {4, -1, -1, -1, 0, 3, 2, 1, 5, 6, 6, 5};

} // namespace

void zorvik_update_input(int type, int player, int value, bool isAI) {
    if (!isAI && inputCaptureOn()) {
        captureSlotWrite(player, type, value);
        return;
    }
    uint8_t* area = inputBlock() + (isAI ? kBotAreaOffset : 0);
    uint8_t* slot = area + kInputSlotBytes * (player & 7);
    if (type >= 0 && type < 12 && kSlotByte[type] >= 0) slot[kSlotByte[type]] = static_cast<uint8_t>(value);
    switch (type) {
    case 2:  // select: adds a bot; while one seat holds it, the others' select is ignored
        if (selectPressed != 1) {
            if (value != 0) addOneAIPlayer();
            selectPressedPlayerNumber = player;
            selectPressed = value;
        } else if (player == selectPressedPlayerNumber) {
            selectPressed = value;
        }
        break;
    case 3:  // start
        if (value == 0) return;
        area[kStartPressedOffset] = static_cast<uint8_t>(value);
        break;
    case 10:
    case 11:
        if (cheatMode) {
            if (value == 0) return;
            if (type == 10)
                activeCheatMode();
            else
                activeApocalypse();
        }
        break;
    default: break;
    }
    if (value != 0) {
        area[kInputChangedOffset] = 1;
        if (m.pictureTime != 0) pic_timeExit = 1;
    }
}

void zorvik_deal_with_autofire() {
    if (autofire() || !isGameActive()) return;
    for (int i = 0; i < numberOfPlayers() && i < kSlots; ++i) {
        if (isAIActiveForPlayer(i)) continue;
        // The bots' bomb cache: rebuilt at most once per frame counter, with
        // the live bombs up to `bombCount`.
        refreshBombsGrid();
        const int x = xPlayer(i), y = yPlayer(i);
        if (x < 0 || x >= kArenaColumns || y < 0 || y >= kArenaRows || !bombsGrid[x][y]) continue;
        const int slot = getInputForPlayer(i);
        if (slot < 0 || slot >= kSlots) continue;
        log_debug("autofire p:%d i:%d ", i, slot);
        m.input.humanInputSlots[slot][4] = 0;
    }
}
