// The game's main loop as per-frame functions: the cold start, the menu,
// matches made of rounds, the end screens and the way back to the menu.
// Each entry runs one frame and ends it with one of the two waits of
// program.h (or ends the game).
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

// The first frame of a match: counters, then the first round.
void matchStart();

// The start of a round: clocks, theme, teams and the arena.
void roundStart();
