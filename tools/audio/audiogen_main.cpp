// zorvik_audiogen: writes the 21 sound effects and the ten music modules into the directory
// given as its argument, for listening and checking. Exits with 1 when a source is faulty.
// With "--loudness" it prints each effect's loudness instead (the loudest 100 ms, in LUFS, at
// full volume) and its peak, so that the balance between the effects can be read at a glance.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio_assets.h"
#include "effects.h"
#include "embedded.h"
#include "loudness.h"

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

int printLoudness() {
    audio::ParseError error;
    const std::vector<audio::Effect> effects =
        audio::parseEffects(audio::embeddedSource("effects.txt"), error);
    if (error.failed()) {
        std::fprintf(stderr, "effects.txt: %s\n", error.message.c_str());
        return 1;
    }
    std::printf("id  name                 loudest 100 ms  peak\n");
    for (const audio::Effect& e : effects) {
        const std::vector<double> sound = audio::renderEffect(e);
        double peak = 0;
        for (double v : sound)
            peak = std::max(peak, std::fabs(v));
        std::printf("%2d  %-20s %8.1f LUFS  %.2f\n", e.id, e.name.c_str(),
                    audio::loudestLoudness(sound, e.format.channels, e.format.rate), peak);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--loudness") return printLoudness();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    int status = 0;
    for (int id = 0; id < audio::kSampleCount; ++id) {
        std::vector<uint8_t> file;
        std::string error;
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
