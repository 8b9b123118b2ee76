// The full-screen pictures of the game, made from code: the title pictures,
// the join screen and its Christmas version, the draw, victory and score
// screens. The asset generator asks for each item of the data file here;
// every picture comes with its own palette, whose entries 240..255 are the
// user-interface colours shared by all palettes.
#pragma once

#include "tools/art/picture.h"

namespace art {

// Fills `out` with picture `item` of the data file and returns true, or
// returns false for items that are not full-screen pictures (5, 7, 8, 9,
// 11..14, 18, 19, 26 and 27 are).
bool makeScreenPicture(int item, Picture& out);

// The join screen dressed for Christmas, with the join screen's panels in
// the same places.
void makeChristmasMenu(Picture& out);

} // namespace art
