// The game's main loop as per-frame functions: the cold start, the menu
// (menu.h), matches made of rounds, the end screens, the demos
// (demo_playback.h) and the way back to the menu. Each entry runs one frame
// and ends it with one of the two waits of program.h (or ends the game).
//
// The frame that starts a match: the menu frame up to its start rules, the
// match start, the first round start and the first game frame (a running
// arena frame), ending with the game-frame wait. The frame in which
// `gamePhase` is 77: the menu is entered and that frame's menu frame runs,
// ending with the menu wait. So ESC written between two game frames makes
// the next frame set 77 and the one after it return to the menu.
#pragma once

// The first frame step: loads the data file, enters the menu and runs the
// first menu frame.
void coldStart();

// The top of the main loop (resumeSelector 1): a menu frame, or the start of
// a match when `screenMode` is 1.
void mainLoopTop();

// One frame of the game's frame loop (resumeSelector 2), by `gamePhase`.
void gameFrame();

// Entering the menu: at start-up and when a match is left.
void enterMenu();

// One menu frame, ending with the menu wait (or starting a match).
void menuFrame();

// The first frame of a match: counters, then the first round. The caller
// runs the game frame that follows in the same frame.
void matchStart();

// The start of a round: clocks, theme, teams and the arena.
void roundStart();

// The end of the arena rules of a running frame: a draw, a round won, or
// nothing yet.
void roundEndCheck();
