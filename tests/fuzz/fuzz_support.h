// What the fuzz targets share: a scratch directory of their own for the
// files an input becomes, removed when the target ends, and small file
// helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// This process's scratch directory (made on the first call, in /dev/shm
// when it exists, else in TMPDIR or /tmp; removed at exit).
const std::string& scratchDirectory();

// Writes the bytes into `path`, replacing it; aborts when that fails, so
// a full disk is never mistaken for a finding.
void writeFile(const std::string& path, const uint8_t* data, size_t size);

// Removes `path` and everything below it; links are removed, not followed.
void removeTree(const std::string& path);

// The names directly inside `dir`, sorted, joined by "/" ("" when empty).
std::string listDirectory(const std::string& dir);

} // namespace fuzz
