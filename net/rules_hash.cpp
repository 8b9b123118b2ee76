// The rules hash: the build's hash of the rules' sources and the loaded
// rule tables of the record.
#include "net/rules_hash.h"

#include "core/record.h"
#include "net/game_state.h"
#include "rules_code_hash.h"

#include <cstring>

uint64_t rulesHash() {
    uint64_t hash = fnv1a(kRulesCodeHash, std::strlen(kRulesCodeHash));
    // The tables before the art's own tables (backgrounds, palettes, texts).
    hash = fnv1a(&m.tables, offsetof(RecordTables, backgroundTable), hash);
    return hash;
}
