// The two keyboard sets (seats 7 and 6), the special keys, and the key help.
#include "common/frame_input.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "sdl2/video.h"

// Turns key scancodes into input values for seats 7 and 6 and into requests such as pause, escape
// and fullscreen. A key event first updates the held-key mask, which the frame loop passes to its
// turbo decision, and then goes through one switch. Seat keys leave it through updateInput, while
// the special keys act directly.
int anyButtonPushedMask = 0;

void updateInput(int type, int player, int value, bool isAI) {
    // Only the seat inputs stop here; updateKeyboard still updates the mask and serves the special
    // keys during a demo check.
    if (checkDemoMode) return;
    zorvik_update_input(type, player, value, isAI);
}

void updateKeyboard(uint8_t scancode, int pressed) {
    // Scancodes 32 apart share a bit: A (4) and Right Ctrl (228) both use bit 4, so a bit does not
    // identify one key.
    if (pressed)
        anyButtonPushedMask |= 1 << (scancode % 32);
    else
        anyButtonPushedMask &= ~(1 << (scancode % 32));
    log_debug("updateKeyboard %d", scancode);
    switch (scancode) {
    case 82: updateInput(4, 7, pressed, false); break;  // Up
    case 81: updateInput(5, 7, pressed, false); break;  // Down
    case 80: updateInput(6, 7, pressed, false); break;  // Left
    case 79: updateInput(7, 7, pressed, false); break;  // Right
    case 228:                                           // Right Ctrl
    case 77:                                            // End
    case 98:                                            // Keypad 0
    case 231:                                           // Right GUI
        // The value of pressed is passed on as it is, so a release reaches the seat as 0 by the
        // same path.
        updateInput(0, 7, pressed, false);
        break;
    case 230:  // Right Alt
    case 99:   // Keypad period
    case 78:   // Page Down
        updateInput(8, 7, pressed, false);
        break;
    case 229:  // Right Shift
    case 74:   // Home
        updateInput(9, 7, pressed, false);
        break;
    case 58: updateInput(10, 7, pressed, false); break;  // F1
    case 59: updateInput(11, 7, pressed, false); break;  // F2
    case 26: updateInput(4, 6, pressed, false); break;   // W
    case 22: updateInput(5, 6, pressed, false); break;   // S
    case 4: updateInput(6, 6, pressed, false); break;    // A
    case 7: updateInput(7, 6, pressed, false); break;    // D
    case 224:                                            // Left Ctrl
    case 227:                                            // Left GUI
        updateInput(0, 6, pressed, false);
        break;
    case 226: updateInput(8, 6, pressed, false); break;  // Left Alt
    case 225: updateInput(9, 6, pressed, false); break;  // Left Shift
    case 44: updateInput(2, 6, pressed, false); break;   // Space
    case 40:                                             // Return
        // Return belongs to both seats, so each of them gets the start input.
        updateInput(3, 6, pressed, false);
        updateInput(3, 7, pressed, false);
        break;
    case 88:  // Keypad Enter
        updateInput(3, 6, pressed, false);
        updateInput(3, 7, pressed, false);
        // Keypad Enter is also a jump key of seat 7, with the same input 9 as Right Shift and
        // Home.
        updateInput(9, 7, pressed, false);
        break;
    case 19:  // P
    case 72:  // Pause
        if (pressed) requestPause();
        break;
    case 41:  // Escape
        if (pressed) {
            // During an active game Escape counts only once beeingPlaying has passed 60; with no
            // active game it counts at once.
            if (beeingPlaying > 60 || !isGameActive()) requestEscape();
            // main tests done between frames, so the current frame is still completed.
            if (inTheMenu()) done = 1;
        }
        break;
    case 68:  // F11: fullscreen on and off
        if (pressed) toggleFullscreen();
        break;
    default: log_debug("updateKeyboard not handled %d %d\n", scancode, pressed); break;
    }
}

// The text is written by hand, so a key changed in updateKeyboard must be changed here too.
void printKeys() {
    log_info("Keys   Space - Add a bot\n");
    log_info("       Return - Start a game\n");
    log_info("       P or Pause/Break - Pause\n");
    log_info("       ESC - Quit\n");
    log_info("1st player\n");
    log_info("       Left - Left\n");
    log_info("       Right - Right\n");
    log_info("       Up - Up\n");
    log_info("       Down - Down\n");
    log_info("       Right Ctrl, End, Keypad 0 or Right GUI - Lay bomb\n");
    log_info("       Right Alt, Keypad Dot or PageDown - Ignite bomb\n");
    log_info("       Right Shift, Keypad Enter or Home - Jump\n");
    log_info("2nd player\n");
    log_info("       A - Left\n");
    log_info("       D - Right\n");
    log_info("       W - Up\n");
    log_info("       S - Down\n");
    log_info("       Left Ctrl or Left GUI - Lay bomb\n");
    log_info("       Left Alt - Ignite bomb\n");
    log_info("       Left Shift - Jump\n\n");
    log_info("run with -h to list options\n");
}
