// Finds the asset archive inside the program and writes it out, so that
// standard tools can check it:
//
//   zorvik_romdump <program> <archive.zip>
//
// The archive is the stretch from the local header of its first member,
// "zorvik.dat", to the end of its end-of-central-directory record.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <program> <archive.zip>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t local[4] = {'P', 'K', 3, 4};
    const uint8_t end[4] = {'P', 'K', 5, 6};
    size_t start = 0;
    bool found = false;
    for (size_t i = 0; i + 40 < bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], local, 4) == 0 && bytes[i + 26] == 10 && std::memcmp(&bytes[i + 30], "zorvik.dat", 10) == 0) {
            start = i;
            found = true;
            break;
        }
    }
    if (!found) {
        fprintf(stderr, "no archive in %s\n", argv[1]);
        return 1;
    }
    for (size_t i = start; i + 22 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], end, 4) != 0) continue;
        const size_t comment = bytes[i + 20] | bytes[i + 21] << 8;
        const size_t stop = i + 22 + comment;
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&bytes[start]), static_cast<std::streamsize>(stop - start));
        return out ? 0 : 1;
    }
    fprintf(stderr, "archive in %s has no end record\n", argv[1]);
    return 1;
}
