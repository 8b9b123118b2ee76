// The driver of a fuzz target without libFuzzer: the target's seeds, then
// pseudo-random mutations of them (bytes changed, cut, inserted), a fixed
// number of runs from a fixed seed so that a failure repeats.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The target's seeds, one valid input each.
std::vector<std::vector<uint8_t>> fuzzSeeds();

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::vector<std::vector<uint8_t>> seeds = fuzzSeeds();
    std::mt19937 rng(12345);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    for (long run = 0; run < runs; ++run) {
        std::vector<uint8_t> input = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
            case 0:
                if (!input.empty()) input[rng() % input.size()] = static_cast<uint8_t>(rng());
                break;
            case 1:
                if (!input.empty()) input.resize(rng() % input.size());
                break;
            case 2:
                input.insert(input.begin() + static_cast<long>(rng() % (input.size() + 1)),
                             static_cast<uint8_t>(rng()));
                break;
            default:
                if (!input.empty()) input[rng() % input.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            }
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld runs from %zu seeds\n", runs, seeds.size());
    return 0;
}
