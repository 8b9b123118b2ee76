// One frame's inputs as a value: what the keyboards and pads of the seats
// wrote into the input slots before a frame step, and the host commands of
// that frame (start, add a bot, pause, escape, seats handed to bots).
//
// The local game writes its events straight into the record. A recording
// or a network game instead captures them into a FrameInput, which is then
// applied right before the frame step; applying reproduces exactly what the
// events would have written, so the game plays the same either way. A slot
// byte is written or not, and when written it is 0 or 1: a held key stays
// held in the record until a release is written.
#pragma once

#include <cstdint>

inline constexpr int kInputSlots = 8;
inline constexpr int kSlotKeys = 7; // bytes 0..6 of an input slot

// The host commands of a frame.
inline constexpr uint8_t kCommandStart = 1;
inline constexpr uint8_t kCommandAddBot = 2;
inline constexpr uint8_t kCommandPause = 4;
inline constexpr uint8_t kCommandEscape = 8;
inline constexpr uint8_t kKnownCommands = 15;

// Bit b of `written` says byte b of the slot was written this frame, bit b
// of `values` what was written.
struct SlotWrite {
    uint8_t written;
    uint8_t values;
};

struct FrameInput {
    SlotWrite slots[kInputSlots];
    uint8_t commands;
    // Input slots whose seats bots take over from this frame on.
    uint8_t takeover;
};

inline bool sameInput(const FrameInput& a, const FrameInput& b) {
    for (int s = 0; s < kInputSlots; ++s)
        if (a.slots[s].written != b.slots[s].written || a.slots[s].values != b.slots[s].values) return false;
    return a.commands == b.commands && a.takeover == b.takeover;
}

inline bool emptyInput(const FrameInput& input) {
    return sameInput(input, FrameInput{});
}

// While capture is on, the humans' writes of zorvik_update_input and the
// pause and escape requests go into the captured input instead of the
// record; the bots' writes still go to the record.
void setInputCapture(bool on);
bool inputCaptureOn();
// The input captured since the last call; the capture starts afresh.
FrameInput takeCapturedInput();
// Called by zorvik_update_input for a human slot under capture.
void captureSlotWrite(int slot, int type, int value);
// Pause and escape: at once, or into the capture.
void requestPause();
void requestEscape();

// Writes `input` into the record as the events would have.
void applyFrameInput(const FrameInput& input);

// One deterministic frame: the input applied, the autofire rule, the frame
// step and the work right after it (zorvik_step_frame).
void advanceFrame(const FrameInput& input);
