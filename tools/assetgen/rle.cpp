// Run-length encoder for picture items.
#include "tools/assetgen/rle.h"

// Packs the pixels greedily from left to right, adding one or two bytes to the output per step.
std::vector<uint8_t> encodeRunLength(const uint8_t* pixels, size_t count) {
    std::vector<uint8_t> out;
    out.reserve(count / 2);
    size_t i = 0;
    while (i < count) {
        const uint8_t value = pixels[i];
        size_t run = 1;
        while (i + run < count && run < 63 && pixels[i + run] == value) ++run;
        if (run == 1 && value < 0xC0) {
            out.push_back(value);
        } else {
            // A lone 0xC5 becomes 0xC1 0xC5, since bare it would read as a run of five.
            out.push_back(static_cast<uint8_t>(0xC0 + run));
            out.push_back(value);
        }
        i += run;
    }
    return out;
}
