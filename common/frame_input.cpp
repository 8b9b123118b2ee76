// Capturing a frame's events into a FrameInput and applying it to the record.
#include "common/frame_input.h"

#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <cstring>

namespace {

// Slot byte written by each action code (-1: none), as zorvik_update_input.
constexpr int kSlotByte[12] = {4, -1, -1, -1, 0, 3, 2, 1, 5, 6, 6, 5};

bool capturing = false;
FrameInput captured{};
// The select value last accepted and, below, the seat that sent it.
int captureSelectHeld = 0;
int captureSelectSeat = 0;

} // namespace

// Switching in either direction drops whatever was captured but not yet taken.
void setInputCapture(bool on) {
    capturing = on;
    captured = FrameInput{};
}

bool inputCaptureOn() {
    return capturing;
}

FrameInput takeCapturedInput() {
    const FrameInput input = captured;
    captured = FrameInput{};
    return input;
}

void captureSlotWrite(int slot, int type, int value) {
    SlotWrite& write = captured.slots[slot & 7];
    if (type >= 0 && type < 12 && kSlotByte[type] >= 0) {
        const uint8_t bit = static_cast<uint8_t>(1u << kSlotByte[type]);
        write.written |= bit;
        // The last write of a frame wins. Code 8 with value 1 sets bit 5 (0x20) in both masks; a
        // following 0 clears it in `values` only, so a release is recorded.
        write.values = static_cast<uint8_t>(value != 0 ? write.values | bit : write.values & ~bit);
    }
    if (type == 2) {
        // While one seat holds select, the others' select is ignored.
        if (captureSelectHeld != 1) {
            if (value != 0) captured.commands |= kCommandAddBot;
            captureSelectSeat = slot;
            captureSelectHeld = value;
        } else if (slot == captureSelectSeat) {
            // A repeated press by the holding seat ends here without a command, so one hold asks
            // for one bot. Its release (0) lets another seat's select through.
            captureSelectHeld = value;
        }
    }
    if (type == 3 && value != 0) captured.commands |= kCommandStart;
}

// Under capture the request waits in `commands` until applyFrameInput runs it. Several requests in
// one frame set the same bit and count once.
void requestPause() {
    if (capturing)
        captured.commands |= kCommandPause;
    else
        pauseGameButton();
}

void requestEscape() {
    if (capturing)
        captured.commands |= kCommandEscape;
    else
        pressESC();
}

void applyFrameInput(const FrameInput& input) {
    bool changed = false;
    for (int s = 0; s < kInputSlots; ++s) {
        const SlotWrite& write = input.slots[s];
        for (int b = 0; b < kSlotKeys; ++b) {
            if ((write.written >> b & 1) == 0) continue;
            const uint8_t value = static_cast<uint8_t>(write.values >> b & 1);
            m.input.humanInputSlots[s][b] = value;
            // Only a press counts as a change; a release is stored but does not raise the flag or
            // end a picture.
            changed |= value != 0;
        }
    }
    if (input.commands & kCommandStart) {
        m.input.startPressed = 1;
        changed = true;
    }
    if (input.commands & kCommandAddBot) {
        addOneAIPlayer();
        changed = true;
    }
    if (changed) {
        m.input.inputChangedFlag = 1;
        if (m.pictureTime != 0) pic_timeExit = 1;
    }
    if (input.commands & kCommandPause) pauseGameButton();
    if (input.commands & kCommandEscape) pressESC();
    if (input.takeover != 0) {
        // The seats played through these slots are played by bots from now
        // on, and the slots let go of every key.
        for (int p = 0; p < kSlots; ++p) {
            const int control = m.playerControl[p];
            // Skips seats without an input slot and seats already in the bot area.
            if (control < 0 || control >= kBotAreaOffset) continue;
            // `control` is a byte offset, so dividing by the slot size gives the slot number,
            // which is also the bit number in `takeover`.
            if ((input.takeover >> (control / kInputSlotBytes) & 1) == 0) continue;
            m.playerControl[p] = kBotAreaOffset + kInputSlotBytes * p;
        }
        // This comes after the key writes above, so keys pressed in the same input are cleared
        // too.
        for (int s = 0; s < kInputSlots; ++s)
            if (input.takeover >> s & 1) std::memset(m.input.humanInputSlots[s], 0, kInputSlotBytes);
    }
}

void advanceFrame(const FrameInput& input) {
    applyFrameInput(input);
    zorvik_deal_with_autofire();
    zorvik_step_frame();
}
