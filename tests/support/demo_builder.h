// Builds demo recordings in picture memory for tests: the header fields
// the game reads and the input stream, in the layout of
// docs/demo_format.md.
#pragma once

#include <cstdint>
#include <vector>

namespace zorvik_test {

struct DemoRecording {
    uint32_t players = 2;
    uint32_t frames = 0;        // length in frames
    int32_t frameCounter = 0;   // `frameCounter` at the start of the recorded round
    uint8_t theme = 1;
    // From 0x124 on: one byte per player per frame (bit i = input byte i),
    // and any bonus codes at the point of the stream where they are read.
    std::vector<uint8_t> stream;
};

// Writes the recording into the 64,000-byte place of data-file item
// `item` (zeroing the rest); 32-bit values in the record's byte order,
// swapped when `byteSwapData` is 1, as the game reads them.
void writeDemo(int item, const DemoRecording& demo);

} // namespace zorvik_test
