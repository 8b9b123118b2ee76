// The SDL front end's process-wide state: the settings read from the
// command line, the window objects, and the frame loop's flags.
#pragma once

#include <SDL.h>
#include <cstdint>

extern int xbrzFactor;        // 1..6, -x
extern int joystickDeadZone;  // -d
extern uint8_t slowMode;      // -2 (recorded only)
extern uint8_t exitAtFrame;   // -4
extern int exitAtFrameNumber;
extern int noVGA;             // no window: -4 -1, or video failed to start
extern int done;              // ends the main loop after this frame

extern SDL_Window* window;
extern Uint32 windowID;
extern SDL_Renderer* renderer;
extern SDL_Texture* texture;
extern int widthTexture;
extern int heightTexture;

// Window size wanted after a resize, applied before the next frame.
extern int width;
extern int height;
extern uint8_t resizeDone;

// Frames of the running round (0 outside a running round).
extern int beeingPlaying;

// Ends the process: SDL shut down, then exit with `status`.
[[noreturn]] void quit(int status);

// One displayed frame.
void loop();

// All pending SDL events into the record's input slots.
void pollEvent();
void updateKeyboard(uint8_t scancode, int pressed);

// Writes the key help.
void printKeys();
