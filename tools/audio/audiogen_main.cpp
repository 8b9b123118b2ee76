// zorvik_audiogen: writes the 21 sound effects and the ten music modules into the directory
// given as its argument, for listening and checking. Exits with 1 when a source is faulty.
#include <cstdio>
#include <string>
#include <vector>

#include "audio_assets.h"

namespace {

// Renders each sample and module in turn and writes it under the given directory. A faulty source
// or a failed write is reported on stderr and the loops go on, so one run shows the problems of
// all sounds; the exit status is then 1.
bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may reach the disk only here.
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    int status = 0;
    for (int id = 0; id < audio::kSampleCount; ++id) {
        std::vector<uint8_t> file;
        std::string error;
        // The directory must exist already, since fopen creates none.
        const std::string path = dir + "/" + std::to_string(id) + ".WAV";
        if (!audio::buildSample(id, file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        } else if (!writeFile(path, file)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    for (int i = 0; i < audio::kModuleCount; ++i) {
        std::vector<uint8_t> file;
        std::string error;
        const std::string path = dir + "/" + audio::moduleFileName(i);
        if (!audio::buildModule(i, file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        } else if (!writeFile(path, file)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
