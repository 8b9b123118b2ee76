// What a player hears through an apocalypse: eight bots play a round on the generated data,
// the apocalypse starts at once, and the mixer on SDL's disk audio driver writes the sound
// into a file, a few times faster than real time (the frames keep the same pace). Every
// death's sound and the round's end (the draw, or a match's win) find a channel, however many
// bricks burn at the same time, and are heard in the file.
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/sound/disk_audio_support.h"
#include "tools/demo_recorder/game_session.h"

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

// The disk driver writes a buffer of 512 frames (11.6 ms) every 3 ms.
constexpr double kSpeed = 512.0 / 44100 * 1000 / 3;

struct Heard {
    SoundEvent event;
    int id;
    long filePosition; // bytes written when it was asked for
};
std::vector<Heard> heard;
std::string output;

void watch(SoundEvent event, int id, int) {
    if (event != SoundEvent::Music) heard.push_back({event, id, diskaudio::fileSize(output)});
}

TEST(ApocalypseAudio, EveryDeathAndTheRoundsEndAreHeard) {
    ASSERT_TRUE(demos::startFreshSession(ZORVIK_GENERATED_DIR));
    output = diskaudio::open("/tmp/zorvik-apocalypse-XXXXXX", true);
    ASSERT_FALSE(output.empty()) << "the disk audio driver did not open";
    sdl2_fx_volume = 4;
    resetSoundState();
    music = 0;

    // Into a round of eight bots, silently.
    testAI = 8;
    for (int frame = 0; frame < 2000 && !isGameActive(); ++frame) {
        manageTestAI();
        demos::hostFrame();
    }
    ASSERT_TRUE(isGameActive());
    testAI = 0;
    heard.clear();
    soundObserver = watch;
    activeApocalypse();
    const auto frameTime = std::chrono::microseconds(static_cast<long>(1e6 / 60 / kSpeed));
    auto next = std::chrono::steady_clock::now();
    int frames = 0;
    for (; frames < 60 * 90 && isGameActive(); ++frames) {
        demos::hostFrame();
        zorvik_sound();
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
    for (int frame = 0; frame < 120; ++frame) { // the round's end and its sound
        demos::hostFrame();
        zorvik_sound();
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    soundObserver = nullptr;
    Mix_CloseAudio();

    int deaths = 0, ends = 0, burns = 0, dropped = 0;
    for (const Heard& h : heard) {
        if (h.event == SoundEvent::Sample) {
            deaths += h.id == 7;
            ends += h.id == 16 || h.id == 17;
            burns += h.id == 4;
        } else {
            ++dropped;
            EXPECT_LT(h.id == 7 || h.id == 15 || h.id == 16 || h.id == 17 || h.id == 18, 1)
                << "sample " << h.id << " was dropped";
        }
    }
    std::printf("%d frames of apocalypse: %d deaths, %d round ends, %d burns, %d sounds dropped\n", frames,
                deaths, ends, burns, dropped);
    EXPECT_GE(deaths, 3);
    EXPECT_EQ(ends, 1) << "the round ends in the apocalypse, with its sound";
    const std::vector<int16_t> samples = diskaudio::readSamples(output);
    const long tenth = 44100L * 4 / 10; // bytes of a tenth of a second
    for (const Heard& h : heard) {
        if (h.event == SoundEvent::Sample && (h.id == 7 || h.id == 16 || h.id == 17)) {
            EXPECT_GT(diskaudio::rms(samples, h.filePosition, h.filePosition + 3 * tenth), 0.01)
                << "sample " << h.id << " asked for at byte " << h.filePosition << " is not heard";
        }
    }
    EXPECT_TRUE(diskaudio::removeAll(output));
}

} // namespace
