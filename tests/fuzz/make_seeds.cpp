// Writes the fuzz targets' seed corpora from the generated assets:
//
//   zorvik_fuzz_seeds <generated directory> <demo directory> <seed directory>
//
// data_file: one seed per item, its number and its bytes from the data
// file; picture: the run-length pixels of every picture item; demo: the 16
// recordings; archive: the asset archive, and small archives of some of
// its members; http: a few URLs and replies;
// bot_state: the state of fresh bots and of bots that are running;
// replay: short replays of the start-up options, without their checksum
// (the target seals them itself, see fuzz_replay.cpp).
#include "core/record.h"
#include "net/replay_file.h"
#include "net/rules_hash.h"
#include "tools/assetgen/zip_writer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    bytes.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return true;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

bool writeText(const std::string& path, const std::string& text) {
    return writeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s <generated directory> <demo directory> <seed directory>\n", argv[0]);
        return 2;
    }
    const std::string generated = argv[1], demos = argv[2], seeds = argv[3];
    for (const char* name :
         {"", "/data_file", "/picture", "/demo", "/archive", "/http", "/bot_state", "/replay"})
        mkdir((seeds + name).c_str(), 0755);
    bool ok = true;

    std::vector<uint8_t> data;
    if (!readFile(generated + "/zorvik.dat", data)) {
        fprintf(stderr, "cannot read %s/zorvik.dat\n", generated.c_str());
        return 1;
    }
    resetRecord();
    uint32_t start = 0;
    for (int item = 0; item < kItemCount; ++item) {
        const uint32_t size = m.itemTable[item + 1];
        if (size > 0 && start + size <= data.size()) {
            std::vector<uint8_t> seed{static_cast<uint8_t>(item)};
            seed.insert(seed.end(), data.begin() + start, data.begin() + start + size);
            ok &= writeFile(seeds + "/data_file/item" + std::to_string(item), seed.data(), seed.size());
            if (size > 128 + 769 && item != 30 && (item < 30 || item > 34) && item != 37 &&
                (item < 44 || item > 51) && item != 55 && item != 56)
                ok &= writeFile(seeds + "/picture/item" + std::to_string(item), data.data() + start + 128,
                                size - 128 - 769);
        }
        start += size;
    }

    std::vector<uint8_t> bytes;
    int index = 0;
    for (int item : {30, 31, 32, 33, 34, 37, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56}) {
        const std::string name = "/item" + std::to_string(item) + ".bin";
        ok &= readFile(demos + name, bytes) && writeFile(seeds + "/demo" + name, bytes.data(), bytes.size());
    }
    ok &= readFile(generated + "/zorvik_assets.zip", bytes) &&
          writeFile(seeds + "/archive/zorvik_assets.zip", bytes.data(), bytes.size());
    // Small archives of the smallest members, so that most of the fuzzing
    // works on inputs of a few kilobytes.
    const char* smallMembers[][2] = {{"11.WAV", "5.WAV"}, {"7.WAV", "8.WAV"}, {"6.WAV", "MATKAMIE.MOD"}};
    index = 0;
    for (const auto& pair : smallMembers) {
        std::vector<ZipMember> members;
        for (const char* name : pair) {
            ZipMember member{name, {}};
            ok &= readFile(generated + "/" + name, member.data);
            members.push_back(member);
        }
        std::vector<uint8_t> archive;
        ok &= writeZip(members, archive) &&
              writeFile(seeds + "/archive/small" + std::to_string(index++) + ".zip", archive.data(),
                        archive.size());
    }

    const char* replies[] = {
        "http://usage.zorvik.invalid/hello\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: "
        "close\r\n\r\nok",
        "http://127.0.0.1:8080/a/b%20c?x=1\nHTTP/1.1 301 Moved\r\nLocation: http://elsewhere/\r\n\r\n",
        "http://example.org:65535\nHTTP/1.0 500 Oops\r\nTransfer-Encoding: "
        "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
        "http://a-b.c/\r\nX-Injected: 1\n",
        "http://host:0/\n",
        "http:///path\n"};
    index = 0;
    for (const char* reply : replies)
        ok &= writeText(seeds + "/http/seed" + std::to_string(index++), reply);

    // Eight bots' states: all fresh; a running tree with a bonus target.
    uint8_t states[8 * 13] = {};
    ok &= writeFile(seeds + "/bot_state/fresh", states, sizeof states);
    const uint8_t running[13] = {3, 0, 3, 0, 0, 0, 0, 0, 0, 80, 1, 0, 2};
    for (int p = 0; p < 8; ++p)
        std::memcpy(states + 13 * p, running, 13);
    ok &= writeFile(seeds + "/bot_state/running", states, sizeof states);

    // Replays of 0, 1 and 90 frames with no key pressed: written as the game
    // writes them, then given the target's first byte (0: seal) in place of
    // the checksum at their end.
    for (const int frames : {0, 1, 90}) {
        const std::string path = seeds + "/replay/frames" + std::to_string(frames);
        ReplayWriter writer;
        ok &= replayOpen(writer, (path + ".zrp").c_str(), headerOfLiveGame(rulesHash()));
        for (int f = 0; f < frames; ++f)
            ok &= replayAppend(writer, FrameInput{});
        ok &= replayClose(writer) && readFile(path + ".zrp", bytes) && bytes.size() > 4;
        std::remove((path + ".zrp").c_str());
        if (bytes.size() <= 4) continue;
        bytes.resize(bytes.size() - 4);
        bytes.insert(bytes.begin(), 0);
        ok &= writeFile(path, bytes.data(), bytes.size());
    }

    if (!ok) fprintf(stderr, "some seeds could not be written\n");
    return ok ? 0 : 1;
}
