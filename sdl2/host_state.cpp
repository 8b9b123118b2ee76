// The front end's process-wide state and the end of the process.
#include "sdl2/host.h"

#include <cstdlib>

int xbrzFactor = 2;
int joystickDeadZone = 8000;
uint8_t slowMode = 0;
uint8_t exitAtFrame = 0;
int exitAtFrameNumber = 0;
int noVGA = 0;
int done = 0;
SDL_Window* window = nullptr;
Uint32 windowID = 0;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int widthTexture = 0;
int heightTexture = 0;
int width = 960;
int height = 600;
uint8_t resizeDone = 0;

void quit(int status) {
    SDL_Quit();
    exit(status);
}

