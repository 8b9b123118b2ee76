// The archive extraction on any bytes: it may fail, but nothing may land
// outside the extraction directory, and no link may be made.
#include "common/logger.h"
#include "common/zorvik.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>

namespace {

int refuseLinks(const char* path, const struct stat* info, int, FTW*) {
    if (S_ISLNK(info->st_mode)) {
        fprintf(stderr, "the extraction made a link: %s\n", path);
        abort();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logDebug = fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The scratch directory stands for the base directory, "run" for the
    // private directory of one start.
    const std::string& base = fuzz::scratchDirectory();
    const std::string run = base + "/run";
    mkdir(run.c_str(), 0700);
    const std::string rom = run + "/zorvik.rom";
    fuzz::writeFile(rom, data, size);
    rom_unzip(rom.c_str(), (run + "/zorvik").c_str());
    const std::string outside = fuzz::listDirectory(base);
    const std::string inside = fuzz::listDirectory(run);
    if (outside != "run" || (inside != "zorvik" && inside != "zorvik/zorvik.rom")) {
        fprintf(stderr, "the extraction wrote outside its directory: base holds %s, run holds %s\n",
                outside.c_str(), inside.c_str());
        abort();
    }
    nftw(run.c_str(), refuseLinks, 16, FTW_PHYS);
    fuzz::removeTree(run);
    return 0;
}
