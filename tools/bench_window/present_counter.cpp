// A preloaded counter of the game's presentations, for the windowed
// benchmark: it stands in for SDL_RenderPresent, calls SDL's own and counts
// each call in a small shared file that the benchmark reads while the game
// runs. The file (named by ZORVIK_PRESENT_COUNT) holds two 64-bit words:
// the number of presentations, and the nanoseconds from the program's
// start (when this library was loaded) to the end of its first one.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {

uint64_t* counts = nullptr; // [0] presentations, [1] first presentation's time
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
    void* map = mmap(nullptr, 2 * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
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
