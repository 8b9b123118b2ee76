// A preloaded counter of the game's presentations and frames, for the
// windowed benchmark: it stands in for SDL_RenderPresent and SDL_PollEvent,
// calls SDL's own and counts in a small shared file that the benchmark
// reads while the game runs. The file (named by ZORVIK_PRESENT_COUNT) holds
// three 64-bit words: the number of presentations, the nanoseconds from the
// program's start (when this library was loaded) to the end of its first
// one, and the number of frames (the frame loop drains the events once per
// frame, so each poll that finds the queue empty ends one frame's events).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
union SDL_Event;

namespace {

constexpr size_t kWords = 3;
uint64_t* counts = nullptr; // [0] presentations, [1] first presentation's time, [2] frames
int64_t loadedNs = 0;

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

__attribute__((constructor)) void openCounts() {
    loadedNs = nowNs();
    const char* path = getenv("ZORVIK_PRESENT_COUNT");
    if (path == nullptr) return;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return;
    void* map = mmap(nullptr, kWords * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED) counts = static_cast<uint64_t*>(map);
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real != nullptr) real(renderer);
    if (counts == nullptr) return;
    if (__atomic_load_n(&counts[1], __ATOMIC_RELAXED) == 0)
        __atomic_store_n(&counts[1], uint64_t(nowNs() - loadedNs), __ATOMIC_RELAXED);
    __atomic_add_fetch(&counts[0], 1, __ATOMIC_RELAXED);
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
    using Poll = int (*)(SDL_Event*);
    static const Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int pending = real != nullptr ? real(event) : 0;
    if (pending == 0 && counts != nullptr) __atomic_add_fetch(&counts[2], 1, __ATOMIC_RELAXED);
    return pending;
}
