// The recorder: a recording replays to the state of the live round it was
// recorded from, a changed byte of it does not, and its header and stream
// are laid out as the game reads them.
#include "core/demo_playback.h"
#include "core/record.h"
#include "tools/demo_recorder/demo_recording.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t word(const std::vector<uint8_t>& bytes, int at) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A round in the Pinguine theme, which has no kangaroo eggs, cut to 1,600
// frames: long enough for the first bricks to burn and leave bonus codes.
demos::RecordingRequest shortRound() {
    demos::RecordingRequest request;
    request.theme = 2;
    request.startFrame = 1000;
    request.players = 8;
    request.bonusStart = 8;
    request.maxFrames = 1600;
    return request;
}

class RecorderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { recording = new demos::Recording(demos::recordAndCheck(shortRound())); }
    static void TearDownTestSuite() {
        delete recording;
        recording = nullptr;
    }
    static demos::Recording* recording;
};

demos::Recording* RecorderTest::recording = nullptr;

TEST_F(RecorderTest, ReplayEndsInTheLiveRoundsState) {
    ASSERT_TRUE(recording->ok) << recording->why;
    EXPECT_EQ(recording->frames, 1600);
    EXPECT_GT(recording->bonusCodes, 0);
    EXPECT_EQ(demos::replayHash(recording->bytes, shortRound()), recording->liveHash);
}

TEST_F(RecorderTest, HeaderAndStreamAreWhereTheGameReadsThem) {
    ASSERT_TRUE(recording->ok) << recording->why;
    const std::vector<uint8_t>& bytes = recording->bytes;
    ASSERT_EQ(bytes.size(), 64000u);
    EXPECT_EQ(word(bytes, kDemoPlayerCountAt), 8u);
    EXPECT_EQ(word(bytes, kDemoLengthAt), 1600u);
    EXPECT_EQ(word(bytes, kDemoFrameCounterAt), 1000u);
    EXPECT_EQ(bytes[kDemoThemeAt], 2);
    // Every frame's inputs and the codes between them, nothing after.
    EXPECT_EQ(recording->streamBytes, 1600 * 8 + recording->bonusCodes);
    for (int at = demos::kStreamStart + recording->streamBytes; at < 64000; ++at)
        ASSERT_EQ(bytes[at], 0) << at;
    // Bombs cannot be laid in the first 120 frames, so no brick burns and
    // the stream begins with inputs only: bit 7 is never used.
    for (int at = demos::kStreamStart; at < demos::kStreamStart + 120 * 8; ++at)
        ASSERT_EQ(bytes[at] & 0x80, 0) << at;
}

TEST_F(RecorderTest, ChangedInputsPartTheReplayFromTheLiveRound) {
    ASSERT_TRUE(recording->ok) << recording->why;
    std::vector<uint8_t> changed = recording->bytes;
    // Player 0 walks right and lays bombs over frames 2..40 instead.
    for (int frame = 1; frame < 40; ++frame)
        changed[demos::kStreamStart + 8 * frame] = 0x12;
    EXPECT_NE(demos::replayHash(changed, shortRound()), recording->liveHash);
}

TEST(RecorderRequestTest, RefusesWhatTheGameCannotReplay) {
    demos::RecordingRequest request = shortRound();
    request.players = 6;
    EXPECT_FALSE(demos::recordRound(request).ok);
    request = shortRound();
    request.theme = 9;
    EXPECT_FALSE(demos::recordRound(request).ok);
    request = shortRound();
    request.maxFrames = 1000; // shorter than a demo may be
    const demos::Recording tooShort = demos::recordRound(request);
    EXPECT_FALSE(tooShort.ok);
    EXPECT_NE(tooShort.why.find("1000 frames"), std::string::npos) << tooShort.why;
}

} // namespace
