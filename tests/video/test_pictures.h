// Pictures for the scaler and texture tests, the preview and the benchmark.
//
// Small fixtures are written as text grids with a colour legend so that a
// reader sees the shape; the larger ones are drawn from a few primitives:
// stair-stepped edges, circles, a small font, dither patches. The game-like
// screen is a palette picture (indices plus a 6-bit palette) as the game
// core draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpic {

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, row after row
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Legend of the text grids.
uint32_t legendColor(char c);

// A picture from rows of legend characters, all of the same length.
Rgb fromText(const std::vector<std::string>& rows);

// The scaler's showcase: filled and one-pixel diagonals at 1:1, 2:1 and 1:2,
// circles, text, dithering, rectangles and single dots, on w x h pixels.
Rgb showcase(int w = 160, int h = 100);

// A picture of random colours from a small set (mostly flat runs), seeded.
Rgb randomBlocks(int w, int h, uint32_t seed, int colours = 4);

// A 320 x 200 game-like screen in palette form: arena tiles, bricks, sprites
// with outlines, a text line and a dithered panel.
struct PaletteScreen {
    std::vector<uint8_t> indices; // 64,000
    std::vector<uint8_t> palette; // 768, 6-bit intensities
};
PaletteScreen gameScreen();

// The game screen with eight round sprites of 15 x 15 pixels (outlined)
// walking one pixel per frame in different directions: frame `frame` of
// them drawn onto a copy of screen.indices in out.
void walkingSprites(const PaletteScreen& screen, int32_t frame, std::vector<uint8_t>& out);

// The showcase converted to 32-bit colour through a palette screen's palette.
Rgb toRgb(const PaletteScreen& screen);

// Writes a binary PPM (for viewing through ImageMagick).
bool writePpm(const Rgb& picture, const std::string& path);

// 64-bit FNV-1a over the words of a picture.
uint64_t hashPixels(const std::vector<uint32_t>& pixels);

} // namespace testpic
