// A minimal PNG encoder over zlib: one IDAT chunk of filter-0 rows.
#include "tools/art/screens/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace art::screens {
namespace {

// Appends x with its most significant byte first, the order PNG uses for lengths, sizes and
// checksums: 320 becomes 00 00 01 40.
void put32(std::vector<unsigned char>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(static_cast<unsigned char>(x >> s));
}

// The length field counts the data alone, but the checksum covers type and data together, so the
// two are joined in body first. An empty data vector gives a valid chunk of length 0, as IEND
// needs.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

bool writePng(const std::string& path, const Picture& picture, int scale) {
    const int w = 320 * scale, h = 200 * scale;
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            // Integer division repeats each source pixel: at scale 2, output columns 6 and 7 both
            // read column 3.
            const int index = picture.pixels[(y / scale) * 320 + x / scale];
            for (int k = 0; k < 3; ++k) {
                const int v = picture.palette[3 * index + k] & 63;
                // Widens 6 bits to 8 by repeating the top two bits at the bottom, so 0 stays 0, 32
                // becomes 130 and 63 reaches the full 255.
                raw.push_back(static_cast<unsigned char>((v << 2) | (v >> 4)));
            }
        }
    }
    // Worst-case size for the buffer; compress2 replaces it with the real size, and the resize
    // below then drops the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<uint32_t>(w));
    put32(header, static_cast<uint32_t>(h));
    // Bit depth 8 and colour type 2 (RGB), then standard compression and filtering, no
    // interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closes the file even after a short write, and counts a failed close as failure because
    // buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace art::screens
