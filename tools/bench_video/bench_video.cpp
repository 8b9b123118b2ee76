// Benchmark of the video output, per frame (medians and fastest of repeated
// runs): our pixel-art scaler alone at factors 2 to 6, what writing the
// texels alone costs at factors 1, 2 and 6, and the whole texture conversion
// (palette lookup, history, blend, scaling, texels) at factors 1, 2 and 6,
// for presented frames and for blended ones, on a game-like screen of flat
// arena cells, bricks, outlined sprites, text and a dithered panel, with
// eight sprites walking over it (and once with nothing moving).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "sdl2/video.h"
#include "sdl2/xbrz/xbrz.h"
#include "tests/video/test_pictures.h"

namespace {

void scalerAlone(benchmark::State& state) {
    const int factor = int(state.range(0));
    const testpic::Rgb picture = testpic::toRgb(testpic::gameScreen());
    std::vector<uint32_t> target(size_t(64000) * size_t(factor * factor));
    for (auto _ : state) {
        xbrz::scale(size_t(factor), picture.pixels.data(), target.data(), 320, 200, xbrz::ColorFormat::RGB);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void conversion(benchmark::State& state, bool blended, bool moving) {
    const int factor = int(state.range(0));
    const testpic::PaletteScreen screen = testpic::gameScreen();
    std::vector<uint8_t> picture = screen.indices;
    std::vector<uint8_t> loadBuffer(65535, 0);
    VideoState video;
    std::vector<uint32_t> texels(size_t(64000) * size_t(factor * factor));
    int32_t counter = 0;
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            testpic::walkingSprites(screen, counter, picture);
            state.ResumeTiming();
        }
        const VideoInput input{
            screen.palette.data(), picture.data(), loadBuffer.data(), 1, counter++, factor};
        convertPicture(video, input, blended, texels.data(), 320 * factor * 4);
        benchmark::DoNotOptimize(texels.data());
        benchmark::ClobberMemory();
    }
}

// What writing the texels alone costs on this machine: every texel of the
// target stored once, as the scaler's solid squares are, with no reading.
// The conversion cannot be faster than this; at factor 6 it is most of it.
void texelWritesAlone(benchmark::State& state) {
    const int factor = int(state.range(0));
    std::vector<uint32_t> texels(size_t(64000) * size_t(factor * factor));
    uint32_t value = 0;
    for (auto _ : state) {
        std::fill(texels.begin(), texels.end(), ++value);
        benchmark::DoNotOptimize(texels.data());
        benchmark::ClobberMemory();
    }
}

// Sprites walking over the arena, as in a round.
void presented(benchmark::State& state) {
    conversion(state, false, true);
}
void blended(benchmark::State& state) {
    conversion(state, true, true);
}
// Nothing moves (the menu, a paused round).
void presentedStill(benchmark::State& state) {
    conversion(state, false, false);
}

// The fastest repetition next to the median: on a shared machine other work
// only ever adds time, so the minimum shows the code's own cost best.
double fastest(const std::vector<double>& times) {
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// Per frame in milliseconds: median and fastest of repeated runs.
void perFrame(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ComputeStatistics("min", fastest)
        ->ReportAggregatesOnly(true);
}

// Factors 1, 2 and 6.
void conversionFactors(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(2)->Arg(6);
    perFrame(b);
}

} // namespace

BENCHMARK(scalerAlone)->DenseRange(2, 6)->Apply(perFrame);
BENCHMARK(texelWritesAlone)->Apply(conversionFactors);
BENCHMARK(presented)->Apply(conversionFactors);
BENCHMARK(presentedStill)->Apply(conversionFactors);
BENCHMARK(blended)->Apply(conversionFactors);

BENCHMARK_MAIN();
