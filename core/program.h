// The frame step: one call, one displayed frame.
//
// The game logic is one long-running program (title, menu, matches) that
// waits for the display at exactly two places: the wait of the start-up and
// the menu (resumeSelector 1) and the wait of the game's frame loop
// (resumeSelector 2). The frame step runs from where the previous call
// stopped to the next wait; each wait writes its selector and advances
// `frameCounter` by one, so one call advances the record by one frame.
#pragma once

void program();

// The two waits. The game logic calls one of them at the end of every
// frame and then returns up to program().
void waitMenuFrame();  // resumeSelector 1: the top of the main loop next
void waitGameFrame();  // resumeSelector 2: the next game frame next
