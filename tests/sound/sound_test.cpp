// Playing what the frames ask for: the ring with its cool-downs, the host's
// state sounds, and the music chosen by level. The mixer runs on SDL's
// dummy audio driver with the samples and modules the build generated.
#include "common/logger.h"
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "core/sound_ring.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Played {
    SoundEvent event;
    int id, volume;
};
std::vector<Played> played;

// Matches the observer's signature, so that SetUp can install it and every reported event lands in
// `played` in order.
void record(SoundEvent event, int id, int volume) {
    played.push_back({event, id, volume});
}

// Keeps only samples that were played; music and other events stay in `played` but are left out
// here.
std::vector<int> samples() {
    std::vector<int> ids;
    for (const Played& p : played)
        if (p.event == SoundEvent::Sample) ids.push_back(p.id);
    return ids;
}

class Sound : public ::testing::Test {
  protected:
    // The mixer is opened and the sounds are loaded once for the suite. Tests that need other load
    // conditions free the sounds and load them again.
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        openAudio();
        ASSERT_EQ(audio, 1) << "the dummy audio driver should open";
        char pattern[] = "/tmp/zorvik-sound-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        ASSERT_EQ(system(("cp " ZORVIK_GENERATED_DIR "/*.WAV " ZORVIK_GENERATED_DIR
                          "/*.MOD " ZORVIK_GENERATED_DIR "/*.XM " +
                          dir)
                             .c_str()),
                  0);
        loadSoundsAndMusic(dir.c_str());
        raiseLongCooldowns();
        // The listing must be empty before rmdir runs, so a file the loader left behind fails the
        // check.
        EXPECT_EQ(system(("test -z \"$(ls -A " + dir + ")\" && rmdir " + dir).c_str()), 0)
            << "every file is deleted after its turn";
    }
    void SetUp() override {
        resetRecord();
        resetQueryMemories();
        // A fixed date makes the menu tune independent of the day the tests run: 24 December gives
        // module 1 where this date gives module 0.
        setQueryDate(6, 1);
        resetSoundState();
        // Music is off by default, so `played` starts without a module event; the music tests turn
        // it on themselves.
        music = 0;
        played.clear();
        soundObserver = record;
    }
    void TearDown() override {
        soundObserver = nullptr;
        music = 1;
        setQueryDate(0, 0);
    }
    // Advances the host's sound step only. The game's own frame does not run, so the state in `m`
    // changes only where a test sets it.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            zorvik_sound();
    }
};

// Counting sound frames, the requests are heard in frame 1, dropped in frame 4 and heard again in
// frame 7. The dropped one does not restart the cool-down, or frame 7, only three frames later,
// would be silent too.
TEST_F(Sound, TwoRequestsInOneFramePlayOnceAndTheCoolDownDropsAThird) {
    requestSound(11, 7);
    requestSound(11, 3);
    frames(1);
    EXPECT_EQ(samples(), std::vector<int>{11});
    frames(2);
    requestSound(11, 7); // three frames later: still cooling down (5 frames)
    frames(1);
    EXPECT_EQ(samples(), std::vector<int>{11});
    frames(2);
    requestSound(11, 7);
    frames(1);
    EXPECT_EQ(samples(), (std::vector<int>{11, 11}));
}

// Nine requests are made, in frames 0, 10, up to 80. Those of frames 0, 30 and 60 play, the two
// after each of them fall into the cool-down.
TEST_F(Sound, ALongCoolDownPlaysEveryThirdRequestEveryTenFrames) {
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 10 == 0) requestSound(0, 7);
        frames(1);
    }
    EXPECT_EQ(samples().size(), 3u);
}

// Each entry takes two index steps, so 14 entries fill the 28 positions and the second batch of
// nine crosses the end. After 27 requests the index is 54 % 28 = 26.
TEST_F(Sound, TheRingWrapsAfterFourteenEntries) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 9; ++i)
            requestSound(i + 1, 7);
        // Forty frames let the cool-downs run out, so the same nine samples can play again in the
        // next round.
        frames(40);
    }
    EXPECT_EQ(samples().size(), 27u);
    EXPECT_EQ(m.soundRingWriteIndex, (27 * 2) % 28);
}

TEST_F(Sound, AnInvalidWritePositionCannotHangTheFrame) {
    // Entries start at even indexes, so an odd write position is never met. The bound of 14 below
    // is one full lap of the ring.
    m.soundRingWriteIndex = 5; // never reached by the read position
    frames(1);
    EXPECT_LE(samples().size(), 14u);
}

// Each state is held for several frames, yet each id appears once in the expected list: a sound
// belongs to the change, not to the state. The timer starts high so that sample 18 waits for the
// last step, which sets it to 2.
TEST_F(Sound, StateSoundsPlayOnceWhenTheirStateBegins) {
    m.apocalypseTimer = 0x200;
    m.screenMode = 1;
    m.gamePhase = 68;
    frames(5);
    m.gamePhase = 3;
    m.pauseFlag = 4;
    frames(3);
    m.pauseFlag = 0;
    frames(2);
    m.playerCount = 2;
    m.playerStatus[0] = m.playerStatus[1] = 1;
    setDisease(1, 3, 800);
    frames(2);
    m.gamePhase = 90;
    frames(2);
    m.gamePhase = 3;
    m.apocalypseTimer = 2;
    frames(2);
    EXPECT_EQ(samples(), (std::vector<int>{16, 19, 5, 20, 17, 18}));
}

TEST_F(Sound, MusicFollowsTheLevelAndRotatesThroughTheInGameModules) {
    music = 1;
    m.screenMode = 83;
    frames(3);
    m.screenMode = 1;
    // Nine changes go once through modules 2 to 9 and back: change 7 starts module 9, and change 8
    // returns to level 0 and module 2.
    for (int change = 0; change < 9; ++change) {
        m.chosenLevel = change % 8;
        frames(2);
    }
    std::vector<std::pair<int, int>> modules;
    for (const Played& p : played)
        if (p.event == SoundEvent::Music) modules.push_back({p.id, p.volume});
    // Pairs of module and volume. The menu's module 0 comes first, and each module is listed once
    // although it is held for two or three frames.
    const std::vector<std::pair<int, int>> expected = {{0, 64}, {2, 64}, {3, 128}, {4, 42}, {5, 64},
                                                       {6, 42}, {7, 64}, {8, 42},  {9, 64}, {2, 64}};
    EXPECT_EQ(modules, expected);
}

TEST_F(Sound, TheChristmasPeriodPlaysTheFestiveMenuTune) {
    music = 1;
    resetQueryMemories();
    setQueryDate(12, 24);
    frames(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].id, 1);
    EXPECT_EQ(played[0].volume, 128);
}

// Both the menu and a level are visited, since each would start a module with music on. Samples
// may still play, so the events are checked by kind.
TEST_F(Sound, WithoutMusicNoModuleIsStarted) {
    m.apocalypseTimer = 0x200;
    frames(10);
    m.screenMode = 1;
    frames(10);
    for (const Played& p : played)
        EXPECT_NE(p.event, SoundEvent::Music);
}

TEST_F(Sound, SamplesTakeTheFxVolumeAndTheMusicKeepsItsOwn) {
    char pattern[] = "/tmp/zorvik-volume-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The expected mixer volume is fx * 128 / 10 rounded down: 4 gives 51.2, so 51, and 7 gives
    // 89.6, so 89.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 51}, {7, 89}, {10, 128}};
    for (const auto& [fx, mixerVolume] : cases) {
        // The volume is set before each load, and loading deletes the files, so every case frees
        // the sounds and copies the files again.
        freeSounds();
        ASSERT_EQ(system(("cp " ZORVIK_GENERATED_DIR "/*.WAV " ZORVIK_GENERATED_DIR
                          "/*.MOD " ZORVIK_GENERATED_DIR "/*.XM " +
                          dir)
                             .c_str()),
                  0);
        sdl2_fx_volume = fx;
        loadSoundsAndMusic(dir.c_str());
        // Samples are converted a few per call; without draining the queue, sampleVolume would
        // still return -1 for those waiting.
        while (loadWaitingSamples()) {
        }
        for (int sample : {0, 11, 20})
            EXPECT_EQ(sampleVolume(sample), mixerVolume) << fx << " " << sample;
    }
    // Back to 4, because later tests load afresh and expect the volume 51 that belongs to it.
    sdl2_fx_volume = 4;
    music = 1;
    frames(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].volume, 64); // the menu tune at its own volume
    EXPECT_EQ(system(("rmdir " + dir).c_str()), 0);
}

// The generated sounds loaded afresh from a directory of their own, after
// `prepare` (a shell command run in it).
void loadAfresh(const std::string& prepare = "true") {
    freeSounds();
    char pattern[] = "/tmp/zorvik-lazy-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    ASSERT_EQ(system(("cp " ZORVIK_GENERATED_DIR "/*.WAV " ZORVIK_GENERATED_DIR "/*.MOD " ZORVIK_GENERATED_DIR
                      "/*.XM " +
                      dir + " && cd " + dir + " && " + prepare)
                         .c_str()),
              0);
    loadSoundsAndMusic(dir.c_str());
    EXPECT_EQ(system(("rmdir " + dir).c_str()), 0) << "every file is deleted at start-up";
}

TEST_F(Sound, SamplesAreConvertedTwoPerFrameInTheOrderTheGameFirstNeedsThem) {
    loadAfresh();
    EXPECT_EQ(waitingSamples(), 21);
    EXPECT_EQ(sampleVolume(5), -1) << "nothing is converted before the first picture";
    // The menu's sounds first: joining and letters (5), then the start (15).
    EXPECT_TRUE(loadWaitingSamples());
    EXPECT_EQ(waitingSamples(), 19);
    EXPECT_EQ(sampleVolume(5), 51);
    EXPECT_EQ(sampleVolume(15), 51);
    EXPECT_EQ(sampleVolume(3), -1);
    EXPECT_TRUE(loadWaitingSamples());
    EXPECT_EQ(sampleVolume(3), 51);
    EXPECT_EQ(sampleVolume(14), 51);
    EXPECT_EQ(sampleVolume(11), -1);
    // Two calls were made above. Ten calls convert two samples each and the eleventh converts the
    // last one and returns false, so the loop counts that call as well.
    int calls = 2;
    for (bool more = true; more; calls += 1)
        more = loadWaitingSamples();
    EXPECT_EQ(calls, 11) << "21 samples in 11 frames";
    EXPECT_EQ(waitingSamples(), 0);
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(sampleVolume(n), 51) << n;
}

TEST_F(Sound, ASampleRequestedBeforeItsTurnPlaysInTheSameFrame) {
    loadAfresh();
    requestSound(12, 7); // one of the last in the order
    m.apocalypseTimer = 0x200;
    m.screenMode = 1;
    m.gamePhase = 68; // a draw: the host's sample 16, the very last
    frames(1);
    // The state sound comes before the one from the ring, although the ring's request was made
    // first.
    EXPECT_EQ(samples(), (std::vector<int>{16, 12}));
    // Only the two samples that were needed have left the queue of 21; playing a frame does not
    // convert the others.
    EXPECT_EQ(waitingSamples(), 19);
    EXPECT_EQ(sampleVolume(12), 51);
}

TEST_F(Sound, ADamagedSampleIsReportedWhenItsTurnComes) {
    // Zero bytes replace the file, so it exists but has no WAV header.
    loadAfresh("head -c 300 /dev/zero > 7.WAV");
    testing::internal::CaptureStdout();
    while (loadWaitingSamples()) {
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Couldn't load /tmp/zorvik-lazy-"), std::string::npos) << out;
    EXPECT_NE(out.find("/7.WAV\ncant load /tmp/zorvik-lazy-"), std::string::npos) << out;
    // A failed sample leaves the queue with volume -1, the same value as one still waiting, and
    // the samples after it are converted normally.
    EXPECT_EQ(sampleVolume(7), -1);
    EXPECT_EQ(sampleVolume(8), 51);
    testing::internal::CaptureStdout();
    requestSound(7, 7);
    frames(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Wrong sample id 7 or NULL.\n");
}

TEST_F(Sound, AMissingSampleIsReportedWhenLoadedAndWhenRequested) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the mixer runs its own audio thread
    // The body runs in a child process whose stderr is matched, hence the log goes to stderr. Exit
    // code 2 means the copy failed, 3 that files were left in the directory.
    EXPECT_EXIT(
        {
            freeSounds();
            char pattern[] = "/tmp/zorvik-missing-XXXXXX";
            const std::string dir = mkdtemp(pattern);
            if (system(("cp " ZORVIK_GENERATED_DIR "/*.WAV " + dir + " && rm " + dir + "/9.WAV").c_str()) !=
                0)
                exit(2);
            logDebug = stderr;
            loadSoundsAndMusic(dir.c_str());
            requestSound(9, 7);
            zorvik_sound();
            exit(system(("rmdir " + dir).c_str()) == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "Couldn't load .*/9.WAV\ncant load .*/9.WAV\n.*Wrong sample id 9 or NULL.\n");
}

} // namespace
