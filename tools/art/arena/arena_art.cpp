// Dispatches an item number of the data file to the painter of its picture.
#include "arena_art.h"

#include "palette.h"
#include "raster.h"
#include "sheets.h"

namespace art {

const std::array<uint8_t, 768>& arenaPalette() {
    return pal::arenaPaletteBytes();
}

// Returns false for an item without a painter and leaves the picture as it was. Each known item
// clears the picture before painting, so nothing of an earlier one shows through.
bool makeArenaPicture(int item, Picture& out) {
    struct Background {
        int item, theme, frame;
    };
    // Frames need not follow the item order: 17, 16 and 15 are frames 0, 1 and 2 of theme 2. This
    // table is searched before the switch, so an item listed here would never reach a case below.
    static constexpr Background kBackgrounds[] = {
        {0, 1, 0},  {1, 1, 1},  {2, 1, 2},  {17, 2, 0}, {16, 2, 1}, {15, 2, 2}, {20, 3, 0},
        {23, 4, 0}, {21, 5, 0}, {22, 5, 1}, {35, 6, 0}, {43, 7, 0}, {53, 8, 0},
    };
    for (const Background& b : kBackgrounds)
        if (b.item == item) {
            clearPicture(out);
            paintBackground(b.theme, b.frame, out);
            return true;
        }
    switch (item) {
    case 4:
        clearPicture(out);
        // Sprites and font share one picture, so it is cleared once, before both; clearing between
        // them would erase the sprites.
        paintSpriteSheet(out);
        paintFont(out);
        return true;
    case 25:
        clearPicture(out);
        paintTileSheet(out);
        return true;
    // The sheet numbers do not follow the item numbers: 38, 41, 42 and 40 are sheets 0, 1, 2 and
    // 3.
    case 38:
        clearPicture(out);
        paintPlayerSheet(0, out);
        return true;
    case 41:
        clearPicture(out);
        paintPlayerSheet(1, out);
        return true;
    case 42:
        clearPicture(out);
        paintPlayerSheet(2, out);
        return true;
    case 40:
        clearPicture(out);
        paintPlayerSheet(3, out);
        return true;
    case 39:
        clearPicture(out);
        paintRidingSheet(out);
        return true;
    case 10:
    case 24:
        clearPicture(out);
        // Both items share this painter, which needs the item number to tell them apart.
        paintMonsterSheet(item, out);
        return true;
    case 52:
        clearPicture(out);
        paintLayerSheet(out);
        return true;
    case 36:
        clearPicture(out);
        paintPuzzleSheet(out);
        return true;
    case 3:
    case 6:
    case 54:
        clearPicture(out);
        paintExtraSheet(item, out);
        return true;
    default:
        return false;
    }
}

} // namespace art
