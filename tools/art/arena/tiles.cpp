// The tile sheet (item 25): the animated pause sign and, per theme, the
// brick, its eight frames of burning away (brick codes 3..10) and the
// falling block of the apocalypse (code 11).
//
// Bricks are opaque 16 x 16 tiles except in themes 2 and 4 (a snow heap and
// a bamboo crate with cut corners), whose index 0 pixels let the floor show.
// Every brick differs in shape and colours from its theme's fixed walls. An opaque brick burns
// down to a heap of glowing ash that covers its cell until the cell is free.
#include <cmath>

#include "core/atlas.h"
#include "palette.h"
#include "raster.h"
#include "sheets.h"

namespace art {
namespace {

using namespace art::pal;

int luminance(int index) {
    const auto& pal = pal::arenaPaletteBytes();
    return 3 * pal[size_t(3 * index)] + 6 * pal[size_t(3 * index + 1)] + pal[size_t(3 * index + 2)];
}

// A brick of theme t as a 16 x 16 sprite (index 0 = floor shows through).
Sprite brick(int theme) {
    Sprite s(16, 16);
    auto bevel = [&](int ramp) {
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                int c = ramp + 2;
                if (i == 1 || j == 1) c = ramp + 3;
                if (i == 14 || j == 14) c = ramp + 1;
                if (i == 0 || j == 0 || i == 15 || j == 15) c = kOutline;
                s.set(i, j, c);
            }
        s.set(14, 1, ramp + 2);
        s.set(1, 14, ramp + 2);
    };
    switch (theme) {
    case 1: { // Candy: a biscuit topped with pink icing and sprinkles
        bevel(kCream + 0);
        for (int i = 1; i < 15; ++i) {
            const int drip = 6 + int(noise(i, 0, 101) % 3) + ((i % 5 == 2) ? 2 : 0);
            for (int j = 1; j < drip; ++j)
                s.set(i, j, j == 1 || i == 1 ? kPink + 5 : (j == drip - 1 ? kPink + 2 : kPink + 4));
        }
        const int sprinkle[5] = {kYellow + 2, kMint + 2, kGrey + 7, kTeal + 3, kRed + 2};
        for (int k = 0; k < 7; ++k)
            s.set(3 + int(noise(k, 1, 102) % 10), 2 + int(noise(k, 2, 102) % 4), sprinkle[k % 5]);
        for (int i = 3; i < 13; i += 4)
            s.set(i, 11, kCream + 0); // docking holes
        break;
    }
    case 2: { // Pinguine: a heap of snowballs
        const struct { double x, y, r; } balls[] = {{5, 10.5, 4.6}, {11, 10.5, 4.6}, {8, 5.5, 4.6}};
        for (const auto& b : balls)
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i) {
                    const int k = ballShade(i + 0.5, j + 0.5, b.x, b.y, b.r, b.r, 4);
                    if (k >= 0) s.set(i, j, k == 3 ? kGrey + 7 : kIce + 4 + k);
                }
        outline(s, kIce + 1);
        break;
    }
    case 3: { // Board: a wooden game box with a coloured lid
        bevel(kWood + 2);
        for (int j = 3; j < 13; ++j)
            for (int i = 3; i < 13; ++i)
                s.set(i, j, (i + j) & 2 ? kRed + 2 : kRed + 1);
        for (int i = 3; i < 13; ++i) {
            s.set(i, 3, kRed + 3);
            s.set(3, i, kRed + 3);
        }
        break;
    }
    case 4: { // Jungle: a crate of bamboo canes lashed with lianas
        // Four canes side by side, lit from the left, each with its joints.
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const int cane = i / 4, x = i % 4;
                int c = x == 0 ? kWood + 5 : x == 3 ? kWood + 2 : kWood + 4;
                if ((j + 5 * cane) % 7 == 0) c = kWood + 1; // a joint
                s.set(i, j, c);
            }
        // Two lashings across, knotted on the front.
        for (int j : {3, 11})
            for (int i = 0; i < 16; ++i) {
                s.set(i, j, kGreen + 4);
                s.set(i, j + 1, kGreen + 2);
            }
        s.set(7, 2, kGreen + 5);
        s.set(8, 5, kGreen + 2);
        s.set(7, 10, kGreen + 5);
        s.set(8, 13, kGreen + 2);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                if (i == 0 || j == 0 || i == 15 || j == 15) s.set(i, j, kOutline);
        s.set(0, 0, 0);
        s.set(15, 0, 0);
        s.set(0, 15, 0);
        s.set(15, 15, 0);
        break;
    }
    case 5: { // Sky: a cream crate bound in gold, light enough to float
        bevel(kCream + 0);
        for (int k = 3; k < 13; ++k) {
            s.set(k, k, kGold + 1);
            s.set(15 - k, k, kGold + 1);
        }
        for (int i = 2; i < 14; ++i) {
            s.set(i, 2, kGold + 3);
            s.set(i, 13, kGold + 1);
            s.set(2, i, kGold + 3);
            s.set(13, i, kGold + 1);
        }
        break;
    }
    case 6: { // Pink: a mint box with a heart on its lid
        bevel(kMint + 0);
        // clang-format off
        static const char* kHeart[6] = {
            ".rr.rr.",
            "rRrrrrr",
            "rrrrrrr",
            ".rrrrr.",
            "..rrr..",
            "...r...",
        };
        // clang-format on
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 7; ++i) {
                if (kHeart[j][i] == 'r') s.set(4 + i, 5 + j, j < 2 ? kPink + 3 : kPink + 2);
                if (kHeart[j][i] == 'R') s.set(4 + i, 5 + j, kGrey + 7);
            }
        for (int i = 3; i < 13; ++i) {
            s.set(i, 3, kMint + 3);
            s.set(i, 12, kMint + 0);
        }
        break;
    }
    case 7: { // Aliens: a teal cargo pod with hazard bands and a status light
        bevel(kTeal + 0);
        for (int i = 2; i < 14; ++i)
            for (int j : {2, 3, 12, 13})
                s.set(i, j, ((i + j) >> 1) & 1 ? kYellow + 2 : kSpace + 1);
        for (int j = 5; j < 11; ++j)
            s.set(5, j, kTeal + 1);
        s.set(10, 7, kLime + 3);
        s.set(11, 8, kLime + 1);
        s.set(11, 7, kLime + 2);
        s.set(10, 8, kLime + 2);
        break;
    }
    default: { // Soccer: the team's blue kit box, striped, with its crest
        bevel(kIce + 1);
        for (int i = 1; i < 15; ++i) {
            s.set(i, 6, kGrey + 7);
            s.set(i, 7, kGrey + 5);
            s.set(i, 9, kRed + 2);
        }
        static const char* kCrest[5] = {"kkkkk", "kwRwk", "kRwRk", ".kwk.", "..k.."};
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const char ch = kCrest[j][i];
                if (ch == 'k') s.set(10 + i, 9 + j, kOutline);
                if (ch == 'w') s.set(10 + i, 9 + j, kGrey + 7);
                if (ch == 'R') s.set(10 + i, 9 + j, kRed + 2);
            }
        break;
    }
    }
    return s;
}

// Burning frame k (0..7) of a brick: flames rise over it while it chars and
// collapses; an opaque brick leaves a heap of glowing ash.
Sprite burning(const Sprite& b, int k, bool masked) {
    Sprite s(16, 16);
    // The brick chars: light shades go first.
    const int sink = k < 3 ? 0 : (k - 2) * 2; // how far the remains have collapsed
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const int src = b.get(i, j - sink);
            if (j - sink < 0 || !src) continue;
            int c = src;
            if (k >= 1) {
                const int l = luminance(src);
                const int ash = l < 120 ? 0 : l < 240 ? 1 : l < 360 ? 2 : 3;
                c = src == kOutline ? kOutline : (k >= 4 ? kGrey + (ash > 1 ? 1 : 0) : kGrey + ash);
            }
            s.set(i, j, c);
        }
    if (!masked) {
        // An ash bed under everything once the brick has started to go.
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                if (!s.get(i, j) || (k >= 6)) {
                    int c = ((i + 2 * j) % 7 == 0) ? kGrey + 1 : kGrey + 0;
                    if (k >= 5 && noise(i >> 1, j >> 1, 121 + k) < 30)
                        c = kFire + 2 + int(noise(i, j, 122) % 2); // embers
                    s.set(i, j, c);
                }
    }
    // The flames: licking tongues, tallest in the middle frames, dying away
    // at the end.
    static const int kHeight[8] = {7, 13, 16, 15, 12, 9, 6, 3};
    const int height = kHeight[k];
    for (int i = 0; i < 16; ++i) {
        const double wave = 0.5 + 0.5 * std::sin(i * 1.3 + k * 2.1) * std::cos(i * 0.45 - k * 0.7);
        int tongue = int(height * (0.35 + 0.65 * wave)) - ((i == 0 || i == 15) ? 2 : 0);
        if (k >= 6 && (i % 3) != (k % 3)) tongue = tongue / 3;
        for (int j = 15; j > 15 - tongue && j >= 0; --j) {
            const int depth = j - (15 - tongue); // 0 at the tip
            int shade = depth < 1 ? 1 : depth < 3 ? 3 : depth < 5 ? 4 : depth < 8 ? 5 : 6;
            if (k >= 6) shade = depth < 1 ? 1 : 3;
            s.set(i, j, kFire + shade);
        }
    }
    // Outline the fire against the floor in masked themes.
    if (masked) {
        Sprite o = s;
        outline(o, kFire + 0);
        return o;
    }
    return s;
}

// The falling block: a heavy studded slab, tinted by the theme.
Sprite fallingBlock(int theme) {
    static const int kAccent[8] = {kChoc,     kIce + 1,    kWood + 1,  kMoss,
                                   kGrey + 2, kPurple + 1, kMetal + 1, kPitch + 1};
    const int ramp = kAccent[theme - 1];
    Sprite s(16, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            int c = ramp + 2;
            if (i <= 1 || j <= 1) c = ramp + 3;
            if (i >= 14 || j >= 14) c = ramp + 0;
            if (i == 0 || j == 0 || i == 15 || j == 15) c = kOutline;
            s.set(i, j, c);
        }
    // An inner plate and four bolts: the same in every theme, so the block
    // reads as the apocalypse and not as a wall.
    for (int j = 4; j < 12; ++j)
        for (int i = 4; i < 12; ++i)
            s.set(i, j, (i == 4 || j == 4) ? ramp + 0 : (i == 11 || j == 11) ? ramp + 3 : ramp + 1);
    for (int bx : {2, 12})
        for (int by : {2, 12}) {
            s.set(bx, by, kGrey + 7);
            s.set(bx + 1, by, kGrey + 4);
            s.set(bx, by + 1, kGrey + 4);
            s.set(bx + 1, by + 1, kGrey + 1);
        }
    // Warning chevrons across the plate.
    for (int i = 5; i < 11; ++i) {
        s.set(i, 7, kYellow + 2);
        s.set(i, 8, kOutline);
    }
    return s;
}

// The pause sign: an octagonal board on a post. `squash` narrows it as it
// turns (1 = face on); `face` 0 shows "pause", 1 the same brighter, 2 the
// two-bar pause mark on its back.
void pauseSign(Picture& p, int x0, double squash, int face) {
    Sprite s(46, 64);
    const double cx = 23, cy = 22, r = 21.5;
    for (int j = 0; j < 44; ++j)
        for (int i = 0; i < 46; ++i) {
            const double dx = (i + 0.5 - cx) / squash, dy = j + 0.5 - cy;
            // Octagon: |x|, |y| and |x| + |y| bounded.
            const double ax = std::fabs(dx), ay = std::fabs(dy);
            if (ax > r || ay > r || ax + ay > r * 1.42) continue;
            const bool rim = ax > r - 3 || ay > r - 3 || ax + ay > r * 1.42 - 4;
            const bool edge = ax > r - 1 || ay > r - 1 || ax + ay > r * 1.42 - 1.4;
            int c = face == 1 ? kRed + 2 : kRed + 1;
            if (dy < -8 && !rim) c = face == 1 ? kRed + 3 : kRed + 2;
            if (rim) c = (dx + dy < 0) ? kGrey + 7 : kGrey + 5;
            if (edge) c = kOutline;
            s.set(i, j, c);
        }
    // The post with its foot.
    for (int j = 43; j < 62; ++j)
        for (int i = 20; i < 26; ++i)
            s.set(i, j, i == 20 || i == 25 ? kOutline : i < 23 ? kMetal + 4 : kMetal + 2);
    for (int i = 14; i < 32; ++i) {
        s.set(i, 61, kOutline);
        s.set(i, 62, kMetal + 1);
        s.set(i, 63, kOutline);
    }
    blit(p, s, x0, 0);
    if (squash > 0.9) {
        if (face == 2) {
            for (int j = 12; j < 32; ++j)
                for (int i : {15, 16, 17, 18, 27, 28, 29, 30})
                    put(p, x0 + i, j, (i == 15 || i == 27) ? kGrey + 5 : kGrey + 7);
        } else {
            // Letters 7 pixels apart so the word sits inside the rim.
            const char* word = "pause";
            for (int k = 0; k < 5; ++k) {
                const char letter[2] = {word[k], 0};
                drawLabel(p, x0 + 5 + 7 * k, 19, letter, face == 1 ? kYellow + 3 : kGrey + 7,
                          face == 1 ? kYellow + 2 : kGrey + 5, kOutline);
            }
        }
    }
}

} // namespace

void paintTileSheet(Picture& p) {
    using namespace zorvik::atlas;
    // Picture order: 0 still, 48 lit up, 96 turning, 144 seen from behind.
    pauseSign(p, kPauseColumns[0], 1.0, 0);
    pauseSign(p, kPauseColumns[1], 1.0, 1);
    pauseSign(p, kPauseColumns[2], 0.35, 0);
    pauseSign(p, kPauseColumns[3], 1.0, 2);
    for (int theme = 1; theme <= 8; ++theme) {
        const Sprite b = brick(theme);
        const bool masked = bricksMasked(theme);
        auto place = [&](int code, const Sprite& s) {
            const int src = brickTileSource(theme, code);
            blit(p, s, src % 320, src / 320, masked);
        };
        place(2, b);
        for (int k = 0; k < 8; ++k)
            place(3 + k, burning(b, k, masked));
        place(11, fallingBlock(theme));
    }
}

} // namespace art
