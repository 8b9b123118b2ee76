// Small helpers of the bomb rule tests: the sound requests a rule made,
// and an open arena to explode bombs in.
#pragma once

#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace rules_test {

using Sound = std::pair<int, int>;  // sample, stereo position

// Forgets earlier requests, so that sounds() lists only what follows.
inline void clearSounds() {
    m.soundRingWriteIndex = 0;
    std::memset(m.soundRing, 0, sizeof m.soundRing);
}

// The requests since clearSounds(), oldest first (at most 13).
inline std::vector<Sound> sounds() {
    std::vector<Sound> list;
    for (int at = 0; at < m.soundRingWriteIndex; at += 2)
        list.emplace_back(m.soundRing[at] & 15, m.soundRing[at] >> 4);
    return list;
}

// Rows 1..11 open between the border walls: nothing stops a ray but the border.
inline void openArena(int players) {
    zorvik_test::beginRound(players);
    zorvik_test::loadArena({"###################", "#.................#", "#.................#",
                            "#.................#", "#.................#", "#.................#",
                            "#.................#", "#.................#", "#.................#",
                            "#.................#", "#.................#", "#.................#",
                            "###################"});
    std::memcpy(m.levelBonusTable, m.tables.rulesBlocks[0].levelBonusTable, 32);
    clearSounds();
}

} // namespace rules_test
