// The painters of the arena pictures, one per sheet or background, called by
// makeArenaPicture. Each paints into a picture that already holds the arena
// palette and index 0 everywhere.
#pragma once

#include "../picture.h"

namespace art {

void paintBackground(int theme, int frame, Picture& p); // theme 1..8, frame 0..2
void paintSpriteSheet(Picture& p);                      // item 4
void paintFont(Picture& p);                             // rows 165..177 of item 4
void paintTileSheet(Picture& p);                        // item 25
void paintPlayerSheet(int colour, Picture& p);          // items 38, 41, 42, 40
void paintRidingSheet(Picture& p);                      // item 39
void paintMonsterSheet(int item, Picture& p);           // items 10, 24
void paintLayerSheet(Picture& p);                       // item 52
void paintPuzzleSheet(Picture& p);                      // item 36
void paintExtraSheet(int item, Picture& p);             // items 3, 6, 54
void paintDecorations(int item, Picture& p);            // theme-layer pieces in 10, 24, 54

// Draws a text in the font's letters with the given face and shadow colours.
void drawLabel(Picture& p, int x, int y, const char* text, int faceHigh, int faceLow, int shadow);

} // namespace art
