// The read-only self-check: the record's constant tables must never change.
// The first call takes a copy of the region; later calls compare with it
// and report the first differing byte by its position in the record.
#include "common/zorvik.h"

#include "common/logger.h"
#include "core/record.h"

#include <cstring>
#include <memory>

namespace {
std::unique_ptr<uint8_t[]> saveState;
}

bool zorvik_debug_state_failed() {
    const uint8_t* region = reinterpret_cast<const uint8_t*>(&m) + kTablesOffset;
    if (!saveState) {
        saveState = std::make_unique<uint8_t[]>(kTablesSize);
        std::memcpy(saveState.get(), region, kTablesSize);
        return false;
    }
    for (size_t i = 0; i < kTablesSize; ++i) {
        if (region[i] != saveState[i]) {
            log_error("RO variable changed at %x\n", static_cast<unsigned>(kTablesOffset + i));
            std::memcpy(saveState.get(), region, kTablesSize);
            return true;
        }
    }
    return false;
}

void zorvik_forget_state_copy() { saveState.reset(); }
