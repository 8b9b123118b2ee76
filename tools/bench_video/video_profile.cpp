// A fixed run of the video output for instruction counts under callgrind,
// which repeat exactly from run to run where timings on a loaded machine do
// not: a number of frames of the scaler alone or of the whole conversion on
// the benchmark's game-like screen, then a checksum of the last texels (so
// that nothing is optimised away and output changes show).
//
//   zorvik_video_profile scaler|presented|still|blended|demo|demoblended <factor> <frames>
//
// For instructions per frame, run it under
// `valgrind --tool=callgrind --toggle-collect='*profiled*'` and divide the
// total by the frames. demo and demoblended convert the frames of the
// recorded demos played headless (presented, or blended from the history);
// only the conversion of each frame is counted, not the play.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sdl2/video.h"
#include "sdl2/xbrz/xbrz.h"
#include "tests/video/test_pictures.h"
#include "tools/bench_video/demo_frames.h"

namespace {

enum class Mode { scaler, presented, still, blended, demo, demoBlended };

// Prepares the inputs of every frame before the measured part, so that only
// the video output is counted.
__attribute__((noinline)) void profiledFrames(Mode mode, int factor, int frames,
                                              const testpic::PaletteScreen& screen,
                                              const std::vector<std::vector<uint8_t>>& pictures,
                                              std::vector<uint32_t>& texels) {
    if (mode == Mode::scaler) {
        const testpic::Rgb picture = testpic::toRgb(screen);
        for (int k = 0; k < frames; ++k)
            xbrz::scale(size_t(factor), picture.pixels.data(), texels.data(), 320, 200,
                        xbrz::ColorFormat::RGB);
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

__attribute__((noinline)) void profiledDemoFrame(VideoState& video, const VideoInput& input, bool skip,
                                                 std::vector<uint32_t>& texels) {
    convertPicture(video, input, skip, texels.data(), 320 * input.factor * 4);
}

// The demo frames one after another; the number of frames converted.
int demoFrames(bool blended, int factor, int frames, std::vector<uint32_t>& texels) {
    if (!demoframes::start()) return 0;
    VideoState video;
    int k = 0;
    for (; k < frames && demoframes::next(); ++k)
        profiledDemoFrame(video, demoframes::input(factor), blended, texels);
    return k;
}

const char* const usage = "usage: %s scaler|presented|still|blended|demo|demoblended <factor> <frames>\n";

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, usage, argv[0]);
        return 1;
    }
    const std::string name = argv[1];
    const Mode mode = name == "scaler"        ? Mode::scaler
                      : name == "presented"   ? Mode::presented
                      : name == "still"       ? Mode::still
                      : name == "demo"        ? Mode::demo
                      : name == "demoblended" ? Mode::demoBlended
                                              : Mode::blended;
    const int factor = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    if ((mode == Mode::blended && name != "blended") || factor < 1 || factor > 6 || frames < 1) {
        std::fprintf(stderr, usage, argv[0]);
        return 1;
    }
    if (mode == Mode::demo || mode == Mode::demoBlended) {
        std::vector<uint32_t> texels(size_t(64000) * size_t(factor * factor));
        const int converted = demoFrames(mode == Mode::demoBlended, factor, frames, texels);
        std::printf("%d demo frames, %016llx\n", converted,
                    static_cast<unsigned long long>(testpic::hashPixels(texels)));
        return converted > 0 ? 0 : 1;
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
