// Playing the attract sequence headless and the file of expected results.
#include "tools/demo_recorder/attract_run.h"

#include "core/record.h"
#include "tools/demo_recorder/demo_recording.h"
#include "tools/demo_recorder/game_session.h"
#include "tools/demo_recorder/ride_watch.h"
#include "tools/demo_recorder/state_hash.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace demos {

namespace {

// Builds the value from byte 7 down to byte 0, undoing the little-endian order put64 wrote: bytes
// 34 12 followed by six zeros give 0x1234. An item without a picture gives 0.
uint64_t recordedArenaHash(int item) {
    const uint8_t* demo = picture(item);
    if (demo == nullptr) return 0;
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | demo[kArenaHashAt + i];
    return value;
}

} // namespace

// Finds each demo's end by comparing the screen mode at the top of successive frames. A demo still
// running when maxFrames is used up is not returned, so the result can hold fewer than `demos`
// entries.
std::vector<DemoEnd> runAttract(int demos, int maxFrames) {
    std::vector<DemoEnd> ends;
    bool wasActive = false;
    DemoEnd current;
    RideWatch rides;
    for (int frame = 0; frame < maxFrames && static_cast<int>(ends.size()) < demos; ++frame) {
        // The demo check's test, at the top of the frame.
        const bool inMenu = m.screenMode == 83;
        // True only on the first menu frame after play; wasActive starts false, so the opening
        // menu wait adds no entry.
        if (inMenu && wasActive) {
            current.frameCounter = m.frameCounter;
            current.stateHash = playStateHash(m);
            current.riderFrames = rides.riderFrames;
            current.jumps = rides.jumps;
            ends.push_back(current);
            // Fresh values keep one demo's item, hashes and ride counts out of the next entry.
            current = DemoEnd{};
            rides = RideWatch{};
        }
        wasActive = !inMenu;
        hostFrame();
        if (m.replayFlag == 2 && m.gamePhase == 3) rides.watch();
        // Taken while the replay flag is still set, since the arena hash must be read before the
        // menu changes the slots.
        if (m.replayFlag == 2 && m.gamePhase == 77) {
            current.item = static_cast<int>(m.demoStart);
            current.arenaHash = arenaStateHash(m);
            current.recordedArenaHash = recordedArenaHash(current.item);
        }
    }
    return ends;
}

std::vector<int> attractOrder() {
    std::vector<int> order;
    // The modulo puts entry 0 last: 1, 2, ... 15, 0.
    for (int k = 1; k <= 16; ++k)
        order.push_back(m.tables.demoTable[k % 16]);
    return order;
}

std::vector<DemoEnd> readExpected(const std::string& path) {
    std::vector<DemoEnd> ends;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        DemoEnd end;
        std::string hash;
        // One malformed line discards the entries already read as well.
        if (!(fields >> end.item >> end.frameCounter >> hash)) return {};
        end.stateHash = std::stoull(hash, nullptr, 16);
        ends.push_back(end);
    }
    return ends;
}

bool writeExpected(const std::string& path, const std::vector<DemoEnd>& ends) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    std::fprintf(out, "# The end of each demo in the order the attract sequence plays them:\n");
    std::fprintf(out, "# data-file item, frame counter back in the menu, hash of the record then.\n");
    std::fprintf(out, "# Written by: zorvik_demo_recorder expect assets/demos\n");
    // Only these three fields are stored, so readExpected leaves the arena hashes and ride counts
    // at 0.
    for (const DemoEnd& end : ends)
        std::fprintf(out, "%d %" PRId32 " %016" PRIx64 "\n", end.item, end.frameCounter, end.stateHash);
    // Buffered text may be written only at the close, so a failure there counts as a failed write.
    return std::fclose(out) == 0;
}

} // namespace demos
