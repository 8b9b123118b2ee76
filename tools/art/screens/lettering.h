// Lettering of the full-screen pictures: the ZORVIK logo, screen headings
// and small captions, all from one 5 x 7 capital alphabet.
//
// Big letters are drawn from the alphabet scaled up cell by cell, with the
// steps of their diagonals cut into smooth slopes, a face shaded along a ramp
// (a chrome "horizon" when the two middle shades differ), bevelled edges lit
// from the top left, a solid extrusion towards the bottom right and a black
// outline. Small captions are the alphabet at one pixel per cell with a
// black shadow.
#pragma once

#include "tools/art/screens/canvas.h"

namespace art::screens {

struct LetterStyle {
    int cell = 4;       // pixels per alphabet cell
    double slant = 0.0; // columns moved right per row upwards (italics)
    int faceRamp = 0;   // face shades: top, upper middle, lower middle, bottom
    int top = 15, upperMid = 9, lowerMid = 5, bottom = 11;
    int depthRamp = 0; // extrusion ramp and depth in pixels (0: none)
    int depth = 0;
    int depthShade = 5;
    int outline = 1;    // black outline width, 1 or 2
    int spacing = 1;    // cells between letters
    bool smooth = true; // cut the steps of diagonals into slopes
};

// Width in pixels of `text` set in `style`.
int letteringWidth(const char* text, const LetterStyle& style);
// Draws `text` with its top-left at (x, y); returns the width.
int drawLettering(Canvas& c, const char* text, int x, int y, const LetterStyle& style);
// Draws `text` centred on column `cx`.
void drawLetteringCentred(Canvas& c, const char* text, int cx, int y, const LetterStyle& style);

// Small captions: 6 pixels per letter, black shadow below and to the right.
int captionWidth(const char* text);
void drawCaption(Canvas& c, const char* text, int x, int y, uint8_t colour);
void drawCaptionCentred(Canvas& c, const char* text, int cx, int y, uint8_t colour);

} // namespace art::screens
