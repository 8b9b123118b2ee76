// The user-interface colours shared by every palette of the game.
//
// Text is drawn from the font of the sprite sheet onto every screen (arena,
// join screen, score screen, ...), each of which has a palette of its own.
// So that one glyph colour table serves all of them, palette entries 240..255
// hold the same sixteen colours in every palette the game uses. Values are
// 6-bit intensities (0..63), red, green, blue.
#pragma once

#include <array>
#include <cstdint>

namespace art {

inline constexpr int kUiFirst = 240;

inline constexpr std::array<std::array<uint8_t, 3>, 16> kUiColours = {{
    {0, 0, 0},    // 240 black: text outline and shadow
    {10, 10, 14}, // 241 near black
    {20, 20, 26}, // 242 dark grey
    {32, 32, 38}, // 243 grey
    {44, 44, 50}, // 244 light grey
    {56, 56, 60}, // 245 pale grey
    {63, 63, 63}, // 246 white
    {63, 58, 20}, // 247 bright yellow
    {60, 44, 8},  // 248 gold
    {44, 24, 4},  // 249 dark gold
    {63, 20, 16}, // 250 red
    {24, 56, 20}, // 251 green
    {20, 36, 63}, // 252 blue
    {20, 56, 60}, // 253 cyan
    {56, 24, 56}, // 254 magenta
    {63, 40, 20}, // 255 orange
}};

} // namespace art
