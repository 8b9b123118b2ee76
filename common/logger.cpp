// Message output: one formatting buffer of 1,024 bytes, written to the log
// file or standard output with nothing added. Longer messages are cut at
// 1,023 characters, the way vsnprintf truncates.
#include "common/logger.h"

#include <cstdarg>

FILE* logDebug = nullptr;
int traceMask = 257;

namespace {

__attribute__((format(printf, 1, 0))) void writeMessage(const char* format, va_list args) {
    char buffer[1024];
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) return;
    size_t count =
        static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1;
    FILE* out = logDebug ? logDebug : stdout;
    fwrite(buffer, 1, count, out);
    if (out == stdout) fflush(stdout);
}

} // namespace

void log_error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeMessage(format, args);
    va_end(args);
}

void log_info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeMessage(format, args);
    va_end(args);
}

void log_debug(const char*, ...) {}
void log_debug2(const char*, ...) {}

int debugTracesPlayer(int player) {
    unsigned bit = static_cast<unsigned>(player) & 31u;
    return (static_cast<unsigned>(traceMask) >> bit) & 1u;
}
