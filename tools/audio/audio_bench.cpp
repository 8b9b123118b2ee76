// zorvik_audio_bench: how long the asset generator spends on our sounds. Every build renders
// all 21 effects and ten modules, so this must stay well under a second; Google Benchmark
// prints the median of repeated runs.
#include <benchmark/benchmark.h>

#include "audio_assets.h"

namespace {

void renderAllSamples(benchmark::State& state) {
    for (auto _ : state)
        for (int id = 0; id < audio::kSampleCount; ++id) benchmark::DoNotOptimize(audio::makeSample(id));
}

void renderAllModules(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < audio::kModuleCount; ++i) benchmark::DoNotOptimize(audio::makeModule(i));
}

BENCHMARK(renderAllSamples)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(renderAllModules)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
