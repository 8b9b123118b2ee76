// Writes the scaler's test pictures, scaled by every factor, as PPM files
// for looking at them (ImageMagick turns them into PNG): the showcase of
// edges, curves, text and dithering, and the game-like screen.
//
//   zorvik_scale_preview <output directory>
#include "sdl2/xbrz/xbrz.h"
#include "tests/video/test_pictures.h"

#include <cstdio>
#include <string>

namespace {

testpic::Rgb scaled(const testpic::Rgb& in, int factor) {
    testpic::Rgb out;
    out.width = in.width * factor;
    out.height = in.height * factor;
    out.pixels.assign(out.pixels.size() + size_t(out.width) * size_t(out.height), 0);
    xbrz::scale(size_t(factor), in.pixels.data(), out.pixels.data(), in.width, in.height,
                xbrz::ColorFormat::RGB);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    const testpic::Rgb showcase = testpic::showcase();
    const testpic::Rgb game = testpic::toRgb(testpic::gameScreen());
    bool ok =
        testpic::writePpm(showcase, dir + "/showcase_1.ppm") && testpic::writePpm(game, dir + "/game_1.ppm");
    for (int factor = 2; factor <= 6; ++factor) {
        ok = ok && testpic::writePpm(scaled(showcase, factor),
                                     dir + "/showcase_" + std::to_string(factor) + ".ppm");
        ok = ok && testpic::writePpm(scaled(game, factor), dir + "/game_" + std::to_string(factor) + ".ppm");
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
