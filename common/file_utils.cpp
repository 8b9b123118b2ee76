// File and path utilities over POSIX.
#include "common/file_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Creates directories and writes whole buffers into new files, leaving the cause of a failed write
// in errno. filestream_write_file opens through openNewFile, fills the descriptor through writeAll
// and cleans up after either fails. path_mkdir cuts its path at each slash in turn, so "a/b/c"
// makes "a", "a/b" and then "a/b/c".
bool path_mkdir(const char* path) {
    char buffer[4096];
    if (snprintf(buffer, sizeof buffer, "%s", path) >= static_cast<int>(sizeof buffer)) return false;
    for (char* p = buffer + 1; *p != 0; ++p) {
        if (*p != '/') continue;
        *p = 0;
        if (mkdir(buffer, 0700) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(buffer, 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // EEXIST is also reported for a plain file, so this check makes sure of a directory.
    return stat(buffer, &info) == 0 && S_ISDIR(info.st_mode);
}

void fill_pathname_join(char* out, const char* dir, const char* name, size_t size) {
    snprintf(out, size, "%s/%s", dir, name);
}

int openNewFile(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, bytes + done, size - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            // A return of zero sets no errno, so one is supplied for the caller.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool filestream_write_file(const char* path, const void* data, size_t size) {
    const int fd = openNewFile(path);
    if (fd < 0) return false;
    const bool written = writeAll(fd, data, size);
    int error = errno;
    const bool closed = close(fd) == 0;
    // close can report a write error late; after a failed write the earlier cause is kept.
    if (written && !closed) error = errno;
    if (written && closed) return true;
    unlink(path);
    // unlink may have changed errno.
    errno = error;
    return false;
}

const char* failureCause(int error) {
    return error == ENOSPC ? "disk full" : strerror(error);
}
