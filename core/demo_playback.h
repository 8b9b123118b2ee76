// Playing the recorded demos of the attract sequence. A recording is a
// 64,000-byte item: a header with the player count, the length, the frame
// counter and the theme of the recorded round, then one input byte per
// player per frame (docs/demo_format.md).
#pragma once

#include <cstdint>

// Byte positions in a recording.
inline constexpr int kDemoPlayerCountAt = 0x0F;
inline constexpr int kDemoLengthAt = 0x13;
inline constexpr int kDemoFrameCounterAt = 0x17;
inline constexpr int kDemoThemeAt = 0x1F;
inline constexpr int kDemoStreamBase = 0x120;  // + `demoPosition`
inline constexpr uint32_t kDemoFirstPosition = 4;

// Takes the next demo of the table and starts it (`screenMode` 1), or skips
// it when its recording is damaged (the menu goes on).
void startDemo();

// True when the recording `item` can be played without reading outside it:
// 1 to 8 players, a length of at least one frame whose input stream ends
// within the item, and a theme 1..8.
bool demoRecordingValid(int item);

// The recorded frame counter and theme of the demo being played.
int32_t demoFrameCounter();
uint8_t demoTheme();

// The demo's inputs for the next frame, and its end by key or length.
void readDemoInput();
