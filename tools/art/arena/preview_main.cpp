// zorvik_artpreview: writes every arena picture as a PNG into a directory,
// and one composed arena frame per theme (background, bricks, bombs, flames,
// bonuses, players and monsters placed through the atlas), so that the art
// can be judged as the player will see it, and prints how well every figure
// reads on every theme's floor (see figure_contrast.h).
//
// Usage: zorvik_artpreview DIRECTORY [SCALE]
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arena_art.h"
#include "core/atlas.h"
#include "core/theme_layouts.h"
#include "figure_contrast.h"

namespace {

using art::Picture;
namespace at = zorvik::atlas;

void putU32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(uint8_t(x >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putU32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putU32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

bool writePng(const std::string& path, const Picture& p, int scale) {
    const int w = 320 * scale, h = 200 * scale;
    std::vector<uint8_t> raw;
    raw.reserve(std::size_t((w * 3 + 1) * h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint8_t c = p.pixels[std::size_t((y / scale) * 320 + x / scale)];
            for (int k = 0; k < 3; ++k)
                raw.push_back(uint8_t(p.palette[std::size_t(3 * c + k)] * 255 / 63));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putU32(ihdr, uint32_t(w));
    putU32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// Copies a w x h box of a sheet to the frame; masked leaves index 0 out.
void drawBox(Picture& frame, const Picture& sheet, int source, int x, int y, int w, int h, bool masked) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int sx = source % 320 + i, sy = source / 320 + j;
            const int dx = x + i, dy = y + j;
            if (dx < 0 || dy < 0 || dx >= 320 || dy >= 200 || sx >= 320 || sy >= 200) continue;
            const uint8_t c = sheet.pixels[std::size_t(sy * 320 + sx)];
            if (c || !masked) frame.pixels[std::size_t(dy * 320 + dx)] = c;
        }
}

Picture item(int n) {
    Picture p{};
    art::makeArenaPicture(n, p);
    return p;
}

// A frame of theme t as a round in progress might look.
Picture composeFrame(int theme) {
    static const int kFirstBackground[8] = {0, 17, 20, 23, 21, 35, 43, 53};
    Picture frame = item(kFirstBackground[theme - 1]);
    const Picture tiles = item(at::kTileSheet);
    const Picture sprites = item(at::kSpriteSheet);
    const auto& rows = zorvik::kThemeBrickRows[theme - 1];
    int brickNumber = 0;
    for (int r = 1; r < 12; ++r)
        for (int c = 1; c < 18; ++c)
            if (rows[r][c] == 'b') {
                // Leave a few holes and burn a few bricks so every frame shows.
                ++brickNumber;
                if (brickNumber % 7 == 3) continue;
                int code = 2;
                if (brickNumber % 11 == 5) code = 3 + (brickNumber / 11) % 8;
                if (r == 11 && c == 9) code = 11;
                drawBox(frame, tiles, at::brickTileSource(theme, code), at::cellScreenX(c),
                        at::cellScreenY(r), 16, 16, at::bricksMasked(theme));
            }
    auto sprite = [&](int code, int c, int r) {
        if (rows[r][c] != '.') return;
        drawBox(frame, sprites, at::itemSpriteSource(code), at::cellScreenX(c), at::cellScreenY(r), 16, 16,
                true);
    };
    // A bomb and its cross of flames near the top left.
    sprite(1 + theme % 4, 1, 3);
    sprite(7, 1, 1);
    sprite(14, 2, 1);
    sprite(28, 3, 1);
    sprite(35, 1, 2);
    // Bonuses in the free cells of the last row, one of every kind.
    int kind = 1;
    for (int c = 1; c < 18 && kind <= 13; ++c)
        if (rows[11][c] == '.') {
            const int code = kind <= 11 ? 54 + 10 * (kind - 1) + (c % 10) : (kind == 12 ? 193 : 196);
            sprite(code, c, 11);
            ++kind;
        }
    for (int c = 1; c < 18 && kind <= 13; ++c)
        if (rows[9][c] == '.') {
            const int code = kind <= 11 ? 54 + 10 * (kind - 1) : (kind == 12 ? 193 : 196);
            sprite(code, c, 9);
            ++kind;
        }
    // Four players and two monsters on free cells.
    struct Figure {
        int c, r;
    };
    std::vector<Figure> free;
    for (int r = 1; r < 12; ++r)
        for (int c = 1; c < 18; ++c)
            if (rows[r][c] == '.') free.push_back({c, r});
    for (int k = 0; k < 6 && !free.empty(); ++k) {
        const Figure f = free[std::size_t((k * 37 + 5) % int(free.size()))];
        const int x = at::slotCentreX(f.c), y = at::slotCentreY(f.r);
        if (k < 4) {
            const int seat = 2 * k + (k & 1);
            const Picture sheet = item(at::playerSheet(seat));
            const int look = k == 2 ? at::kLookSick : at::kLookNormal;
            if (k == 1) {
                // A rider: the kangaroo of the riding layer, then the figure.
                const Picture roo = item(at::kRidingSheet);
                drawBox(frame, roo, at::ridingSource(1, 0), at::figureLeft(x), y + at::kRidingTopFromY, 16, 8,
                        true);
                drawBox(frame, sheet, at::playerRideSource(seat, look, 1), at::figureLeft(x),
                        at::figureTop(y, at::kFigureHeight), 16, 24, true);
            } else {
                drawBox(frame, sheet, at::playerWalkSource(seat, look, k % 4, 1), at::figureLeft(x),
                        at::figureTop(y, at::kFigureHeight), 16, 24, true);
            }
        } else {
            const Picture sheet = item(at::monsterSheet(theme));
            drawBox(frame, sheet, at::monsterWalkSource(theme, 0, k % 4, 1), at::figureLeft(x),
                    at::figureTop(y, at::kMonsterHeight), 16, 20, true);
        }
    }
    // The round clock over the top border, and the pause sign in theme 3.
    const Picture clock = item(at::kClockSheet);
    const int digits[4] = {1, 10, 4, 7}; // "1:47", 10 being the colon
    for (int k = 0; k < 4; ++k)
        drawBox(frame, clock, digits[k] == 10 ? at::kClockColonSource : at::clockDigitSource(digits[k]),
                at::kClockScreenColumns[k], at::kClockScreenRow, 8, 8, true);
    if (theme == 3) {
        const Picture tiles2 = item(at::kTileSheet);
        drawBox(frame, tiles2, at::at(at::kPauseRow, at::kPauseColumns[0]), at::kPauseDestination % 320,
                at::kPauseDestination / 320, at::kPauseWidth, at::kPauseHeight, true);
    }
    return frame;
}

// The figures' outline contrast against every theme's floor: per seat and
// theme the mean contrast ratio and the share of outline pixels at 3:1 or
// more, then the share of each figure in its seat's colour.
void printContrastTable() {
    static const char* const kThemes[9] = {"",    "candy", "pinguine", "board", "jungle",
                                           "sky", "pink",  "aliens",   "soccer"};
    std::printf("\nOutline contrast against the floor: mean ratio / share of pixels at 3:1 or more\n");
    std::printf("seat  colour");
    for (int t = 1; t <= 8; ++t)
        std::printf(" %11s", kThemes[t]);
    std::printf("  seat colour\n");
    static const char* const kColours[4] = {"white", "green", "red", "blue"};
    for (int seat = 0; seat < 8; ++seat) {
        std::printf("%4d  %-6s", seat, kColours[seat >> 1]);
        double share = 0;
        for (int t = 1; t <= 8; ++t) {
            const art::FigureContrast c = art::figureContrast(seat, t);
            std::printf(" %5.1f /%3.0f%%", c.meanRatio, 100 * c.shareAbove3);
            share = c.seatShare;
        }
        std::printf("  %5.0f%%\n", 100 * share);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvik_artpreview DIRECTORY [SCALE]\n");
        return 1;
    }
    const std::string dir = argv[1];
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || scale > 6) return 1;
    int written = 0;
    for (int n = 0; n < 57; ++n) {
        Picture p{};
        if (!art::makeArenaPicture(n, p)) continue;
        char name[32];
        std::snprintf(name, sizeof name, "/item_%02d.png", n);
        if (!writePng(dir + name, p, scale)) return 1;
        ++written;
    }
    for (int t = 1; t <= 8; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_theme_%d.png", t);
        if (!writePng(dir + name, composeFrame(t), scale)) return 1;
        ++written;
    }
    std::printf("%d pictures written to %s\n", written, dir.c_str());
    printContrastTable();
    return 0;
}
