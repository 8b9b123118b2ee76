// The arena palette: one set of 256 colours shared by every picture drawn
// over the arena (backgrounds, tile sheet, sprite sheets, player sheets).
//
// Entry 0 is black and is the transparent index of every sprite; entries
// 240..255 are the user-interface colours shared by all palettes of the game.
// The rest is laid out as ramps of shades, darkest first, so that art code
// writes a material and a shade (kPink + 3) instead of a bare number. Every
// ramp is lit from the top left: the last shade is the highlight.
#pragma once

#include <array>
#include <cstdint>

namespace art::pal {

// Shared by everything.
inline constexpr uint8_t kClear = 0;       // transparent in sprites, black in pictures
inline constexpr uint8_t kOutline = 1;     // the dark one-pixel outline
inline constexpr uint8_t kGrey = 2;        // 8 neutral greys, 2 (dark) .. 9 (white)
inline constexpr uint8_t kSkin = 10;       // 4 skin shades
inline constexpr uint8_t kPlayer = 14;     // 4 colours x 4 shades: white, green, red, blue
inline constexpr uint8_t kHairBoy = 30;    // 3 browns
inline constexpr uint8_t kHairGirl = 33;   // 3 golds
inline constexpr uint8_t kSickSkin = 36;   // 4 sickly greens
inline constexpr uint8_t kSickBody = 40;   // 4 pale violets
inline constexpr uint8_t kFlash = 44;      // 4 bright yellow-whites of the invincibility blink
inline constexpr uint8_t kFire = 48;       // 8 shades, dark red .. white heat
inline constexpr uint8_t kBomb = 56;       // 4 blue-blacks of the bomb shell
inline constexpr uint8_t kFuse = 60;       // 2 rope browns
inline constexpr uint8_t kGold = 62;       // 4 golds
inline constexpr uint8_t kPanel = 66;      // 4 night blues of the bonus panels
inline constexpr uint8_t kRoo = 70;        // 4 kangaroo browns
inline constexpr uint8_t kGreen = 74;      // 6 leaf greens
inline constexpr uint8_t kWood = 80;       // 6 wood browns
inline constexpr uint8_t kPink = 86;       // 6 pinks
inline constexpr uint8_t kIce = 92;        // 8 blues, deep .. near white
inline constexpr uint8_t kRed = 100;       // 4 candy reds
inline constexpr uint8_t kYellow = 104;    // 4 yellows
inline constexpr uint8_t kPurple = 108;    // 6 purples
inline constexpr uint8_t kMetal = 114;     // 6 cool steel greys
inline constexpr uint8_t kTeal = 120;      // 5 cyans (alien lights, ice glints)
inline constexpr uint8_t kChoc = 125;      // 4 chocolates
inline constexpr uint8_t kCream = 129;     // 4 creams
inline constexpr uint8_t kMint = 133;      // 4 mints
inline constexpr uint8_t kPitch = 137;     // 6 lawn greens
inline constexpr uint8_t kMoss = 143;      // 4 mossy stone greys
inline constexpr uint8_t kSpace = 147;     // 4 night-sky blacks
inline constexpr uint8_t kOrange = 151;    // 4 oranges
inline constexpr uint8_t kSand = 155;      // 4 sand and earth tones
inline constexpr uint8_t kLime = 159;      // 4 alien limes
inline constexpr uint8_t kSkyBlue = 163;   // 4 daylight sky blues
inline constexpr uint8_t kCrowd = 167;     // 8 loud crowd colours, single shades
inline constexpr uint8_t kFirstFree = 175; // 175..239 unused, black

// The four player colours in seat order of the colour teams.
inline constexpr int kPlayerWhite = 0;
inline constexpr int kPlayerGreen = 1;
inline constexpr int kPlayerRed = 2;
inline constexpr int kPlayerBlue = 3;
constexpr uint8_t playerShade(int colour, int shade) {
    return uint8_t(kPlayer + 4 * colour + shade);
}

// The palette in 6-bit intensities, 256 x red, green, blue.
const std::array<uint8_t, 768>& arenaPaletteBytes();

} // namespace art::pal
