// Measures one game frame of the core: the frame step of a running round
// (inputs, the arena rules, the arena's composition, the fade and the wait)
// with eight players who walk and lay bombs on seeded random inputs. When a
// round ends it is started again outside the timing, so every timed
// iteration is a running arena frame. Run with the default options; the
// median of the repetitions is the figure that counts (target: 20 us). A
// second benchmark times the arena rules alone, to tell the rules' share
// from the drawing's.
#include "core/game_frame.h"
#include "core/match_flow.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

// A small fixed-seed generator: the same inputs on every run.
struct Random {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

void startEightPlayerMatch() {
    resetRecord();
    runtimeInit();
    m.skipPictureLoad = 1;
    m.byteSwapData = m.isLittleEndian ^ 1;
    program();  // the cold start: the menu
    m.pictureTime = 0;
    m.playerCount = 8;
    for (int p = 0; p < kSlots; ++p) m.playerControl[p] = kInputSlotBytes * p;
    m.screenMode = 1;
    program();  // the match starts
}

// Each player keeps a direction for a while and lays a bomb now and then.
void pressRandomKeys(Random& random) {
    for (int p = 0; p < kSlots; ++p) {
        uint8_t* slot = m.input.humanInputSlots[p];
        const uint32_t r = random.next();
        if ((r & 15) == 0) {
            std::memset(slot, 0, 4);
            slot[(r >> 4) & 3] = 1;
        }
        slot[4] = ((r >> 8) & 15) == 0 ? 1 : 0;
    }
}

void BM_GameFrame(benchmark::State& state) {
    startEightPlayerMatch();
    Random random{0x2468ACE1u};
    int64_t rounds = 0;
    int64_t bombFrames = 0;
    for (auto _ : state) {
        if (m.screenMode != 1 || m.gamePhase != 3) {
            state.PauseTiming();
            if (m.screenMode != 1) startEightPlayerMatch();
            roundStart();
            m.resumeSelector = 2;
            rounds += 1;
            state.ResumeTiming();
        }
        pressRandomKeys(random);
        program();
        benchmark::DoNotOptimize(m.frameCounter);
        bombFrames += m.bombCount;
    }
    // How busy the arena was: rounds played, live bombs per frame.
    state.counters["rounds"] = static_cast<double>(rounds);
    state.counters["bombs"] = benchmark::Counter(static_cast<double>(bombFrames), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The rules alone, without the frame's composition: what the game frame
// costs before anything is drawn.
void BM_ArenaRules(benchmark::State& state) {
    startEightPlayerMatch();
    Random random{0x2468ACE1u};
    for (auto _ : state) {
        if (m.screenMode != 1 || m.gamePhase != 3) {
            state.PauseTiming();
            if (m.screenMode != 1) startEightPlayerMatch();
            roundStart();
            state.ResumeTiming();
        }
        pressRandomKeys(random);
        arenaRulesFrame();
        m.frameCounter += 1;
        benchmark::DoNotOptimize(m.frameCounter);
    }
}

BENCHMARK(BM_ArenaRules)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
