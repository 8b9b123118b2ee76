// What a player would hear: the mixer on SDL's disk audio driver writes the
// game's sound into a file; a bomb that explodes in a round is followed by
// the explosion in that file, after silence.
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "tests/support/arena_fixture.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Lets a bomb explode in a short round while SDL's disk driver writes the mix to a raw file, then
// compares the loudness before and after the blast. The sound observer raises a flag that ends the
// frame loop, and the file size taken just before that last frame is the byte offset where the
// recording is split. The driver has to be chosen before the audio opens, and the mixer closed
// before the file is read back.
bool exploded = false;
void watch(SoundEvent event, int id, int) {
    if (event == SoundEvent::Sample && id == 2) exploded = true;
}

// A file that can't be examined counts as 0 bytes, so the loop can ask for the size before the
// driver has written anything.
long fileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// Root mean square of stereo 16-bit samples between two byte offsets.
double rms(const std::vector<int16_t>& samples, long from, long to) {
    double sum = 0;
    long n = 0;
    // Two bytes make one sample, so byte offsets are halved; both channels go into the same sum.
    // The range stops at the end of the recording, and an empty one gives 0.0 instead of a
    // division by zero.
    for (long i = from / 2; i < to / 2 && i < static_cast<long>(samples.size()); ++i, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n > 0 ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

TEST(DiskAudio, AnExplosionIsHeardAfterTheBombExplodes) {
    char pattern[] = "/tmp/zorvik-disk-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string output = dir + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    openAudio();
    ASSERT_EQ(audio, 1);
    ASSERT_EQ(system(("mkdir " + dir + "/sounds && cp " ZORVIK_GENERATED_DIR "/*.WAV " ZORVIK_GENERATED_DIR "/*.MOD " ZORVIK_GENERATED_DIR "/*.XM " + dir + "/sounds").c_str()), 0);
    loadSoundsAndMusic((dir + "/sounds").c_str());
    raiseLongCooldowns();
    music = 0;
    soundObserver = watch;

    zorvik_test::beginRound(2);
    zorvik_test::loadArena({"###################",
                            "#0..............1.#",
                            "#.#.#.#.#.#.#.#.#.#",
                            "#.......*.........#"});
    m.bombList[0].countdown = 40;
    long before = 0;
    for (int frame = 0; frame < 100 && !exploded; ++frame) {
        // Measured ahead of the frame, so when the loop ends the explosion can only lie at or
        // after this offset.
        before = fileSize(output);
        zorvik_test::runArenaFrames(1);
        zorvik_sound();
        // The mixer writes on its own thread in real time; without the pause the frames would run
        // far ahead of the recorded sound.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(exploded) << "the bomb should have exploded and asked for its sound";
    // The loud window is half a second long, so 700 ms gives the driver time to write all of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    Mix_CloseAudio();
    soundObserver = nullptr;

    FILE* f = fopen(output.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> samples;
    int16_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, sizeof(int16_t), 4096, f)) > 0) samples.insert(samples.end(), buffer, buffer + n);
    fclose(f);
    const long second = 44100L * 4;  // bytes of one second of stereo 16-bit sound
    ASSERT_GT(static_cast<long>(samples.size()) * 2, before + second / 2);
    // The quiet window runs from 88200 to 8820 bytes before the split, which leaves a gap of 0.05
    // seconds next to the explosion.
    const double quietBefore = rms(samples, std::max(0L, before - second / 2), before - second / 20);
    const double loudAfter = rms(samples, before, before + second / 2);
    EXPECT_LT(quietBefore, 0.002) << "nothing sounds before the explosion";
    EXPECT_GT(loudAfter, 0.02) << "the explosion is heard";
    EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

} // namespace
