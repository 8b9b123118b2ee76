// The demo check (-e): the frame counter expected at the end of each of
// the sixteen recorded demos, in the order the attract sequence plays them.
// These values belong to the recordings in assets/demos: their recording
// script (assets/demos/record.sh) writes them here, and whoever records the
// demos anew commits them together.
#pragma once

inline constexpr int kFrameResult[16] = {9667, 8051, 7499, 7959, 7775, 10408, 11553, 11147,
                                         5504, 11159, 5972, 9243, 12634, 12090, 10379, 7431};

// One step of the check, called at the top of each frame while -e is on.
// Returns -1 to go on, or the exit status when the check has ended.
struct DemoCheck {
    bool isActive = false;  // the game was outside the menu at the last check
    int zz = 0;             // demos verified
};
int demoCheckStep(DemoCheck& check, bool inMenu, int frameCounter, const int expected[16]);
