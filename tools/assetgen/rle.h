// The run-length coder of the data file's pictures (the 256-colour PCX
// convention): a byte 0xC0 + n (n = 1..63) followed by a value is a run of n
// pixels; any other byte below 0xC0 is one pixel; a value of 0xC0 or more is
// always written as a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> encodeRunLength(const uint8_t* pixels, size_t count);
