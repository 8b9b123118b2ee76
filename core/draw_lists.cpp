// The arena's two drawing lists, rebuilt every frame from the cell layers:
// `tileList` holds a 16 x 16 tile for every brick, burning brick and falling
// block of `brickGrid`; `spriteList` a masked sprite for every bomb, flame,
// bonus and burning bonus of `itemGrid`, plus the shadows under airborne
// riders and the lit bombs of the bomb rain, which the second pass draws by
// their own routines.
//
// A falling block of the apocalypse drops into its cell during its first
// frames, and its cloud of dust rises only once it has landed. How long
// ago a block fell is read from the schedule: every counting cell has gone
// down by the same number of ticks since time ran out.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/record.h"

namespace {

namespace at = zorvik::atlas;

int theme() {
    return m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1;
}

void addEntry(DrawEntry* list, uint16_t& count, int source, int destination) {
    if (count >= kDrawListEntries || source < 0 || destination < 0 || destination >= kPictureBytes) return;
    list[count] = DrawEntry{static_cast<uint16_t>(source), static_cast<uint16_t>(destination)};
    count = static_cast<uint16_t>(count + 1);
}

// True when the bomb lying in the cell is one of the bomb rain.
bool isRainBomb(uint32_t cell) {
    int seen = 0;
    for (const Bomb& bomb : m.bombList) {
        if (seen >= m.bombCount) break;
        if (bomb.countdown == 0) continue;
        seen += 1;
        if (bomb.cell == cell) return bomb.owner == kNoOwner;
    }
    return false;
}

// The cell's sprite position, a sliding bomb shifted off its cell.
int cellSpriteDestination(int column, int row) {
    const int cell = 32 * row + column;
    int destination = at::cellDestination(column, row);
    const uint8_t code = m.itemGrid[cell];
    if (code >= 1 && code <= 4) destination += draw::kWidth * m.bombDrawShiftY[cell] + m.bombDrawShiftX[cell];
    return destination;
}

constexpr int kDropFrames = 6;

// Schedule ticks since time ran out, or -1 when no cell counts any more.
int apocalypseTicks() {
    const ApocalypseBlock& start = m.tables.apocalypseBlocks[theme() - 1];
    for (int cell = 0; cell < kGridBytes; ++cell) {
        const int now = m.apocalypseCellTable[cell];
        if (now != 0 && start.cells[cell] >= now) return start.cells[cell] - now;
    }
    return -1;
}

// Frames since the block in the cell landed, or -1 when it is long down.
int blockAge(int cell, int ticks) {
    const int landing = m.tables.apocalypseBlocks[theme() - 1].cells[cell];
    if (ticks < 0 || landing == 0 || landing > 133 || ticks < landing || m.brickGrid[cell] != 11) return -1;
    const uint32_t mask = m.apocalypseTickMask & 7;
    const int age = (ticks - landing) * static_cast<int>(mask + 1) +
                    static_cast<int>(static_cast<uint32_t>(m.frameCounter) & mask);
    return age < kDropFrames ? age : -1;
}

int cellOfDestination(int destination) {
    const int column = (draw::positionColumn(destination) - at::kArenaLeft) / at::kCellSize;
    const int row = (draw::positionRow(destination) - at::kArenaTop) / at::kCellSize;
    return 32 * row + column;
}

} // namespace

namespace draw {

void buildTileList() {
    m.tileCount = 0;
    const int t = theme();
    for (int row = 1; row < 13; ++row) {
        for (int column = 0; column < 19; ++column) {
            const uint8_t code = m.brickGrid[32 * row + column];
            if (code < 2 || code > 11) continue;
            addEntry(m.tileList, m.tileCount, at::brickTileSource(t, code), at::cellDestination(column, row));
        }
    }
}

void drawTileList() {
    // The ice and jungle bricks are masked: their floor shows between them.
    const Mode mode = at::bricksMasked(theme()) ? Mode::masked : Mode::opaque;
    const int blockSource = at::brickTileSource(theme(), 11);
    const int ticks = m.hurryFlag == 1 || m.apocalypseActive == 1 ? apocalypseTicks() : -1;
    for (int i = 0; i < m.tileCount && i < kDrawListEntries; ++i) {
        const DrawEntry& e = m.tileList[i];
        int drop = 0;
        if (e.source == blockSource) {
            // Falling faster and faster: 50, 32, 18, 8, 2 rows above its cell.
            const int age = blockAge(cellOfDestination(e.destination), ticks);
            if (age >= 0) drop = 2 * (kDropFrames - age) * (kDropFrames - age);
        }
        blitAt(at::kTileSheet, e.source, e.destination - kWidth * drop, at::kBlock, at::kBlock, mode);
    }
}

void buildSpriteList() {
    m.spriteCount = 0;
    const int ticks = m.hurryFlag == 1 || m.apocalypseActive == 1 ? apocalypseTicks() : -1;
    for (int row = 1; row < 13; ++row) {
        for (int column = 0; column < 19; ++column) {
            const uint32_t cell = static_cast<uint32_t>(32 * row + column);
            const uint8_t code = m.itemGrid[cell];
            if (code == 0) continue;
            if (code == 194 && blockAge(static_cast<int>(cell), ticks) >= 0) continue; // not landed yet
            const int destination = cellSpriteDestination(column, row);
            if (code <= 4 && isRainBomb(cell)) {
                addEntry(m.spriteList, m.spriteCount, at::rainBombSource(code - 1), destination);
                continue;
            }
            addEntry(m.spriteList, m.spriteCount, at::itemSpriteSource(code), destination);
        }
    }
    // A shadow on the floor under every rider in the air.
    for (int p = 0; p < kSlots; ++p) {
        if (m.playerStatus[p] != 1 || m.ridingFlag[p] != 1 || m.jumpHeight[p] == 0) continue;
        const int x = at::figureLeft(m.playerPixelX[p]);
        const int y = at::figureTop(m.playerPixelY[p], at::kBlock);
        if (y >= 0) addEntry(m.spriteList, m.spriteCount, at::kLeapShadowSource, at::at(y, x));
    }
}

void drawSpriteListFirstPass() {
    for (int i = 0; i < m.spriteCount && i < kDrawListEntries; ++i) {
        const DrawEntry& e = m.spriteList[i];
        if (e.source >= at::kLargePictureFirst || e.source == at::kLeapShadowSource) continue;
        blitAt(at::kSpriteSheet, e.source, e.destination, at::kBlock, at::kBlock, Mode::masked);
    }
}

void drawSpriteListSecondPass() {
    for (int i = 0; i < m.spriteCount && i < kDrawListEntries; ++i) {
        const DrawEntry& e = m.spriteList[i];
        if (e.source == at::kLeapShadowSource)
            blitAt(at::kSpriteSheet, e.source, e.destination, at::kBlock, at::kBlock, Mode::checker);
        else if (e.source >= at::kLargePictureFirst)
            blitAt(at::kSpriteSheet, e.source, e.destination + at::kLargeOffset, at::kLargeWidth,
                   at::kLargeHeight, Mode::masked);
    }
}

} // namespace draw
