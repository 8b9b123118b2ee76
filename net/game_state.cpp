// Saving, restoring and hashing the game's state for the rollback session.
#include "net/game_state.h"

#include "ai/BotTree.h"
#include "ai/GridFunctions.h"
#include "common/zorvik.h"
#include "core/record.h"

#include <cstring>

namespace {

constexpr size_t kRecordBytes = kTablesOffset;
constexpr size_t kScreenOffset = kRecordBytes;
constexpr size_t kHostOffset = kScreenOffset + kPictureBytes;
constexpr size_t kBotOffset = kHostOffset + 2;
constexpr size_t kBotBytes = 16; // room for a controller's 13 bytes
constexpr size_t kStateBytes = kBotOffset + kSlots * kBotBytes;

struct Range {
    size_t begin;
    size_t end;
};

// The play state within a saved state, in the order it is hashed.
constexpr Range kHashed[] = {
    {0, offsetof(Record, dataDirectory)},
    {offsetof(Record, dataDirectory) + sizeof(Record::dataDirectory), offsetof(Record, itemTable)},
    {offsetof(Record, itemTable) + sizeof(Record::itemTable), offsetof(Record, tileCount)},
    {kHostOffset, kStateBytes},
};
static_assert(offsetof(Record, skipPictureLoad) < offsetof(Record, dataDirectory));

void stepFrame(void*, const FrameInput& input, bool again) {
    advanceFrame(input);
    // A frame stepped again has had its sounds played already.
    if (again) zorvik_skip_sound_requests();
}

void saveHook(void*, uint8_t* state) {
    saveGameState(state);
}
void loadHook(void*, const uint8_t* state) {
    loadGameState(state);
}
uint64_t hashHook(void*, const uint8_t* state) {
    return hashGameState(state);
}

} // namespace

uint64_t fnv1a(const void* bytes, size_t size, uint64_t hash) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

size_t gameStateBytes() {
    return kStateBytes;
}

void saveGameState(uint8_t* state) {
    std::memcpy(state, &m, kRecordBytes);
    std::memcpy(state + kScreenOffset, m.screenBuffer, kPictureBytes);
    state[kHostOffset] = pic_timeExit;
    state[kHostOffset + 1] = skynetTeamState();
    std::memset(state + kBotOffset, 0, kSlots * kBotBytes);
    for (int i = 0; i < kSlots; ++i)
        if (tree[i] != nullptr) tree[i]->serialize(state + kBotOffset + i * kBotBytes);
}

void loadGameState(const uint8_t* state) {
    std::memcpy(static_cast<void*>(&m), state, kRecordBytes);
    std::memcpy(m.screenBuffer, state + kScreenOffset, kPictureBytes);
    pic_timeExit = state[kHostOffset];
    setSkynetTeamState(state[kHostOffset + 1]);
    for (int i = 0; i < kSlots; ++i)
        if (tree[i] != nullptr) tree[i]->unserialize(state + kBotOffset + i * kBotBytes);
    // The bots' shared caches are keyed by the frame counter, which has just
    // gone back: rebuild them at the next query.
    lastPlayerGridUpdate = 0;
    lastBombGridUpdate = 0;
}

uint64_t hashGameState(const uint8_t* state) {
    // The picture flag is set by the host before loading; it is no play.
    uint8_t skip = 0;
    uint64_t hash = 1469598103934665603ull;
    for (const Range& r : kHashed) {
        if (r.begin == 0) {
            const size_t at = offsetof(Record, skipPictureLoad);
            hash = fnv1a(state, at, hash);
            hash = fnv1a(&skip, 1, hash);
            hash = fnv1a(state + at + 1, r.end - at - 1, hash);
            continue;
        }
        hash = fnv1a(state + r.begin, r.end - r.begin, hash);
    }
    return hash;
}

uint64_t hashLiveGame() {
    static uint8_t state[kStateBytes];
    saveGameState(state);
    return hashGameState(state);
}

SessionHooks gameHooks() {
    return SessionHooks{nullptr, saveHook, loadHook, stepFrame, hashHook, nullptr};
}
