// The arena backgrounds: the floor pass shared by all themes, then the
// painters of Candy, Pinguine, Board and Jungle (the other four are in
// backgrounds_themes.cpp).
//
// A background carries the floor and the walls of its theme's template
// (codes 1 and 66) at exactly the template's cells; bricks are tiles drawn
// over it by the core. Walls are lit from the top left and cast a short
// shadow onto the floor to their lower right.
#include <cmath>

#include "background_kit.h"
#include "palette.h"
#include "sheets.h"

namespace art::bg {

using namespace art::pal;

// Walks the whole 320 x 200 picture and turns each pixel into a cell with cellOfX and cellOfY. The
// eight-pixel margins left and right and the cells that solid() reports stay untouched, so a
// painter has to fill its wall cells and both margins itself after this call. Brick cells are not
// solid and do get floor. The choice of colour is left to the theme's FloorFn, which learns about
// walls through nothing but the shade flag.
void paintFloor(Picture& p, const Layout& l, FloorFn floor, int frame) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int c = cellOfX(x), r = cellOfY(y);
            if (x < 8 || x >= 312 || l.solid(c, r)) continue;
            const int lx = (x - 8) & 15, ly = (y + 8) & 15;
            // The shadow is three pixels wide beside a wall and four rows deep below one; the
            // third test closes the corner when just the diagonal neighbour is a wall. With walls
            // in column 0 and row 0, cell (1, 1) starts at (24, 8), so x = 24..26 and y = 8..11
            // come out dark.
            const bool shadow = (lx < 3 && l.solid(c - 1, r)) || (ly < 4 && l.solid(c, r - 1)) ||
                                (lx < 3 && ly < 4 && l.solid(c - 1, r - 1));
            put(p, x, y, floor(x, y, shadow ? 1 : 0, frame));
        }
}

void bevelBlock(Picture& p, int x, int y, int w, int h, int ramp, bool outlined) {
    // An outline takes the outermost pixel ring, so o moves both rims one pixel inward to keep
    // them visible. On a 16 x 16 block the light rim then sits at offset 1 and the dark one at
    // offset 14 instead of 0 and 15.
    const int o = outlined ? 1 : 0;
    fillRect(p, x, y, w, h, ramp + 2);
    for (int i = o; i < w - o; ++i) {
        put(p, x + i, y + o, ramp + 3);
        put(p, x + i, y + h - 1 - o, ramp + 0);
    }
    // This loop runs after the horizontal one and decides the two shared corners: the bottom-left
    // corner ends up light and the top-right corner dark.
    for (int j = o; j < h - o; ++j) {
        put(p, x + o, y + j, ramp + 3);
        put(p, x + w - 1 - o, y + j, ramp + 0);
    }
    // A second, softer line at ramp + 1 just inside the dark rim rounds the shaded edge. It starts
    // and stops one pixel inside the rim, so the rim's ends stay as they are.
    for (int i = o + 1; i < w - o - 1; ++i)
        put(p, x + i, y + h - 2 - o, ramp + 1);
    for (int j = o + 1; j < h - o - 1; ++j)
        put(p, x + w - 2 - o, y + j, ramp + 1);
    if (outlined) {
        for (int i = 0; i < w; ++i) {
            put(p, x + i, y, kOutline);
            put(p, x + i, y + h - 1, kOutline);
        }
        for (int j = 0; j < h; ++j) {
            put(p, x, y + j, kOutline);
            put(p, x + w - 1, y + j, kOutline);
        }
    }
}

namespace {

constexpr double kPi = 3.14159265358979;

// ------------------------------------------------------------------ Candy

int candyFloor(int x, int y, int shade, int) {
    // A wafer biscuit: cream with a diagonal lattice pressed into it.
    const int u = x + y, v = x - y + 400;
    int c = kCream + 2;
    // Both diagonals repeat every eight pixels: a groove where u or v is a multiple of 8 and a lit
    // edge on the pixel after it. For u = 8 the shade is kCream + 1, for u = 9 it is kCream + 3.
    // The 400 added to v is itself a multiple of 8, so it keeps v positive without moving the
    // lattice.
    if ((u & 7) == 0 || (v & 7) == 0)
        c = kCream + 1;
    else if (((u & 7) == 1 && (v & 7) != 0) || ((v & 7) == 1 && (u & 7) != 0))
        c = kCream + 3;
    // In shadow the lit edges drop to kCream + 1 and everything else to kCream + 0, which keeps
    // the lattice faintly readable.
    return shade ? (c == kCream + 3 ? kCream + 1 : kCream + 0) : c;
}

// A square boiled sweet with a red, mint or purple swirl on lemon, ice blue
// or lilac that turns by frame; 14 x 14 with its outline inside the 16 x 16 cell.
void candySweet(Picture& p, int x0, int y0, int frame, int seed) {
    const double turn = (frame == 1 ? 1 : frame == 2 ? 2 : 0) * (kPi / 6);
    const int hue = seed % 3;
    const int darkRamp = hue == 0 ? kRed : hue == 1 ? kMint : kPurple + 2;
    auto inside = [](int a, int b) {
        if (a < 0 || b < 0 || a > 13 || b > 13) return false;
        const int ci = a < 3 ? 3 - a : a > 10 ? a - 10 : 0;
        const int cj = b < 3 ? 3 - b : b > 10 ? b - 10 : 0;
        return ci * ci + cj * cj <= 9;
    };
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 14; ++i) {
            if (!inside(i, j)) continue;
            const double dx = i - 6.5, dy = j - 6.5;
            const double rad = std::sqrt(dx * dx + dy * dy);
            const double ang = std::atan2(dy, dx) + turn;
            const bool stripe = int(std::floor((ang / (2 * kPi)) * 6.0 + rad * 0.22 + 12.0)) & 1;
            // Light: brighter toward the upper left, darker toward the rim.
            int s = 2 - int((dx + dy) / 6.0);
            if (!inside(i - 2, j) || !inside(i + 2, j) || !inside(i, j - 2) || !inside(i, j + 2)) s -= 1;
            s = s < 0 ? 0 : s > 3 ? 3 : s;
            // The light stripes are tinted, never white or grey, so that a
            // white figure standing in front of the sweet stands out from it.
            const int light = hue == 0 ? kYellow + s : hue == 1 ? kIce + 3 + s : kPurple + 4 + s / 2;
            put(p, x0 + 1 + i, y0 + 1 + j, stripe ? darkRamp + (hue == 2 ? s / 2 : s) : light);
        }
    for (int j = -1; j < 15; ++j)
        for (int i = -1; i < 15; ++i)
            if (!inside(i, j) &&
                (inside(i - 1, j) || inside(i + 1, j) || inside(i, j - 1) || inside(i, j + 1)))
                put(p, x0 + 1 + i, y0 + 1 + j, kOutline);
    put(p, x0 + 4, y0 + 4, kGrey + 7);
    put(p, x0 + 5, y0 + 4, kGrey + 7);
    put(p, x0 + 4, y0 + 5, kGrey + 7);
}

// The inner square has its dark lines at the top and left and its light ones at the bottom and
// right, the reverse of bevelBlock's rims; that reversal makes it look sunk rather than raised.
void chocolateBlock(Picture& p, int x0, int y0) {
    bevelBlock(p, x0, y0, 16, 16, kChoc, false);
    // A pressed-in square in the middle of each piece.
    for (int i = 4; i < 12; ++i) {
        put(p, x0 + i, y0 + 4, kChoc + 0);
        put(p, x0 + 4, y0 + i, kChoc + 0);
        put(p, x0 + i, y0 + 11, kChoc + 3);
        put(p, x0 + 11, y0 + i, kChoc + 3);
    }
    put(p, x0 + 2, y0 + 2, kCream + 1);
}

void candyCane(Picture& p, int x0, int frame) {
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            // Bands are four rows high and climb two rows for each column to the right. A frame
            // moves them by four rows, one full band, so red and white change places from frame to
            // frame and frames 0 and 2 match.
            const bool red = ((y + 2 * i + 4 * frame) >> 2) & 1;
            const int s = i == 0 || i == 7 ? 0 : i == 1 || i == 6 ? 1 : i == 2 || i == 5 ? 2 : 3;
            // Brightness is pulled to the left of the middle so the pole looks round under light
            // from the left: columns 1 to 6 get 1, 3, 3, 3, 1, 0. Column 7 would give -1, which is
            // why the next line clamps before the outline replaces it.
            const int shade = i == 2 ? 3 : i >= 5 ? s - 1 : s;
            int c = red ? kRed + (shade < 0 ? 0 : shade) : kGrey + 4 + (shade < 0 ? 0 : shade);
            if (i == 0 || i == 7) c = kOutline;
            put(p, x0 + i, y, c);
        }
}

} // namespace

// The floor comes first, then the wall cells it left open, then the canes in the two margins, and
// the sparkles last so that they lie on the finished chocolate. Only '#' cells are drawn here;
// paintFloor leaves 'o' cells open too, and paintTheme3 is the painter that draws those.
void paintTheme1(Picture& p, const Layout& l, int frame) {
    paintFloor(p, l, candyFloor, frame);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            const bool border = c == 0 || r == 0 || c == 18 || r == 12;
            if (border)
                chocolateBlock(p, cellX(c), cellY(r));
            else {
                // Wafer under the sweet, with the sweet's own shadow to its lower right.
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i) {
                        const bool shadow = i >= 3 && j >= 3 && (i > 12 || j > 12);
                        put(p, cellX(c) + i, cellY(r) + j,
                            candyFloor(cellX(c) + i, cellY(r) + j, shadow ? 1 : 0, frame));
                    }
                candySweet(p, cellX(c), cellY(r), frame, c * 7 + r * 3);
            }
        }
    candyCane(p, 0, frame);
    candyCane(p, 312, frame);
    // Sugar sparkles that twinkle on the chocolate border.
    for (int k = 0; k < 24; ++k) {
        // Even k put the sparkle on the top border, odd k on the bottom one.
        const int c = int(noise(k, 1, 11) % 19), r = (k & 1) ? 12 : 0;
        // Each frame shows a third of the sparkles, 8 of 24: k = 0, 3, 6 and so on in frame 0, and
        // k = 2, 5, 8 and so on in frame 1.
        if ((k + frame) % 3 != 0) continue;
        // Row 0 begins at y = -8 and shows just its lower half, so sparkles there start 11 rows
        // down, at y = 3..5. In the bottom row three rows are enough, giving y = 187..189. Across,
        // they use cell columns 3..12, which leaves room for the arms.
        const int x = cellX(c) + 3 + int(noise(k, 2, 11) % 10),
                  y = cellY(r) + (r ? 3 : 11) + int(noise(k, 3, 11) % 3);
        put(p, x, y, kGrey + 7);
        put(p, x - 1, y, kCream + 3);
        put(p, x + 1, y, kCream + 3);
        put(p, x, y - 1, kCream + 3);
        put(p, x, y + 1, kCream + 3);
    }
}

// --------------------------------------------------------------- Pinguine

namespace {

int iceFloor(int x, int y, int shade, int frame) {
    int c = kIce + 6;
    // Long slanted streaks, one light and one dark pair of pixels in every 56, moving two pixels
    // to the left with each row down.
    const int band = (x + 2 * y + 600) % 56;
    if (band < 2)
        c = kIce + 7;
    else if (band < 4)
        c = kIce + 5;
    // Halving x and y makes the dull spots 2 x 2 pixels in size.
    const uint32_t n = noise(x >> 1, y >> 1, 5);
    if (n < 3) c = kIce + 5;
    // A twinkle needs two hits: a test that changes with the frame and one that does not, so
    // glints are confined to a fixed set of pixels.
    if (noise(x, y, 40 + frame) == 0 && noise(x, y, 9) < 40) c = kGrey + 7; // twinkles
    // Going one shade down works inside the ice ramp, but kGrey + 7 belongs to another ramp and
    // would turn grey, so it is sent to kIce + 6 instead.
    return shade ? (c == kGrey + 7 ? kIce + 6 : c - 1) : c;
}

void iceBlock(Picture& p, int x0, int y0, int seed) {
    bevelBlock(p, x0, y0, 16, 16, kIce + 1, true);
    // A frozen crack.
    int cx = 5 + int(noise(seed, 0, 3) % 6);
    // The crack runs down from row 7 and moves right by zero or one pixel per row. The snow cap
    // below is at most 6 deep and its shade line reaches row 6 at the lowest, so the two never
    // meet.
    for (int j = 7; j < 14; ++j) {
        put(p, x0 + cx, y0 + j, kIce + 2);
        if (noise(seed, j, 4) & 1) ++cx;
    }
    // Snow cap with a wavy edge and a drip.
    for (int i = 1; i < 15; ++i) {
        // Using i >> 1 gives pairs of columns the same depth, 4 to 6, so the snow's edge moves in
        // two-pixel steps.
        const int depth = 4 + int(noise(seed, i >> 1, 2) % 3);
        for (int j = 0; j < depth; ++j)
            put(p, x0 + i, y0 + j,
                j == 0 ? kOutline : (j == depth - 1 ? kIce + 6 : (i < 4 || j < 2 ? kGrey + 7 : kIce + 7)));
        // One darker row right under the snow serves as its shadow on the ice.
        put(p, x0 + i, y0 + depth, kIce + 3);
    }
    put(p, x0, y0 + 1, kOutline);
    put(p, x0 + 15, y0 + 1, kOutline);
}

// A penguin standing on a border block, looking about: 3 frames.
void penguin(Picture& p, int x0, int y0, int frame, bool facingLeft) {
    // clang-format off
    static const char* kPose[3][12] = {
        {
            "....kkkk....",
            "...kbbbbk...",
            "...kbwebk...",
            "..kbbwwybk..",
            "..kbwwwwbk..",
            ".kbbwwwwbbk.",
            ".kbwwwwwwbk.",
            ".kbwwwwwwbk.",
            "..kbwwwwbk..",
            "..kbwwwwbk..",
            "...kywwyk...",
            "..kyyk.kyyk.",
        },
        {
            "....kkkk....",
            "...kbbbbk...",
            "...kbwebk...",
            "..kbbwwybk..",
            "..kbwwwwbk..",
            "kbbbwwwwbbbk",
            ".kkbwwwwbkk.",
            "..kbwwwwbk..",
            "..kbwwwwbk..",
            "..kbwwwwbk..",
            "...kywwyk...",
            "..kyyk.kyyk.",
        },
        {
            "....kkkk....",
            "...kbbbbk...",
            "...kbebwk...",
            "..kbybwwbk..",
            "..kbwwwwbk..",
            ".kbbwwwwbbk.",
            ".kbwwwwwwbk.",
            ".kbwwwwwwbk.",
            "..kbwwwwbk..",
            "..kbwwwwbk..",
            "...kywwyk...",
            "..kyyk.kyyk.",
        },
    };
    // clang-format on
    const Legend legend{
        {'k', kOutline}, {'b', kBomb + 1}, {'w', kGrey + 6}, {'e', kGrey + 7}, {'y', kOrange + 2}};
    // 'e' borrows kGrey + 7 merely as a marker that the pass further down replaces with the
    // outline colour. No other entry of the legend may use kGrey + 7, or its pixels would turn
    // black as well.
    Sprite s(12, 12);
    int row = 0;
    for (const char* line : kPose[frame]) {
        // '.' has no entry in the legend, so the test skips it and that pixel of the sprite stays
        // unset.
        for (int i = 0; i < 12; ++i)
            if (legend[line[i]] >= 0) s.set(i, row, legend[line[i]]);
        ++row;
    }
    // The eye: a white dot with a black pupil written over the 'e'.
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i)
            if (s.get(i, j) == kGrey + 7) s.set(i, j, kOutline);
    // The poses are drawn facing right, so a penguin on the right wall is mirrored to look into
    // the arena. The frame is used directly as an index into kPose and has to be 0, 1 or 2;
    // paintTheme2 ensures that with % 3.
    blit(p, facingLeft ? mirrored(s) : s, x0, y0);
}

} // namespace

void paintTheme2(Picture& p, const Layout& l, int frame) {
    paintFloor(p, l, iceFloor, frame);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c)
            if (l.at(c, r) == '#') iceBlock(p, cellX(c), cellY(r), c * 13 + r);
    // Penguins keep watch from the side walls; each looks about in its own time.
    for (int r = 1; r < 12; r += 2) {
        // The row in the phase makes neighbours on one wall differ, and the extra 1 on the right
        // side keeps opposite penguins out of step. At frame 0 in row 1 the left one shows pose 1
        // and the right one pose 2.
        penguin(p, cellX(0) + 2, cellY(r) + 1, (frame + r) % 3, false);
        penguin(p, cellX(18) + 2, cellY(r) + 1, (frame + r + 1) % 3, true);
    }
    // Dark water beyond the ice shelf on both sides.
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            // Two light rows in every twelve form the waves. They climb three rows per frame and
            // slant by one row for every two columns.
            const int wave = ((y + 3 * frame + (i >> 1)) % 12) < 2 ? kIce + 2 : kIce + 0;
            put(p, i, y, i == 7 ? kOutline : wave);
            // The right margin mirrors the left one, so the outline at i = 7 lands at x = 7 and x
            // = 312, the two edges that touch the arena.
            put(p, 319 - i, y, i == 7 ? kOutline : wave);
        }
    // Snowflakes drifting down over the whole scene.
    for (int k = 0; k < 34; ++k) {
        const int x = int(noise(k, 0, 21) % 320);
        // Flakes sink six rows per frame and come back in at the top: one at 198 in frame 0 gives
        // (198 + 200 + 6) % 200 = 4 in frame 1. x has no frame term, so they fall straight down.
        const int y = int((noise(k, 1, 21) % 200 + 200 + 6 * frame) % 200);
        const int big = noise(k, 2, 21) < 80;
        put(p, x, y, kGrey + 7);
        if (big) {
            put(p, x - 1, y, kIce + 7);
            put(p, x + 1, y, kIce + 7);
            put(p, x, y - 1, kIce + 7);
            put(p, x, y + 1, kIce + 7);
        }
    }
}

// ------------------------------------------------------------------ Board

namespace {

int boardFloor(int x, int y, int shade, int) {
    const int c = cellOfX(x), r = cellOfY(y);
    const int lx = (x - 8) & 15, ly = (y + 8) & 15;
    int col;
    // Cells alternate like a chessboard: wood where column plus row is odd, cream where it is
    // even.
    if ((c + r) & 1) {
        col = kWood + 4;
        // The grain is one row in eleven, shifted for each strip of eight pixels: strip 0 has it
        // at y = 0 and 11, strip 1 at y = 9 and 20. The noise test breaks the lines into pieces of
        // four pixels.
        if (((y * 7 + (x >> 3) * 3) % 11) == 0 && noise(x >> 2, y, 8) < 160) col = kWood + 3; // grain
    } else {
        col = kCream + 2;
        if (lx == 0 || ly == 0) col = kCream + 3;
    }
    // This comes after the light edges, so the dark right and bottom edge wins where both meet. It
    // looks at col to stay in the ramp of the square's own colour.
    if (lx == 15 || ly == 15) col = (col == kCream + 2 || col == kCream + 3) ? kCream + 1 : kWood + 3;
    // The lowest shades that arrive here are kCream + 1 and kWood + 3, so taking one off cannot
    // leave either ramp.
    return shade ? col - 1 : col;
}

void die(Picture& p, int x0, int y0, int pips) {
    bevelBlock(p, x0 + 1, y0 + 1, 14, 14, kGrey + 4, true);
    // Round the corners.
    for (int k : {0, 1}) {
        // The four corner pixels of the outline are painted over with wood, and the outline is
        // then closed one pixel further in on the diagonal.
        put(p, x0 + 1 + k * 13, y0 + 1, kWood + 1);
        put(p, x0 + 1 + k * 13, y0 + 14, kWood + 1);
    }
    put(p, x0 + 2, y0 + 2, kOutline);
    put(p, x0 + 13, y0 + 2, kOutline);
    put(p, x0 + 2, y0 + 13, kOutline);
    put(p, x0 + 13, y0 + 13, kOutline);
    // Cast shadow on the board below the die.
    for (int i = 2; i < 16; ++i)
        put(p, x0 + i, y0 + 15, kWood + 1);
    for (int j = 2; j < 16; ++j)
        put(p, x0 + 15, y0 + j, kWood + 1);
    auto pip = [&](int i, int j) {
        // Pips sit on a 3 x 3 grid with a pitch of three pixels and are two pixels wide, so they
        // cover offsets 4..5, 7..8 and 10..11, centred in the cell. The die with one pip is the
        // one that gets it in red.
        const int px = x0 + 4 + 3 * i, py = y0 + 4 + 3 * j;
        put(p, px, py, pips == 1 ? kRed + 1 : kOutline);
        put(p, px + 1, py, pips == 1 ? kRed + 2 : kBomb + 1);
        put(p, px, py + 1, pips == 1 ? kRed + 0 : kBomb + 1);
        put(p, px + 1, py + 1, pips == 1 ? kRed + 1 : kBomb + 2);
    };
    switch (pips) {
    case 1:
        pip(1, 1);
        break;
    case 2:
        pip(0, 0);
        pip(2, 2);
        break;
    case 3:
        pip(0, 0);
        pip(1, 1);
        pip(2, 2);
        break;
    case 4:
        pip(0, 0);
        pip(2, 0);
        pip(0, 2);
        pip(2, 2);
        break;
    case 5:
        pip(0, 0);
        pip(2, 0);
        pip(1, 1);
        pip(0, 2);
        pip(2, 2);
        break;
    // Six, as two columns of three. The caller passes 1 to 6, and any value without a case of its
    // own would land here as well.
    default:
        pip(0, 0);
        pip(2, 0);
        pip(0, 1);
        pip(2, 1);
        pip(0, 2);
        pip(2, 2);
        break;
    }
}

// A springy rubber bumper; horizontal for the top and bottom borders,
// vertical for the sides, a round one in the corners. Two coil springs hold
// the red rubber pad off the steel rail on the outer side.
void bumper(Picture& p, int x0, int y0, int side) {
    // For the corner piece this wood shade doubles as the background key: pixels still holding
    // kWood + 0 after the balls are drawn are left out of the sprite. The balls must therefore not
    // use that colour.
    fillRect(p, x0, y0, 16, 16, kWood + 0);
    if (side == 4) {
        fillBall(p, x0 + 8, y0 + 8, 7, 7, kRed, 4);
        fillBall(p, x0 + 8, y0 + 8, 3.5, 3.5, kGrey + 4, 4);
        // The ball is lifted into a sprite so that outline() can work on its shape, and is then
        // put back in the same place.
        Sprite ring(16, 16);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                if (get(p, x0 + i, y0 + j) != kWood + 0) ring.set(i, j, get(p, x0 + i, y0 + j));
        outline(ring, kOutline);
        blit(p, ring, x0, y0);
        return;
    }
    // Work in "along" (a) and "depth" (d, 0 = outer edge) coordinates.
    auto plot = [&](int a, int d, int c) {
        // Sides are 0 top, 1 right, 2 bottom and 3 left. Depth 9, for instance, is row 9 of a top
        // bumper but row 6 of a bottom one.
        if (side == 0) put(p, x0 + a, y0 + d, c);
        if (side == 2) put(p, x0 + a, y0 + 15 - d, c);
        if (side == 3) put(p, x0 + d, y0 + a, c);
        if (side == 1) put(p, x0 + 15 - d, y0 + a, c);
    };
    // On the right and bottom sides depth grows toward the light, so the bright line of the pad
    // has to move from depth 10 to depth 14.
    const bool flipLight = side == 2 || side == 1; // the light still comes from the top left
    for (int a = 0; a < 16; ++a) {
        // Steel rail, depth 0..2.
        plot(a, 0, kOutline);
        plot(a, 1, kMetal + 4);
        plot(a, 2, kMetal + 2);
        plot(a, 3, kOutline);
        // Rubber pad, depth 9..15, rounded at its ends.
        for (int d = 9; d < 16; ++d) {
            const bool end = a == 0 || a == 15;
            // Skipping the pad's four corner pixels leaves wood there, which is what makes the
            // ends look rounded.
            if (end && (d == 9 || d == 15)) continue;
            int shade = d == 10 ? 3 : d < 13 ? 2 : d < 15 ? 1 : 0;
            if (flipLight) shade = d == 14 ? 3 : d > 11 ? 2 : d > 9 ? 1 : 0;
            int c = kRed + shade;
            if (d == 9 || d == 15 || end) c = kOutline;
            plot(a, d, c);
        }
    }
    // Two coil springs across the gap, depth 4..8.
    for (int k = 0; k < 2; ++k) {
        // The coils start at 3 and 10 and are four pixels wide; with their outlines they take up
        // 2..7 and 9..14.
        const int a0 = 3 + 7 * k;
        for (int d = 4; d < 9; ++d) {
            plot(a0 - 1, d, kOutline);
            plot(a0 + 4, d, kOutline);
            for (int a = a0; a < a0 + 4; ++a)
                plot(a, d, (d & 1) ? kGrey + 6 : kGrey + 2);
        }
    }
}

void woodBlock(Picture& p, int x0, int y0) {
    bevelBlock(p, x0, y0, 16, 16, kWood + 1, true);
    // i / 5 splits the face into three strips with their own grain rows: row 7 for columns 2..4,
    // rows 4 and 11 for columns 5..9, row 8 for columns 10..13.
    for (int j = 2; j < 14; ++j)
        for (int i = 2; i < 14; ++i)
            if (((j * 5 + i / 5) % 7) == 0) put(p, x0 + i, y0 + j, kWood + 2);
}

} // namespace

// The frame is ignored, so this board looks the same in each one. Both wall codes are handled
// here: '#' becomes a border block or a die, 'o' a bumper.
void paintTheme3(Picture& p, const Layout& l, int) {
    paintFloor(p, l, boardFloor, 0);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            const char k = l.at(c, r);
            const int x = cellX(c), y = cellY(r);
            if (k == '#') {
                if (c == 0 || c == 18 || r == 0 || r == 12)
                    woodBlock(p, x, y);
                else
                    die(p, x, y, 1 + (c * 5 + r * 3) % 6);
            } else if (k == 'o') {
                // Corners are picked out first because they also satisfy the row and column tests
                // that follow. An 'o' that is in neither border row nor in column 0 gets side 1.
                const bool corner = (c == 0 || c == 18) && (r == 0 || r == 12);
                bumper(p, x, y, corner ? 4 : r == 0 ? 0 : r == 12 ? 2 : c == 0 ? 3 : 1);
            }
        }
    // The table's wooden edge left and right.
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            // Both edges are lit from the left: columns 0 and 1 get kWood + 3, columns 2..5 kWood
            // + 2 and the last two kWood + 1, before grain and outline.
            int c = kWood + 2 + (i < 2 ? 1 : 0) - (i > 5 ? 1 : 0);
            if (((y * 3 + i * 17) % 13) == 0) c = kWood + 1;
            put(p, i, y, i == 7 ? kOutline : c);
            put(p, 312 + i, y, i == 0 ? kOutline : c);
        }
}

// ----------------------------------------------------------------- Jungle

namespace {

int jungleFloor(int x, int y, int shade, int) {
    // Pale, sun-dried earth: the figures' dark outlines stand out on it, in
    // the walls' shadows too.
    const uint32_t n = noise(x, y, 17);
    int c = kSand + 3;
    if (n < 12) c = kSand + 2;
    return shade ? kSand + 2 : c;
}

void mossyStone(Picture& p, const Layout& l, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    bevelBlock(p, x0, y0, 16, 16, kMoss, true);
    // Joints between stones continue into neighbouring wall cells.
    const int split = 4 + int(noise(c, r, 5) % 8);
    // A course joint across the middle, with one upright joint above it and one below.
    for (int i = 1; i < 15; ++i)
        put(p, x0 + i, y0 + 8, kMoss + 0);
    for (int j = 1; j < 8; ++j)
        put(p, x0 + split, y0 + j, kMoss + 0);
    // The lower joint is always seven pixels away from the upper one, as in brickwork, and wraps
    // round inside columns 1..14: split 4 gives 11, split 8 gives 1.
    for (int j = 9; j < 15; ++j)
        put(p, x0 + (split + 6) % 14 + 1, y0 + j, kMoss + 0);
    // Opening the right outline toward another wall leaves a single dark line between two stones,
    // the left outline of the neighbour.
    if (l.solid(c + 1, r))
        for (int j = 1; j < 15; ++j)
            put(p, x0 + 15, y0 + j, kMoss + 1);
    // Moss on the lit top-left, vines hanging from the top.
    for (int j = 1; j < 7; ++j)
        for (int i = 1; i < 9 - j; ++i)
            if (noise(x0 + i, y0 + j, 6) < 170)
                put(p, x0 + i, y0 + j, kGreen + 3 + (noise(x0 + i, y0 + j, 7) < 80 ? 1 : 0));
    // The vine hangs in columns 6..12 and is 6 to 13 pixels long, so its side leaves and its tip
    // stay inside the block's outline.
    const int vx = 6 + int(noise(c, r, 9) % 7);
    const int len = 6 + int(noise(c, r, 10) % 8);
    for (int j = 0; j < len; ++j) {
        put(p, x0 + vx, y0 + 1 + j, kGreen + 2);
        if (j % 3 == 2) {
            put(p, x0 + vx + 1, y0 + 1 + j, kGreen + 4);
            put(p, x0 + vx - 1, y0 + j, kGreen + 3);
        }
    }
}

// Dense leaves: overlapping lit leaf balls.
void foliage(Picture& p, int x0, int y0, int w, int h, int seed) {
    fillRect(p, x0, y0, w, h, kGreen + 0);
    // The number of leaves follows the area: 18 for a full cell, 9 for the visible half of a top
    // cell, 114 for a margin strip.
    for (int k = 0; k < w * h / 14; ++k) {
        const double cx = x0 + int(noise(k, seed, 1) % uint32_t(w));
        const double cy = y0 + int(noise(k, seed, 2) % uint32_t(h));
        const double rr = 2.5 + (noise(k, seed, 3) % 3);
        for (int y = int(cy - rr) - 1; y <= int(cy + rr) + 1; ++y)
            for (int x = int(cx - rr) - 1; x <= int(cx + rr) + 1; ++x) {
                // Leaves may have their centre close to the edge, so clipping to the rectangle
                // keeps them from spilling over the floor.
                if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) continue;
                // Shades 0..3 are used as they are and the brightest skips to kGreen + 5. A ball
                // one pixel larger adds a dark ring, which separates each leaf from those drawn
                // before it.
                const int s = ballShade(x + 0.5, y + 0.5, cx, cy, rr, rr * 0.8, 5);
                if (s >= 0)
                    put(p, x, y, kGreen + s + (s == 4 ? 1 : 0));
                else if (ballShade(x + 0.5, y + 0.5, cx, cy, rr + 1, rr * 0.8 + 1, 2) >= 0)
                    put(p, x, y, kGreen + 0);
            }
    }
}

} // namespace

void paintTheme4(Picture& p, const Layout& l, int) {
    paintFloor(p, l, jungleFloor, 0);
    // Grass tufts and pebbles on the earth.
    for (int r = 1; r < 12; ++r)
        for (int c = 1; c < 18; ++c) {
            // Tufts belong on open floor; wall cells are filled further down.
            if (l.solid(c, r)) continue;
            const int x0 = cellX(c), y0 = cellY(r);
            // One number decides the cell: below 110 a tuft, 110 to 169 a pebble, otherwise bare
            // earth. The offsets keep either shape within its cell, and at row 4 or lower.
            const uint32_t n = noise(c, r, 44);
            if (n < 110) {
                const int tx = x0 + 3 + int(n % 9), ty = y0 + 6 + int(noise(c, r, 45) % 7);
                put(p, tx, ty, kGreen + 3);
                put(p, tx - 1, ty - 1, kGreen + 4);
                put(p, tx + 1, ty - 1, kGreen + 3);
                put(p, tx, ty - 2, kGreen + 5);
                put(p, tx + 2, ty - 2, kGreen + 4);
                put(p, tx, ty + 1, kSand + 0);
            } else if (n < 170) {
                const int tx = x0 + 4 + int(n % 8), ty = y0 + 4 + int(noise(c, r, 46) % 8);
                put(p, tx, ty, kMoss + 3);
                put(p, tx + 1, ty, kMoss + 2);
                put(p, tx, ty + 1, kMoss + 1);
                put(p, tx + 1, ty + 1, kSand + 0);
            }
        }
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            if (c == 0 || c == 18 || r == 0 || r == 12)
                foliage(p, cellX(c), cellY(r) < 0 ? 0 : cellY(r), 16, cellY(r) < 0 ? 8 : 16, c * 31 + r);
            else
                mossyStone(p, l, c, r);
        }
    foliage(p, 0, 0, 8, 200, 7);
    foliage(p, 312, 0, 8, 200, 8);
    // Lianas hanging over the top border.
    for (int k = 0; k < 6; ++k) {
        // Six lianas 48 pixels apart, shifted by at most 19, so they cannot touch. They are 10 to
        // 15 rows long while the border ends at y = 7, so they reach into the arena, and they must
        // be drawn after the foliage.
        const int x = 24 + 48 * k + int(noise(k, 0, 50) % 20);
        for (int y = 0; y < 10 + int(noise(k, 1, 50) % 6); ++y) {
            put(p, x + ((y >> 2) & 1), y, kWood + 2);
            if (y % 4 == 3) put(p, x + 2, y, kGreen + 4);
        }
    }
}

} // namespace art::bg

namespace art {

// Expects a theme from 1 to 8, because Layout::at uses theme - 1 as an index into the template
// table. Theme 8 has no case of its own and is reached through the default branch. The frame
// matters to themes 1, 2 and 5; the other painters ignore it.
void paintBackground(int theme, int frame, Picture& p) {
    const bg::Layout l{theme};
    switch (theme) {
    case 1:
        bg::paintTheme1(p, l, frame);
        break;
    case 2:
        bg::paintTheme2(p, l, frame);
        break;
    case 3:
        bg::paintTheme3(p, l, frame);
        break;
    case 4:
        bg::paintTheme4(p, l, frame);
        break;
    case 5:
        bg::paintTheme5(p, l, frame);
        break;
    case 6:
        bg::paintTheme6(p, l, frame);
        break;
    case 7:
        bg::paintTheme7(p, l, frame);
        break;
    default:
        bg::paintTheme8(p, l, frame);
        break;
    }
}

} // namespace art
