// Benchmark of the bots' turn in real play: eight bots play test-mode
// matches on the real core headless; in every frame of a running round the
// grid rebuild and tick of all eight bots is timed (the frame step itself is
// not), as one benchmark iteration, and for one bot alone per bot slot in
// the frames where it is alive (the per-bot split; the other bots play
// untimed). Medians are the figures to
// read: run with --benchmark_repetitions=N for N repetitions.
//
// The same for eight clever bots. A further benchmark times whole frames of the league's loop (frame step
// plus the bots' turn) and reports them as frames per second.
#include "ai/BotTree.h"
#include "ai/bot_level.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tools/league/headless_session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool sessionReady = false;

void ensureSession() {
    if (sessionReady) return;
    if (!league::startSession(ZORVIK_GENERATED_DIR)) {
        std::fprintf(stderr, "the data file in %s did not load\n", ZORVIK_GENERATED_DIR);
        std::exit(1);
    }
    testAI = 8;
    sessionReady = true;
}

// The frame step and the host's work after it, without the bots' turn.
void stepWithoutBots() {
    while (true) {
        league::hostFrameWithoutBots();
        manageTestAI();
        if (isGameActive()) return;
        zorvik_tick_ai();  // outside rounds: the bots confirm their seats
    }
}

// Times `bots` (all eight with -1) in one frame of a running round.
void timedTurn(benchmark::State& state, int only) {
    ensureSession();
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        stepWithoutBots();
        // One bot alone is timed only in frames where it plays.
        while (only >= 0 && !(isAIActiveForPlayer(only) && isAlive(only))) {
            zorvik_tick_ai();
            stepWithoutBots();
        }
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < numberOfPlayers() && i < kSlots; ++i) {
            if (only >= 0 && i != only) continue;
            if (!isAIActiveForPlayer(i) || !isAlive(i)) continue;
            tree[i]->updateGrids();
            tree[i]->tick();
        }
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        // The others play too, untimed, so that the round goes on as usual.
        if (only >= 0)
            for (int i = 0; i < numberOfPlayers() && i < kSlots; ++i)
                if (i != only && isAIActiveForPlayer(i) && isAlive(i)) {
                    tree[i]->updateGrids();
                    tree[i]->tick();
                }
    }
    // The median frame of this repetition, beside the mean that the time
    // column shows, and the worst one.
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    state.counters["frame_median_us"] = samples.empty() ? 0.0 : 1e6 * samples[samples.size() / 2];
    state.counters["frame_worst_us"] =
        samples.empty() ? 0.0 : 1e6 * *std::max_element(samples.begin(), samples.end());
    // The worst but one in a thousand: a frame that the machine's other work
    // interrupted does not show here.
    const size_t high = samples.size() - samples.size() / 1000 - (samples.empty() ? 0 : 1);
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(high), samples.end());
    state.counters["frame_p999_us"] = samples.empty() ? 0.0 : 1e6 * samples[high];
}

void BM_EightBotsTurn(benchmark::State& state) {
    setAllBotLevels(BotLevel::Classic);
    timedTurn(state, -1);
}
// The same with eight clever bots.
void BM_EightCleverBotsTurn(benchmark::State& state) {
    setAllBotLevels(BotLevel::Clever);
    timedTurn(state, -1);
    setAllBotLevels(BotLevel::Classic);
}
void BM_OneBotTurn(benchmark::State& state) { timedTurn(state, static_cast<int>(state.range(0))); }

void BM_LeagueFrame(benchmark::State& state) {
    ensureSession();
    for (auto _ : state) {
        league::hostFrame();
        manageTestAI();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EightBotsTurn)
    ->UseManualTime()
    ->Iterations(20000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EightCleverBotsTurn)
    ->UseManualTime()
    ->Iterations(20000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneBotTurn)->DenseRange(0, 7)->UseManualTime()->Iterations(5000)->Repetitions(3)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_LeagueFrame)->Iterations(50000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
