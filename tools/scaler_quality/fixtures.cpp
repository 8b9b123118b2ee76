// The fixture shapes. Round and sloped shapes are placed one per cell of a
// grid, off the pixel grid by various fractions, so that each is reduced to
// pixels a little differently.
#include "fixtures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/atlas.h"
#include "tools/art/arena/arena_art.h"
#include "tools/art/arena/raster.h"

namespace quality {
namespace {

constexpr uint32_t navy = 0x203050, gold = 0xF0C850, floorColour = 0xD8C8A0;
constexpr double pi = 3.14159265358979;

uint32_t rgb6(const std::array<uint8_t, 768>& palette, int index) {
    const auto c = [&](int k) { return uint32_t(palette[size_t(3 * index + k)]) * 255 / 63; };
    return c(0) << 16 | c(1) << 8 | c(2);
}

// Whether (x, y) lies in the ellipse of centre (cx, cy), radii rx, ry turned
// by `turn` degrees.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry, double turn) {
    const double a = turn * pi / 180, dx = x - cx, dy = y - cy;
    const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
    return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
}

// Cell (column, row) of a grid of cells w x h at (x, y), -1 outside.
int cellOf(double x, double y, double w, double h, int columns, int rows) {
    const int c = int(std::floor(x / w)), r = int(std::floor(y / h));
    return c >= 0 && r >= 0 && c < columns && r < rows ? r * columns + c : -1;
}

Fixture discs() {
    // Radii 2 .. 10 and 2.5 .. 6.5, centres off the grid by fractions.
    static const double radii[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 2.5, 3.5, 4.5, 5.5, 6.5, 3, 5, 7, 9};
    return {"discs r2-10", Kind::curve,
            [](double x, double y) {
                const int k = cellOf(x, y, 320.0 / 6, 200.0 / 3, 6, 3);
                if (k < 0) return navy;
                const double cx = (k % 6 + 0.5) * 320.0 / 6 + 0.13 * (k % 5);
                const double cy = (k / 6 + 0.5) * 200.0 / 3 + 0.21 * (k % 3);
                return inEllipse(x, y, cx, cy, radii[k], radii[k], 0) ? gold : navy;
            },
            gold, navy};
}

Fixture ellipses() {
    struct E {
        double rx, ry, turn;
    };
    static const E shapes[] = {{6, 3, 0},   {10, 4, 0},  {5, 9, 0},   {12, 7, 0},  {9, 5, 30},
                               {14, 6, 60}, {8, 4, 45},  {11, 8, 20}, {7, 3, 75},  {16, 9, 10},
                               {13, 5, 35}, {6, 10, 15}, {18, 7, 0},  {10, 6, 80}, {15, 11, 50}};
    return {"ellipses", Kind::curve,
            [](double x, double y) {
                const int k = cellOf(x, y, 64, 200.0 / 3, 5, 3);
                if (k < 0) return navy;
                const double cx = (k % 5 + 0.5) * 64 + 0.17 * (k % 4);
                const double cy = (k / 5 + 0.5) * 200.0 / 3 + 0.29 * (k % 3);
                return inEllipse(x, y, cx, cy, shapes[k].rx, shapes[k].ry, shapes[k].turn) ? gold : navy;
            },
            gold, navy};
}

Fixture slopes() {
    // Bars 50 pixels long and 6 wide at 5, 10, ... 85 degrees.
    return {"slopes 5-85deg", Kind::slope,
            [](double x, double y) {
                const int k = cellOf(x, y, 320.0 / 6, 200.0 / 3, 6, 3);
                if (k < 0 || k > 16) return navy;
                const double cx = (k % 6 + 0.5) * 320.0 / 6 + 0.11 * (k % 4);
                const double cy = (k / 6 + 0.5) * 200.0 / 3 + 0.23 * (k % 3);
                const double a = (5.0 + 5.0 * k) * pi / 180, dx = x - cx, dy = y - cy;
                const double along = dx * std::cos(a) - dy * std::sin(a);
                const double across = dx * std::sin(a) + dy * std::cos(a);
                return std::abs(along) <= 22 && std::abs(across) <= 3 ? gold : navy;
            },
            gold, navy};
}

// Shaded balls as the game paints them: four shades lit from the upper left.
Fixture shadedBalls() {
    const auto& palette = art::arenaPalette();
    std::array<uint32_t, 4> shade{};
    for (int k = 0; k < 4; ++k)
        shade[size_t(k)] = rgb6(palette, 60 + k); // a warm ramp of the arena palette
    static const double radii[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 4.5, 6.5, 8.5};
    return {"shaded balls", Kind::shaded, [shade](double x, double y) {
                const int k = cellOf(x, y, 320.0 / 6, 100, 6, 2);
                if (k < 0) return floorColour;
                const double cx = (k % 6 + 0.5) * 320.0 / 6 + 0.19 * (k % 3);
                const double cy = (k / 6 + 0.5) * 100 + 0.31 * (k % 2);
                const int s = art::ballShade(x, y, cx, cy, radii[k], radii[k], 4);
                return s < 0 ? floorColour : shade[size_t(s)];
            }};
}

// The shells of the game's bombs in their three breathing phases, in the
// bomb colours, on a floor colour.
Fixture bombs() {
    const auto& palette = art::arenaPalette();
    std::array<uint32_t, 4> shade{};
    for (int k = 0; k < 4; ++k)
        shade[size_t(k)] = rgb6(palette, 56 + k);
    return {"bombs", Kind::curve, [shade](double x, double y) {
                const int k = cellOf(x, y, 20, 20, 16, 10);
                if (k < 0) return floorColour;
                const int phase = k % 3;
                const double rx = phase == 1 ? 6.8 : phase == 2 ? 6.2 : 6.5;
                const double ry = phase == 1 ? 6.2 : phase == 2 ? 6.8 : 6.5;
                const int s =
                    art::ballShade(x - (k % 16) * 20 - 2, y - (k / 16) * 20 - 2, 7.5, 9.2, rx, ry, 4);
                return s < 0 ? floorColour : shade[size_t(s)];
            }};
}

// A picture of pixels as a fixture: the colour of the pixel at the point.
Fixture pixels(std::string name, Kind kind, std::shared_ptr<std::vector<uint32_t>> picture) {
    return {std::move(name), kind, [picture](double x, double y) {
                const int px = std::clamp(int(std::floor(x)), 0, width - 1);
                const int py = std::clamp(int(std::floor(y)), 0, height - 1);
                return (*picture)[size_t(py * width + px)];
            }};
}

// Every glyph of the game's font, as the sprite sheet holds them, in lines.
Fixture font() {
    art::Picture sheet{};
    art::makeArenaPicture(4, sheet);
    auto picture = std::make_shared<std::vector<uint32_t>>(size_t(width * height), navy);
    for (int line = 0; line < 28; ++line)
        for (int n = 0; n < 40; ++n) {
            const int glyph = (n + 7 * line) % 40;
            const int source = zorvik::atlas::glyphSource(glyph);
            for (int y = 0; y < zorvik::atlas::kGlyphHeight; ++y)
                for (int x = 0; x < zorvik::atlas::kGlyphWidth; ++x) {
                    const int index = sheet.pixels[size_t(source + 320 * y + x)];
                    if (index != 0)
                        (*picture)[size_t((4 + 7 * line + y) * width + n * 8 + x)] =
                            rgb6(sheet.palette, index);
                }
        }
    return pixels("font", Kind::crisp, picture);
}

Fixture checkerboards() {
    auto picture = std::make_shared<std::vector<uint32_t>>(size_t(width * height), navy);
    for (int y = 10; y < 190; ++y)
        for (int x = 10; x < 310; ++x) {
            const bool fine = x < 160 ? (x + y) % 2 == 0 : (x / 2 + y / 2) % 2 == 0; // 1- and 2-pixel checks
            if (fine) (*picture)[size_t(y * width + x)] = gold;
        }
    return pixels("checkerboards", Kind::crisp, picture);
}

Fixture dots() {
    static const uint32_t colours[] = {gold, 0xFFFFFF, 0xE04030, 0x40D060};
    auto picture = std::make_shared<std::vector<uint32_t>>(size_t(width * height), navy);
    for (int y = 3; y < height - 3; y += 5)
        for (int x = 3 + (y / 5) % 3; x < width - 3; x += 5)
            (*picture)[size_t(y * width + x)] = colours[(x + y) % 4];
    return pixels("dots", Kind::crisp, picture);
}

} // namespace

std::vector<Fixture> fixtures() {
    return {discs(), ellipses(), slopes(), shadedBalls(), bombs(), font(), checkerboards(), dots()};
}

} // namespace quality
