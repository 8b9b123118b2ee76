// Tests of the texture conversion: the colour table, the source flag, the
// blend of skipped frames and its history, and the fast conversion against
// a plain reference written pixel by pixel from the rules, on random
// pictures and random sequences of skipped frames. Last, UpdateTexture on a
// real SDL texture of the software renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "common/logger.h"
#include "core/record.h"
#include "sdl2/host.h"
#include "sdl2/video.h"
#include "tests/video/test_pictures.h"

namespace {

// ---- The reference: one pixel at a time, as the rules are worded. ----

struct Reference {
    uint32_t matrixPalette[256] = {};
    // Eight slots per pixel, the slot varying fastest: pixel (x, y) starts at (y * 320 + x) * 8.
    // Colours are stored after the palette lookup, so a later palette change leaves the older
    // frames' colours as they were shown.
    std::vector<uint32_t> previousScreen = std::vector<uint32_t>(size_t(320) * 200 * 8, 0); // [y][x][slot]
    // Carries the blend count from one frame to the next. It starts at 1, because the count is
    // also the divisor of the average.
    int numberOfScreenToMelt = 1;
    // Sized on the first update from that frame's factor and not resized afterwards, so one
    // Reference must stay with one factor.
    std::vector<uint32_t> trg;
    std::vector<uint32_t> work = std::vector<uint32_t>(64000, 0);
};

// The % operator keeps the sign of its left operand, so a negative counter needs the second step:
// -3 % 8 is -3, plus 8 is 5, and 5 % 8 is 5. A counter of 12 gives 4, then 12, then 4.
int mod8(int64_t v) {
    return int(((v % 8) + 8) % 8);
}

// Besides the texels this changes in.screenBuffer whenever the source flag is not 1, so the fast
// and the reference conversion need separate copies of the buffers. The palette is looked up again
// on each call.
void referenceUpdate(Reference& s, const VideoInput& in, bool skip, uint32_t* texels, int pitch) {
    const int widthTexture = 320 * in.factor, heightTexture = 200 * in.factor;
    if (s.trg.empty()) s.trg.assign(size_t(widthTexture) * size_t(heightTexture), 0);
    for (int i = 0; i < 256; ++i) {
        uint32_t rgb[3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = in.palette[3 * i + k] & 63u; // six intensity bits
            // The top two of the six bits are repeated at the bottom, which maps the full range
            // onto 0 to 255: 63 becomes 252 | 3 = 255, 32 becomes 128 | 2 = 130, and 0 stays 0.
            rgb[k] = (v * 4) | (v / 16);
        }
        s.matrixPalette[i] = rgb[0] * 65536 + rgb[1] * 256 + rgb[2];
    }
    // The count runs on from pixel to pixel in row order, not just from frame to frame. A skipped
    // frame that starts at 1 therefore averages 1, 3, 5 and 7 frames at its first four pixels, and
    // 7 at the rest. Visiting the pixels in another order would change the picture.
    int n = s.numberOfScreenToMelt;
    bool changed = false;
    // Held in 64 bits so that F - j stays in range when the counter is close to INT_MIN.
    const int64_t F = in.frameCounter;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            uint8_t index;
            if (in.screenSourceFlag == 1) {
                index = in.screenBuffer[320 * y + x];
            } else {
                index = in.loadBuffer[320 * y + x];
                in.screenBuffer[320 * y + x] = index;
            }
            const uint32_t c = s.matrixPalette[index];
            uint32_t* history = &s.previousScreen[(size_t(y) * 320 + size_t(x)) * 8];
            // The current colour goes in before the blend, so j = 0 below reads this frame. The
            // unblended colour is stored even when the frame is shown blended, which keeps
            // averages from being averaged again.
            history[mod8(F)] = c;
            uint32_t out;
            if (!skip) {
                n = 1;
                changed = true;
                out = c;
            } else {
                uint32_t r = 0, g = 0, b = 0;
                // The count reaches at most 7, so the oldest slot read is F - 6, and the eight
                // slots still hold that frame.
                for (int j = 0; j < n; ++j) {
                    const uint32_t v = history[mod8(F - j)];
                    r += (v >> 16) & 255;
                    g += (v >> 8) & 255;
                    b += v & 255;
                }
                // Each channel is divided on its own and rounded down. The sums stay at or below 7
                // * 255 = 1785, so they cannot spill into each other before the shifts.
                out = (r / uint32_t(n)) << 16 | (g / uint32_t(n)) << 8 | (b / uint32_t(n));
                // The count moves 1, 3, 5, 7 and then stops, because 7 fails the test.
                if (n <= 6) {
                    n += 2;
                    changed = true;
                }
            }
            // The pitch is in bytes, so the row address is formed on a byte pointer and the word
            // copied with memcpy.
            if (in.factor == 1)
                std::memcpy(reinterpret_cast<uint8_t*>(texels) + size_t(y) * size_t(pitch) + 4 * size_t(x),
                            &out, 4);
            else
                s.work[size_t(320 * y + x)] = out;
        }
    }
    if (changed) s.numberOfScreenToMelt = n;
    if (in.factor > 1) {
        // The whole picture is scaled anew on each call, with nothing kept from earlier frames.
        // That makes the result a check on a conversion that reuses earlier work. The settings
        // must lead to the same words as convertPicture, since the tests compare exactly.
        xbrz::scale(size_t(in.factor), s.work.data(), s.trg.data(), 320, 200, xbrz::ColorFormat::RGB,
                    xbrz::ScalerCfg{1.0, 30.0, 3.6, 2.2, 0.0}, 0, INT_MAX);
        // Copied row by row because the pitch may be wider than the picture; the padding words at
        // the end of a row are left alone.
        for (int y = 0; y < heightTexture; ++y)
            std::memcpy(reinterpret_cast<uint8_t*>(texels) + size_t(y) * size_t(pitch),
                        &s.trg[size_t(y) * size_t(widthTexture)], size_t(widthTexture) * 4);
    }
}

// ---- Fixtures. ----

struct Rng {
    uint64_t state;
    uint32_t next() {
        // The unsigned product wraps modulo 2^64 by definition, so a seed gives the same sequence
        // on every platform.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 31 bits are returned. The multiplier and the increment are both odd, so the
        // lowest state bit merely alternates and would be a poor source for the small remainders
        // taken by the callers.
        return uint32_t(state >> 33);
    }
};

struct Frame {
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);
    std::vector<uint8_t> screenBuffer = std::vector<uint8_t>(64000, 0);
    // Longer than the 64,000 pixels of a picture, which lets a test place a byte just past the
    // picture and see that it is not taken over.
    std::vector<uint8_t> loadBuffer = std::vector<uint8_t>(65535, 0);
    uint8_t screenSourceFlag = 1;
    int32_t frameCounter = 0;
    int factor = 1;
    // The result points into this Frame's vectors but copies the flag, the counter and the factor.
    // Set those three first and call input() again for each conversion; the pointers are good only
    // while the Frame lives and its vectors are not resized.
    VideoInput input() {
        return {palette.data(),   screenBuffer.data(), loadBuffer.data(),
                screenSourceFlag, frameCounter,        factor};
    }
};

// Grey palette: index k has intensity k & 63 in all three channels.
void greyPalette(Frame& f) {
    // i / 3 turns a byte position into a palette index. Levels repeat after 64 indices, so index
    // 69 shows the same grey as index 5, and tests mask with 63 before they compute the expected
    // colour.
    for (int i = 0; i < 768; ++i)
        f.palette[size_t(i)] = uint8_t((i / 3) & 63);
}

// Takes a level from 0 to 63 and widens it like the colour table does: 56 becomes 224 | 3 = 227,
// hence 0x00E3E3E3.
uint32_t grey(int six) {
    const uint32_t v = uint32_t(six * 4 | six / 16);
    return v << 16 | v << 8 | v;
}

// Random picture with flat runs, so that the scaler has edges to work on.
void randomPicture(Rng& rng, std::vector<uint8_t>& pixels, size_t count) {
    uint8_t c = 0;
    for (size_t i = 0; i < count; ++i) {
        // About one pixel in four draws a new colour out of six: 0, 37, 74, 111, 148 or 185. A
        // repeat of the old colour is possible.
        if (rng.next() % 4 == 0) c = uint8_t(rng.next() % 6 * 37);
        // From the second row on, about half of the pixels copy the one above, which adds vertical
        // runs to the horizontal ones. The test on i comes first, so i - 320 cannot fall below
        // zero and the first row draws no extra random number.
        pixels[i] = (i >= 320 && rng.next() % 2) ? pixels[i - 320] : c;
    }
}

struct Texels {
    // Must stay declared before words, whose size is computed from it: members are initialised in
    // the order of declaration.
    int pitch; // bytes
    std::vector<uint32_t> words;
    // The words start as 0xDEADBEEF. Picture colours have a zero top byte, so a texel that was not
    // written, or padding that was, shows up in a comparison.
    Texels(int factor, int padWords)
        : pitch((320 * factor + padWords) * 4), words(size_t(pitch / 4) * 200 * size_t(factor), 0xDEADBEEF) {}
    // x may run past the picture into the padding of the row, which is how a test checks that the
    // padding is untouched.
    uint32_t at(int x, int y) const { return words[size_t(y) * size_t(pitch / 4) + size_t(x)]; }
};

// ---- Tests. ----

TEST(VideoTextureConversion, ColourTableWidensSixBitIntensities) {
    uint8_t palette[768] = {};
    palette[3 * 5] = 63;
    palette[3 * 5 + 1] = 0;
    palette[3 * 5 + 2] = 32;
    palette[3 * 6] = 0xFF; // beyond six bits: only the low six count, nothing spills
    // The low six bits of 0x41 are 1, which widens to 4. With red at 255 and blue at 0 the entry
    // is 0x00FF0400.
    palette[3 * 6 + 1] = 0x41;
    uint32_t table[256];
    buildMatrixPalette(palette, table);
    EXPECT_EQ(table[5], 0x00FF0082u); // 255, 0, 130
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[6], 0x00FF0400u);
}

// Shared by the whole process because countingScaler is a plain function with no state of its own.
// A test must set it to zero before it starts counting.
uint32_t scaleCalls = 0;
void countingScaler(size_t factor, const uint32_t* src, uint32_t* trg, ptrdiff_t pitch, int w, int h,
                    xbrz::ColorFormat fmt, const xbrz::ScalerCfg& cfg, int y0, int y1) {
    ++scaleCalls;
    xbrz::scaleToPitch(factor, src, trg, pitch, w, h, fmt, cfg, y0, y1);
}

TEST(VideoTextureConversion, FactorOneWritesTexelsWithoutTheScaler) {
    for (bool skip : {false, true}) {
        VideoState state;
        // The replacement still passes its arguments on to the real scaler, so the picture at
        // factor 2 is produced as usual and merely counted.
        state.scaler = &countingScaler;
        Frame f;
        greyPalette(f);
        for (int i = 0; i < 64000; ++i)
            f.screenBuffer[size_t(i)] = uint8_t(i * 7);
        Texels t(1, 3);
        scaleCalls = 0;
        convertPicture(state, f.input(), skip, t.words.data(), t.pitch);
        EXPECT_EQ(scaleCalls, 0u);
        if (!skip) {
            // 63999 * 7 = 447993, whose low byte is 249, and 249 & 63 is level 57. The exact level
            // is checked for an unskipped frame only, as a skipped one averages this pixel with
            // history slots.
            EXPECT_EQ(t.at(319, 199), grey((63999 * 7) & 255 & 63));
            EXPECT_EQ(t.at(320, 199), 0xDEADBEEFu) << "row padding untouched";
        }
        // The same state goes on from factor 1 to factor 2, so this also covers a change of factor
        // between two calls. The counter was not touched by the first, hence exactly one call.
        f.factor = 2;
        Texels t2(2, 0);
        convertPicture(state, f.input(), skip, t2.words.data(), t2.pitch);
        EXPECT_EQ(scaleCalls, 1u);
    }
}

TEST(VideoTextureConversion, LoadBufferIsShownAndCopiedIntoScreenBuffer) {
    VideoState state;
    Frame f;
    greyPalette(f);
    Rng rng{9};
    randomPicture(rng, f.loadBuffer, 64000);
    f.loadBuffer[64000] = 0x55; // beyond the picture: not copied
    f.screenSourceFlag = 0;
    Texels t(1, 0);
    convertPicture(state, f.input(), false, t.words.data(), t.pitch);
    // The comparison runs over the 64,000 bytes of screenBuffer, so the extra byte at
    // loadBuffer[64000] takes no part in it.
    EXPECT_TRUE(std::equal(f.screenBuffer.begin(), f.screenBuffer.end(), f.loadBuffer.begin()));
    EXPECT_EQ(t.at(17, 100), grey(f.loadBuffer[320 * 100 + 17] & 63));
}

// Frames with a grey level per frame; pixel x of row 0 shows level 10 * frame.
void showFrame(VideoState& state, Frame& f, int32_t counter, bool skip, Texels& t) {
    f.frameCounter = counter;
    // The whole picture gets one palette index, equal to the frame's history slot. The mask works
    // for negative counters too: -3 & 7 is 5, the same as the non-negative remainder.
    std::fill(f.screenBuffer.begin(), f.screenBuffer.end(), uint8_t(counter & 7));
    convertPicture(state, f.input(), skip, t.words.data(), t.pitch);
}

TEST(VideoTextureConversion, BlendCountGrowsPerPixelAndResetsAfterAPresentedFrame) {
    // From 100 the counters stay positive. From -3 the first skipped frame is number 5 and its
    // seven-frame average reaches back to -1, across zero. INT_MIN starts at the lowest counter
    // there is.
    for (int32_t start : {100, -3, INT_MIN}) {
        VideoState state;
        Frame f;
        // Index k (0..7) is grey level 8 * k: every frame its own level.
        for (int k = 0; k < 8; ++k)
            for (int c = 0; c < 3; ++c)
                f.palette[size_t(3 * k + c)] = uint8_t(8 * k);
        Texels t(1, 0);
        auto level = [&](int32_t counter) { return 8 * int((uint32_t(counter) & 7u)); };
        // Average over the last n frames, per channel, of the grey levels.
        auto expected = [&](int32_t last, int n) {
            // Levels are widened first, then summed, then divided, in the order of the conversion.
            // For frame 108 and n = 3 the levels 32, 24 and 16 widen to 130, 97 and 65; their sum
            // 292 / 3 gives 97, or 0x00616161.
            uint32_t sum = 0;
            for (int j = 0; j < n; ++j)
                sum +=
                    uint32_t(level(int32_t(int64_t(last) - j)) * 4 | level(int32_t(int64_t(last) - j)) / 16);
            const uint32_t v = sum / uint32_t(n);
            return v << 16 | v << 8 | v;
        };
        int32_t counter = start;
        // Eight presented frames fill the eight history slots, so the averages below contain known
        // frames and nothing of the initial history.
        for (int k = 0; k < 8; ++k, ++counter)
            showFrame(state, f, counter, false, t);
        EXPECT_EQ(state.numberOfScreenToMelt, 1);
        // The first skipped frame starts from a count of 1, so pixels 0 to 3 show averages of 1,
        // 3, 5 and 7 frames and the last pixel still 7.
        showFrame(state, f, counter, true, t);
        const uint32_t current = grey(level(counter));
        EXPECT_EQ(t.at(0, 0), current) << "start " << start;
        EXPECT_EQ(t.at(1, 0), expected(counter, 3)) << "start " << start;
        EXPECT_EQ(t.at(2, 0), expected(counter, 5)) << "start " << start;
        EXPECT_EQ(t.at(3, 0), expected(counter, 7)) << "start " << start;
        EXPECT_EQ(t.at(319, 199), expected(counter, 7)) << "start " << start;
        EXPECT_EQ(state.numberOfScreenToMelt, 7);
        ++counter;
        showFrame(state, f, counter, true, t);
        // A second skipped frame in a row starts with the count at 7, so already its first pixel
        // is an average of seven.
        EXPECT_EQ(t.at(0, 0), expected(counter, 7)) << "start " << start;
        ++counter;
        showFrame(state, f, counter, false, t);
        EXPECT_EQ(t.at(0, 0), grey(level(counter)));
        EXPECT_EQ(state.numberOfScreenToMelt, 1);
        ++counter;
        showFrame(state, f, counter, true, t);
        EXPECT_EQ(t.at(0, 0), grey(level(counter))) << "a presented frame starts the count again";
        // These three frames are the current one, the presented one before it and a skipped one
        // before that. The average fits only if the history holds the skipped frame's own colour
        // and not its blend.
        EXPECT_EQ(t.at(1, 0), expected(counter, 3));
        // The history slot is the non-negative remainder of the counter.
        EXPECT_EQ(historyTexel(state, unsigned((int64_t(counter) % 8 + 8) % 8), 5), grey(level(counter)));
    }
}

// The next frame's picture: a new palette and pictures when `whole`, else
// a few round sprites move (small patches with stair edges change, the rest
// stays).
void nextPicture(Rng& rng, Frame& f, bool whole) {
    if (whole) {
        for (auto& v : f.palette)
            v = uint8_t(rng.next() % 64);
        randomPicture(rng, f.screenBuffer, 64000);
        randomPicture(rng, f.loadBuffer, 64000);
        // Gives 0, 1 or 2. Both 0 and 2 select loadBuffer, since the reference tests for 1 alone.
        f.screenSourceFlag = uint8_t(rng.next() % 3);
        return;
    }
    for (int patch = int(rng.next() % 4) + 1; patch > 0; --patch) {
        const int cx = int(rng.next() % 320), cy = int(rng.next() % 200), r = int(rng.next() % 6) + 1;
        const uint8_t c = uint8_t(rng.next());
        // The limits keep the patch inside the picture. The bound r * r + r rounds the disc
        // outwards: r = 1 admits squared distances up to 2, a full 3 x 3 block. The colour goes
        // into both buffers, so the change is visible whichever source the flag selects.
        for (int y = std::max(0, cy - r); y <= std::min(199, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(319, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r)
                    f.screenBuffer[size_t(320 * y + x)] = f.loadBuffer[size_t(320 * y + x)] = c;
    }
}

TEST(VideoTextureConversion, MatchesTheReferenceOnRandomFramesAndSkips) {
    for (int factor : {1, 2, 3, 6}) {
        Rng rng{uint64_t(1000 + factor)};
        VideoState state;
        Reference reference;
        Frame fast, slow;
        const int padWords = int(rng.next() % 9);
        // Both start with the same filler and padding, so comparing the whole word vectors also
        // shows a write into the padding.
        Texels tFast(factor, padWords), tSlow(factor, padWords);
        // At factor 3 the sixth frame has counter INT_MAX and the seventh INT_MIN. Their slots are
        // 7 and 0, so the history runs on without a gap. The other factors start between -8 and 7.
        int32_t counter = factor == 3 ? INT_MAX - 5 : int32_t(rng.next() % 16) - 8;
        const int frames = factor == 6 ? 8 : 20;
        // The increment is done unsigned because adding 1 to INT_MAX as a signed value is
        // undefined.
        for (int k = 0; k < frames; ++k, counter = int32_t(uint32_t(counter) + 1)) {
            // At factor 2 the palette and most of the picture stay: blends
            // of frames that agree almost everywhere.
            nextPicture(rng, fast, k == 0 || (factor != 2 && rng.next() % 3 == 0));
            fast.frameCounter = counter;
            fast.factor = factor;
            // The copy has to be taken before either conversion, since each may overwrite the
            // screenBuffer it is given.
            slow = fast;
            const bool skip = rng.next() % 3 != 0;
            convertPicture(state, fast.input(), skip, tFast.words.data(), tFast.pitch);
            referenceUpdate(reference, slow.input(), skip, tSlow.words.data(), tSlow.pitch);
            // An ASSERT ends the test at the first difference. Both sides carry their history on,
            // so later frames would differ merely as a consequence.
            ASSERT_EQ(tFast.words, tSlow.words) << "factor " << factor << " frame " << k << " skip " << skip;
            ASSERT_EQ(fast.screenBuffer, slow.screenBuffer);
            ASSERT_EQ(state.numberOfScreenToMelt, reference.numberOfScreenToMelt);
        }
    }
}

// Frames that are not presented only go into the history: every presented
// frame's texels are still those of the reference that converts every
// frame, after runs of turbo skips (blended) and of catch-up drops (sharp),
// with the scaler's kept analysis seeing only the presented pictures.
TEST(VideoTextureConversion, PresentedFramesAreUnchangedWhenUnshownFramesOnlyKeepTheHistory) {
    for (int factor : {1, 2, 3, 6}) {
        Rng rng{uint64_t(2000 + factor)};
        VideoState state;
        Reference reference;
        Frame fast, slow;
        Texels tFast(factor, 5), tSlow(factor, 5);
        int32_t counter = factor == 3 ? INT_MAX - 9 : 40;
        bool previousTurboSkip = false, previousDropped = false;
        int presentedBlended = 0, presentedSharpAfterDrop = 0;
        for (int k = 0; k < 40; ++k, counter = int32_t(uint32_t(counter) + 1)) {
            nextPicture(rng, fast, k == 0 || rng.next() % 8 == 0);
            fast.frameCounter = counter;
            fast.factor = factor;
            slow = fast;
            // In stretches: all presented, turbo skips every other frame,
            // or the catch-up drops frames that were to be shown.
            const int stretch = (k / 6) % 3;
            // Each stretch lasts six frames. In the second, frames 7, 9 and 11 are turbo skips; in
            // the third, 12 and 15 are presented and 13, 14, 16 and 17 dropped; then the pattern
            // repeats from frame 18.
            const bool turboSkip = stretch == 1 && k % 2 == 1;
            const bool dropped = stretch == 2 && k % 3 != 0;
            const bool presented = !turboSkip && !dropped;
            // A frame is blended when the one before it was a turbo skip, so frames 8, 10 and 12
            // are. A dropped frame does not set this, which is why the frame after a drop stays
            // sharp.
            const bool skip = previousTurboSkip;
            // The reference converts unshown frames as well. Its history and count are then what
            // keepHistory has to reproduce without producing texels.
            referenceUpdate(reference, slow.input(), skip, tSlow.words.data(), tSlow.pitch);
            if (presented) {
                convertPicture(state, fast.input(), skip, tFast.words.data(), tFast.pitch);
                ASSERT_EQ(tFast.words, tSlow.words) << "factor " << factor << " frame " << k;
                presentedBlended += skip;
                presentedSharpAfterDrop += previousDropped;
            } else {
                // Takes the same skip value as a conversion would, because the blend count must
                // advance or reset here too. The checks below also expect the copy from loadBuffer
                // into screenBuffer on these frames. tFast still holds an older picture, so it is
                // not compared.
                keepHistory(state, fast.input(), skip);
            }
            ASSERT_EQ(fast.screenBuffer, slow.screenBuffer) << "factor " << factor << " frame " << k;
            ASSERT_EQ(state.numberOfScreenToMelt, reference.numberOfScreenToMelt) << "frame " << k;
            previousTurboSkip = turboSkip;
            previousDropped = dropped;
        }
        // The 40 frames give six blended ones (8, 10, 12, 26, 28, 30) and four after a drop (15,
        // 18, 33, 36). The limits below that leave some room for changes to the pattern.
        EXPECT_GE(presentedBlended, 4) << "the fixture no longer presents blended frames";
        EXPECT_GE(presentedSharpAfterDrop, 2) << "the fixture no longer presents frames after drops";
    }
}

// The upscaled picture is kept between frames; a change must be scaled
// again as far as it reaches: pixel (318, 10) of this screen shapes the
// cuts of row 12.
TEST(VideoTextureConversion, RescalesEveryRowAChangeReaches) {
    testpic::PaletteScreen screen = testpic::gameScreen();
    std::vector<uint8_t> load(65535, 0);
    auto frame = [&](VideoState& state, int32_t counter, Texels& t) {
        const VideoInput input{screen.palette.data(), screen.indices.data(), load.data(), 1, counter, 2};
        convertPicture(state, input, false, t.words.data(), t.pitch);
    };
    // kept converts the screen before and after the change, fresh sees just the changed one. Equal
    // texels mean that nothing stale was left in the picture that kept carries over.
    VideoState kept, fresh;
    Texels before(2, 0), after(2, 0), whole(2, 0);
    frame(kept, 0, before);
    screen.indices[320 * 10 + 318] = 0;
    frame(kept, 1, after);
    frame(fresh, 1, whole);
    EXPECT_EQ(after.words, whole.words);
    bool row12Changed = false;
    // At factor 2 source row 12 becomes texel rows 24 and 25. If the change no longer reached
    // them, the comparison above would pass even when too few rows were scaled again, so this
    // guards the fixture itself.
    for (int x = 0; x < 640; ++x)
        row12Changed =
            row12Changed || before.at(x, 24) != whole.at(x, 24) || before.at(x, 25) != whole.at(x, 25);
    EXPECT_TRUE(row12Changed) << "the fixture no longer reaches two rows";
}

// ---- UpdateTexture on SDL's software renderer. ----

struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sw = nullptr;
    SoftwareTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // A failed surface leaves sw null as well, so the tests need to check sw alone.
        sw = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    // The renderer goes first because it draws into the surface.
    ~SoftwareTarget() {
        if (sw) SDL_DestroyRenderer(sw);
        if (surface) SDL_FreeSurface(surface);
    }
};

TEST(VideoUpdateTexture, ShowsTheRecordOpaqueInTheTexture) {
    SoftwareTarget target(640, 400);
    ASSERT_NE(target.sw, nullptr) << SDL_GetError();
    SDL_Texture* tex =
        SDL_CreateTexture(target.sw, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 400);
    ASSERT_NE(tex, nullptr) << SDL_GetError();
    // UpdateTexture is given just the texture and the skip flag, so the rest of its input is set
    // through globals: this factor and the record m. Factor 2 fits the 640 x 400 texture.
    xbrzFactor = 2;
    resetRecord();
    Rng rng{77};
    for (auto& v : m.palette)
        v = uint8_t(rng.next() % 64);
    std::vector<uint8_t> picture(64000);
    randomPicture(rng, picture, 64000);
    std::memcpy(m.screenBuffer, picture.data(), 64000);
    m.screenSourceFlag = 1;
    m.frameCounter = 12;
    UpdateTexture(tex, false);
    // A white target: a texture drawn with alpha blending would leave it
    // white where the texels' alpha byte is 0.
    SDL_FillRect(target.surface, nullptr, 0xFFFFFFFF);
    SDL_RenderCopy(target.sw, tex, nullptr, nullptr);

    VideoState state;
    std::vector<uint8_t> palette(m.palette, m.palette + 768);
    Texels expected(2, 0);
    // The expected texels come from a fresh state with the same palette, picture, counter and
    // factor. With flag 1 the picture is read as screenBuffer, so passing it as loadBuffer too has
    // no effect.
    const VideoInput input{palette.data(), picture.data(), picture.data(), 1, 12, 2};
    convertPicture(state, input, false, expected.words.data(), expected.pitch);
    ASSERT_TRUE(SDL_LockSurface(target.surface) == 0);
    int mismatches = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            // The surface pitch is in bytes and may exceed the picture's width, so rows are
            // stepped by pitch / 4 words.
            const uint32_t shown = static_cast<const uint32_t*>(
                target.surface->pixels)[size_t(y) * size_t(target.surface->pitch / 4) + size_t(x)];
            // The top byte is masked off because the surface holds an alpha value there, while the
            // converted words have zero. Each differing pixel adds one.
            mismatches += (shown & 0xFFFFFF) != expected.at(x, y);
        }
    SDL_UnlockSurface(target.surface);
    EXPECT_EQ(mismatches, 0);
    // Done before target leaves scope, since destroying a renderer also frees its textures and the
    // pointer would then be stale.
    SDL_DestroyTexture(tex);
}

TEST(VideoUpdateTextureDeathTest, LockFailureEndsWithStatusFive) {
    SoftwareTarget target(640, 400);
    ASSERT_NE(target.sw, nullptr) << SDL_GetError();
    // SDL can lock streaming textures only, so a static one makes the lock fail reliably.
    SDL_Texture* fixed =
        SDL_CreateTexture(target.sw, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 640, 400);
    ASSERT_NE(fixed, nullptr) << SDL_GetError();
    // The statement runs in a child process, so its exit does not end the test run and the texture
    // is still there for the parent to destroy. The text is matched against the child's stderr,
    // which is why the log is pointed there first.
    EXPECT_EXIT(
        {
            logDebug = stderr;
            UpdateTexture(fixed, false);
        },
        testing::ExitedWithCode(5), "Couldn't lock texture: ");
    SDL_DestroyTexture(fixed);
}

} // namespace
