// A fixed run of the video output for instruction counts under callgrind,
// which repeat exactly from run to run where timings on a loaded machine do
// not: a number of frames of the scaler alone or of the whole conversion on
// the benchmark's game-like screen, then a checksum of the last texels (so
// that nothing is optimised away and output changes show).
//
//   zorvik_video_profile scaler|presented|still|blended <factor> <frames>
//
// For instructions per frame, run it under
// `valgrind --tool=callgrind --toggle-collect='*profiledFrames*'` and divide
// the total by the frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sdl2/video.h"
#include "sdl2/xbrz/xbrz.h"
#include "tests/video/test_pictures.h"

namespace {

enum class Mode { scaler, presented, still, blended };

// Prepares the inputs of every frame before the measured part, so that only
// the video output is counted.
__attribute__((noinline)) void profiledFrames(Mode mode, int factor, int frames,
                                              const testpic::PaletteScreen& screen,
                                              const std::vector<std::vector<uint8_t>>& pictures,
                                              std::vector<uint32_t>& texels) {
    if (mode == Mode::scaler) {
        const testpic::Rgb picture = testpic::toRgb(screen);
        for (int k = 0; k < frames; ++k)
            xbrz::scale(size_t(factor), picture.pixels.data(), texels.data(), 320, 200, xbrz::ColorFormat::RGB);
        return;
    }
    std::vector<uint8_t> load(65535, 0);
    VideoState video;
    for (int k = 0; k < frames; ++k) {
        std::vector<uint8_t> picture = pictures[size_t(k)];
        const VideoInput input{screen.palette.data(), picture.data(), load.data(), 1, k, factor};
        convertPicture(video, input, mode == Mode::blended, texels.data(), 320 * factor * 4);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s scaler|presented|still|blended <factor> <frames>\n", argv[0]);
        return 1;
    }
    const std::string name = argv[1];
    const Mode mode = name == "scaler"      ? Mode::scaler
                      : name == "presented" ? Mode::presented
                      : name == "still"     ? Mode::still
                                            : Mode::blended;
    const int factor = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    if ((mode == Mode::blended && name != "blended") || factor < 1 || factor > 6 || frames < 1) {
        std::fprintf(stderr, "usage: %s scaler|presented|still|blended <factor> <frames>\n", argv[0]);
        return 1;
    }
    const testpic::PaletteScreen screen = testpic::gameScreen();
    std::vector<std::vector<uint8_t>> pictures(static_cast<size_t>(frames));
    for (int k = 0; k < frames; ++k)
        if (mode == Mode::still)
            pictures[size_t(k)] = screen.indices;
        else
            testpic::walkingSprites(screen, k, pictures[size_t(k)]);
    std::vector<uint32_t> texels(size_t(64000) * size_t(factor * factor));
    profiledFrames(mode, factor, frames, screen, pictures, texels);
    std::printf("%016llx\n", static_cast<unsigned long long>(testpic::hashPixels(texels)));
    return 0;
}
