// Every figure reads on every theme's floor and wears mostly its seat's
// colour: the outline's contrast against the floor beside it (the table the
// art preview prints) stays above a floor for every seat and theme.
#include <gtest/gtest.h>

#include "../../tools/art/arena/figure_contrast.h"
#include "../../tools/art/arena/palette.h"

namespace {

TEST(FigureContrast, EveryFigureStandsOutOnEveryFloor) {
    for (int seat = 0; seat < 8; ++seat)
        for (int theme = 1; theme <= 8; ++theme) {
            const art::FigureContrast c = art::figureContrast(seat, theme);
            EXPECT_GE(c.meanRatio, 4.5) << "seat " << seat << ", theme " << theme;
            EXPECT_GE(c.shareAbove3, 0.9) << "seat " << seat << ", theme " << theme;
        }
}

TEST(FigureContrast, TheSeatsColourDominatesBothDesigns) {
    for (int seat = 0; seat < 8; ++seat)
        EXPECT_GE(art::figureContrast(seat, 1).seatShare, 0.5)
            << "seat " << seat << (seat & 1 ? " (the girl)" : " (the boy)");
}

// The measure itself: black on white is 21 (the palette's near white,
// 62/62/63, a little less), a colour on itself 1, and the order of the two
// does not matter.
TEST(FigureContrast, RatioOfTwoColours) {
    const double blackOnWhite = art::contrastRatio(art::pal::kClear, art::pal::kGrey + 7);
    EXPECT_GT(blackOnWhite, 20.0);
    EXPECT_LE(blackOnWhite, 21.0);
    EXPECT_DOUBLE_EQ(art::contrastRatio(art::pal::kGrey + 3, art::pal::kGrey + 3), 1.0);
    EXPECT_DOUBLE_EQ(art::contrastRatio(art::pal::kGrey + 1, art::pal::kGrey + 6),
                     art::contrastRatio(art::pal::kGrey + 6, art::pal::kGrey + 1));
}

} // namespace
