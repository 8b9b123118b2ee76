// Benchmark of the video output, per frame (medians and fastest of repeated
// runs): our pixel-art scaler alone at factors 2 to 6, what writing the
// texels alone costs at factors 1, 2 and 6, and the whole texture conversion
// (palette lookup, history, blend, scaling, texels) at factors 1, 2 and 6,
// for presented frames and for blended ones, on a game-like screen of flat
// arena cells, bricks, outlined sprites, text and a dithered panel, with
// eight sprites walking over it (and once with nothing moving).
//
// Then the real frames: the recorded demos (rounds of 7 or 8 bots with
// bombs and flames) played headless, the whole conversion timed on every
// frame at each factor, presented and blended, and one demo frame shown
// still; median, 95th percentile and worst per factor. Options (before
// Google Benchmark's own): --demo-frames=N (default 3000), --demo-only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sdl2/video.h"
#include "sdl2/xbrz/xbrz.h"
#include "tests/video/test_pictures.h"
#include "tools/bench_video/demo_frames.h"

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

namespace {

struct Spread {
    double median, p95, worst;
};

Spread spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95), ms.back()};
}

enum class DemoCase { presented, blended, still };

// Milliseconds of each conversion of `frames` demo frames (from the start of
// the attract sequence) at this factor; empty when the demos cannot be played.
std::vector<double> demoTimes(DemoCase which, int factor, int frames) {
    std::vector<double> ms;
    if (!demoframes::start() || !demoframes::next()) return ms;
    VideoState video;
    std::vector<uint32_t> texels(size_t(64000) * size_t(factor * factor));
    for (int k = 0; k < frames; ++k) {
        if (which != DemoCase::still && k > 0 && !demoframes::next()) break;
        const VideoInput input = demoframes::input(factor);
        const auto begin = std::chrono::steady_clock::now();
        convertPicture(video, input, which == DemoCase::blended, texels.data(), 320 * factor * 4);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(texels.data());
        ms.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    return ms;
}

void demoTable(int frames) {
    std::printf("\nWhole conversion on the recorded demos' frames (ms per frame)\n");
    std::printf("%-10s %6s %7s %8s %8s %8s\n", "case", "factor", "frames", "median", "p95", "worst");
    const struct {
        const char* name;
        DemoCase which;
    } cases[] = {
        {"presented", DemoCase::presented}, {"blended", DemoCase::blended}, {"still", DemoCase::still}};
    for (const auto& c : cases)
        for (int factor = 1; factor <= 6; ++factor) {
            const std::vector<double> ms =
                demoTimes(c.which, factor, c.which == DemoCase::still ? 300 : frames);
            if (ms.empty()) {
                std::printf("%-10s the demos cannot be played (no data file)\n", c.name);
                return;
            }
            const Spread s = spread(ms);
            std::printf("%-10s %6d %7zu %8.3f %8.3f %8.3f\n", c.name, factor, ms.size(), s.median, s.p95,
                        s.worst);
            std::fflush(stdout);
        }
}

} // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    bool demoOnly = false;
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--demo-frames=", 14) == 0)
            frames = std::max(1, std::atoi(argv[k] + 14));
        else if (std::strcmp(argv[k], "--demo-only") == 0)
            demoOnly = true;
        else
            argv[kept++] = argv[k];
    }
    argc = kept;
    if (!demoOnly) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    demoTable(frames);
    return 0;
}
