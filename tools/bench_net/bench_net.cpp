// Benchmark of a rollback in real play: eight bots play test-mode matches
// headless; at sample points in running rounds the benchmark times saving
// the game's state, restoring it, and stepping eight frames again, and
// prints the medians and the worst of each and of the three together (the
// budget of one rollback is 2 ms). Usage: zorvik_bench_net [samples].
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/game_state.h"
#include "tools/league/headless_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double microseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

void report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s median %8.1f us   90%% %8.1f us   worst %8.1f us\n", what, samples[samples.size() / 2],
                samples[samples.size() * 9 / 10], samples.back());
}

// One frame as the test mode plays it: the frame step, the bots, the test step.
void playFrame() {
    advanceFrame(FrameInput{});
    manageTestAI();
}

} // namespace

int main(int argc, char** argv) {
    const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
    if (!league::startSession(ZORVIK_GENERATED_DIR)) {
        std::fprintf(stderr, "the data file in %s did not load\n", ZORVIK_GENERATED_DIR);
        return 1;
    }
    testAI = 8;
    std::vector<uint8_t> state(gameStateBytes());
    std::vector<double> save, load, again, total;
    while (static_cast<int>(total.size()) < samples) {
        playFrame();
        if (!isGameActive() || (m.frameCounter % 7) != 0) continue;
        auto t = std::chrono::steady_clock::now();
        saveGameState(state.data());
        const double s = microseconds(t);
        for (int f = 0; f < 8; ++f)
            playFrame();
        t = std::chrono::steady_clock::now();
        loadGameState(state.data());
        const double l = microseconds(t);
        t = std::chrono::steady_clock::now();
        for (int f = 0; f < 8; ++f)
            playFrame();
        const double a = microseconds(t);
        save.push_back(s);
        load.push_back(l);
        again.push_back(a);
        total.push_back(s + l + a);
    }
    std::printf("state size %zu bytes, %d samples in running rounds with 8 bots\n", gameStateBytes(),
                samples);
    report("save one state", save);
    report("restore one state", load);
    report("step 8 frames again", again);
    report("save + restore + 8 frames", total);
    return 0;
}
