// Small drawing kit shared by every arena picture: a sprite type that the
// text grids and the procedural painters fill, recolouring, mirroring and
// outlining it, and plain pixel operations on a 320 x 200 picture.
//
// Everything here is integer or fixed double arithmetic with no state, so a
// picture drawn twice comes out byte for byte the same.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "../picture.h"

namespace art {

// A character-to-colour table for text grids; characters not listed (and '.')
// are transparent.
struct Legend {
    std::array<int16_t, 128> colour;
    Legend(std::initializer_list<std::pair<char, int>> entries);
    int operator[](char ch) const { return (ch >= 0) ? colour[std::size_t(ch)] : -1; }
};

// A small picture of palette indices; index 0 is transparent.
struct Sprite {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;
    Sprite() = default;
    Sprite(int width, int height) : w(width), h(height), px(std::size_t(width * height), 0) {}
    uint8_t get(int x, int y) const {
        return (x >= 0 && y >= 0 && x < w && y < h) ? px[std::size_t(y * w + x)] : 0;
    }
    void set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[std::size_t(y * w + x)] = uint8_t(c);
    }
};

// Reads a grid of equal-length rows; characters map through the legend.
Sprite fromGrid(std::initializer_list<const char*> rows, const Legend& legend);
// Draws `top` over `base` at (dx, dy), leaving index 0 of `top` out.
void stamp(Sprite& base, const Sprite& top, int dx, int dy);
Sprite mirrored(const Sprite& s);
Sprite shifted(const Sprite& s, int dx, int dy);
// Maps every pixel through a 256-entry table.
Sprite recoloured(const Sprite& s, const std::array<uint8_t, 256>& map);
std::array<uint8_t, 256> identityMap();
// Adds a one-pixel outline around the opaque pixels (outside them).
void outline(Sprite& s, int colour);

// Picture operations; coordinates outside the picture are clipped.
void put(Picture& p, int x, int y, int c);
uint8_t get(const Picture& p, int x, int y);
void fillRect(Picture& p, int x, int y, int w, int h, int c);
// Copies a sprite into the picture; masked leaves index 0 pixels out.
void blit(Picture& p, const Sprite& s, int x, int y, bool masked = true);
// Fills the whole picture with index 0 and gives it the arena palette.
void clearPicture(Picture& p);

// Deterministic pixel noise in 0..255 for texture placement.
uint32_t noise(int x, int y, int seed);

// Shade of a lit ellipse at (px, py) for centre (cx, cy) and radii: 0 (dark
// rim, lower right) .. shades - 1 (highlight, upper left); -1 outside.
int ballShade(double px, double py, double cx, double cy, double rx, double ry, int shades);
// Paints a shaded ellipse: ramp base + shade.
void fillBall(Sprite& s, double cx, double cy, double rx, double ry, int rampBase, int shades);
void fillBall(Picture& p, double cx, double cy, double rx, double ry, int rampBase, int shades);

} // namespace art
