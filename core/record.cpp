// The one game state record and its start image.
#include "core/record.h"

#include "core/stored_palettes.h"
#include "core/tables.h"

#include <cstring>

Record m;

namespace {

// Names start as "aaa" for the human slots and "bot" for the bot slots,
// each followed by the end code 0x87.
void fillStartNames() {
    for (int s = 0; s < kSlots; ++s) {
        uint8_t* human = &m.nameLetters[kInputSlotBytes * s];
        uint8_t* bot = &m.nameLetters[kBotAreaOffset + kInputSlotBytes * s];
        human[0] = human[1] = human[2] = 'a';
        human[3] = 0x87;
        bot[0] = 'b';
        bot[1] = 'o';
        bot[2] = 't';
        bot[3] = 0x87;
    }
}

} // namespace

void resetRecord() {
    std::memset(&m, 0, sizeof m);
    fillRecordTables(m.tables);
    std::memcpy(m.dataFileName, "zorvik.dat", 11);
    m.pictureTime = 420;
    m.attractDelay = 3200;
    m.autofireFlag = 1;
    m.screenMode = 83;
    m.gamePhase = 3;
    m.roundClock[0] = '3';
    m.roundClock[1] = '0';
    m.roundEndCountdown = 100;
    for (int s = 0; s < kSlots; ++s) {
        m.playerControl[s] = kNoInputSlot;
        m.monsterScriptPos[s] = m.tables.monsterScriptStart[s];
        m.playerTeam[s] = s;
    }
    fillStartNames();
    m.itemTable[0] = 0;
    std::memcpy(&m.itemTable[1], kItemSizes, sizeof kItemSizes);
    m.itemTable[58] = 0xFFFFFFFFu;
}

uint8_t* picture(int item) {
    if (item < 0 || item >= kItemCount || item == 28 || item == 29) return nullptr;
    int place = item < 28 ? item : item - 2;
    return m.pictures[place];
}

// The record holds its start image from the start of the process, before
// the command line writes the game's options into it.
namespace {
const bool kStartImageReady = (resetRecord(), true);
}
