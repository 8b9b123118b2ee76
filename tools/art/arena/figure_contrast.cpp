// The figures' contrast against the floors, measured on the generated
// pictures themselves.
#include "figure_contrast.h"

#include <cmath>

#include "arena_art.h"
#include "core/atlas.h"
#include "core/theme_layouts.h"
#include "palette.h"

namespace art {
namespace {

namespace at = zorvik::atlas;

// The first background picture of every theme.
constexpr int kFirstBackground[8] = {0, 17, 20, 23, 21, 35, 43, 53};

// Relative luminance of a palette entry, 0 for black to 1 for full white. Entry n occupies three
// consecutive components from 3n, each on a 0..63 scale.
double luminance(int index) {
    const auto& pal = arenaPalette();
    // Undoes the sRGB gamma, since the weights below apply to linear light. Components 0 to 2 take
    // the straight segment (2/63 = 0.032), 3 and up the power curve (3/63 = 0.048).
    auto channel = [](int v) {
        const double c = v / 63.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(pal[size_t(3 * index)]) + 0.7152 * channel(pal[size_t(3 * index + 1)]) +
           0.0722 * channel(pal[size_t(3 * index + 2)]);
}

// The range test runs before the table lookup, so border cells and positions outside the grid
// count as no floor. Themes are numbered from 1.
bool floorCell(int theme, int column, int row) {
    if (column < 1 || column > 17 || row < 1 || row > 11) return false;
    return zorvik::kThemeBrickRows[theme - 1][row][column] != '#';
}

} // namespace

double contrastRatio(int a, int b) {
    const double la = luminance(a), lb = luminance(b);
    // Dividing the lighter by the darker makes the argument order irrelevant and keeps the result
    // at 1 or more.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

FigureContrast figureContrast(int seat, int theme) {
    // Static buffers are redrawn by every call, so calls must not overlap across threads.
    static Picture sheet, background;
    makeArenaPicture(at::playerSheet(seat), sheet);
    makeArenaPicture(kFirstBackground[theme - 1], background);
    auto figurePixel = [&](int source, int i, int j) -> int {
        // Outside its frame the figure reads as transparent, so opaque pixels on the frame's
        // border still count as edge and no neighbouring sprite leaks in.
        if (i < 0 || j < 0 || i >= at::kFigureWidth || j >= at::kFigureHeight) return 0;
        return sheet.pixels[size_t(source + at::kSheetWidth * j + i)];
    };
    FigureContrast out;
    double sum = 0;
    long pairs = 0, above = 0;
    for (int row = 1; row <= 11; ++row)
        for (int column = 1; column <= 17; ++column) {
            if (!floorCell(theme, column, row)) continue;
            const int left = at::figureLeft(at::slotCentreX(column));
            const int top = at::figureTop(at::slotCentreY(row), at::kFigureHeight);
            for (int d = 0; d < 4; ++d) {
                const int source = at::playerWalkSource(seat, at::kLookNormal, d, 0);
                for (int j = 0; j < at::kFigureHeight; ++j)
                    for (int i = 0; i < at::kFigureWidth; ++i) {
                        const int c = figurePixel(source, i, j);
                        if (c == 0) continue;
                        constexpr int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, -1, 1};
                        for (int k = 0; k < 4; ++k) {
                            const int ni = i + kDx[k], nj = j + kDy[k];
                            // An opaque neighbour means no edge on this side. A corner pixel open
                            // on two sides gives two pairs.
                            if (figurePixel(source, ni, nj) != 0) continue;
                            const int x = left + ni, y = top + nj;
                            if (x < 0 || y < 0 || x >= 320 || y >= 200) continue;
                            // The figure can reach beyond its own cell; wall pixels there are left
                            // out. Truncation of negative offsets to 0 is harmless, as column and
                            // row 0 are rejected.
                            if (!floorCell(theme, (x - at::kArenaLeft) / at::kCellSize,
                                           (y - at::kArenaTop) / at::kCellSize))
                                continue;
                            const double ratio = contrastRatio(c, background.pixels[size_t(320 * y + x)]);
                            sum += ratio;
                            pairs += 1;
                            above += ratio >= 3.0 ? 1 : 0;
                        }
                    }
            }
        }
    // Without pairs both figures keep their zero defaults.
    if (pairs > 0) {
        out.meanRatio = sum / double(pairs);
        out.shareAbove3 = double(above) / double(pairs);
    }
    // The seat's colour among the front view's pixels inside its outline.
    const int source = at::playerWalkSource(seat, at::kLookNormal, 0, 0);
    int opaque = 0, seatColour = 0;
    for (int j = 0; j < at::kFigureHeight; ++j)
        for (int i = 0; i < at::kFigureWidth; ++i) {
            const int c = figurePixel(source, i, j);
            if (c == 0 || c == pal::kOutline) continue;
            opaque += 1;
            // Seats share colours in twos: 0 and 1 give colour 0, 6 and 7 give colour 3.
            const int colour = (seat >> 1) & 3;
            // The range test relies on a colour's shades 0 to 3 being consecutive palette entries.
            seatColour += c >= pal::playerShade(colour, 0) && c <= pal::playerShade(colour, 3) ? 1 : 0;
        }
    out.seatShare = opaque > 0 ? double(seatColour) / opaque : 0;
    return out;
}

} // namespace art
