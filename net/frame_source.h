// Where the program's frames come from: the local game as it always was,
// the local game recorded to a replay (--record), a replay played back
// (--replay), or a network game (--host, --join; recorded too with
// --record). The front end calls frameSourceStep in place of zorvik_loop.
#pragma once

#include <cstdint>

struct FrameSourceSettings {
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    bool hosting = false;
    bool joining = false;
    char hostName[256] = "";
    uint16_t port = 2326;
    int inputDelay = 2;
};

extern FrameSourceSettings frameSource;

// After start-up: opens the replay or the network game. False (with the
// reason logged) when that fails.
bool frameSourceStart();
// One displayed frame's step; false when no frame was stepped (a network
// game waiting for a peer).
bool frameSourceStep();
// The replay has ended or the network game is over.
bool frameSourceFinished();
// A line for the window's title, else null.
const char* frameSourceStatus();
// Writes the status line over the picture about to be shown.
void frameSourceOverlay();
// Without a window nothing paces the frames: a network game keeps them at
// 60 per second here (the local game runs as fast as it can).
void frameSourcePaceHeadless();
// Finishes the recording and leaves the network game.
void frameSourceEnd();
