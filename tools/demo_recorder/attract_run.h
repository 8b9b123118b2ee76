// The attract sequence as the game plays it with nobody at the keys: the
// menu starts a demo after 3,200 frames, then the next one 180 frames after
// each ends. What each demo ends in is what the demo check compares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demos {

struct DemoEnd {
    int item = 0;                   // the data-file item that was played
    int32_t frameCounter = 0;       // back in the menu (what -e compares)
    uint64_t stateHash = 0;         // playStateHash back in the menu
    uint64_t arenaHash = 0;         // arenaStateHash on the demo's last frame
    uint64_t recordedArenaHash = 0; // the live round's, from the recording
    int riderFrames = 0;            // frames of the demo on which some player rides
    int jumps = 0;                  // jumps riders begin during the demo
};

// Runs host frames of the session already started until `demos` demos have
// ended or `maxFrames` frames have passed.
std::vector<DemoEnd> runAttract(int demos, int maxFrames);

// The data-file items in the order the attract sequence plays them.
std::vector<int> attractOrder();

// The expected values kept beside the recordings, one demo per line:
// item, frame counter, state hash in hex. Lines starting with '#' are
// comments. Empty when the file cannot be read.
std::vector<DemoEnd> readExpected(const std::string& path);
bool writeExpected(const std::string& path, const std::vector<DemoEnd>& ends);

} // namespace demos
