// Counting the riders and their jumps of a round, one frame at a time.
#include "tools/demo_recorder/ride_watch.h"

#include "core/record.h"

namespace demos {

void RideWatch::watch() {
    bool anyRider = false;
    for (int p = 0; p < kSlots; ++p) {
        const bool player = p < m.playerCount && m.playerStatus[p] == 1;
        const bool riding = player && m.ridingFlag[p] == 1;
        const bool jumping = riding && (m.jumpState[p] == 1 || m.jumpState[p] == 2);
        if (jumping && !wasJumping[p] && wasRiding[p]) jumps += 1;
        anyRider = anyRider || riding;
        wasRiding[p] = riding;
        wasJumping[p] = jumping;
    }
    if (anyRider) riderFrames += 1;
}

} // namespace demos
