// Demo playback: a recorded match replays because the core does exactly
// what it did when it was recorded. The recording gives the seats' keys
// frame by frame (into `replayInput`, which the players read instead of
// their input slots), the frame counter and theme of the recorded round,
// and, at the same read position, the bonus codes the bricks and monsters
// left (read by the bonus rules).
//
// A recording comes from the data file and may be damaged: one whose
// header would make the stream run past its item is not played, and every
// read of the stream stays inside the item.
#include "core/demo_playback.h"

#include "core/record.h"

#include <cstring>

namespace {

constexpr uint32_t kDemoBytes = kPictureBytes;

const uint8_t* demoItem() { return picture(static_cast<int>(m.demoStart)); }

uint32_t readWord(const uint8_t* item, int at) {
    uint32_t value;
    std::memcpy(&value, item + at, sizeof value);
    if (m.byteSwapData == 1) value = __builtin_bswap32(value);
    return value;
}

} // namespace

bool demoRecordingValid(int item) {
    const uint8_t* demo = picture(item);
    if (demo == nullptr) return false;
    const uint32_t players = readWord(demo, kDemoPlayerCountAt);
    const uint32_t frames = readWord(demo, kDemoLengthAt);
    const uint8_t theme = demo[kDemoThemeAt];
    // A match has at least one seat: a recording without players is as
    // damaged as one with more than eight.
    if (players < 1 || players > kSlots) return false;
    if (theme < 1 || theme > 8) return false;
    if (frames == 0) return false;
    const uint64_t streamEnd = kDemoStreamBase + kDemoFirstPosition + uint64_t{frames} * players;
    return streamEnd <= kDemoBytes;
}

void startDemo() {
    const int index = m.nextDemoIndex >= 0 && m.nextDemoIndex < 64 ? m.nextDemoIndex : 0;
    m.nextDemoIndex = index + 4 >= 64 ? 0 : index + 4;
    const int item = m.tables.demoTable[index / 4];
    if (!demoRecordingValid(item)) return;  // skipped: the menu goes on
    m.demoStart = static_cast<uint32_t>(item);
    m.demoPosition = kDemoFirstPosition;
    m.demoFramesLeft = readWord(demoItem(), kDemoLengthAt);
    m.replayFlag = 2;
    m.demoPlayerCount = readWord(demoItem(), kDemoPlayerCountAt);
    m.playerCount = static_cast<int32_t>(m.demoPlayerCount);
    m.screenMode = 1;
}

int32_t demoFrameCounter() {
    const uint8_t* demo = demoItem();
    return demo != nullptr ? static_cast<int32_t>(readWord(demo, kDemoFrameCounterAt)) : m.frameCounter;
}

uint8_t demoTheme() {
    const uint8_t* demo = demoItem();
    return demo != nullptr ? demo[kDemoThemeAt] : m.themeNumber;
}

void readDemoInput() {
    const uint8_t* demo = demoItem();
    const uint32_t players = m.demoPlayerCount <= kSlots ? m.demoPlayerCount : kSlots;
    const uint64_t end = uint64_t{kDemoStreamBase} + m.demoPosition + players;
    // The stream can run out before the length does when the bonus codes
    // read from it have taken it to the end of the item.
    const bool streamOver = demo == nullptr || end > kDemoBytes;
    if (!streamOver) {
        for (uint32_t p = 0; p < players; ++p) {
            const uint8_t keys = demo[kDemoStreamBase + m.demoPosition + p];
            for (int bit = 0; bit < kInputSlotBytes; ++bit)
                m.replayInput[kInputSlotBytes * p + bit] = static_cast<uint8_t>((keys >> bit) & 1);
        }
        m.demoPosition += players;
    }
    // Any key ends the demo and puts the next one off.
    if (m.input.inputChangedFlag == 1) m.escPressed = 1;
    if (m.escPressed == 1) m.attractTimer = m.attractDelay;
    // The demo's own end keeps the short wait before the next one.
    if (m.demoFramesLeft > 0) m.demoFramesLeft -= 1;
    if (m.demoFramesLeft == 0 || streamOver) m.escPressed = 1;
}
