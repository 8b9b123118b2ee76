// What a player would hear: the mixer on SDL's disk audio driver writes the
// game's sound into a file; a bomb that explodes in a round is followed by
// the explosion in that file, after silence.
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "tests/sound/disk_audio_support.h"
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

TEST(DiskAudio, AnExplosionIsHeardAfterTheBombExplodes) {
    const std::string output = diskaudio::open("/tmp/zorvik-disk-XXXXXX", false);
    ASSERT_FALSE(output.empty()) << "the disk audio driver did not open";
    music = 0;
    soundObserver = watch;

    zorvik_test::beginRound(2);
    zorvik_test::loadArena(
        {"###################", "#0..............1.#", "#.#.#.#.#.#.#.#.#.#", "#.......*.........#"});
    m.bombList[0].countdown = 40;
    long before = 0;
    for (int frame = 0; frame < 100 && !exploded; ++frame) {
        before = diskaudio::fileSize(output);
        zorvik_test::runArenaFrames(1);
        zorvik_sound();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(exploded) << "the bomb should have exploded and asked for its sound";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    Mix_CloseAudio();
    soundObserver = nullptr;

    const std::vector<int16_t> samples = diskaudio::readSamples(output);
    const long second = 44100L * 4; // bytes of one second of stereo 16-bit sound
    ASSERT_GT(static_cast<long>(samples.size()) * 2, before + second / 2);
    const double quietBefore =
        diskaudio::rms(samples, std::max(0L, before - second / 2), before - second / 20);
    const double loudAfter = diskaudio::rms(samples, before, before + second / 2);
    EXPECT_LT(quietBefore, 0.002) << "nothing sounds before the explosion";
    EXPECT_GT(loudAfter, 0.02) << "the explosion is heard";
    EXPECT_TRUE(diskaudio::removeAll(output));
}

} // namespace
