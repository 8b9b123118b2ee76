// A small PNG encoder for the icon: 8-bit RGBA, one IDAT chunk of filter-0
// rows, compressed by zlib.
#include "tools/art/icon/icon_art.h"

#include <zlib.h>

namespace art::icon {
namespace {

// Builds a PNG in memory. encodeIconPng checks the pixel buffer, flattens it into rows, compresses
// them and then appends the chunks in file order. putChunk frames each chunk, with put32 writing
// its length and checksum most significant byte first. The output is replaced only after
// compression succeeds, so a failure leaves the caller's bytes as they were.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

} // namespace

bool encodeIconPng(const IconImage& image, std::vector<uint8_t>& file) {
    const size_t row = 4 * static_cast<size_t>(image.size);
    if (image.size <= 0 || image.rgba.size() != row * image.size) return false;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * image.size);
    for (int y = 0; y < image.size; ++y) {
        // Each row starts with its filter type, so a 16-pixel icon gives 16 * 65 = 1040 bytes.
        raw.push_back(0);
        raw.insert(raw.end(), image.rgba.begin() + static_cast<long>(row * y),
                   image.rgba.begin() + static_cast<long>(row * (y + 1)));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    // compress2 has changed packedSize from the worst-case bound to the real length.
    packed.resize(packedSize);

    file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.size));
    put32(header, static_cast<uint32_t>(image.size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    return true;
}

} // namespace art::icon
