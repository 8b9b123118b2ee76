// The rectangles of core/screen_layout.h: inside the screen, apart from
// each other, and each text or slot inside the panel that frames it.
#include <gtest/gtest.h>

#include <vector>

#include "core/screen_layout.h"

namespace {

using zorvik::ScreenRect;

// Edges may touch: with an outer of {10, 10, 20, 20}, an inner of {24, 10, 6, 20} passes, since 24
// + 6 equals 10 + 20.
bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.row >= outer.row && inner.column >= outer.column &&
           inner.row + inner.height <= outer.row + outer.height &&
           inner.column + inner.width <= outer.column + outer.width;
}

// The strict comparisons let neighbours share an edge: a rectangle of rows 0 to 9 and one that
// starts at row 10 do not overlap, because 10 < 0 + 10 is false.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.row < b.row + b.height && b.row < a.row + a.height && a.column < b.column + b.width &&
           b.column < a.column + a.width;
}

// The layout stores text and slot origins as one number, row times kScreenColumns plus column. On
// a screen 320 wide, 3210 becomes row 10, column 10. The width is not wrapped, so a rectangle that
// runs over the right edge fails inside().
ScreenRect at(int position, int height, int width) {
    return {position / zorvik::kScreenColumns, position % zorvik::kScreenColumns, height, width};
}

const ScreenRect kScreen = {0, 0, zorvik::kScreenRows, zorvik::kScreenColumns};

// The part of a panel inside its three-pixel frame.
ScreenRect interior(const ScreenRect& r) {
    // The origin moves by one frame, but the size loses two, one on each side: a height of 40
    // leaves 34.
    return {r.row + 3, r.column + 3, r.height - 6, r.width - 6};
}

// Checks each pair once, which is enough because overlap() gives the same answer either way round.
// The EXPECT macros carry on after a failure, so one run names every collision by its indices in
// `rects`.
void expectApart(const std::vector<ScreenRect>& rects, const char* what) {
    for (size_t a = 0; a < rects.size(); ++a) {
        EXPECT_TRUE(inside(rects[a], kScreen)) << what << " " << a;
        for (size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(overlap(rects[a], rects[b])) << what << " " << a << " " << b;
    }
}

TEST(ScreenLayout, JoinPanelsAndWelcomeBandAreApartOnScreen) {
    std::vector<ScreenRect> rects;
    for (int seat = 0; seat < 8; ++seat)
        rects.push_back(zorvik::panelRect(seat));
    // The band goes in last, so index 8 in a failure message means the band and 0 to 7 are seats.
    rects.push_back(zorvik::kWelcomeBand);
    expectApart(rects, "join rectangle");
    // The welcome line of glyphs fits in its band.
    EXPECT_TRUE(inside(at(zorvik::kWelcomeTextOrigin, 6, 320), zorvik::kWelcomeBand));
}

TEST(ScreenLayout, PanelTextAndPortraitFitInsideTheirPanel) {
    for (int seat = 0; seat < 8; ++seat) {
        const ScreenRect panel = zorvik::panelRect(seat);
        // The last line needs only its 6 glyph rows, not a whole pitch: four lines at a pitch of 8
        // would take 3 * 8 + 6 = 30 rows, not 32.
        const int lastLineRows = (zorvik::kPanelTextLines - 1) * zorvik::kPanelLinePitch + 6;
        const ScreenRect text = at(zorvik::kPanelTextOrigin[seat], lastLineRows, zorvik::kPanelTextWidth);
        // kPortraitInPanel counts from the panel's top left corner, so it must be moved by the
        // panel's origin before it can be compared with screen rectangles.
        const ScreenRect portrait = {panel.row + zorvik::kPortraitInPanel.row,
                                     panel.column + zorvik::kPortraitInPanel.column,
                                     zorvik::kPortraitInPanel.height, zorvik::kPortraitInPanel.width};
        EXPECT_TRUE(inside(text, interior(panel))) << "seat " << seat;
        EXPECT_TRUE(inside(portrait, interior(panel))) << "seat " << seat;
        EXPECT_FALSE(overlap(text, portrait)) << "seat " << seat;
    }
    // Seats of one colour share a row; figure A (even seats) stands left.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(zorvik::panelRect(2 * k).row, zorvik::panelRect(2 * k + 1).row);
        EXPECT_LT(zorvik::panelRect(2 * k).column, zorvik::panelRect(2 * k + 1).column);
    }
}

// Sides is deduced from the slot table. `panels` needs at least that many entries in the same
// order, because it is indexed by side with no bounds check.
template <size_t Sides>
void expectSlots(const std::array<std::array<int, zorvik::kVictorySlots>, Sides>& slots,
                 const std::vector<ScreenRect>& panels) {
    std::vector<ScreenRect> all;
    for (size_t side = 0; side < Sides; ++side) {
        for (int pos : slots[side]) {
            const ScreenRect slot = at(pos, zorvik::kSlotSize, zorvik::kSlotSize);
            EXPECT_TRUE(inside(slot, interior(panels[side]))) << Sides << " sides, side " << side;
            all.push_back(slot);
        }
    }
    // Slots of all sides are compared together. A reported index is side * kVictorySlots + the
    // slot's place within its side.
    expectApart(all, "slot");
    expectApart(panels, "score panel");
}

TEST(ScreenLayout, VictorySlotsLieApartInsideTheirSidesPanel) {
    std::vector<ScreenRect> eight, four, two;
    for (int side = 0; side < 8; ++side)
        eight.push_back(zorvik::panelRect(side));
    // Four sides form a two by two grid: side / 2 picks the row and side % 2 the column, so side 3
    // takes the second of each.
    for (int side = 0; side < 4; ++side)
        four.push_back({zorvik::kTeamPanelRows[side / 2], zorvik::kPanelColumns[side % 2],
                        zorvik::kTeamPanelHeight, zorvik::kTeamPanelWidth});
    for (int side = 0; side < 2; ++side)
        two.push_back({zorvik::kSexPanelRow, zorvik::kPanelColumns[side], zorvik::kSexPanelHeight,
                       zorvik::kPanelWidth});
    expectSlots(zorvik::kScoreSlots8, eight);
    expectSlots(zorvik::kScoreSlots4, four);
    expectSlots(zorvik::kScoreSlots2, two);
    for (int side = 0; side < 8; ++side) {
        // The name is compared only with the slots of its own side. Other sides' slots lie in
        // their own panels, and expectSlots has already checked that the panels are apart.
        const ScreenRect name = at(zorvik::kScoreNameOrigin8[side], 6, 24);
        EXPECT_TRUE(inside(name, interior(eight[side]))) << "side " << side;
        for (int pos : zorvik::kScoreSlots8[side])
            EXPECT_FALSE(overlap(name, at(pos, 16, 16))) << "side " << side;
    }
}

} // namespace
