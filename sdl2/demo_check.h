// The demo check (-e): the frame counter expected at the end of each of
// the sixteen recorded demos, in the order the attract sequence plays them.
// These values belong to the recordings in assets/demos: whoever records
// the demos anew writes the new values here in the same commit.
#pragma once

inline constexpr int kFrameResult[16] = {195663, 60551,  77663,  53283,  45147,  79144,  75015,  149583,
                                         65639,  142559, 182999, 132883, 172439, 123599, 202267, 112111};

// One step of the check, called at the top of each frame while -e is on.
// Returns -1 to go on, or the exit status when the check has ended.
struct DemoCheck {
    bool isActive = false;  // the game was outside the menu at the last check
    int zz = 0;             // demos verified
};
int demoCheckStep(DemoCheck& check, bool inMenu, int frameCounter, const int expected[16]);
