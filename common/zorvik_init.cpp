// Start-up of the common layer: the record's host-written start values,
// audio, the asset archive written out and extracted, the first frame step
// in which the core loads its data file, and the removal of every extracted
// file before the first frame is shown.
//
// The archive is written into a private directory made for this run inside
// the base directory (mode 0700, see private_directory.h), so that no other
// user can plant links in its place and two copies started together do not
// overwrite each other's files. The whole private directory is removed
// again on every way out of start-up: after the first frame step, after a
// failed write or extraction, and on SIGINT, SIGTERM or SIGHUP. The core
// reads its data file only from there: when the directory, the archive or
// the extraction fails, start-up fails.
#include "common/zorvik.h"

#include "common/file_utils.h"
#include "common/logger.h"
#include "common/private_directory.h"
#include "common/sound.h"
#include "core/ZorvikHelper.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

char extractPath[512];
char romPath[512];
char dataPath[600];

namespace {

char baseDirectory[256];
char privateDirectory[300];

// Environment values are cut to 255 characters.
void copyCut(char* out, const char* value) {
    snprintf(out, 256, "%.255s", value);
}

// The last of HOME, TMP and TEMP that is set and not empty wins; "/tmp"
// otherwise (an empty value would put the directory at the root).
void chooseBaseDirectory() {
    copyCut(baseDirectory, "/tmp");
    for (const char* name : {"HOME", "TMP", "TEMP"})
        if (const char* value = getenv(name); value != nullptr && value[0] != 0)
            copyCut(baseDirectory, value);
}

// Ends a failed load: nothing of it stays on disk, and the core gets no
// data directory to read from.
bool failLoad() {
    removeExtractedFiles();
    m.dataDirectory[0] = 0;
    return false;
}

} // namespace

bool zorvik_load() {
    chooseBaseDirectory();
    removeExtractedFiles();
    m.dataDirectory[0] = 0;
    romPath[0] = extractPath[0] = 0;
    if (!makePrivateDirectory(baseDirectory, privateDirectory, sizeof privateDirectory)) {
        log_error("Error making a private directory in %s: %s\n", baseDirectory, failureCause(errno));
        privateDirectory[0] = 0;
        return false;
    }
    snprintf(romPath, sizeof romPath, "%s/zorvik.rom", privateDirectory);
    snprintf(extractPath, sizeof extractPath, "%s/zorvik", privateDirectory);
    if (!filestream_write_file(romPath, dataRom, dataRomSize)) {
        log_error("Error writing %s: %s\n", romPath, failureCause(errno));
        return failLoad();
    }
    log_debug("romPath: %s\n", romPath);
    log_debug("extractPath: %s\n", extractPath);
    const int extracted = rom_unzip(romPath, extractPath);
    unlink(romPath);
    if (extracted != 0) {
        log_error("Error extracting %s into %s\n", romPath, extractPath);
        return failLoad();
    }
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", extractPath);
    loadSoundsAndMusic(extractPath);
    return true;
}

void removeExtractedFiles() {
    // Only this run's own directory is removed: once it is gone (or was
    // never made), its name may belong to somebody else.
    if (privateDirectory[0] == 0) return;
    snprintf(dataPath, sizeof dataPath, "%s/zorvik.dat", extractPath);
    log_debug("dataPath = %s \n", dataPath);
    log_debug("extractPath = %s \n", extractPath);
    // The data file, whatever a damaged archive left behind and the lock
    // go with the private directory.
    removePrivateDirectory();
    privateDirectory[0] = 0;
}

void setRecordStartValues() {
    runtimeInit();
    m.nextDemoIndex = 4;
    m.byteSwapData = m.isLittleEndian ^ 1;
    std::memcpy(m.dataFileName, "zorvik.dat", 11);
    m.dataFileBase = 0;
    std::memcpy(m.versionDigits, "5.2", 3);
    for (int p = 0; p < 8; ++p) {
        for (int k = 0; k < 7; ++k)
            m.keyCodeTable[8 * p + k] = 32 + 8 * p + k;
        m.keyCodeTable[8 * p + 7] = -1;
    }
}

bool zorvik_init() {
    setRecordStartValues();
    openAudio();
    m.skipPictureLoad = 0;
    // Without its own extracted data file the core would look for one in
    // the working directory: start-up fails instead.
    if (!zorvik_load()) return false;
    raiseLongCooldowns();
    program();
    m.resumeSelector = 1;
    removeExtractedFiles();
    // The core could not load its data file; it has said so.
    if (m.executionFinished != 0) return false;
    createBots();
    if (network_init()) network_init_done = 1;
    return true;
}

void zorvik_deinit() {
    freeSounds();
    if (network_init_done) network_deinit();
}
