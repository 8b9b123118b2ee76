// Input state of the front end shared with the frame loop: which keys and
// buttons are held, and which controllers hold start or select.
#pragma once

extern int anyButtonPushedMask;        // bit (scancode or button number mod 32) per held key or button
extern int anyStartButtonPushedMask;   // bit (instance mod 32) per controller holding start
extern int anySelectButtonPushedMask;  // bit (instance mod 32) per controller holding select

// The gate of every keyboard and controller path: nothing in demo-check mode.
void updateInput(int type, int player, int value, bool isAI);
