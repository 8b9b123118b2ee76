// The headless session: what zorvik_init and zorvik_loop do, minus the
// audio, the asset archive and the usage ping.
#include "tools/league/headless_session.h"

#include "common/zorvik.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstdio>
#include <cstring>

namespace league {

bool startSession(const char* dataDirectory) {
    resetRecord();
    setRecordStartValues();
    m.skipPictureLoad = 0;
    std::snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dataDirectory);
    program();
    if (m.executionFinished != 0) return false;
    m.resumeSelector = 1;
    createBots();
    return true;
}

void hostFrameWithoutBots() {
    program();
    zorvik_reset_special_keys();
    zorvik_deal_with_skynet_team_mode();
}

void hostFrame() {
    hostFrameWithoutBots();
    zorvik_tick_ai();
}

} // namespace league
