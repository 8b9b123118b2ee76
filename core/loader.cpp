// Loading the data file into picture memory.
//
// The file has no directory: the record's item table holds the size of
// every item, and the start of an item is the sum of the sizes before it.
// A picture item is a 4-byte size, 124 unused bytes, the run-length coded
// pixels, the byte 0x0C and a palette of 8-bit intensities. The decoder
// stops at the end of the item's pixel data and at the end of its 64,000
// byte place, so a damaged item cannot spill into its neighbours.
#include "core/loader.h"

#include "core/frame_composition.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kTrailerBytes = 769;  // 0x0C and the palette

uint32_t itemStart(int item) { return m.itemTable[item]; }
uint32_t itemSpan(int item) { return m.itemTable[item + 1] - m.itemTable[item]; }

// The size field in the machine's order, swapped when the record says the
// file's order differs (the host sets that from the machine's order).
uint32_t readSize(const uint8_t* bytes) {
    uint32_t size;
    std::memcpy(&size, bytes, 4);
    if (m.byteSwapData == 1)
        size = (size >> 24) | ((size >> 8) & 0xFF00u) | ((size << 8) & 0xFF0000u) | (size << 24);
    return size;
}

void failLoad(const char* text) {
    closeDataFile();
    printText(text);
    endGame();
}

// Pulls the item's pixel bytes through `loadBuffer`, refilling it from the
// file in 65,535-byte pieces, and decodes them into `out`.
void decodeItem(size_t pixelBytes, size_t buffered, uint8_t* out) {
    size_t position = kHeaderBytes;
    size_t consumed = 0;
    size_t written = 0;
    auto next = [&](uint8_t& value) {
        if (consumed >= pixelBytes) return false;
        if (position >= buffered) {
            bool failed = false;
            buffered = readDataFile(m.loadBuffer, kLoadBufferBytes, &failed);
            position = 0;
            if (buffered == 0) return false;
        }
        value = m.loadBuffer[position++];
        consumed += 1;
        return true;
    };
    while (written < kPictureBytes) {
        uint8_t b;
        if (!next(b)) break;
        if (b >= 0xC0) {
            uint8_t v;
            if (!next(v)) break;
            size_t n = b & 0x3Fu;
            if (n > kPictureBytes - written) n = kPictureBytes - written;
            std::memset(out + written, v, n);
            written += n;
        } else {
            out[written++] = b;
        }
    }
}

} // namespace

size_t decodeRunLength(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) {
    size_t in = 0, out = 0;
    while (out < outputSize && in < inputSize) {
        const uint8_t b = input[in++];
        if (b >= 0xC0) {
            if (in >= inputSize) break;
            const uint8_t v = input[in++];
            size_t n = b & 0x3Fu;
            if (n > outputSize - out) n = outputSize - out;
            std::memset(output + out, v, n);
            out += n;
        } else {
            output[out++] = b;
        }
    }
    return out;
}

void convertItemTable() {
    uint32_t sum = m.dataFileBase;
    for (int i = 0; i < 59 && m.itemTable[i] != 0xFFFFFFFFu; ++i) {
        sum += m.itemTable[i];
        m.itemTable[i] = sum;
    }
}

bool loadPicture(int item) {
    uint8_t* place = picture(item);
    if (place == nullptr) return true;
    if (!openDataFile(m.dataFileName)) {
        failLoad(m.tables.loadErrorText);
        return false;
    }
    const uint32_t start = itemStart(item);
    seekDataFile(start);
    bool failed = false;
    const size_t buffered = readDataFile(m.loadBuffer, kLoadBufferBytes, &failed);
    if (failed || buffered < 4) {
        failLoad(m.tables.loadErrorText);
        return false;
    }
    // The item's own size field, bounded by the item table: whichever is
    // smaller is where the item really ends.
    uint32_t size = readSize(m.loadBuffer);
    const uint32_t span = itemSpan(item);
    if (size > span) size = span;
    const size_t pixelBytes = size > kHeaderBytes + kTrailerBytes ? size - kHeaderBytes - kTrailerBytes : 0;
    decodeItem(pixelBytes, buffered, place);
    if (size >= kPaletteBytes) {
        seekDataFile(start + size - kPaletteBytes);
        bool paletteFailed = false;
        uint8_t palette8[kPaletteBytes];
        const size_t read = readDataFile(palette8, kPaletteBytes, &paletteFailed);
        for (size_t i = 0; i < read; ++i) m.loadedPalette[i] = static_cast<uint8_t>(palette8[i] >> 2);
    }
    if (!closeDataFile()) {
        printText(m.tables.loadErrorText);
        endGame();
        return false;
    }
    return true;
}

bool loadRaw(int item) {
    uint8_t* place = picture(item);
    if (place == nullptr) return true;
    if (!openDataFile(m.dataFileName)) {
        failLoad("\aERROR WHILE LOADING.\r\n$");
        return false;
    }
    seekDataFile(itemStart(item));
    // A demo item is at most its place; a shorter (damaged) file leaves the
    // rest of the place as it was.
    size_t count = itemSpan(item) < kPictureBytes ? itemSpan(item) : kPictureBytes;
    bool failed = false;
    readDataFile(place, count, &failed);
    closeDataFile();
    return true;
}

void loadAllPictures() {
    if (m.skipPictureLoad != 1) {
        m.skipPictureLoad = 2;
        convertItemTable();
        static constexpr int kPictureOrder1[] = {0,  1,  2,  7,  8,  9,  10, 3,  6,  11, 12, 13, 14,
                                                 15, 16, 18, 19, 20, 21, 22, 23, 24, 17, 25, 26, 27};
        static constexpr int kDemoOrder1[] = {30, 31, 32, 33, 34, 37};
        static constexpr int kPictureOrder2[] = {35, 36, 38, 39, 40, 41, 42, 43};
        static constexpr int kDemoOrder2[] = {44, 45, 46, 47, 48, 49, 50, 51};
        static constexpr int kPictureOrder3[] = {52, 53, 54};
        static constexpr int kDemoOrder3[] = {55, 56};
        static constexpr int kPictureOrder4[] = {4, 5};
        for (int item : kPictureOrder1)
            if (!loadPicture(item)) return;
        for (int item : kDemoOrder1)
            if (!loadRaw(item)) return;
        for (int item : kPictureOrder2)
            if (!loadPicture(item)) return;
        for (int item : kDemoOrder2)
            if (!loadRaw(item)) return;
        for (int item : kPictureOrder3)
            if (!loadPicture(item)) return;
        for (int item : kDemoOrder3)
            if (!loadRaw(item)) return;
        for (int item : kPictureOrder4)
            if (!loadPicture(item)) return;
    }
    uploadPalette();
}
