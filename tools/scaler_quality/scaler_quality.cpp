// zorvik_scaler_quality: how closely our pixel-art scaler follows the shapes
// that pixel art stands for, against nearest-neighbour.
//
// Each fixture is drawn exactly, reduced to 320 x 200 pixel art (each pixel
// the colour covering most of it), scaled by nearest-neighbour and by our
// scaler at factors 2..6, and compared with the exact drawing at the output
// size: mean colour error and, for two-colour fixtures, the mean distance
// between the drawn edges and the exact ones (in source pixels). Goals: on
// curves and slopes our edge error at most 0.6 x nearest's; on the crisp
// fixtures (font, checkerboards, dots) at most 2% of the output texels
// differ from nearest.
//
//   zorvik_scaler_quality [--dump DIR]     the table (and the pictures as PPM)
//   zorvik_scaler_quality --frame IN.ppm FACTOR OUT.ppm [nearest]
//                                          scales a picture for viewing
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sdl2/xbrz/xbrz.h"
#include "tools/scaler_quality/fixtures.h"
#include "tools/scaler_quality/measure.h"

namespace {

bool writePpm(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (uint32_t c : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                      static_cast<unsigned char>(c)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

// A binary PPM of maxval 255; false when it is not one.
bool readPpm(const std::string& path, std::vector<uint32_t>& pixels, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    int maxval = 0;
    const bool header = std::fscanf(f, "P6 %d %d %d", &w, &h, &maxval) == 3 && maxval == 255 && w > 0 &&
                        h > 0 && w <= 4096 && h <= 4096 && std::fgetc(f) != EOF;
    if (!header) {
        std::fclose(f);
        return false;
    }
    std::vector<unsigned char> bytes(size_t(w) * size_t(h) * 3);
    const bool complete = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return complete;
}

int scaleFrame(const char* in, int factor, const char* out, bool nearest) {
    std::vector<uint32_t> picture;
    int w = 0, h = 0;
    if (!readPpm(in, picture, w, h) || factor < 2 || factor > 6) {
        std::fprintf(stderr, "cannot read %s as a binary PPM, or factor not 2..6\n", in);
        return 1;
    }
    std::vector<uint32_t> scaled(picture.size() * size_t(factor * factor));
    if (nearest) {
        for (int y = 0; y < h * factor; ++y)
            for (int x = 0; x < w * factor; ++x)
                scaled[size_t(y) * size_t(w * factor) + size_t(x)] =
                    picture[size_t(y / factor * w + x / factor)];
    } else {
        xbrz::scale(size_t(factor), picture.data(), scaled.data(), w, h, xbrz::ColorFormat::RGB);
    }
    if (!writePpm(out, scaled, w * factor, h * factor)) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    return 0;
}

const char* kindName(quality::Kind kind) {
    switch (kind) {
    case quality::Kind::curve:
        return "curve";
    case quality::Kind::slope:
        return "slope";
    case quality::Kind::shaded:
        return "shaded";
    default:
        return "crisp";
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--frame") == 0)
        return scaleFrame(argv[2], std::atoi(argv[3]), argc >= 5 ? argv[4] : "scaled.ppm",
                          argc >= 6 && std::strcmp(argv[5], "nearest") == 0);
    const char* dump = argc >= 3 && std::strcmp(argv[1], "--dump") == 0 ? argv[2] : nullptr;
    if (argc >= 2 && dump == nullptr) {
        std::printf("usage: zorvik_scaler_quality [--dump DIR] | --frame IN.ppm FACTOR OUT.ppm [nearest]\n");
        return std::strcmp(argv[1], "--help") == 0 ? 0 : 1;
    }
    std::printf("%-16s %-6s %6s | %9s %9s | %9s %9s %6s | %8s | %s\n", "fixture", "kind", "factor",
                "col.near", "col.ours", "edge.near", "edge.ours", "ratio", "changed", "goal");
    int missed = 0;
    for (const quality::Fixture& fixture : quality::fixtures()) {
        const std::vector<uint32_t> art = quality::pixelArt(fixture);
        if (dump != nullptr) writePpm(std::string(dump) + "/" + fixture.name + ".ppm", art, 320, 200);
        for (int factor = 2; factor <= 6; ++factor) {
            const quality::Comparison c = quality::compare(fixture, art, factor);
            const bool edges = c.nearest.edgeError > 0;
            const double ratio = edges ? c.ours.edgeError / c.nearest.edgeError : 0;
            const char* goal = "";
            if (fixture.kind == quality::Kind::crisp)
                goal = c.ours.changed <= 0.02 ? "met (<= 2% changed)" : "MISSED (> 2% changed)";
            else if (edges)
                goal = ratio <= 0.6 ? "met (<= 0.6)" : "MISSED (> 0.6)";
            missed += goal[0] == 'M';
            std::printf("%-16s %-6s %6d | %9.3f %9.3f | ", fixture.name.c_str(), kindName(fixture.kind),
                        factor, c.nearest.colourError, c.ours.colourError);
            if (edges)
                std::printf("%9.4f %9.4f %6.3f", c.nearest.edgeError, c.ours.edgeError, ratio);
            else
                std::printf("%9s %9s %6s", "-", "-", "-");
            std::printf(" | %7.2f%% | %s\n", 100 * c.ours.changed, goal);
            if (dump != nullptr && factor == 4)
                writePpm(std::string(dump) + "/" + fixture.name + " x4.ppm", quality::ourScale(art, 4), 1280,
                         800);
        }
    }
    std::printf("%d goal%s missed\n", missed, missed == 1 ? "" : "s");
    return 0;
}
