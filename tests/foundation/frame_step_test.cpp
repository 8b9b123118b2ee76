// The frame-step contract: one call, one frame; the cold start; the game's
// own end after a failed load.
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each test here calls program() directly, one call standing for one frame, and reads the outcome
// from the global record m. SetUp clears that record before runtimeInit(), so a test begins from a
// cold start and writes the fields it depends on before its first call.
class FrameStep : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecord();
        runtimeInit();
    }
};

TEST_F(FrameStep, AMissingDataFileEndsTheGameAndLaterStepsDoNothing) {
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "/nonexistent/zorvik");
    testing::internal::CaptureStdout();
    program();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.executionFinished, 1);
    EXPECT_NE(out.find("Error while loading ! corrupted datas or not ran from current directory.\r\n"),
              std::string::npos);
    // The counter is sampled after the failed start, so the two further calls must leave it
    // exactly where the first one ended.
    const int32_t frame = m.frameCounter;
    program();
    program();
    EXPECT_EQ(m.frameCounter, frame);
}

TEST_F(FrameStep, EveryCallAdvancesTheFrameCounterByOne) {
    m.skipPictureLoad = 1;
    program();
    EXPECT_EQ(m.frameCounter, 1);
    EXPECT_EQ(m.resumeSelector, 1);
    program();
    program();
    EXPECT_EQ(m.frameCounter, 3);
    EXPECT_TRUE(frameStepShouldReturn());
}

TEST_F(FrameStep, AGameFrameResumesBehindTheGameWait) {
    m.skipPictureLoad = 1;
    program();
    m.screenMode = 1;
    m.gamePhase = 3;
    // With screenMode 1, gamePhase 3 and selector 2 the step enters behind the game wait, and it
    // must leave the selector at 2 so that the next call resumes at the same place.
    m.resumeSelector = 2;
    const int32_t frame = m.frameCounter;
    program();
    EXPECT_EQ(m.frameCounter, frame + 1);
    EXPECT_EQ(m.resumeSelector, 2);
}

TEST_F(FrameStep, TheFrameCounterCountsUpThroughNegativeValuesAndWrapsAtTheTop) {
    m.skipPictureLoad = 1;
    m.frameCounter = -3;
    program();
    program();
    EXPECT_EQ(m.frameCounter, -1);
    // -3 2147483647 on the command line: the next frame wraps round.
    m.frameCounter = INT32_MAX;
    program();
    EXPECT_EQ(m.frameCounter, INT32_MIN);
}

} // namespace
