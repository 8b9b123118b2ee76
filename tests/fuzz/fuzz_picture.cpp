// The picture decoder on any bytes, into a whole picture and into a place
// cut short: it must stay inside both buffers.
#include "core/loader.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> out(64000);
    const size_t whole = decodeRunLength(data, size, out.data(), out.size());
    if (whole > out.size()) abort();
    // A place whose size the input chooses, allocated exactly, so that the
    // address sanitizer sees a write one byte past it.
    const size_t cut = size > 0 ? (data[0] * 251u) % 64001u : 0;
    std::vector<uint8_t> small(cut);
    const size_t written = decodeRunLength(data, size, small.data(), small.size());
    if (written > cut || written > whole) {
        fprintf(stderr, "decoded %zu pixels into a place of %zu\n", written, cut);
        abort();
    }
    return 0;
}
