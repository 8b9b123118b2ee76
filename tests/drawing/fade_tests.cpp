// The palette fades: out to black in 16 frames, in to the screen's palette
// in 16 more, the state moving 1 -> 2 -> 0 on the frame after each end, and
// the fade-in target chosen from the state of the game.
#include "core/frame_composition.h"
#include "core/record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool allBytes(const uint8_t* palette, uint8_t value) {
    for (int i = 0; i < kPaletteBytes; ++i)
        if (palette[i] != value) return false;
    return true;
}

TEST(Fade, OutFromWhiteIsBlackAfterSixteenFramesAndInTakesSixteenMore) {
    resetRecord();
    m.screenMode = 83;
    m.pictureTime = 0;
    std::memset(m.currentPalette, 63, kPaletteBytes);
    std::memset(m.loadedPalette, 63, kPaletteBytes);
    m.screenSourceFlag = 1;
    for (int frame = 1; frame <= 16; ++frame) {
        fadeStep();
        EXPECT_EQ(allBytes(m.currentPalette, 0), frame == 16) << "frame " << frame;
        EXPECT_EQ(m.screenSourceFlag, 1);
    }
    EXPECT_TRUE(allBytes(m.palette, 0)) << "every fade step uploads the palette";
    fadeStep();
    EXPECT_EQ(m.screenSourceFlag, 2);
    for (int frame = 1; frame <= 16; ++frame) {
        fadeStep();
        EXPECT_EQ(allBytes(m.currentPalette, 63), frame == 16) << "frame " << frame;
        EXPECT_EQ(m.screenSourceFlag, 2);
    }
    EXPECT_TRUE(allBytes(m.palette, 63));
    fadeStep();
    EXPECT_EQ(m.screenSourceFlag, 0);
    fadeStep();
    EXPECT_TRUE(allBytes(m.currentPalette, 63)) << "state 0 leaves the palette alone";
}

// One fade-in step from black raises every byte by at most 4 toward the
// target, so the target's first colour tells which palette was chosen.
TEST(Fade, InChoosesThePaletteOfTheScreen) {
    struct Case {
        uint8_t screenMode, gamePhase;
        int32_t pictureTime;
        const uint8_t* (*target)();
    };
    const Case cases[] = {
        {83, 3, 0, [] { return static_cast<const uint8_t*>(m.loadedPalette); }},
        {83, 3, 100, [] { return static_cast<const uint8_t*>(m.tables.titlePalette); }},
        {1, 3, 0, [] { return static_cast<const uint8_t*>(m.tables.arenaPalette); }},
        {1, 86, 0, [] { return static_cast<const uint8_t*>(m.tables.victoryPalette); }},
        {1, 90, 0, [] { return static_cast<const uint8_t*>(m.tables.scorePalette); }},
        {1, 68, 0, [] { return static_cast<const uint8_t*>(m.tables.drawPalette); }},
        {1, 37, 100, [] { return static_cast<const uint8_t*>(m.loadedPalette); }},
    };
    for (const Case& c : cases) {
        resetRecord();
        for (int i = 0; i < kPaletteBytes; ++i)
            m.loadedPalette[i] = static_cast<uint8_t>(i % 61 + 1);
        m.screenMode = c.screenMode;
        m.gamePhase = c.gamePhase;
        m.pictureTime = c.pictureTime;
        m.screenSourceFlag = 2;
        for (int frame = 0; frame < 16; ++frame)
            fadeStep();
        EXPECT_EQ(std::memcmp(m.currentPalette, c.target(), kPaletteBytes), 0)
            << "screen mode " << int(c.screenMode) << ", phase " << int(c.gamePhase) << ", title "
            << c.pictureTime;
    }
}

} // namespace
