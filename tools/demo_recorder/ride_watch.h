// What a demo shows of the kangaroos, watched frame by frame: the frames on
// which some player rides, and the jumps riders make (a hop or a leap begun
// by the jump key; the hop with which a kangaroo hatches is no jump).
#pragma once

namespace demos {

struct RideWatch {
    int riderFrames = 0;
    int jumps = 0;
    bool wasRiding[8] = {};
    bool wasJumping[8] = {};

    // Looks at the record after one frame of the round.
    void watch();
    bool showsRiderAndJump() const { return riderFrames > 0 && jumps > 0; }
};

} // namespace demos
