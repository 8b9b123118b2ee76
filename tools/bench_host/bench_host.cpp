// Benchmarks of the host's start-up and of the frame step in the menu.
//
//   zorvik_bench_host
//
// StartUp measures what zorvik_init does between the mixer and the first
// frame: writing the embedded archive, extracting it, reading the 21
// samples and loading the ten modules, the cold start in which the core
// loads its data file, and removing every extracted file. SampleConversion
// measures what follows the first picture: converting the 21 samples for
// the mixer, which the frames after it do two at a time (11 frames).
// Medians of repeated runs.
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void StartUp(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static const bool opened = (openAudio(), true);
    (void)opened;
    for (auto _ : state) {
        resetRecord();
        runtimeInit();
        m.byteSwapData = m.isLittleEndian ^ 1;
        zorvik_load();
        program();
        removeExtractedFiles();
        state.PauseTiming();
        freeSounds();
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.frameCounter);
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void SampleConversion(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static const bool opened = (openAudio(), true);
    (void)opened;
    for (auto _ : state) {
        state.PauseTiming();
        freeSounds();
        resetRecord();
        runtimeInit();
        m.byteSwapData = m.isLittleEndian ^ 1;
        zorvik_load();
        removeExtractedFiles();
        state.ResumeTiming();
        while (loadWaitingSamples()) {
        }
    }
}
BENCHMARK(SampleConversion)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void MenuFrameStep(benchmark::State& state) {
    resetRecord();
    runtimeInit();
    audio = 0;
    zorvik_load();
    program();
    removeExtractedFiles();
    m.resumeSelector = 1;
    for (auto _ : state) {
        program();
        benchmark::DoNotOptimize(m.loadBuffer[0]);
    }
}
BENCHMARK(MenuFrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
