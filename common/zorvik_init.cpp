// Start-up of the common layer: the record's host-written start values,
// audio, the asset archive written out and extracted, the first frame step
// in which the core loads its data file, and the removal of every extracted
// file before the first frame is shown.
//
// The archive is written into a private directory made for this run inside
// the base directory (mode 0700), so that no other user can plant links in
// its place and two copies started together do not overwrite each other's
// files. The whole private directory is removed again before the first
// frame.
#include "common/zorvik.h"

#include "common/file_utils.h"
#include "common/logger.h"
#include "common/sound.h"
#include "core/ZorvikHelper.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <initializer_list>
#include <unistd.h>

char extractPath[512];
char romPath[512];
char dataPath[600];

namespace {

char baseDirectory[256];
char privateDirectory[300];

// Environment values are cut to 255 characters.
void copyCut(char* out, const char* value) { snprintf(out, 256, "%.255s", value); }

// The last of HOME, TMP and TEMP that is set wins; "/tmp" otherwise.
void chooseBaseDirectory() {
    copyCut(baseDirectory, "/tmp");
    for (const char* name : {"HOME", "TMP", "TEMP"})
        if (const char* value = getenv(name)) copyCut(baseDirectory, value);
}

// Removes a directory tree that this run made. Links are removed, never
// followed.
void removeTree(const char* path) {
    DIR* dir = opendir(path);
    if (dir != nullptr) {
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            char child[4096];
            fill_pathname_join(child, path, entry->d_name, sizeof child);
            struct stat info {};
            if (lstat(child, &info) == 0 && S_ISDIR(info.st_mode))
                removeTree(child);
            else
                unlink(child);
        }
        closedir(dir);
    }
    rmdir(path);
}

} // namespace

bool zorvik_load() {
    chooseBaseDirectory();
    snprintf(privateDirectory, sizeof privateDirectory, "%s/zorvik-XXXXXX", baseDirectory);
    const bool made = mkdtemp(privateDirectory) != nullptr;
    snprintf(romPath, sizeof romPath, "%s/zorvik.rom", privateDirectory);
    snprintf(extractPath, sizeof extractPath, "%s/zorvik", privateDirectory);
    if (!made || !filestream_write_file(romPath, dataRom, dataRomSize)) {
        log_error("Error writing %s\n", romPath);
        if (made) rmdir(privateDirectory);
        privateDirectory[0] = 0;
        return false;
    }
    log_debug("romPath: %s\n", romPath);
    log_debug("extractPath: %s\n", extractPath);
    rom_unzip(romPath, extractPath);
    unlink(romPath);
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
    unlink(dataPath);
    log_debug("extractPath = %s \n", extractPath);
    rmdir(extractPath);
    // Whatever a damaged archive left behind goes too, with the private directory.
    removeTree(privateDirectory);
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
        for (int k = 0; k < 7; ++k) m.keyCodeTable[8 * p + k] = 32 + 8 * p + k;
        m.keyCodeTable[8 * p + 7] = -1;
    }
}

bool zorvik_init() {
    setRecordStartValues();
    openAudio();
    m.skipPictureLoad = 0;
    zorvik_load();
    raiseLongCooldowns();
    program();
    m.resumeSelector = 1;
    removeExtractedFiles();
    createBots();
    if (network_init()) network_init_done = 1;
    return true;
}

void zorvik_deinit() {
    freeSounds();
    if (network_init_done) network_deinit();
}
