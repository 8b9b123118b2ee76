// Runtime services of the game core over the C standard library.
#include "core/zorvik_data.h"

#include "common/logger.h"
#include "core/record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FILE* file = nullptr;
uintptr_t fileAddress = 0; // the open file's address, for the close-failure message
int indexPalette = 0;
bool vblTick = false;
bool returnToHost = false;
constexpr int kFileHandle = 1;

void printSystemError(int error) {
    fprintf(stderr, "Error: %s\n", strerror(error));
}

} // namespace

void runtimeInit() {
    const uint16_t probe = 1;
    uint8_t low;
    // The first byte in memory of the value 1 is 1 only when the low byte is stored first.
    std::memcpy(&low, &probe, 1);
    m.isLittleEndian = low == 1 ? 1 : 0;
}

bool openDataFile(const char* name) {
    char path[1008];
    if (m.dataDirectory[0] != 0)
        snprintf(path, sizeof path, "%s/%s", m.dataDirectory, name);
    else
        snprintf(path, sizeof path, "%s", name);
    FILE* opened = fopen(path, "rb");
    if (opened == nullptr) {
        log_error("Error opening file %s\n", path);
        return false;
    }
    file = opened;
    fileAddress = reinterpret_cast<uintptr_t>(opened);
    return true;
}

size_t readDataFile(void* destination, size_t count, bool* failed) {
    if (failed) *failed = false;
    if (file == nullptr) {
        if (failed) *failed = true;
        return 0;
    }
    // Already at the end of the file: nothing to read, and no failure. A
    // read error is no end: it goes on to be reported as a short read.
    const int next = getc(file);
    if (next == EOF && feof(file)) return 0;
    if (next != EOF) ungetc(next, file);
    errno = 0;
    size_t read = fread(destination, 1, count, file);
    if (read < count) {
        // The cause is the read's own: its errno when it failed, else the
        // file simply ended early.
        const int error = errno;
        if (ferror(file))
            printSystemError(error);
        else
            fprintf(stderr, "Error: short read\n");
        log_error("r!=cx cx:%d R:%zu \n", static_cast<int>(count), read);
        if (!feof(file)) {
            log_error("Error reading ? %d %zu %p\n", static_cast<int>(count), read, static_cast<void*>(file));
            if (failed) *failed = true;
        }
    }
    return read;
}

void seekDataFile(uint32_t position) {
    if (file == nullptr || fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        log_error("Error seeking\n");
}

bool closeDataFile() {
    if (file == nullptr) return true;
    FILE* closing = file;
    file = nullptr;
    if (fclose(closing) != 0) {
        printSystemError(errno);
        log_error("Error closing file ? bx:%d %p\n", kFileHandle, reinterpret_cast<void*>(fileAddress));
        return false;
    }
    return true;
}

void printText(const char* text) {
    for (const char* c = text; *c != '$' && *c != 0; ++c)
        fputc(*c, stdout);
    fflush(stdout);
}

void endGame() {
    m.executionFinished = 1;
}

void setPaletteWritePosition(int position) {
    indexPalette = position;
}

void writePaletteByte(uint8_t value) {
    // A write at 767 leaves the position at 768, so further bytes are logged and dropped until
    // setPaletteWritePosition moves it back into range.
    if (indexPalette > 767 || indexPalette < 0) {
        log_error("error: indexPalette>767 %d\n", indexPalette);
        return;
    }
    m.palette[indexPalette++] = value;
}

int readDisplayStatus() {
    // Clearing the return mark leaves vblTick alone, so the read after an 8 gives 0 even in a new
    // frame step.
    if (!vblTick) {
        vblTick = true;
        returnToHost = true;
        return 8;
    }
    vblTick = false;
    return 0;
}

bool frameStepShouldReturn() {
    return returnToHost;
}
void clearFrameStepReturn() {
    returnToHost = false;
}
