// The palettes of the full-screen pictures: the user-interface colours in
// 240..255 of every palette, one palette per role, 6-bit intensities.
#include <gtest/gtest.h>

#include <vector>

#include "tools/art/screens/screen_art.h"
#include "tools/art/ui_palette.h"

namespace {

// These are the items that makeScreenPicture must accept; the last test of this file lists numbers
// that it must refuse.
const std::vector<int> kScreenItems = {5, 7, 8, 9, 11, 12, 13, 14, 18, 19, 26, 27};

// Paints a picture on its first request and keeps it for the later tests. A negative item means
// the Christmas menu and uses slot 57, so real items must stay below 57. The vector never grows,
// so returned references stay valid.
art::Picture& picture(int item) {
    static std::vector<art::Picture> cache(58);
    static std::vector<bool> made(58, false);
    const int slot = item < 0 ? 57 : item;
    if (!made[slot]) {
        if (item < 0)
            art::makeChristmasMenu(cache[slot]);
        else
            EXPECT_TRUE(art::makeScreenPicture(item, cache[slot]));
        // Set even when painting failed, so a failure is reported once and not at every later
        // request.
        made[slot] = true;
    }
    return cache[slot];
}

TEST(ScreenPalette, EveryPaletteEndsWithTheUserInterfaceColours) {
    std::vector<int> items = kScreenItems;
    items.push_back(-1); // the Christmas menu
    for (int item : items) {
        const art::Picture& p = picture(item);
        // With the first entry at 240, colour 15, channel 2 is byte 3 * 255 + 2 = 767, the last of
        // the palette.
        for (int i = 0; i < 16; ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(p.palette[3 * (art::kUiFirst + i) + k], art::kUiColours[i][k])
                    << "item " << item << " entry " << art::kUiFirst + i;
        for (uint8_t v : p.palette)
            EXPECT_LE(v, 63) << "item " << item;
    }
}

TEST(ScreenPalette, PicturesOfOneRoleShareTheirPalette) {
    const std::vector<std::vector<int>> roles = {{9, 26, 27}, {11, 12, 13, 14}, {7, 8}};
    for (const auto& role : roles)
        for (int item : role)
            EXPECT_EQ(picture(item).palette, picture(role[0]).palette) << "item " << item;
    // Different roles are different screens and keep palettes of their own.
    const std::vector<int> leaders = {5, 7, 9, 11, 18, 19, -1};
    for (size_t a = 0; a < leaders.size(); ++a)
        for (size_t b = a + 1; b < leaders.size(); ++b)
            EXPECT_NE(picture(leaders[a]).palette, picture(leaders[b]).palette)
                << leaders[a] << " and " << leaders[b];
}

TEST(ScreenPalette, OtherItemsAreRefusedAndLeaveThePictureAlone) {
    // The -1 that picture() takes for the Christmas menu is no item number to makeScreenPicture.
    for (int item : {-1, 0, 1, 2, 3, 4, 6, 10, 15, 17, 20, 25, 28, 30, 52, 56, 57}) {
        art::Picture p{};
        // A known fill shows whether a refused call painted over the first pixel.
        p.pixels.fill(7);
        EXPECT_FALSE(art::makeScreenPicture(item, p)) << "item " << item;
        EXPECT_EQ(p.pixels[0], 7) << "item " << item;
    }
}

} // namespace
