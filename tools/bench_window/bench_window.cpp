// Benchmark of the whole presented frame in a window: the real program plays
// an unattended round of bots (`-a 8`) at each scaler factor, and this tool
// reads from /proc what the process and its main thread cost and, through
// the preloaded present counter, how many frames it presents.
//
//   zorvik_bench_window [--seconds 20] [--warmup 4] [--factors 1,2,3,4,5,6]
//                       [--bots 8] [--binary path]
//
// Without a DISPLAY it starts its own Xvfb. The environment passes on to the
// game, so SDL_RENDER_DRIVER and the like can be tried. Prints one row per
// factor: the process's CPU share of one core and its main thread's over the
// measured seconds, presents per second (median of the one-second windows,
// and the lowest), frame steps per second (median), the time from the start
// to the first present, and the peak resident memory.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The values here apply when an option is not given. parse() replaces them one at a time, and
// binary starts as the path compiled in by the build.
struct Options {
    int seconds = 20;
    int warmup = 4;
    int bots = 8;
    std::vector<int> factors{1, 2, 3, 4, 5, 6};
    std::string binary = ZORVIK_BINARY;
};

// The monotonic clock does not jump when the wall clock is set, so differences between two calls
// are true elapsed times.
double nowSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// nanosleep writes the time still to sleep back into ts, so a sleep cut short by a signal goes on
// for the rest only. 1.25 becomes 1 s and 250000000 ns.
void sleepSeconds(double s) {
    timespec ts{time_t(s), long((s - double(time_t(s))) * 1e9)};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// User plus system time of a /proc stat file, in clock ticks; -1 when gone.
long long cpuTicks(const std::string& statPath) {
    std::ifstream in(statPath);
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so counting starts after the last one. Index 0 is then the third field of the
    // line, which puts utime (field 14) at index 11 and stime (field 15) at 12.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 0; fields >> field; ++i) {
        if (i == 11) utime = atoll(field.c_str());
        if (i == 12) {
            stime = atoll(field.c_str());
            return utime + stime;
        }
    }
    return -1;
}

// The kernel's own high-water mark in kB, so one reading at the end covers the whole run, warmup
// included. Gives 0 when the file or the entry is absent, as it is once the process has ended.
long peakResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return atol(line.c_str() + 6);
    return 0;
}

struct Counts {
    uint64_t presents = 0;
    uint64_t firstPresentNs = 0;
    uint64_t frames = 0;
};

// The words come in the order the present counter stores them. A file that cannot be opened or
// gives fewer than 24 bytes yields all zeros.
Counts readCounts(const std::string& path) {
    Counts c;
    uint64_t words[3] = {};
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        if (pread(fd, words, sizeof words, 0) == ssize_t(sizeof words)) c = {words[0], words[1], words[2]};
        close(fd);
    }
    return c;
}

// Starts Xvfb on a free display number; returns its pid, or -1.
pid_t startXvfb(std::string& display) {
    // Xvfb picks the display number itself and writes it into this pipe through -displayfd, which
    // also tells the parent that it is up.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of the write end. Otherwise the read below would never see the
    // end of the pipe if Xvfb failed to start, and would block forever.
    close(fds[1]);
    char buffer[32] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (pid < 0 || n <= 0) return -1;
    display = ":" + std::string(buffer, size_t(n));
    // Cuts the newline that Xvfb sends after the number: "99\n" becomes ":99".
    display.erase(display.find_last_not_of("\n") + 1);
    return pid;
}

// ran stays false unless the game lived through all the measured seconds; the other figures count
// only when it is true.
struct Row {
    int factor = 0;
    bool ran = false;
    double processShare = 0, mainShare = 0;
    double medianPresents = 0, lowestPresents = 0, medianFrames = 0;
    double firstPresentMs = 0;
    double peakMb = 0;
};

// Runs the game once at one factor: start it with the counter preloaded, let it warm up, sample
// once a second, then stop it and work out the row.
Row measure(const Options& o, int factor, const std::string& counter) {
    Row row;
    row.factor = factor;
    char pattern[] = "/tmp/zorvik-bench-window-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return row;
    const std::string dir = pattern;
    const std::string countPath = dir + "/presents";
    {
        // The counter maps this file without resizing it, so all three words must exist before the
        // game starts. Zero in the second word means that nothing has been presented yet.
        const uint64_t zero[3] = {0, 0, 0};
        std::ofstream(countPath, std::ios::binary).write(reinterpret_cast<const char*>(zero), sizeof zero);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const char* preload = getenv("LD_PRELOAD");
        // Our counter goes first, and libraries the user already preloads follow after a colon.
        const std::string value = counter + (preload && *preload ? std::string(":") + preload : "");
        setenv("LD_PRELOAD", value.c_str(), 1);
        setenv("ZORVIK_PRESENT_COUNT", countPath.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string bots = std::to_string(o.bots), x = std::to_string(factor);
        execl(o.binary.c_str(), o.binary.c_str(), "-a", bots.c_str(), "-x", x.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    // The main thread's id equals the process id, hence the pid twice in the path.
    const std::string mainStat = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
    sleepSeconds(o.warmup);
    const long long process0 = cpuTicks(stat), main0 = cpuTicks(mainStat);
    const double t0 = nowSeconds();
    std::vector<double> perSecond, framesPerSecond;
    // Whatever was counted during the warmup is in this baseline and drops out of the first
    // window.
    Counts last = readCounts(countPath);
    double tLast = t0;
    bool alive = process0 >= 0;
    for (int s = 0; s < o.seconds && alive; ++s) {
        sleepSeconds(1.0);
        const Counts now = readCounts(countPath);
        const double t = nowSeconds();
        // Divides by the time that really passed, as a sleep can overrun: 61 presents in 1.02 s
        // are 59.8 per second.
        perSecond.push_back(double(now.presents - last.presents) / (t - tLast));
        framesPerSecond.push_back(double(now.frames - last.frames) / (t - tLast));
        last = now;
        tLast = t;
        // With WNOHANG the result is 0 while the game still runs; anything else ends the sampling
        // and leaves the row as not run.
        alive = waitpid(pid, nullptr, WNOHANG) == 0;
    }
    // Times and peak memory are read before the game is stopped, because its /proc entries vanish
    // with it.
    const long long process1 = cpuTicks(stat), main1 = cpuTicks(mainStat);
    const double elapsed = nowSeconds() - t0;
    row.peakMb = double(peakResidentKb(pid)) / 1024.0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    if (alive && process1 >= 0 && !perSecond.empty()) {
        row.ran = true;
        // At 100 ticks per second, 1500 ticks over 20 s are 75 % of one core. Several busy threads
        // can take the process above 100 %.
        row.processShare = 100.0 * double(process1 - process0) / ticks / elapsed;
        row.mainShare = 100.0 * double(main1 - main0) / ticks / elapsed;
        std::sort(perSecond.begin(), perSecond.end());
        // For an even number of windows this is the upper of the middle two: index 10 of 20.
        row.medianPresents = perSecond[perSecond.size() / 2];
        row.lowestPresents = perSecond.front();
        std::sort(framesPerSecond.begin(), framesPerSecond.end());
        row.medianFrames = framesPerSecond[framesPerSecond.size() / 2];
        row.firstPresentMs = double(last.firstPresentNs) / 1e6;
    }
    unlink(countPath.c_str());
    rmdir(dir.c_str());
    return row;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) {
            o.seconds = std::max(1, atoi(argv[++i]));
        } else if (a == "--warmup" && hasValue) {
            o.warmup = std::max(0, atoi(argv[++i]));
        } else if (a == "--bots" && hasValue) {
            o.bots = atoi(argv[++i]);
        } else if (a == "--binary" && hasValue) {
            o.binary = argv[++i];
        } else if (a == "--factors" && hasValue) {
            // A given list replaces the default one, and values outside 1 to 6 are dropped:
            // "1,9,3" leaves 1 and 3, while "9" leaves nothing and makes parse() fail.
            o.factors.clear();
            std::istringstream list(argv[++i]);
            std::string f;
            while (std::getline(list, f, ','))
                if (atoi(f.c_str()) >= 1 && atoi(f.c_str()) <= 6) o.factors.push_back(atoi(f.c_str()));
        } else {
            fprintf(a == "--help" ? stdout : stderr,
                    "usage: zorvik_bench_window [--seconds 20] [--warmup 4] [--factors 1,2,3,4,5,6] "
                    "[--bots 8] [--binary path]\n");
            if (a == "--help") exit(0);
            return false;
        }
    }
    return !o.factors.empty();
}

} // namespace

// Exits with 2 for bad options, and with 1 when no display could be had or at least one factor
// ended early; the remaining factors are still measured.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    pid_t xvfb = -1;
    if (display.empty()) {
        xvfb = startXvfb(display);
        if (xvfb < 0) {
            fprintf(stderr, "no DISPLAY and Xvfb did not start\n");
            return 1;
        }
        // Set before the first measure(), since each game inherits this environment.
        setenv("DISPLAY", display.c_str(), 1);
    }
    const char* renderDriver = getenv("SDL_RENDER_DRIVER");
    printf("%d bots, %d s measured after %d s, display %s%s, SDL_RENDER_DRIVER %s\n\n", o.bots, o.seconds,
           o.warmup, display.c_str(), xvfb >= 0 ? " (Xvfb)" : "", renderDriver ? renderDriver : "unset");
    printf(
        "| factor | process CPU | main thread | presents/s median | lowest 1 s | frames/s | first present | "
        "peak RSS |\n");
    printf("|---|---|---|---|---|---|---|---|\n");
    fflush(stdout);
    int failures = 0;
    for (int factor : o.factors) {
        const Row r = measure(o, factor, ZORVIK_PRESENT_COUNTER);
        if (!r.ran) {
            printf("| %d | the program ended early | | | | | | |\n", factor);
            failures += 1;
        } else {
            printf("| %d | %.0f %% | %.0f %% | %.1f | %.1f | %.1f | %.0f ms | %.0f MB |\n", r.factor,
                   r.processShare, r.mainShare, r.medianPresents, r.lowestPresents, r.medianFrames,
                   r.firstPresentMs, r.peakMb);
        }
        fflush(stdout);
    }
    // Only a server started here is stopped, and only after the last factor, as all runs share it.
    if (xvfb >= 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return failures == 0 ? 0 : 1;
}
