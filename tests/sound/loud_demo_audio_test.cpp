// The busiest stretch of the recorded demos at the loudest effect volume (-f 10), as the
// mixer on SDL's disk audio driver writes it: overlapping effects and the music never reach
// full scale. The stretch is found by playing the attract sequence silently and counting the
// sound requests of every frame; then a second session plays up to it silently and through
// it aloud, a few times faster than real time (frames and sound keep the same pace).
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "tests/sound/disk_audio_support.h"
#include "tools/demo_recorder/game_session.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

constexpr double kSpeed = 512.0 / 44100 * 1000 / 3; // a 11.6 ms buffer every 3 ms
constexpr int kStretch = 60 * 6;                    // frames heard
constexpr int kScanFrames = 60000;                  // the sixteen demos and the menus between

int requestsThisFrame(int& lastWrite) {
    const int now = m.soundRingWriteIndex;
    const int count = ((now - lastWrite + 28) % 28) / 2;
    lastWrite = now;
    return count;
}

// The first frame of the stretch of kStretch demo frames with the most sound requests.
int busiestStretchStart(int& requests) {
    std::vector<int> perFrame;
    int lastWrite = m.soundRingWriteIndex;
    for (int frame = 0; frame < kScanFrames; ++frame) {
        demos::hostFrame();
        const int count = requestsThisFrame(lastWrite);
        perFrame.push_back(m.replayFlag == 2 ? count : 0);
    }
    int best = 0, sum = 0;
    requests = 0;
    for (int frame = 0; frame < kScanFrames; ++frame) {
        sum += perFrame[frame] - (frame >= kStretch ? perFrame[frame - kStretch] : 0);
        if (sum > requests) {
            requests = sum;
            best = frame - kStretch + 1;
        }
    }
    return best;
}

TEST(LoudDemoAudio, TheBusiestStretchAtFullEffectVolumeNeverReachesFullScale) {
    ASSERT_TRUE(demos::startFreshSession(ZORVIK_GENERATED_DIR));
    int requests = 0;
    const int start = busiestStretchStart(requests);
    ASSERT_GT(requests, 20) << "the busiest stretch should be busy";

    ASSERT_TRUE(demos::startFreshSession(ZORVIK_GENERATED_DIR));
    const std::string output = diskaudio::open("/tmp/zorvik-loud-XXXXXX", true);
    ASSERT_FALSE(output.empty()) << "the disk audio driver did not open";
    sdl2_fx_volume = 10;
    resetSoundState();
    music = 1;

    // Up to the stretch with the channels muted, so that the ring and the cool-downs run on.
    Mix_Volume(-1, 0);
    for (int frame = 0; frame < start; ++frame) {
        demos::hostFrame();
        zorvik_sound();
    }
    Mix_HaltChannel(-1);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long from = diskaudio::fileSize(output);
    const auto frameTime = std::chrono::microseconds(static_cast<long>(1e6 / 60 / kSpeed));
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kStretch; ++frame) {
        demos::hostFrame();
        zorvik_sound();
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long to = diskaudio::fileSize(output);
    Mix_CloseAudio();

    FILE* f = fopen(output.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, from, SEEK_SET), 0);
    std::vector<int16_t> samples(static_cast<size_t>(to - from) / 2);
    samples.resize(fread(samples.data(), sizeof(int16_t), samples.size(), f));
    fclose(f);
    ASSERT_GT(samples.size(), 44100u * 2 * 5) << "five seconds and more of sound";
    int fullScale = 0, loud = 0, peak = 0;
    for (int16_t s : samples) {
        const int a = std::abs(static_cast<int>(s));
        fullScale += a >= 32767;
        loud += a >= 16384;
        peak = std::max(peak, a);
    }
    std::printf("demo frames %d..%d, %d requests: peak %d, %d samples at full scale, %d over half\n", start,
                start + kStretch, requests, peak, fullScale, loud);
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(loud, 0) << "the effects at full volume are loud";
    EXPECT_TRUE(diskaudio::removeAll(output));
}

} // namespace
