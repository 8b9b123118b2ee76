// Maps the data file's item numbers to the screen painters and their
// palettes (see screen_art.h).
#include "tools/art/screens/screen_art.h"

#include "tools/art/screens/palette.h"
#include "tools/art/screens/screens.h"

namespace art {

namespace {

// Each picture takes two steps: a painter fills a local canvas, then finish() copies its pixels
// and the palette for that screen into the caller's Picture. Numbered items go through a switch
// that pairs painter and palette, while the Christmas menu has its own entry point because it has
// no item number here.
void finish(const screens::Canvas& c, const screens::Palette768& palette, Picture& out) {
    out.pixels = c.px;
    out.palette = palette;
}

} // namespace

bool makeScreenPicture(int item, Picture& out) {
    using namespace screens;
    Canvas c;
    switch (item) {
    case 5:
        paintJoinScreen(c);
        finish(c, joinPalette(), out);
        return true;
    case 7:
        paintDrawScreen(c, 0);
        finish(c, drawPalette(), out);
        return true;
    case 8:
        paintDrawScreen(c, 1);
        finish(c, drawPalette(), out);
        return true;
    case 9:
        paintScoreScreen(c, 8);
        finish(c, scorePalette(), out);
        return true;
    case 26:
        paintScoreScreen(c, 4);
        finish(c, scorePalette(), out);
        return true;
    case 27:
        paintScoreScreen(c, 2);
        finish(c, scorePalette(), out);
        return true;
    // Four consecutive items share one painter, and the offset is the frame: item 13 paints frame
    // 2.
    case 11:
    case 12:
    case 13:
    case 14:
        paintVictoryScreen(c, item - 11);
        finish(c, victoryPalette(), out);
        return true;
    case 18:
        paintTitle(c);
        finish(c, titlePalette(), out);
        return true;
    case 19:
        paintCredits(c);
        finish(c, creditsPalette(), out);
        return true;
    // `out` is left untouched here, since only finish() writes to it.
    default:
        return false;
    }
}

void makeChristmasMenu(Picture& out) {
    screens::Canvas c;
    screens::paintChristmasMenu(c);
    finish(c, screens::christmasPalette(), out);
}

} // namespace art
