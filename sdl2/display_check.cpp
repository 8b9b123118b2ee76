// The check for a video driver that shows nothing and was not asked for.
#include "sdl2/display_check.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

namespace {

// Whether the comma-separated list names `driver` (in any case).
bool listNames(const char* list, const char* driver) {
    const size_t length = std::strlen(driver);
    for (const char* p = list; *p != 0;) {
        const char* end = std::strchr(p, ',');
        const size_t n = end != nullptr ? size_t(end - p) : std::strlen(p);
        if (n == length && strncasecmp(p, driver, n) == 0) return true;
        if (end == nullptr) break;
        p = end + 1;
    }
    return false;
}

} // namespace

bool noDisplayFound(const char* driver, const char* requested) {
    if (driver == nullptr) return false;
    bool invisible = false;
    for (const char* name : {"offscreen", "dummy"})
        invisible = invisible || strcasecmp(driver, name) == 0;
    return invisible && (requested == nullptr || !listNames(requested, driver));
}
