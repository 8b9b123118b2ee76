// The headless session: the host's start values and frame wrapper.
#include "tools/demo_recorder/game_session.h"

#include "ai/BotTree.h"
#include "ai/GridFunctions.h"
#include "common/zorvik.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstdio>
#include <cstring>

namespace demos {

bool startFreshSession(const char* dataDirectory) {
    pic_timeExit = 0; // as at the start of a run
    resetRecord();
    setRecordStartValues();
    m.skipPictureLoad = dataDirectory != nullptr ? 0 : 1;
    if (dataDirectory != nullptr) std::snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dataDirectory);
    program();
    if (m.executionFinished != 0) return false;
    m.resumeSelector = 1;
    // The bots start as a fresh process has them, whatever ran before: new
    // controllers and no grid remembered from an earlier frame.
    for (int i = 0; i < 8; ++i) {
        delete tree[i];
        tree[i] = new BotTree(i);
    }
    resetGridMemories();
    return true;
}

void hostFrame() {
    program();
    zorvik_reset_special_keys();
    zorvik_deal_with_skynet_team_mode();
    zorvik_tick_ai();
}

} // namespace demos
