// A small ZIP writer: deflated members, no directory entries, fixed member
// dates, so the same members always give the same archive bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipMember {
    std::string name;
    std::vector<uint8_t> data;
};

// False when zlib fails.
bool writeZip(const std::vector<ZipMember>& members, std::vector<uint8_t>& archive);
