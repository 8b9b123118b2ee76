// The front end's globals that the video output uses, for running it in the
// tests without the program's entry point. quit ends the process with the
// status, as the real one does after shutting SDL down.
#include <cstdio>
#include <cstdlib>

#include "sdl2/host.h"

int xbrzFactor = 2;
SDL_Window* window = nullptr;
Uint32 windowID = 7;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int widthTexture = 640;
int heightTexture = 400;
int width = 960;
int height = 600;
uint8_t resizeDone = 0;

void quit(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}
