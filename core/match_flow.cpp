// The match flow (filled in by the match rules): for now the cold start and
// a menu that shows its pictures and waits.
#include "core/match_flow.h"

#include "core/frame_composition.h"
#include "core/loader.h"
#include "core/program.h"
#include "core/record.h"

void coldStart() {
    m.attractTimer = m.attractDelay;
    loadAllPictures();
    if (m.executionFinished) return;
    uploadPalette();
    enterMenu();
    menuFrame();
}

void mainLoopTop() {
    if (m.screenMode == 1) {
        matchStart();
        gameFrame();
        return;
    }
    menuFrame();
}

void enterMenu() {
    m.screenSourceFlag = 1;
    m.escPressed = 0;
    m.screenMode = 83;
    m.gamePhase = 3;
}

void menuFrame() {
    m.escPressed = 0;
    if (m.pictureTime != 0) m.pictureTime -= 1;
    drawMenuFrame();
    fadeStep();
    waitMenuFrame();
}

void matchStart() { roundStart(); }

void roundStart() { m.gamePhase = 3; }

void gameFrame() {
    if (m.gamePhase == 77) {
        enterMenu();
        menuFrame();
        return;
    }
    if (m.escPressed == 1) m.gamePhase = 77;
    fadeStep();
    waitGameFrame();
}
