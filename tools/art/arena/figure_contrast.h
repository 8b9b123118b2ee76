// How well a player's figure reads on a theme's floor: the contrast between
// the figure's outline and the floor colours right beside it, and how much
// of the figure wears its seat's colour.
//
// The figure is the standing picture of each of the four directions, set on
// every floor cell of the theme's background (a cell that is no wall).
// Every opaque pixel of its silhouette edge is paired with each floor pixel
// beside it (left, right, above, below) that the figure leaves uncovered;
// the contrast of a pair is the ratio (L1 + 0.05) / (L2 + 0.05) of the two
// colours' relative luminances, lighter over darker (1 = the same, 21 =
// black on white).
#pragma once

namespace art {

struct FigureContrast {
    double meanRatio = 0;   // mean contrast of the pairs
    double shareAbove3 = 0; // the share of pairs whose contrast is 3 or more
    double seatShare = 0;   // the share of the front view's pixels inside the outline in the seat's colour
};

// Seat 0..7, theme 1..8.
FigureContrast figureContrast(int seat, int theme);

// Contrast ratio of two palette entries of the arena palette.
double contrastRatio(int a, int b);

} // namespace art
