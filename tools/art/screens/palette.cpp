// Colour ramps of the screen palettes and the assembly of a 256-colour
// palette from them (see palette.h for the layout of the entries).
#include "tools/art/screens/palette.h"

#include "tools/art/ui_palette.h"

namespace art::screens {
namespace {

// Ramps 0..8, common to every screen palette.
constexpr std::array<Ramp, kScene> kSharedRamps = {{
    {{0, 0, 0}, {34, 34, 37}, {63, 63, 63}},  // grey
    {{18, 7, 4}, {57, 39, 29}, {63, 57, 50}}, // skin
    {{9, 9, 15}, {47, 48, 54}, {63, 63, 63}}, // white suit
    {{1, 9, 2}, {14, 46, 12}, {46, 63, 38}},  // green suit
    {{12, 1, 2}, {52, 10, 8}, {63, 44, 36}},  // red suit
    {{1, 3, 16}, {12, 25, 60}, {44, 54, 63}}, // blue suit
    {{1, 1, 4}, {15, 17, 27}, {48, 52, 62}},  // bomb metal
    {{16, 0, 0}, {63, 31, 0}, {63, 63, 46}},  // fire
    {{14, 6, 0}, {58, 42, 6}, {63, 63, 42}},  // gold
}};

constexpr int mix(int a, int b, int t, int n) {
    return (a * (n - t) + b * t + n / 2) / n;
}

} // namespace

Palette768 buildPalette(const ScenePalette& sceneRamps) {
    Palette768 out{};
    for (int r = 0; r < kRampCount; ++r) {
        const Ramp& ramp = r < kScene ? kSharedRamps[r] : sceneRamps[r - kScene];
        for (int s = 0; s < kShades; ++s) {
            Rgb c{};
            if (s <= 9) {
                c = {mix(ramp.dark.r, ramp.mid.r, s, 9), mix(ramp.dark.g, ramp.mid.g, s, 9),
                     mix(ramp.dark.b, ramp.mid.b, s, 9)};
            } else {
                c = {mix(ramp.mid.r, ramp.light.r, s - 9, 6), mix(ramp.mid.g, ramp.light.g, s - 9, 6),
                     mix(ramp.mid.b, ramp.light.b, s - 9, 6)};
            }
            const int e = 3 * (r * kShades + s);
            out[e] = static_cast<uint8_t>(c.r);
            out[e + 1] = static_cast<uint8_t>(c.g);
            out[e + 2] = static_cast<uint8_t>(c.b);
        }
    }
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 3; ++k)
            out[3 * (kUiFirst + i) + k] = kUiColours[i][k];
    }
    return out;
}

// Night over the arena: violet sky burning orange at the horizon, bricks,
// stone, the green floor, chrome and a magenta glow.
Palette768 titlePalette() {
    return buildPalette({{
        {{1, 0, 8}, {26, 8, 34}, {63, 34, 26}},   // 9 sky
        {{10, 3, 2}, {42, 17, 8}, {62, 42, 28}},  // 10 brick
        {{3, 4, 9}, {27, 29, 38}, {54, 56, 61}},  // 11 stone
        {{1, 7, 3}, {14, 36, 12}, {40, 60, 28}},  // 12 floor
        {{2, 3, 16}, {20, 36, 58}, {60, 63, 63}}, // 13 chrome
        {{8, 0, 12}, {42, 10, 46}, {63, 42, 63}}, // 14 glow
    }});
}

// How to play: a calm blue board with gold, a stone frame and a warm glow.
Palette768 creditsPalette() {
    return buildPalette({{
        {{0, 2, 8}, {8, 18, 38}, {34, 48, 63}},   // 9 board
        {{6, 6, 10}, {32, 34, 42}, {60, 60, 63}}, // 10 steel
        {{2, 6, 3}, {14, 34, 16}, {42, 60, 36}},  // 11 floor
        {{10, 3, 2}, {42, 17, 8}, {62, 42, 28}},  // 12 brick
        {{2, 3, 16}, {20, 36, 58}, {60, 63, 63}}, // 13 chrome
        {{6, 0, 10}, {34, 8, 40}, {63, 40, 63}},  // 14 glow
    }});
}

// The join screen: deep purple backdrop, navy panels in steel frames, teal
// floor tiles, chrome lettering, bricks.
Palette768 joinPalette() {
    return buildPalette({{
        {{1, 1, 6}, {9, 12, 26}, {30, 38, 54}},   // 9 panel
        {{5, 5, 9}, {32, 34, 42}, {61, 61, 63}},  // 10 steel
        {{3, 1, 8}, {22, 9, 32}, {52, 34, 62}},   // 11 backdrop
        {{1, 6, 8}, {10, 28, 34}, {36, 56, 58}},  // 12 tiles
        {{2, 3, 16}, {20, 36, 58}, {60, 63, 63}}, // 13 chrome
        {{10, 3, 2}, {42, 17, 8}, {62, 42, 28}},  // 14 brick
    }});
}

// The join screen at Christmas: night blue, snow, pine, red ribbon.
Palette768 christmasPalette() {
    return buildPalette({{
        {{1, 1, 6}, {9, 12, 26}, {30, 38, 54}},     // 9 panel
        {{5, 5, 9}, {32, 34, 42}, {61, 61, 63}},    // 10 silver
        {{0, 1, 8}, {8, 14, 36}, {34, 44, 63}},     // 11 night sky
        {{14, 18, 30}, {44, 49, 59}, {63, 63, 63}}, // 12 snow
        {{0, 5, 2}, {6, 28, 12}, {32, 56, 30}},     // 13 pine
        {{12, 1, 3}, {48, 6, 10}, {63, 38, 38}},    // 14 ribbon
    }});
}

// The score screen: dark teal backdrop, panels, recessed slots, laurels.
Palette768 scorePalette() {
    return buildPalette({{
        {{0, 4, 6}, {6, 22, 28}, {30, 50, 54}},   // 9 backdrop
        {{2, 2, 8}, {12, 14, 30}, {34, 40, 56}},  // 10 panel
        {{5, 5, 9}, {32, 34, 42}, {61, 61, 63}},  // 11 steel
        {{0, 0, 3}, {6, 6, 14}, {22, 24, 34}},    // 12 slot recess
        {{2, 3, 16}, {20, 36, 58}, {60, 63, 63}}, // 13 chrome
        {{1, 6, 1}, {16, 38, 8}, {44, 60, 24}},   // 14 laurel
    }});
}

// The draw screen: dusty grey-blue sky, smoke, scorched ground, ice-blue
// lettering, bricks, sweat drops.
Palette768 drawPalette() {
    return buildPalette({{
        {{4, 5, 11}, {26, 28, 38}, {52, 54, 58}}, // 9 dusk
        {{6, 5, 4}, {30, 27, 23}, {57, 53, 47}},  // 10 smoke
        {{5, 3, 2}, {24, 17, 12}, {46, 38, 30}},  // 11 scorched ground
        {{2, 6, 18}, {22, 42, 60}, {58, 63, 63}}, // 12 ice lettering
        {{10, 3, 2}, {42, 17, 8}, {62, 42, 28}},  // 13 brick
        {{2, 8, 20}, {24, 44, 63}, {56, 62, 63}}, // 14 sweat
    }});
}

// The victory screen: night sky, a marble podium, three firework colours
// and a warm spotlight.
Palette768 victoryPalette() {
    return buildPalette({{
        {{0, 0, 5}, {12, 5, 28}, {40, 22, 52}},    // 9 night
        {{7, 7, 12}, {36, 36, 45}, {63, 63, 63}},  // 10 marble
        {{0, 8, 14}, {8, 44, 56}, {50, 63, 63}},   // 11 firework cyan
        {{12, 0, 10}, {56, 12, 48}, {63, 48, 63}}, // 12 firework magenta
        {{2, 10, 0}, {24, 54, 8}, {54, 63, 44}},   // 13 firework green
        {{20, 12, 2}, {50, 42, 20}, {63, 62, 50}}, // 14 spotlight
    }});
}

} // namespace art::screens
