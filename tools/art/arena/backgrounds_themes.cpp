// The backgrounds of Sky, Pink, Aliens and Soccer (Candy, Pinguine, Board
// and Jungle are in backgrounds.cpp).
#include <cmath>

#include "background_kit.h"
#include "palette.h"

namespace art::bg {

using namespace art::pal;

namespace {

// -------------------------------------------------------------------- Sky

// Soft cumulus banks far below the arena, each a row of round puffs on a
// flat base; they drift right by four pixels from one frame to the next.
struct Bank {
    // x is the centre of the first puff, y the flat base line, and width the stretch along which
    // further puffs follow every ten pixels: a width of 44 gives five puffs, at 0, 10, 20, 30 and
    // 40.
    int x, y, width;
};
constexpr Bank kBanks[] = {{30, 40, 44},   {170, 30, 36}, {250, 70, 40},  {80, 100, 52},
                           {200, 130, 44}, {20, 160, 40}, {150, 176, 48}, {280, 178, 30}};

// 0 outside, 1 cloud body, 2 its lit top.
int bankAt(int x, int y, int frame) {
    // Keeps the highest value found, so a lit top wins over a body wherever puffs or banks
    // overlap, and the order of kBanks does not matter.
    int best = 0;
    for (const Bank& b : kBanks) {
        const int bx = x - b.x - 4 * frame;
        // A cheap rejection before the puff loop that also shapes the bank: dropping rows below
        // b.y makes the base flat. A puff rises at most 1.45 times its radius, about 13 rows for
        // radius 9, so the limit of 14 cuts nothing off at the top.
        if (bx < -6 || bx > b.width + 6 || y > b.y || y < b.y - 14) continue;
        // Puffs of radius 6..9 along the bank, the middle ones tallest.
        for (int k = 0; k * 10 <= b.width; ++k) {
            // The sine peaks at the middle of the bank. For width 40 the middle puff has radius 9
            // and the first one about 6.9.
            const double cx = k * 10, rad = 6 + 3 * std::sin(3.14159 * (k * 10 + 5) / (b.width + 10));
            const double cy = b.y - rad * 0.45;
            const double dx = bx - cx, dy = y - cy;
            const double d = dx * dx + dy * dy;
            if (d < rad * rad) {
                // The sideways term tilts the border between light and body, so more of the left
                // side counts as lit. For radius 9, straight above the centre, the light begins a
                // little over four pixels up.
                const double top = dy + dx * 0.3;
                const int v = top < -rad * 0.45 ? 2 : 1;
                if (v > best) best = v;
            }
        }
    }
    return best;
}

int skyFloor(int x, int y, int shade, int frame) {
    // Three flat bands of sky, changing at y = 64 and y = 136; a cloud bank replaces the band
    // colour where it lies.
    int c = y < 64 ? kSkyBlue + 2 : y < 136 ? kSkyBlue + 1 : kSkyBlue + 0;
    const int cloud = bankAt(x, y, frame);
    if (cloud == 1) c = kSkyBlue + 3;
    if (cloud == 2) c = kIce + 7;
    (void)shade; // clouds float: they cast no shadow onto the sky
    return c;
}

// A cloud pillar: a heap of lit puffs that bob by one pixel in frame 2.
void cloudWall(Picture& p, const Layout& l, int c, int r, int frame) {
    const int x0 = cellX(c), y0 = cellY(r);
    Sprite s(16, 16);
    // Gives neighbouring clouds opposite phases, like the squares of a chessboard, and flips with
    // each frame. In the odd phase the third puff moves up by half a pixel and the fourth down by
    // the same amount, so the outline shifts slightly while the cloud stays in place.
    const int bob = (frame + c + r) & 1;
    struct Puff {
        double x, y, rad;
    };
    const Puff puffs[] = {
        {4.5, 10.5, 4.5}, {11.5, 10.5, 4.5}, {8, 7 - bob * 0.5, 5.5}, {4, 6 + bob * 0.5, 3.5}, {12, 6, 3.5}};
    for (const Puff& f : puffs)
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                // Sampled at pixel centres; a negative result means the pixel lies outside the
                // puff.
                const int k = ballShade(i + 0.5, j + 0.5, f.x, f.y, f.rad, f.rad, 4);
                // Keeping the brighter shade where puffs overlap melts them into one heap,
                // whatever their order in the table.
                if (k >= 0 && s.get(i, j) < kGrey + 4 + k) s.set(i, j, kGrey + 4 + k);
            }
    // Where the neighbour is also a cloud, fill the gap so banks join up.
    for (int j = 4; j < 15; ++j) {
        // Columns 0 and 18 are left out because marble stands there, and a cloud should not grow
        // into it. Rows 4..14 are filled, and only where no puff has painted.
        if (l.solid(c + 1, r) && !(c + 1 == 18))
            for (int i = 12; i < 16; ++i)
                if (!s.get(i, j)) s.set(i, j, kGrey + 5);
        if (l.solid(c - 1, r) && c - 1 != 0)
            for (int i = 0; i < 4; ++i)
                if (!s.get(i, j)) s.set(i, j, kGrey + 5);
    }
    // Has to follow the joining above, so that the filled strips between clouds get the blue
    // underside too.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (s.get(i, j) && j >= 13) s.set(i, j, kSkyBlue + 1); // the cloud's blue underside
    // The outline goes onto a copy, so s can still tell cloud from background. Later, pixels that
    // are empty in s and not outline in o receive the sky, painted with the same frame as the
    // floor so that the drifting banks continue behind the cloud.
    Sprite o = s;
    outline(o, kIce + 1);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (!o.get(i, j)) o.set(i, j, get(p, x0 + i, y0 + j) ? get(p, x0 + i, y0 + j) : kSkyBlue + 1);
    // The cell behind the cloud is sky.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (!s.get(i, j) && o.get(i, j) != kIce + 1) o.set(i, j, skyFloor(x0 + i, y0 + j, 0, frame));
    // By now o holds a colour for the whole cell. That matters because paintFloor skipped this
    // cell as a wall.
    blit(p, o, x0, y0, false);
}

void marbleBlock(Picture& p, int x0, int y0, int seed) {
    bevelBlock(p, x0, y0, 16, 16, kGrey + 3, true);
    // Veins.
    int vy = 3 + int(noise(seed, 0, 60) % 9);
    // The vein starts in rows 3..11 and wanders by at most one row per column. The clamp to 2..13
    // keeps it off the outline and the lit rim.
    for (int i = 2; i < 14; ++i) {
        put(p, x0 + i, y0 + vy, kGrey + 4);
        if (noise(seed, i, 61) < 90) vy += (noise(seed, i, 62) & 1) ? 1 : -1;
        vy = vy < 2 ? 2 : vy > 13 ? 13 : vy;
    }
    // A gold stud.
    put(p, x0 + 7, y0 + 7, kGold + 3);
    // The stud covers the middle four pixels after the vein is drawn, so a vein through the centre
    // passes beneath it.
    put(p, x0 + 8, y0 + 7, kGold + 2);
    put(p, x0 + 7, y0 + 8, kGold + 2);
    put(p, x0 + 8, y0 + 8, kGold + 0);
}

// ------------------------------------------------------------------- Pink

int pinkFloor(int x, int y, int shade, int) {
    static const char* kHeart[4] = {".#.#.", "#####", ".###.", "..#.."};
    const int c = cellOfX(x), r = cellOfY(y);
    const int lx = (x - 8) & 15, ly = (y + 8) & 15;
    int col = kPink + 4;
    // Hearts and pairs of dots alternate from cell to cell.
    if ((c + r) & 1) {
        const int hx = lx - 5, hy = ly - 6;
        // The range tests come first and guard the lookup, since hx and hy are negative for pixels
        // left of or above the heart. It covers columns 5..9 and rows 6..9 of the cell.
        if (hx >= 0 && hx < 5 && hy >= 0 && hy < 4 && kHeart[hy][hx] == '#') col = kPink + 5;
    } else if ((lx == 3 && ly == 3) || (lx == 11 && ly == 11)) {
        col = kPink + 5;
    }
    // Background and pattern both drop by one shade, so hearts and dots can still be seen in the
    // shadow.
    return shade ? col - 1 : col;
}

// A quilted cushion with a ribbon that runs along rows of cushions.
void cushion(Picture& p, const Layout& l, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    bevelBlock(p, x0, y0, 16, 16, kPink + 1, true);
    // Quilting: a button in the middle with creases to the corners.
    for (int k = 2; k < 6; ++k) {
        // Four short diagonals of four pixels each run inward from the corners; the upper two are
        // one shade darker than the lower two.
        put(p, x0 + k, y0 + k, kPink + 1);
        put(p, x0 + 15 - k, y0 + k, kPink + 1);
        put(p, x0 + k, y0 + 15 - k, kPink + 2);
        put(p, x0 + 15 - k, y0 + 15 - k, kPink + 2);
    }
    // The border columns do not count as neighbours, since gifts stand there, so the ribbon ends
    // before it reaches them.
    const bool left = l.solid(c - 1, r) && c - 1 > 0, right = l.solid(c + 1, r) && c + 1 < 18;
    if (left || right) {
        // The ribbon band, rows 6..9, shiny on its upper edge.
        for (int i = left ? 0 : 3; i < (right ? 16 : 13); ++i) {
            put(p, x0 + i, y0 + 5, kOutline);
            put(p, x0 + i, y0 + 6, kRed + 3);
            put(p, x0 + i, y0 + 7, kRed + 2);
            put(p, x0 + i, y0 + 8, kRed + 1);
            put(p, x0 + i, y0 + 9, kRed + 0);
            put(p, x0 + i, y0 + 10, kOutline);
        }
        // A bow on every other cushion of the run: two loops, a knot, two tails.
        if ((c & 1) == 0) {
            // clang-format off
            static const char* kBow[9] = {
                ".kkk.....kkk.",
                "kRRrk...kRrrk",
                "kRrrrk.krrrak",
                "kRrrrrkrrrrak",
                "kRrrrkRkrrrak",
                "kRrrrrkrrrrak",
                "kRrrak.karrak",
                ".kkkkrkrkkkk.",
                "....krk.krk..",
            };
            // clang-format on
            for (int j = 0; j < 9; ++j)
                for (int i = 0; i < 13; ++i) {
                    // The bow fills columns 1..13 and rows 3..11. Its dots leave the ribbon and
                    // the cushion beneath visible.
                    const char ch = kBow[j][i];
                    if (ch == 'k') put(p, x0 + 1 + i, y0 + 3 + j, kOutline);
                    if (ch == 'r') put(p, x0 + 1 + i, y0 + 3 + j, j < 4 ? kRed + 2 : kRed + 1);
                    if (ch == 'R') put(p, x0 + 1 + i, y0 + 3 + j, kRed + 3);
                    if (ch == 'a') put(p, x0 + 1 + i, y0 + 3 + j, kRed + 0);
                }
        }
    } else {
        // A lone cushion gets a heart button.
        // clang-format off
        static const char* kHeart[6] = {
            ".kk.kk.",
            "krrkRrk",
            "krrrrrk",
            ".krrrk.",
            "..krk..",
            "...k...",
        };
        // clang-format on
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 7; ++i) {
                const char ch = kHeart[j][i];
                if (ch == 'k') put(p, x0 + 4 + i, y0 + 5 + j, kOutline);
                if (ch == 'r') put(p, x0 + 4 + i, y0 + 5 + j, j < 2 ? kRed + 3 : kRed + 2);
                // In this picture 'R' is a white glint, unlike in the bow, where the same letter
                // stands for the lightest red.
                if (ch == 'R') put(p, x0 + 4 + i, y0 + 5 + j, kGrey + 7);
            }
    }
}

void giftBlock(Picture& p, int x0, int y0) {
    bevelBlock(p, x0, y0, 16, 16, kPurple + 2, true);
    // The ribbon stops at offsets 1 and 14 so that it stays inside the outline. Both strips are
    // two pixels wide, with the light one on the left or upper side.
    for (int i = 1; i < 15; ++i) {
        put(p, x0 + 7, y0 + i, kGold + 3);
        put(p, x0 + 8, y0 + i, kGold + 1);
        put(p, x0 + i, y0 + 7, kGold + 3);
        put(p, x0 + i, y0 + 8, kGold + 1);
    }
    put(p, x0 + 7, y0 + 7, kGold + 2);
}

// ----------------------------------------------------------------- Aliens

int deckFloor(int x, int y, int shade, int) {
    // A light steel deck, so that the figures' dark outlines stand out on it.
    const int c = cellOfX(x), r = cellOfY(y);
    const int lx = (x - 8) & 15, ly = (y + 8) & 15;
    int col = kMetal + 4;
    const bool grate = ((c * 3 + r * 5) % 4) == 0;
    if (grate && lx > 2 && lx < 13 && ly > 2 && ly < 13) col = (ly & 1) ? kMetal + 3 : kMetal + 2;
    if (lx == 0 || ly == 0) col = kMetal + 5;
    if (lx == 15 || ly == 15) col = kMetal + 2;
    if ((lx == 2 || lx == 13) && (ly == 2 || ly == 13)) col = kMetal + 5;
    if ((lx == 3 || lx == 14) && (ly == 3 || ly == 14)) col = kMetal + 2;
    return shade ? col - 1 : col;
}

void machine(Picture& p, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    bevelBlock(p, x0, y0, 16, 16, kPurple + 0, true);
    // Vent slits and a glowing lamp that differs from block to block.
    for (int j = 9; j < 14; j += 2)
        for (int i = 3; i < 13; ++i)
            put(p, x0 + i, y0 + j, (i == 3) ? kPurple + 3 : kSpace + 0);
    // Machines side by side or one above the other never share a lamp colour, since a step right
    // adds 1 and a step down adds 2 modulo 3. Diagonal neighbours down to the right do match.
    const int lamp = (c + 2 * r) % 3;
    const int ramp = lamp == 0 ? kLime : lamp == 1 ? kTeal + 1 : kOrange;
    fillBall(p, x0 + 5.5, y0 + 5, 2.6, 2.6, ramp, 4);
    // The glint follows the lamp ball, which would otherwise cover it. Two small indicator lights
    // with a dark pixel beneath each complete the panel.
    put(p, x0 + 4, y0 + 4, kGrey + 7);
    put(p, x0 + 10, y0 + 4, kFire + 3);
    put(p, x0 + 12, y0 + 4, kTeal + 3);
    put(p, x0 + 10, y0 + 6, kSpace + 0);
    put(p, x0 + 12, y0 + 6, kSpace + 0);
}

void hullBlock(Picture& p, int x0, int y0, int seed) {
    // The hull is blue steel, set apart from the grey deck inside.
    bevelBlock(p, x0, y0, 16, 16, kIce + 0, true);
    // The seed is column plus row, so portholes and plain plates take turns along the border. The
    // sums at the four corners are 0, 12, 18 and 30, so each corner gets a porthole.
    if (seed % 2 == 0) {
        // A porthole onto the stars.
        fillBall(p, x0 + 8, y0 + 8, 5.5, 5.5, kIce + 2, 3);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const double dx = i - 7.5, dy = j - 7.5;
                // The view has a radius of about 3.6 pixels inside a ball of radius 5.5, and the
                // ring left between them is the frame of the porthole. Its upper part is one shade
                // lighter.
                if (dx * dx + dy * dy < 13) {
                    int col = kSpace + 1 + (dy < -1 ? 1 : 0);
                    // Stars depend on the position on the screen, so portholes do not repeat one
                    // pattern.
                    if (noise(x0 + i, y0 + j, 70) < 14) col = kGrey + 7;
                    put(p, x0 + i, y0 + j, col);
                }
            }
        put(p, x0 + 6, y0 + 5, kTeal + 4);
    } else {
        // A plain plate: a seam across the middle, marks at columns 4, 7 and 10, and two rivets in
        // opposite corners.
        for (int i = 3; i < 13; ++i)
            put(p, x0 + i, y0 + 8, kIce + 0);
        for (int i = 4; i < 12; i += 3)
            put(p, x0 + i, y0 + 5, kYellow + 2); // hazard marks
        put(p, x0 + 2, y0 + 2, kIce + 5);
        put(p, x0 + 13, y0 + 13, kIce + 5);
    }
}

// ----------------------------------------------------------------- Soccer

bool onLine(int x, int y) {
    // Touch lines at the arena's inner edge, the halfway line, the centre
    // circle and spot, the two penalty boxes.
    if ((x == 24 || x == 295) && y >= 8 && y <= 183) return true;
    // The rectangle 24..295 by 8..183 is exactly the area inside the border cells, columns 1..17
    // and rows 1..11.
    if ((y == 8 || y == 183) && x >= 24 && x <= 295) return true;
    // The arena has an even width, so its middle falls between x = 159 and x = 160, and the line
    // takes both.
    if ((x == 159 || x == 160) && y >= 8 && y <= 183) return true;
    // (160, 96) is the middle of that rectangle, and the half pixel measures from pixel centres so
    // that the circle comes out symmetric.
    const double dx = x + 0.5 - 160, dy = y + 0.5 - 96;
    const double d = std::sqrt(dx * dx + dy * dy);
    // A band 1.4 pixels wide around radius 28, enough to keep the circle free of gaps.
    if (d > 27.3 && d < 28.7) return true;
    if (d < 2.2) return true;
    for (int side = 0; side < 2; ++side) {
        // The two boxes mirror each other about the middle: 72 and 247 add up to 319, just as 24
        // and 295 do.
        const int inner = side == 0 ? 72 : 247; // the box's line toward the middle
        const bool inBoxX = side == 0 ? (x >= 24 && x <= 72) : (x >= 247 && x <= 295);
        if (x == inner && y >= 48 && y <= 143) return true;
        if ((y == 48 || y == 143) && inBoxX) return true;
    }
    return false;
}

int pitchFloor(int x, int y, int shade, int) {
    // Mown stripes two cells wide: x = 8..39 is light, 40..71 darker, and so on.
    const int band = ((x - 8) / 32) & 1;
    int col = band ? kPitch + 3 : kPitch + 4;
    // Short blades of grass, two pixels tall, sparsely.
    if (noise(x, y >> 1, 80) < 14) col -= 1;
    // Lines come after the grass, so no blade breaks them.
    if (onLine(x, y)) col = kGrey + 7;
    (void)shade; // cones and posts cast their own small shadows
    return col;
}

// Draws on top of turf that is already there. The shadow recolours only pixels whose colour lies
// in the pitch ramp, so white lines under the cone stay white; the caller therefore has to lay
// pitchFloor in the cell first.
void cone(Picture& p, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    // clang-format off
    static const char* kCone[16] = {
        "................",
        "................",
        ".......kk.......",
        "......kOok......",
        "......kOok......",
        ".....kWWWwk.....",
        ".....kWWWwk.....",
        "....kOOOoook....",
        "....kOOOooak....",
        "...kWWWWWwwak...",
        "...kOOOOOoaak...",
        "..kkOOOOOoaakk..",
        ".kOOOOOOOoooaak.",
        ".kaaaaaaaaaaaak.",
        "..kkkkkkkkkkkk..",
        "................",
    };
    // clang-format on
    const Legend legend{{'k', kOutline},    {'O', kOrange + 2}, {'o', kOrange + 1},
                        {'a', kOrange + 0}, {'W', kGrey + 7},   {'w', kGrey + 5}};
    // A soft shadow on the grass first.
    for (int j = 12; j < 16; ++j)
        for (int i = 4; i < 16; ++i)
            if (get(p, x0 + i, y0 + j) >= kPitch && get(p, x0 + i, y0 + j) < kPitch + 6)
                put(p, x0 + i, y0 + j, kPitch + 1);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const int col = legend[kCone[j][i]];
            // Dots are not in the legend and come back negative, which leaves the grass in view.
            if (col >= 0) put(p, x0 + i, y0 + j, col);
        }
}

void adBoard(Picture& p, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    // Each board gets one of eight ground colours from its place in the grid.
    const int hue = kCrowd + int(noise(c, r, 90) % 8);
    bevelBlock(p, x0, y0, 16, 16, kMetal + 1, true);
    fillRect(p, x0 + 2, y0 + 2, 12, 12, hue);
    // Letter-like marks of a sponsor's name.
    for (int i = 3; i < 13; ++i)
        if (noise(c * 16 + i, r, 91) < 170) {
            // Columns that pass the first test get a stroke two pixels high, and some of them a
            // third pixel below, which gives an uneven row like lettering. Since i stays below 16,
            // c * 16 + i is different for each column of each board in a row.
            put(p, x0 + i, y0 + 6, kGrey + 7);
            put(p, x0 + i, y0 + 7, kGrey + 7);
            if (noise(c * 16 + i, r, 92) < 120) put(p, x0 + i, y0 + 8, kGrey + 7);
        }
    for (int i = 2; i < 14; ++i)
        put(p, x0 + i, y0 + 2, kGrey + 6);
}

void goalMouth(Picture& p, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const int y = y0 + j, x = x0 + i;
            int col = kPitch + 1;
            // Crossing diagonals every four pixels form the net. They are counted in screen
            // coordinates, so the mesh runs on unbroken through the three cells of a goal. The 400
            // is a multiple of 4 and keeps the difference positive without moving the pattern.
            if (((x + y) & 3) == 0 || ((x - y + 400) & 3) == 0) col = kGrey + 4;
            put(p, x, y, col);
        }
}

void post(Picture& p, int c, int r) {
    const int x0 = cellX(c), y0 = cellY(r);
    // The post stands in a steel socket plate let into the turf.
    bevelBlock(p, x0 + 1, y0 + 1, 14, 14, kMetal + 1, true);
    fillBall(p, x0 + 8, y0 + 8, 4.5, 4.5, kGrey + 4, 4);
    // The plate lies directly beneath the ball, so colour cannot tell them apart. The ball is cut
    // out with the same centre and radius it was drawn with, outlined as a sprite, and put back.
    Sprite ring(16, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const double dx = i + 0.5 - 8, dy = j + 0.5 - 8;
            if (dx * dx + dy * dy < 4.5 * 4.5) ring.set(i, j, get(p, x0 + i, y0 + j));
        }
    outline(ring, kOutline);
    blit(p, ring, x0, y0);
}

} // namespace

// The same frame goes to the floor and to the cloud walls, because both draw the drifting banks
// and have to agree where they meet. The margins and the gilded rail follow the walls.
void paintTheme5(Picture& p, const Layout& l, int frame) {
    paintFloor(p, l, skyFloor, frame);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            if (c == 0 || c == 18 || r == 0 || r == 12)
                marbleBlock(p, cellX(c), cellY(r), c * 19 + r);
            else
                cloudWall(p, l, c, r, frame);
        }
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            const int col = y < 66 ? kSkyBlue + 0 : y < 133 ? kIce + 2 : kIce + 1;
            // The outline sits at x = 7 and x = 312, the margin pixels next to the arena.
            put(p, i, y, i == 7 ? kOutline : col);
            put(p, 312 + i, y, i == 0 ? kOutline : col);
        }
    // A gilded rail runs round the inner edge of the marble border, with a
    // stud on every other block of the top.
    for (int x = 22; x < 298; ++x) {
        // The rail lies wholly on the border blocks, since the open area starts at (24, 8) and
        // ends at (295, 183); it has to be drawn after the marble. On each of its four sides the
        // left or upper pixel is the light one.
        put(p, x, 6, kGold + 3);
        put(p, x, 7, kGold + 1);
        put(p, x, 184, kGold + 3);
        put(p, x, 185, kGold + 1);
    }
    for (int y = 6; y < 186; ++y) {
        put(p, 22, y, kGold + 3);
        put(p, 23, y, kGold + 1);
        put(p, 296, y, kGold + 3);
        put(p, 297, y, kGold + 1);
    }
    for (int c = 0; c < 19; c += 2)
        put(p, cellX(c) + 8, 2, kGold + 3);
}

void paintTheme6(Picture& p, const Layout& l, int) {
    paintFloor(p, l, pinkFloor, 0);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            if (c == 0 || c == 18 || r == 0 || r == 12)
                giftBlock(p, cellX(c), cellY(r));
            else
                cushion(p, l, c, r);
        }
    // Lace down both sides.
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            // Measures the distance from the middle of a small disc that repeats every eight rows.
            const int dy = (y % 8) - 4, dx = i - 3;
            int col = (dx * dx + dy * dy <= 5) ? kPink + 5 : kPink + 2;
            // The plus-shaped middle of each disc lies within the larger test above, so it has to
            // come second to show as a hole in the lace.
            if (dx * dx + dy * dy <= 1) col = kPink + 3;
            put(p, i, y, i == 7 ? kOutline : col);
            put(p, 319 - i, y, i == 7 ? kOutline : col);
        }
}

void paintTheme7(Picture& p, const Layout& l, int) {
    paintFloor(p, l, deckFloor, 0);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            // Column plus row serves as the seed, which alternates the two hull designs along each
            // side.
            if (c == 0 || c == 18 || r == 0 || r == 12)
                hullBlock(p, cellX(c), cellY(r), c + r);
            else
                machine(p, c, r);
        }
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            // The margins are open space with scattered stars. The frame plays no part, so they
            // hold still.
            const int col = noise(i, y, 71) < 10 ? kGrey + 6 : kSpace + 0;
            put(p, i, y, i == 7 ? kOutline : col);
            put(p, 312 + i, y, i == 0 ? kOutline : col);
        }
}

// Cells are sorted from special to general: the goals before the other border cells, the posts
// before the cones. The crossbars and the stands are laid over the result.
void paintTheme8(Picture& p, const Layout& l, int) {
    paintFloor(p, l, pitchFloor, 0);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 19; ++c) {
            if (l.at(c, r) != '#') continue;
            const bool border = c == 0 || c == 18 || r == 0 || r == 12;
            // Rows 5 to 7 of the side columns are the goals, and this test has to come before the
            // general border case, which would turn them into boards.
            if (border && (c == 0 || c == 18) && r >= 5 && r <= 7)
                goalMouth(p, c, r);
            else if (border)
                adBoard(p, c, r);
            else if ((c == 1 || c == 17) && (r == 4 || r == 8)) {
                // paintFloor skips wall cells, so the turf is laid here, unshaded, before the post
                // that does not fill its cell. The cones below need the same.
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        put(p, cellX(c) + i, cellY(r) + j, pitchFloor(cellX(c) + i, cellY(r) + j, 0, 0));
                post(p, c, r);
            } else {
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        put(p, cellX(c) + i, cellY(r) + j, pitchFloor(cellX(c) + i, cellY(r) + j, 0, 0));
                cone(p, c, r);
            }
        }
    // The crossbar shadow ties the posts to the goal mouth.
    for (int side = 0; side < 2; ++side) {
        // The left edge of the side column; the bar itself lies on the edge facing the pitch, at x
        // = 23 on the left and x = 296 on the right.
        const int x = side == 0 ? 8 : 296;
        // From y = 64 to 127 the bar reaches from the middle of one post's cell to the middle of
        // the other's, as the posts stand in rows 4 and 8.
        for (int y = 64; y < 128; ++y) {
            put(p, side == 0 ? x + 15 : x, y, kGrey + 7);
            put(p, side == 0 ? x + 14 : x + 1, y, kGrey + 5);
        }
    }
    // Supporters packed on both stands.
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 8; ++i) {
            put(p, i, y, kSpace + 1);
            put(p, 312 + i, y, kSpace + 1);
        }
    // A supporter is two pixels wide, with a row of skin above a row of shirt. They repeat every
    // four rows and three columns, and the dark base shows between them.
    for (int y = 1; y < 200; y += 4)
        for (int i = 1; i < 8; i += 3) {
            for (int side = 0; side < 2; ++side) {
                // i takes the values 1, 4 and 7, so people start at offsets 0, 3 and 6, and the
                // last one ends exactly at the edge of the eight-pixel stand.
                const int x = side ? 312 + i - 1 : i - 1;
                const int shirt = kCrowd + int(noise(x, y, 93) % 8);
                put(p, x, y, kSkin + 2);
                put(p, x + 1, y, kSkin + 1);
                put(p, x, y + 1, shirt);
                put(p, x + 1, y + 1, shirt);
            }
        }
}

} // namespace art::bg
