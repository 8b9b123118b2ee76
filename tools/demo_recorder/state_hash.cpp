// The record hashes: FNV-1a over chosen stretches of the record, with the
// host-dependent and art-dependent fields blanked first.
#include "tools/demo_recorder/state_hash.h"

#include <cstring>
#include <vector>

namespace demos {

namespace {

constexpr uint64_t kOffsetBasis = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

struct Range {
    size_t begin;
    size_t end;
};

uint64_t hashRanges(const Record& record, std::initializer_list<Range> ranges,
                    std::initializer_list<Blank> blanks, std::initializer_list<Blank> more) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    std::vector<uint8_t> copy;
    uint64_t hash = kOffsetBasis;
    for (const Range& r : ranges) {
        copy.assign(bytes + r.begin, bytes + r.end);
        auto blank = [&](const Blank& b) {
            const size_t from = b.offset > r.begin ? b.offset : r.begin;
            const size_t to = b.offset + b.size < r.end ? b.offset + b.size : r.end;
            if (from < to) std::memset(copy.data() + (from - r.begin), 0, to - from);
        };
        for (const Blank& b : blanks)
            blank(b);
        for (const Blank& b : more)
            blank(b);
        for (uint8_t byte : copy)
            hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

} // namespace

uint64_t playStateHash(const Record& record, std::initializer_list<Blank> more) {
    const size_t tables = offsetof(Record, tables);
    return hashRanges(record,
                      {Range{0, offsetof(Record, tileCount)},
                       Range{tables, tables + offsetof(RecordTables, backgroundTable)}},
                      {DEMOS_BLANK(dataDirectory), DEMOS_BLANK(itemTable), DEMOS_BLANK(skipPictureLoad)},
                      more);
}

uint64_t arenaStateHash(const Record& record) {
    // The slots' riding flags go back to 0 when the menu is entered, so the
    // hash is taken before that, on the demo's last frame. The bombs'
    // drawing shifts are left out: cells keep them from earlier rounds.
    return hashRanges(record,
                      {Range{offsetof(Record, frameCounter), offsetof(Record, frameCounter) + 4},
                       Range{offsetof(Record, brickGrid), offsetof(Record, bombDrawShiftX)},
                       Range{offsetof(Record, apocalypseCellTable), offsetof(Record, bonusRandomPos)},
                       Range{offsetof(Record, apocalypseTimer), offsetof(Record, screenSourceFlag)}},
                      {}, {});
}

} // namespace demos
