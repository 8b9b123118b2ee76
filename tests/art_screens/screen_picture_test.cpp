// The full-screen pictures: the same sources give the same bytes (golden
// hashes catch any unintended change of the art), and the places where the
// game writes over a picture are left dark and clear so its text reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/screen_layout.h"
#include "tools/art/screens/screen_art.h"

namespace {

// Stands in for an item number, since the Christmas menu has a drawing function of its own that
// takes none; make() turns it into that call.
constexpr int kChristmas = -1;

art::Picture make(int item) {
    // Zeroed first, so pixels the drawing leaves untouched hash the same on every run.
    art::Picture p{};
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // After a refused item the test is marked failed but goes on with the picture as it stands.
    if (item == kChristmas)
        art::makeChristmasMenu(p);
    else
        EXPECT_TRUE(art::makeScreenPicture(item, p));
    return p;
}

// Pixels go in first, then the palette, through one running state, so a change of colours alone
// also changes the hash. Swapping the loops would invalidate every golden value.
uint64_t hashOf(const art::Picture& p) {
    uint64_t h = 1469598103934665603ull; // FNV-1a, 64 bits
    for (uint8_t b : p.pixels)
        h = (h ^ b) * 1099511628211ull;
    for (uint8_t b : p.palette)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// Brightest channel (0..63) of a pixel of picture `p`.
int brightness(const art::Picture& p, int row, int column) {
    // The pixel is a palette index with three bytes per entry: index 240 reads bytes 720 to 722.
    const int index = p.pixels[zorvik::screenPosition(row, column)];
    int m = 0;
    for (int k = 0; k < 3; ++k)
        m = std::max(m, static_cast<int>(p.palette[3 * index + k]));
    return m;
}

// Every pixel of the rectangle is dark enough for bright text drawn over it.
void expectDark(const art::Picture& p, int position, int height, int width, const char* what) {
    // The position is a linear screen offset, split here into row and column so the rectangle can
    // be walked row by row.
    const int row0 = position / zorvik::kScreenColumns, col0 = position % zorvik::kScreenColumns;
    int worst = 0;
    for (int r = row0; r < row0 + height; ++r)
        for (int col = col0; col < col0 + width; ++col)
            worst = std::max(worst, brightness(p, r, col));
    // Checked once, on the worst pixel, so a bad rectangle gives one message. A single channel is
    // enough to fail: (10, 31, 0) counts as 31.
    EXPECT_LE(worst, 30) << what << " at row " << row0 << ", column " << col0;
}

struct Golden {
    int item;
    uint64_t hash;
};

const Golden kGoldens[] = {
    {5, 0xf65fe5897d938cc9ull},          {7, 0x607e6495d07c60ebull},  {8, 0xf3ec3af8fc6acfbull},
    {9, 0x229a1a5dd2b19020ull},          {11, 0x6b5c3cac080aa74full}, {12, 0x124b0f455b910116ull},
    {13, 0x66d543b13e97cb9dull},         {14, 0x689eaa3e92dc516eull}, {18, 0xca9ed119be73d186ull},
    {19, 0x22451b26bb35bdc7ull},         {26, 0x7bd9c23982ef3db9ull}, {27, 0x8a898d370c467299ull},
    {kChristmas, 0x18c544920baec95dull},
};

TEST(ScreenPicture, EveryPictureMatchesItsGoldenHash) {
    for (const Golden& g : kGoldens) {
        const art::Picture first = make(g.item);
        // Drawing the item a second time tells art that varies between calls from art that merely
        // changed, which only the golden comparison below reports.
        EXPECT_EQ(hashOf(make(g.item)), hashOf(first)) << "item " << g.item << " differs between two runs";
        EXPECT_EQ(hashOf(first), g.hash)
            << "item " << g.item << ": the art changed; if on purpose, the new hash is 0x" << std::hex
            << hashOf(first) << "ull";
    }
}

TEST(ScreenPicture, JoinPanelsSitOnTheLayoutWithTheirTextAreasDark) {
    for (int item : {5, kChristmas}) {
        const art::Picture p = make(item);
        // Text lines share the seat's column: the offset added for each line is a whole number of
        // rows, line times the pitch.
        for (int seat = 0; seat < 8; ++seat)
            for (int line = 0; line < zorvik::kPanelTextLines; ++line)
                expectDark(p,
                           zorvik::kPanelTextOrigin[seat] +
                               zorvik::screenPosition(line * zorvik::kPanelLinePitch, 0),
                           6, zorvik::kPanelTextWidth, item == 5 ? "join text" : "christmas text");
        expectDark(p, zorvik::kWelcomeTextOrigin, 6, zorvik::kScreenColumns, "welcome text");
        // The painted frames sit exactly on the layout's rectangles: the
        // bottom corners of every panel are its black outline.
        for (int seat = 0; seat < 8; ++seat) {
            const zorvik::ScreenRect r = zorvik::panelRect(seat);
            // The last row inside the panel: row 100 with height 40 gives 139. The check at bottom
            // + 1 then catches a frame painted one row too low or too tall.
            const int bottom = r.row + r.height - 1;
            EXPECT_EQ(p.pixels[zorvik::screenPosition(bottom, r.column)], 240)
                << "item " << item << " seat " << seat;
            EXPECT_EQ(p.pixels[zorvik::screenPosition(bottom, r.column + r.width - 1)], 240)
                << "item " << item << " seat " << seat;
            EXPECT_NE(p.pixels[zorvik::screenPosition(bottom + 1, r.column + r.width / 2)], 240)
                << "item " << item << " seat " << seat;
        }
    }
}

TEST(ScreenPicture, ScoreScreensLeaveTheirVictorySlotsDark) {
    const art::Picture eight = make(9), four = make(26), two = make(27);
    for (const auto& side : zorvik::kScoreSlots8)
        for (int pos : side)
            expectDark(eight, pos, zorvik::kSlotSize, zorvik::kSlotSize, "slot of eight");
    for (int pos : zorvik::kScoreNameOrigin8)
        expectDark(eight, pos, 6, 24, "name of eight");
    for (const auto& side : zorvik::kScoreSlots4)
        for (int pos : side)
            expectDark(four, pos, zorvik::kSlotSize, zorvik::kSlotSize, "slot of four");
    for (const auto& side : zorvik::kScoreSlots2)
        for (int pos : side)
            expectDark(two, pos, zorvik::kSlotSize, zorvik::kSlotSize, "slot of two");
}

} // namespace
