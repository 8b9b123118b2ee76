// Frame composition: the picture of each screen built in `loadBuffer`, the
// palette fades, text drawing.
#pragma once

#include <cstdint>

void fadeStep();
void uploadPalette();
void drawArenaFrame();
void drawMenuFrame();
void drawDrawScreen();
void drawScoreScreen();
void drawVictoryScreen();
void drawPause();
void drawText(const char* text, int destination, int colour);
