// The text arenas of the bot tests: rows of characters into the record.
#include "tests/ai_grids/arena_text.h"

#include "ai/GridFunctions.h"

#include <cstring>

namespace aitest {

// Inverts the rounding that turns pixels into a cell: x = 3 gives pixel 52, and (52 + 3) >> 4 is 3
// again; y = 1 gives 9, and (9 + 14) >> 4 is 1.
void placeSlot(int p, int x, int y, int dx, int dy) {
    m.playerPixelX[p] = static_cast<uint16_t>(16 * x + 4 + dx);
    m.playerPixelY[p] = static_cast<uint16_t>(16 * y - 7 + dy);
    m.playerStatus[p] = 1;
}

// Takes the first record whose countdown is 0, so after a reset the bombs get indices in the order
// of the calls. The countdown must not be 0, or the record still counts as free.
int addBomb(int x, int y, uint32_t countdown, uint16_t flame, uint16_t remoteState, uint32_t owner) {
    for (int i = 0; i < kBombRecords; ++i) {
        Bomb& bomb = m.bombList[i];
        if (bomb.countdown != 0) continue;
        bomb = Bomb{};
        bomb.owner = owner;
        bomb.countdown = countdown;
        bomb.cell = static_cast<uint32_t>(32 * y + x);
        bomb.flame = flame;
        bomb.remoteState = remoteState;
        // The cell layer and bombCount must agree with the live records.
        m.itemGrid[32 * y + x] = 1;
        m.bombCount += 1;
        return i;
    }
    return -1;
}

void loadArena(int playerCount, std::initializer_list<const char*> rows, std::initializer_list<BombSpec> bombs) {
    resetRecord();
    m.screenMode = 1;
    m.gamePhase = 3;
    m.roundEndCountdown = 100000;
    m.frameCounter = 1000;
    m.playerCount = playerCount;
    for (int s = 0; s < kSlots; ++s) {
        m.playerStatus[s] = 16;
        m.playerTeam[s] = s;
        // Each player gets an input area of its own; the slots above are monsters and read no
        // input.
        m.playerControl[s] = s < playerCount ? kBotAreaOffset + kInputSlotBytes * s : kNoInputSlot;
        m.playerBombStats[s].bombsAvailable = 1;
        m.playerBombStats[s].flameSize = 2;
    }
    std::memset(m.brickGrid, 1, sizeof m.brickGrid);
    std::memset(m.itemGrid, 0, sizeof m.itemGrid);
    std::memset(m.apocalypseCellTable, 255, sizeof m.apocalypseCellTable);

    struct Pending {
        char mark;
        int x;
        int y;
    };
    // One entry per cell is enough, as the loop below visits a cell once at most.
    Pending marks[kArenaCells];
    int markCount = 0;
    // With two players the first 'M' becomes slot 2, so a digit '2' in the same rows would move
    // that slot.
    int nextMonster = playerCount;
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0' && x < kArenaColumns && y < kArenaRows; ++x) {
            const char c = row[x];
            uint8_t& brick = m.brickGrid[32 * y + x];
            uint8_t& item = m.itemGrid[32 * y + x];
            // Slots, bombs and items stand on free floor, so the wall fill is cleared first.
            brick = 0;
            switch (c) {
            case '#': brick = 1; break;
            case '%': brick = 2; break;
            case 'o': brick = 66; break;
            case '.': break;
            case '*': item = 5; break;
            case 'd': item = 74; break;
            case 'i': item = 84; break;
            case 'x': item = 54; break;
            case 'M': placeSlot(nextMonster++, x, y); break;
            default:
                if (c >= '0' && c <= '7') placeSlot(c - '0', x, y);
                else if (c >= 'A' && c <= 'L') marks[markCount++] = Pending{c, x, y};
                break;
            }
        }
        ++y;
    }
    // The outer loop runs over the specs to keep their order: A, C, B become records 0, 1, 2
    // wherever they lie.
    for (const BombSpec& wanted : bombs)
        for (int i = 0; i < markCount; ++i)
            if (marks[i].mark == wanted.mark)
                addBomb(marks[i].x, marks[i].y, wanted.countdown, wanted.flame, wanted.remoteState, wanted.owner);
    // Every arena starts at frame 1000, so memories of an earlier arena could pass for current
    // ones.
    resetGridMemories();
}

void nextFrame() { m.frameCounter += 1; }

} // namespace aitest
