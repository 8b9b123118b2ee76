// The logger and the trace mask.
#include "common/logger.h"
#include "core/ZorvikHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The two file tests point logDebug at a temporary file, log, set logDebug back to null and
// compare the file's text through this helper, which flushes and rewinds before it reads to the
// end. The trace test touches only the global traceMask and restores it.
std::string readAll(FILE* f) {
    fflush(f);
    rewind(f);
    std::string s;
    int c;
    while ((c = fgetc(f)) != EOF) s += static_cast<char>(c);
    return s;
}

TEST(Logger, BothLevelsGoToTheLogFileUnchangedAndDebugIsDiscarded) {
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    logDebug = file;
    log_error("error %d\n", 1);
    log_info("info %s", "two");
    log_debug("debug %d\n", 3);
    log_debug2("debug2\n");
    logDebug = nullptr;
    EXPECT_EQ(readAll(file), "error 1\ninfo two");
    fclose(file);
}

TEST(Logger, MessagesAreCutAt1023Characters) {
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    logDebug = file;
    const std::string longText(2000, 'x');
    log_info("%s", longText.c_str());
    logDebug = nullptr;
    EXPECT_EQ(readAll(file), std::string(1023, 'x'));
    fclose(file);
}

TEST(Logger, TraceMaskSelectsPlayersAndDecisionTraces) {
    const int saved = traceMask;
    // 257 sets bits 0 and 8: player 0 is traced, but not his decisions.
    traceMask = 257;
    EXPECT_EQ(debugTracesPlayer(0), 1);
    EXPECT_EQ(debugTracesPlayer(1), 0);
    EXPECT_EQ(debugTracesPlayer(32), 1);  // the bit number is taken modulo 32
    EXPECT_FALSE(tracesDecisions(0));
    // Bits 0 and 1 select the players and 512 adds the decision traces, so player 2 stays
    // excluded.
    traceMask = 3 | 512;
    EXPECT_TRUE(tracesDecisions(1));
    EXPECT_FALSE(tracesDecisions(2));
    traceMask = 0;
    EXPECT_EQ(debugTracesPlayer(0), 0);
    traceMask = saved;
}

} // namespace
