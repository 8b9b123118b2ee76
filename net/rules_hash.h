// The version of the rules a machine plays: one hash of the source of the
// game core, the bots and the frame wrapper (taken when the program is
// built) and of the record's rule tables (taken after loading). Two
// machines with equal hashes step the same inputs to the same states.
#pragma once

#include <cstdint>

uint64_t rulesHash();
