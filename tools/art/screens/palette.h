// Palettes of the full-screen pictures, built from colour ramps.
//
// Every picture palette is fifteen ramps of sixteen shades (entries 0..239),
// dark to light, followed by the sixteen user-interface colours (240..255)
// that every palette of the game shares. The first nine ramps are the same
// in every screen palette (the bombers, bombs, fire, gold), so the figure
// drawing code can name its colours once; ramps 9..14 belong to each screen.
#pragma once

#include <array>
#include <cstdint>

namespace art::screens {

struct Rgb {
    int r, g, b; // 6-bit intensities, 0..63
};

// A ramp runs from `dark` (shade 0) through `mid` (shade 9) to `light` (15).
struct Ramp {
    Rgb dark, mid, light;
};

inline constexpr int kRampCount = 15;
inline constexpr int kShades = 16;

// The ramps shared by every screen palette.
enum SharedRamp : int {
    kGrey = 0,      // neutral black to white
    kSkin = 1,      // faces
    kWhiteSuit = 2, // player colour 0
    kGreenSuit = 3, // player colour 1
    kRedSuit = 4,   // player colour 2
    kBlueSuit = 5,  // player colour 3
    kBombMetal = 6, // bombs, boots, belts
    kFire = 7,      // flames, sparks, explosions
    kGold = 8,      // logo, trophies, buckles
    kScene = 9,     // ramps 9..14 belong to the screen
};

// The outline colour, black in every palette (the first user-interface colour).
inline constexpr uint8_t kOutline = 240;

// Palette index of shade `level` (clamped to 0..15) of ramp `ramp`.
constexpr uint8_t shade(int ramp, int level) {
    if (level < 0) level = 0;
    if (level > kShades - 1) level = kShades - 1;
    return static_cast<uint8_t>(ramp * kShades + level);
}

// The suit ramp of player colour k (0 white, 1 green, 2 red, 3 blue).
constexpr int suitRamp(int colour) {
    return kWhiteSuit + (colour & 3);
}

using ScenePalette = std::array<Ramp, kRampCount - kScene>;
using Palette768 = std::array<uint8_t, 768>;

// The full 256-colour palette: shared ramps, the screen's own ramps, and the
// user-interface colours in 240..255.
Palette768 buildPalette(const ScenePalette& sceneRamps);

// The palettes of the screens; pictures that share a role share one of these.
Palette768 titlePalette();
Palette768 creditsPalette();
Palette768 joinPalette();
Palette768 christmasPalette();
Palette768 scorePalette();
Palette768 drawPalette();
Palette768 victoryPalette();

} // namespace art::screens
