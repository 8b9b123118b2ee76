// The fuzz targets' scratch directory and file helpers.
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzz {

namespace {

// An empty string means that no directory has been made yet; scratchDirectory fills it once, and
// later calls return the same path. The other helpers take explicit paths and keep no state.
std::string scratch;

int removeEntry(const char* path, const struct stat*, int, FTW*) {
    remove(path);
    return 0; // go on with the rest whatever happened
}

void removeScratch() {
    if (!scratch.empty()) removeTree(scratch);
}

} // namespace

const std::string& scratchDirectory() {
    if (scratch.empty()) {
        struct stat info {};
        const char* tmp = getenv("TMPDIR");
        std::string base = stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm"
                           : tmp != nullptr && tmp[0] != 0                       ? tmp
                                                                                 : "/tmp";
        std::string pattern = base + "/zorvik-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            perror("mkdtemp");
            abort();
        }
        scratch = pattern;
        // Registered once, after the path is set. Exit handlers do not run on abort, so an
        // aborting target leaves its directory behind.
        atexit(removeScratch);
    }
    return scratch;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    // An empty input skips fwrite, and the result of fclose catches errors that appear only when
    // buffered bytes are flushed.
    if (f == nullptr || (size > 0 && fwrite(data, 1, size, f) != size) || fclose(f) != 0) {
        perror(path.c_str());
        abort();
    }
}

void removeTree(const std::string& path) {
    // FTW_DEPTH visits contents before their directory, because remove fails on a directory that
    // still holds entries.
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string listDirectory(const std::string& dir) {
    std::vector<std::string> names;
    // A directory that cannot be opened also gives "".
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    // readdir promises no order; sorting lets callers compare the result with a fixed string.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "/") + name;
    return joined;
}

} // namespace fuzz
