// The game as the demo tests start it: a fresh session on the data file the
// build made, which holds the sixteen recordings of assets/demos.
#pragma once

#include <cstdint>

namespace demo_test {

// A fresh session on the generated data file; false when it cannot load.
bool startOnDataFile();

// Host frames until `done()` holds or `limit` frames have run; the frames run.
template <typename Done> int runUntil(Done done, int limit);

// A 32-bit value of a recording in picture memory.
uint32_t demoWord(int item, int at);
void setDemoWord(int item, int at, uint32_t value);

} // namespace demo_test

#include "tools/demo_recorder/game_session.h"

template <typename Done> int demo_test::runUntil(Done done, int limit) {
    int frames = 0;
    while (frames < limit && !done()) {
        demos::hostFrame();
        ++frames;
    }
    return frames;
}
