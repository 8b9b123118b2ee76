// Writes test recordings into picture memory.
#include "tests/support/demo_builder.h"

#include "core/demo_playback.h"
#include "core/record.h"

#include <cstring>

namespace zorvik_test {

namespace {

// `at` is a byte offset into the item and needs no alignment, since the value is copied with
// memcpy.
void writeWord(uint8_t* item, int at, uint32_t value) {
    if (m.byteSwapData == 1) value = __builtin_bswap32(value);
    std::memcpy(item + at, &value, sizeof value);
}

} // namespace

void writeDemo(int item, const DemoRecording& demo) {
    uint8_t* place = picture(item);
    if (place == nullptr) return;
    // Wiped first, so a shorter recording leaves none of an earlier stream behind.
    std::memset(place, 0, kPictureBytes);
    writeWord(place, kDemoPlayerCountAt, demo.players);
    writeWord(place, kDemoLengthAt, demo.frames);
    writeWord(place, kDemoFrameCounterAt, static_cast<uint32_t>(demo.frameCounter));
    place[kDemoThemeAt] = demo.theme;
    const size_t start = kDemoStreamBase + kDemoFirstPosition;
    const size_t room = kPictureBytes - start;
    // An empty vector may hand out a null pointer, which memcpy must not get; a stream longer than
    // `room` is cut off there.
    if (!demo.stream.empty())
        std::memcpy(place + start, demo.stream.data(), demo.stream.size() < room ? demo.stream.size() : room);
}

} // namespace zorvik_test
