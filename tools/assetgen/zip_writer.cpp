// ZIP archive writer over zlib's raw deflate.
#include "tools/assetgen/zip_writer.h"

#include <zlib.h>

namespace {

// Builds a whole ZIP archive in memory. Each member is deflated, then its local header, name and
// packed bytes go straight into the archive, while a matching directory record gathers in a second
// buffer. After the last member that buffer is appended and the end record closes the archive.
// Numbers are written low byte first, as the format demands, and the fixed date and time keep the
// clock out of the output.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr uint16_t kDosTime = 0;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool deflateRaw(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream stream{};
    // Window bits of -15 ask zlib for raw deflate without its own header and checksum, because ZIP
    // keeps the CRC and sizes in its headers.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // With room for the worst case, one deflate call with Z_FINISH can end the stream, so a result
    // other than Z_STREAM_END counts as failure.
    out.resize(deflateBound(&stream, in.size()) + 16);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace

bool writeZip(const std::vector<ZipMember>& members, std::vector<uint8_t>& archive) {
    archive.clear();
    std::vector<uint8_t> central;
    for (const ZipMember& member : members) {
        std::vector<uint8_t> packed;
        // On failure the archive holds only the earlier members and no directory, so the caller
        // must not use it.
        if (!deflateRaw(member.data, packed)) return false;
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, member.data.data(), static_cast<uInt>(member.data.size())));
        // Taken before the local header is appended, because the directory must point at that
        // header. The first member has offset 0; with a 1-byte name and 10 packed bytes, the
        // second starts at 30 + 1 + 10 = 41.
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        const auto nameLength = static_cast<uint32_t>(member.name.size());

        put32(archive, 0x04034b50);
        put16(archive, 20);  // version needed: deflate
        put16(archive, 0);   // flags
        put16(archive, 8);   // method: deflate
        put16(archive, kDosTime);
        put16(archive, kDosDate);
        put32(archive, crc);
        put32(archive, static_cast<uint32_t>(packed.size()));
        put32(archive, static_cast<uint32_t>(member.data.size()));
        put16(archive, nameLength);
        put16(archive, 0);
        archive.insert(archive.end(), member.name.begin(), member.name.end());
        archive.insert(archive.end(), packed.begin(), packed.end());

        put32(central, 0x02014b50);
        put16(central, 20);  // made by
        put16(central, 20);
        put16(central, 0);
        put16(central, 8);
        put16(central, kDosTime);
        put16(central, kDosDate);
        put32(central, crc);
        put32(central, static_cast<uint32_t>(packed.size()));
        put32(central, static_cast<uint32_t>(member.data.size()));
        put16(central, nameLength);
        put16(central, 0);  // extra
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central.insert(central.end(), member.name.begin(), member.name.end());
    }
    const uint32_t centralOffset = static_cast<uint32_t>(archive.size());
    archive.insert(archive.end(), central.begin(), central.end());
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // The entry count appears twice, for this disk and for the whole archive; with a single disk
    // the two are equal.
    put16(archive, static_cast<uint32_t>(members.size()));
    put16(archive, static_cast<uint32_t>(members.size()));
    put32(archive, static_cast<uint32_t>(central.size()));
    put32(archive, centralOffset);
    put16(archive, 0);
    return true;
}
