// The disk audio tests' shared set-up and measures; see disk_audio_support.h.
#include "tests/sound/disk_audio_support.h"

#include "common/sound.h"
#include "common/zorvik.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace diskaudio {

// A result of "" covers every failure, and the steps run in a fixed order: directory, environment,
// device, then sounds.
std::string open(const char* pattern, bool fast) {
    std::string templ = pattern;
    // mkdtemp overwrites the X's in place, so it needs this writable copy and not the caller's
    // constant.
    if (mkdtemp(templ.data()) == nullptr) return "";
    const std::string dir = templ;
    const std::string output = dir + "/heard.raw";
    // SDL reads these variables while it starts the audio, so they must be set before openAudio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    if (fast) setenv("SDL_DISKAUDIODELAY", "3", 1);
    openAudio();
    if (audio != 1) return "";
    // The loader deletes the files it is given, so it gets copies and the generated originals
    // survive.
    const std::string copy = "mkdir " + dir +
                             "/sounds && cp " ZORVIK_GENERATED_DIR "/*.WAV " ZORVIK_GENERATED_DIR
                             "/*.MOD " ZORVIK_GENERATED_DIR "/*.XM " +
                             dir + "/sounds";
    if (system(copy.c_str()) != 0) return "";
    loadSoundsAndMusic((dir + "/sounds").c_str());
    raiseLongCooldowns();
    return output;
}

bool removeAll(const std::string& output) {
    const std::string dir = output.substr(0, output.rfind('/'));
    return system(("rm -rf " + dir).c_str()) == 0;
}

long fileSize(const std::string& path) {
    struct stat info {};
    // A file that does not exist yet counts as 0 bytes.
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

std::vector<int16_t> readSamples(const std::string& path) {
    std::vector<int16_t> samples;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return samples;
    int16_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, sizeof(int16_t), 4096, f)) > 0)
        samples.insert(samples.end(), buffer, buffer + n);
    fclose(f);
    return samples;
}

double rms(const std::vector<int16_t>& samples, long fromByte, long toByte) {
    double sum = 0;
    long n = 0;
    // Byte offsets become sample indexes: bytes 0 to 8 cover samples 0 to 3. The end is clipped to
    // the data, and an empty range gives 0.
    for (long i = fromByte / 2; i < toByte / 2 && i < static_cast<long>(samples.size()); ++i, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n > 0 ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

} // namespace diskaudio
