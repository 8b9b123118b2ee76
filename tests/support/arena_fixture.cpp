// The arena fixture: text rows into the record's cell layers and slots.
#include "tests/support/arena_fixture.h"

#include "core/game_frame.h"
#include "core/movement.h"
#include "core/program.h"
#include "core/zorvik_data.h"

#include <cstring>
#include <string>

namespace zorvik_test {

// Builds small arenas from text for the rules tests, runs frames on them and prints them back. A
// test begins a round, which resets the record, closes every cell and leaves every slot out of
// play; loading the arena then opens cells and brings in the slots whose digits appear. All of it
// works on the one shared record, so the order matters: loading does not clear slots or bombs left
// from before. Frames can run at three depths: the arena rules alone, the whole program step, or
// that step with the host's clean-up after it.
void beginRound(int playerCount) {
    resetRecord();
    m.skipPictureLoad = 1;
    m.resumeSelector = 2;
    m.screenMode = 1;
    m.gamePhase = 3;
    m.replayFlag = 0;
    m.pauseFlag = 0;
    m.playerCount = playerCount;
    m.monsterSlots = kSlots - playerCount;
    m.playerSlotLimit = 4 * playerCount;
    m.themeNumber = 1;
    m.bombsBlocked = 0;
    m.allDeadCountdown = 100;
    m.roundEndCountdown = 100;
    m.drawTime = 500;
    m.scoreTime = 1200;
    m.victoryTime = 1200;
    m.roundClock[0] = '3';
    m.roundClock[1] = '0';
    m.roundClockSubTicks = 60;
    m.roundClockSlide = 16000;
    m.clockSubTicks = 59;
    m.apocalypseTimer = 0x200;
    const RulesBlock& rules = m.tables.rulesBlocks[0];
    for (int p = 0; p < kSlots; ++p) {
        // This is the byte offset of the seat's keys in the input block, which holdKey and
        // releaseKeys use; slots beyond the players have no keys.
        m.playerControl[p] = p < playerCount ? kInputSlotBytes * p : kNoInputSlot;
        m.playerTeam[p] = p;
        m.playerBombStats[p] = p < playerCount ? rules.humanDefaultStats : rules.slotDefaultStats[p];
        // Status 16 keeps the slot out of play until placeSlot sets it to 1, so a player whose
        // digit is missing from the arena is not alive.
        m.playerStatus[p] = 16;
        m.moveDirection[p] = 128;
        m.monsterStuckCounter[p] = 1;
    }
    std::memset(m.brickGrid, 1, sizeof m.brickGrid);
    std::memset(m.itemGrid, 0, sizeof m.itemGrid);
    std::memset(m.occupancyGrid, 0, sizeof m.occupancyGrid);
}

// dx and dy are pixels from the cell's centre. The last cell is taken after the new position is
// stored, because slotCell works from the record.
void placeSlot(int p, int column, int row, int dx, int dy) {
    m.playerPixelX[p] = static_cast<uint16_t>(centreX(column) + dx);
    m.playerPixelY[p] = static_cast<uint16_t>(centreY(row) + dy);
    m.playerStatus[p] = 1;
    m.moveDirection[p] = 128;
    m.movingFlag[p] = 0;
    m.lastCell[p] = slotCell(p);
}

// A record with countdown 0 is free, and the first free one is cleared and used, so a countdown of
// 0 passed in would leave it free. Returns the record's index, or -1 with nothing changed when all
// are taken.
int placeBomb(uint32_t cell, uint32_t owner, uint32_t countdown) {
    for (int r = 0; r < kBombRecords; ++r) {
        Bomb& b = m.bombList[r];
        if (b.countdown != 0) continue;
        b = Bomb{};
        b.owner = owner;
        b.countdown = countdown;
        b.cell = cell;
        b.flame = 1;
        m.itemGrid[cell] = 1;
        m.bombCount += 1;
        return r;
    }
    return -1;
}

void loadArena(std::initializer_list<const char*> rows) {
    // Everything starts as solid brick, so short rows and missing rows stay closed; input beyond
    // 13 rows or 19 columns is ignored.
    std::memset(m.brickGrid, 1, sizeof m.brickGrid);
    std::memset(m.itemGrid, 0, sizeof m.itemGrid);
    int row = 0;
    for (const char* text : rows) {
        if (row >= 13) break;
        for (int column = 0; column < 19 && text[column] != 0; ++column) {
            const uint32_t cell = cellAt(column, row);
            // Characters without a brick of their own, such as digits, '*' and '.', leave the cell
            // open.
            uint8_t brick = 0;
            switch (text[column]) {
            case '#': brick = 1; break;
            case 'b': brick = 2; break;
            case 'o': brick = 66; break;
            case 'X': brick = 11; break;
            default: break;
            }
            m.brickGrid[cell] = brick;
            switch (text[column]) {
            case '*': placeBomb(cell); break;
            case '+': m.itemGrid[cell] = 5; break;
            case 'e': m.itemGrid[cell] = 193; break;
            default: break;
            }
            if (text[column] >= '0' && text[column] <= '7') placeSlot(text[column] - '0', column, row);
        }
        row += 1;
    }
    updateOccupancy();
}

// The key stays down over later frames until it is released; a slot without a place in the input
// block is skipped silently.
void holdKey(int p, Key key, bool held) {
    const int at = m.playerControl[p];
    if (at < 0 || at + kInputSlotBytes > static_cast<int>(sizeof(InputBlock))) return;
    inputBlock()[at + key] = held ? 1 : 0;
}

void releaseKeys(int p) {
    const int at = m.playerControl[p];
    if (at < 0 || at + kInputSlotBytes > static_cast<int>(sizeof(InputBlock))) return;
    std::memset(inputBlock() + at, 0, kInputSlotBytes);
}

// This bypasses the program step, so the frame counter has to be advanced here.
void runArenaFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        arenaRulesFrame();
        m.frameCounter += 1;
    }
}

void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) program();
}

void runHostFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        program();
        // These are one-shot inputs: left set, a single press would be seen again in the next
        // frame. Held keys are kept.
        for (auto& slot : m.input.botInputSlots) slot[5] = 0;
        m.input.startPressed = 0;
        m.input.startPressedHigh = 0;
        m.input.inputChangedFlag = 0;
    }
}

void startInMenu() {
    resetRecord();
    runtimeInit();
    m.skipPictureLoad = 1;
    // Gives 1 on a big-endian machine and 0 on a little-endian one.
    m.byteSwapData = m.isLittleEndian ^ 1;
    m.nextDemoIndex = 4;
    // Selector 0 makes the next program step start from the beginning, and the one frame below
    // carries it into the menu.
    m.resumeSelector = 0;
    runHostFrames(1);
}

std::string slotPosition(int p) {
    std::string text = "(";
    text += std::to_string(m.playerPixelX[p]);
    text += ", ";
    text += std::to_string(m.playerPixelY[p]);
    text += ")";
    return text;
}

std::string arenaText() {
    std::string text;
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 19; ++column) {
            const uint32_t cell = cellAt(column, row);
            char c = '.';
            switch (m.brickGrid[cell]) {
            case 0: break;
            case 1: c = '#'; break;
            case 2: c = 'b'; break;
            case 11: c = 'X'; break;
            case 66: c = 'o'; break;
            default: c = 'B'; break;  // burning brick
            }
            const uint8_t item = m.itemGrid[cell];
            // Items show only on open cells: codes 1 to 4 as a bomb, 5 to 53 as flame, others as
            // 'i'. An 'e' given to loadArena therefore comes back as 'i'.
            if (c == '.' && item >= 1 && item <= 4) c = '*';
            else if (c == '.' && item >= 5 && item <= 53) c = '+';
            else if (c == '.' && item != 0) c = 'i';
            // Living slots are drawn over bricks and items; where two share a cell, the higher
            // number shows.
            for (int p = 0; p < kSlots; ++p)
                if (m.playerStatus[p] == 1 && slotCell(p) == cell) c = static_cast<char>('0' + p);
            text += c;
        }
        text += '\n';
    }
    return text;
}

} // namespace zorvik_test
