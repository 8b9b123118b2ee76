// The private directory of one run and its removal.
//
// The directory is kept open, so that everything is removed relative to
// that descriptor: the removal needs no path, follows no link, and uses
// only async-signal-safe calls, so the signal handler of the start-up
// window runs the same code as the normal clean-up.
#include "common/private_directory.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[3];
bool handlersInstalled = false;

// What a signal does in the start-up window. Threads that libraries
// started may take the signal; they pass it on to the main thread, so that
// the removal never runs beside the code that writes the files. While the
// directory is being made or removed the handler only notes the signal;
// while the directory stands it removes it and ends the process.
enum WindowState { kClosed, kNoting, kOpen };
std::atomic<int> windowState{kClosed};
std::atomic<int> notedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
pid_t mainThread = 0;

int baseFd = -1;
int privateFd = -1;
int lockFd = -1;
char privateName[32];

struct DirectoryEntry64 {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Removes everything inside the directory open as `fd`; nested directories
// down to a few levels (the archive holds none; a damaged one may).
void emptyDirectory(int fd, int depth) {
    alignas(8) char buffer[2048];
    for (int pass = 0; pass < 64; ++pass) {
        bool removed = false;
        lseek(fd, 0, SEEK_SET);
        for (;;) {
            const long bytes = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (bytes <= 0) break;
            for (long at = 0; at < bytes;) {
                const auto* entry = reinterpret_cast<const DirectoryEntry64*>(buffer + at);
                at += entry->length;
                if (isDotOrDotDot(entry->name)) continue;
                if (entry->type != DT_DIR && unlinkat(fd, entry->name, 0) == 0) {
                    removed = true;
                    continue;
                }
                if (entry->type != DT_DIR && entry->type != DT_UNKNOWN && errno != EISDIR) continue;
                if (depth < 8) {
                    const int child =
                        openat(fd, entry->name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (child >= 0) {
                        emptyDirectory(child, depth + 1);
                        close(child);
                    }
                }
                if (unlinkat(fd, entry->name, AT_REMOVEDIR) == 0) removed = true;
            }
        }
        if (!removed) return;
    }
}

// The clean-up of the start-up window: what it runs is async-signal-safe.
void removeOpenDirectory() {
    if (privateFd < 0) return;
    emptyDirectory(privateFd, 0);
    unlinkat(baseFd, privateName, AT_REMOVEDIR);
}

// Ends the process as the signal would have ended it without us.
void endBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

void onSignal(int signal) {
    const int saved = errno;
    if (static_cast<pid_t>(syscall(SYS_gettid)) != mainThread) {
        syscall(SYS_tgkill, getpid(), mainThread, signal);
    } else if (windowState.load() == kOpen) {
        removeOpenDirectory();
        endBySignal(signal);
    } else {
        notedSignal.store(signal);
    }
    errno = saved;
}

// A signal the process was told to ignore (nohup, a background job of a
// shell) stays ignored.
void installHandlers() {
    mainThread = static_cast<pid_t>(syscall(SYS_gettid));
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], nullptr, &previousActions[i]);
        if (previousActions[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
    handlersInstalled = true;
}

// Puts the previous handlers back; a signal noted meanwhile is raised
// again, for them.
void restoreHandlers() {
    if (!handlersInstalled) return;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
    handlersInstalled = false;
    if (const int signal = notedSignal.exchange(0)) raise(signal);
}

bool isPrivateDirectoryName(const char* name) {
    return std::strncmp(name, "zorvik-", 7) == 0 && std::strlen(name) == 13;
}

} // namespace

void removeStalePrivateDirectories(const char* base, int youngSeconds) {
    const int dirFd = open(base, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = fdopendir(dup(dirFd));
    if (dir == nullptr) {
        close(dirFd);
        return;
    }
    const time_t now = time(nullptr);
    while (dirent* entry = readdir(dir)) {
        if (!isPrivateDirectoryName(entry->d_name) || std::strcmp(entry->d_name, privateName) == 0) continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
            close(fd);
            continue;
        }
        const int lock = openat(fd, kLockFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool stale;
        if (lock >= 0)
            stale = flock(lock, LOCK_EX | LOCK_NB) == 0; // held while removing
        else
            stale = errno == ENOENT && now - info.st_mtime > youngSeconds;
        if (stale) {
            emptyDirectory(fd, 0);
            unlinkat(dirFd, entry->d_name, AT_REMOVEDIR);
        }
        if (lock >= 0) close(lock);
        close(fd);
    }
    closedir(dir);
    close(dirFd);
}

bool makePrivateDirectory(const char* base, char* out, size_t size) {
    removePrivateDirectory();
    removeStalePrivateDirectories(base, 60);
    // From before the directory is made until it is open, a signal is only
    // noted; it is acted on as soon as the directory can be removed.
    windowState.store(kNoting);
    installHandlers();
    const int dirFd = open(base, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char path[4096];
    snprintf(path, sizeof path, "%s/zorvik-XXXXXX", base);
    const char* name = std::strrchr(path, '/') + 1;
    int fd = -1;
    if (dirFd >= 0 && mkdtemp(path) != nullptr) {
        fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            unlinkat(dirFd, name, AT_REMOVEDIR);
            errno = error;
        }
    }
    if (fd < 0) {
        const int error = errno;
        if (dirFd >= 0) close(dirFd);
        windowState.store(kClosed);
        restoreHandlers();
        errno = error;
        return false;
    }
    // The lock says "in use" to the clean-up of later runs. A lock file
    // that cannot be made leaves the directory without one: later runs
    // then remove it only once it is old.
    const int lock = openat(fd, kLockFileName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock >= 0) flock(lock, LOCK_EX);
    baseFd = dirFd;
    privateFd = fd;
    lockFd = lock;
    snprintf(privateName, sizeof privateName, "%s", name);
    windowState.store(kOpen);
    if (const int signal = notedSignal.exchange(0)) {
        removeOpenDirectory();
        endBySignal(signal);
    }
    snprintf(out, size, "%s", path);
    return true;
}

void removePrivateDirectory() {
    windowState.store(kNoting);
    removeOpenDirectory();
    if (privateFd >= 0) close(privateFd);
    if (lockFd >= 0) close(lockFd);
    if (baseFd >= 0) close(baseFd);
    privateFd = lockFd = baseFd = -1;
    privateName[0] = 0;
    windowState.store(kClosed);
    restoreHandlers();
}
