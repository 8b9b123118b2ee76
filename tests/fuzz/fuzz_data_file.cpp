// The data-file loader on any bytes: the first byte chooses an item, the
// rest is a data file that holds that item at its start. Picture items go
// through the picture loader (size field, run-length pixels, palette),
// demo items through the raw copy; both must stay inside the item's place
// and end cleanly on a short or unreadable file.
#include "common/logger.h"
#include "core/loader.h"
#include "core/record.h"
#include "core/zorvik_data.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstring>

namespace {

uint32_t startTable[59];

bool isDemo(int item) {
    for (int demo : {30, 31, 32, 33, 34, 37, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56})
        if (item == demo) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logDebug = fopen("/dev/null", "w");
    if (freopen("/dev/null", "w", stdout) == nullptr) return 1; // the load-error texts
    resetRecord();
    runtimeInit();
    m.byteSwapData = m.isLittleEndian ^ 1;
    std::memcpy(startTable, m.itemTable, sizeof startTable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int item = data[0] % kItemCount;
    const std::string& dir = fuzz::scratchDirectory();
    fuzz::writeFile(dir + "/zorvik.dat", data + 1, size - 1);
    m.executionFinished = 0;
    m.dataFileBase = 0;
    std::memcpy(m.dataFileName, "zorvik.dat", 11);
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    std::memcpy(m.itemTable, startTable, sizeof startTable);
    convertItemTable();
    // The item keeps its size in the table but starts the file.
    const uint32_t span = m.itemTable[item + 1] - m.itemTable[item];
    m.itemTable[item] = 0;
    m.itemTable[item + 1] = span;
    if (isDemo(item))
        loadRaw(item);
    else
        loadPicture(item);
    closeDataFile();
    return 0;
}
