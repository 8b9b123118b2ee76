// Hashes of the game state record, for checking that a recorded demo
// replays as it was played.
//
// playStateHash covers the record's play state and rule tables: everything
// but the host's data path, the data file's item table and load state, the
// drawing lists, the palettes, the fonts and texts, the frame buffer and
// picture memory, which change with the art and the data file but not with
// play. arenaStateHash
// covers the round alone (the cell layers but the bombs' drawing shifts,
// the slots, the bombs and the clocks), which a replay reproduces whatever
// the game did before the demo.
#pragma once

#include "core/record.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace demos {

// A stretch of the record left out of a hash: [offset, offset + size).
struct Blank {
    size_t offset;
    size_t size;
};

#define DEMOS_BLANK(field)                                                                                   \
    demos::Blank {                                                                                           \
        offsetof(Record, field), sizeof(Record::field)                                                       \
    }

uint64_t playStateHash(const Record& record, std::initializer_list<Blank> more = {});
uint64_t arenaStateHash(const Record& record);

} // namespace demos
