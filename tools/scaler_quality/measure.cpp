// The measures. The exact drawing is sampled 4 x 4 times per output texel and
// averaged. For two-colour fixtures each texel's share of the foreground is
// read back from its colour (projected on the line between the two colours),
// and the area between the drawn and the exact edge, divided by the exact
// edge's length, is the mean distance between the edges.
#include "measure.h"

#include <algorithm>
#include <cmath>

#include "sdl2/xbrz/xbrz.h"

namespace quality {
namespace {

constexpr int artSamples = 8;   // per pixel and axis, for the majority colour
constexpr int exactSamples = 4; // per texel and axis, for the exact drawing

double channel(uint32_t c, int shift) {
    return double(c >> shift & 255);
}

double rgbDistance(double r, double g, double b, uint32_t c) {
    const double dr = r - channel(c, 16), dg = g - channel(c, 8), db = b - channel(c, 0);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The share of colour c that is `fg` rather than `bg`, 0..1.
double shareOf(uint32_t c, uint32_t fg, uint32_t bg) {
    double num = 0, den = 0;
    for (int shift : {16, 8, 0}) {
        const double d = channel(fg, shift) - channel(bg, shift);
        num += (channel(c, shift) - channel(bg, shift)) * d;
        den += d * d;
    }
    return std::clamp(num / den, 0.0, 1.0);
}

std::vector<bool> edgePixels(const std::vector<uint32_t>& art) {
    std::vector<bool> edge(art.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = art[size_t(y * width + x)];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
                    if (art[size_t(ny * width + nx)] != c) edge[size_t(y * width + x)] = true;
                }
        }
    return edge;
}

} // namespace

std::vector<uint32_t> pixelArt(const Fixture& fixture) {
    std::vector<uint32_t> art(size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t colours[artSamples * artSamples];
            int counts[artSamples * artSamples];
            int kinds = 0;
            for (int j = 0; j < artSamples; ++j)
                for (int i = 0; i < artSamples; ++i) {
                    const uint32_t c =
                        fixture.colourAt(x + (i + 0.5) / artSamples, y + (j + 0.5) / artSamples);
                    int k = 0;
                    while (k < kinds && colours[k] != c)
                        ++k;
                    if (k == kinds) {
                        colours[kinds] = c;
                        counts[kinds++] = 0;
                    }
                    ++counts[k];
                }
            int best = 0;
            for (int k = 1; k < kinds; ++k)
                if (counts[k] > counts[best]) best = k;
            art[size_t(y * width + x)] = colours[best];
        }
    return art;
}

std::vector<uint32_t> nearestScale(const std::vector<uint32_t>& art, int factor) {
    const int w = width * factor;
    std::vector<uint32_t> out(size_t(w * height * factor));
    for (int y = 0; y < height * factor; ++y)
        for (int x = 0; x < w; ++x)
            out[size_t(y * w + x)] = art[size_t((y / factor) * width + x / factor)];
    return out;
}

std::vector<uint32_t> ourScale(const std::vector<uint32_t>& art, int factor) {
    std::vector<uint32_t> out(size_t(width * height * factor * factor));
    xbrz::scale(size_t(factor), art.data(), out.data(), width, height, xbrz::ColorFormat::RGB);
    return out;
}

Comparison compare(const Fixture& fixture, const std::vector<uint32_t>& art, int factor) {
    const std::vector<uint32_t> near = nearestScale(art, factor), ours = ourScale(art, factor);
    const std::vector<bool> edge = edgePixels(art);
    const bool twoColours = fixture.foreground != fixture.background;
    const int w = width * factor, h = height * factor;
    // The exact foreground share of every texel (flat pixels: from their colour).
    std::vector<float> exactShare;
    if (twoColours) {
        exactShare.resize(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                exactShare[size_t(y * w + x)] =
                    art[size_t((y / factor) * width + x / factor)] == fixture.foreground;
    }
    Comparison result;
    double colourNear = 0, colourOurs = 0, areaNear = 0, areaOurs = 0;
    long texels = 0, changed = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            if (!edge[size_t(py * width + px)]) continue;
            for (int ty = py * factor; ty < (py + 1) * factor; ++ty)
                for (int tx = px * factor; tx < (px + 1) * factor; ++tx) {
                    double r = 0, g = 0, b = 0;
                    int inside = 0;
                    for (int j = 0; j < exactSamples; ++j)
                        for (int i = 0; i < exactSamples; ++i) {
                            const uint32_t c = fixture.colourAt((tx + (i + 0.5) / exactSamples) / factor,
                                                                (ty + (j + 0.5) / exactSamples) / factor);
                            r += channel(c, 16);
                            g += channel(c, 8);
                            b += channel(c, 0);
                            inside += c == fixture.foreground;
                        }
                    const double n = exactSamples * exactSamples;
                    r /= n;
                    g /= n;
                    b /= n;
                    const size_t t = size_t(ty * w + tx);
                    colourNear += rgbDistance(r, g, b, near[t]);
                    colourOurs += rgbDistance(r, g, b, ours[t]);
                    changed += near[t] != ours[t];
                    ++texels;
                    if (twoColours) {
                        exactShare[t] = float(inside / n);
                        areaNear +=
                            std::abs(shareOf(near[t], fixture.foreground, fixture.background) - inside / n);
                        areaOurs +=
                            std::abs(shareOf(ours[t], fixture.foreground, fixture.background) - inside / n);
                    }
                }
        }
    if (texels == 0) return result;
    result.nearest.colourError = colourNear / double(texels);
    result.ours.colourError = colourOurs / double(texels);
    result.ours.changed = double(changed) / (double(width * height) * factor * factor);
    if (twoColours) {
        // The exact edge's length in texels: the sum of the share's gradient.
        double length = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const double dx =
                    0.5 * (exactShare[size_t(y * w + x + 1)] - exactShare[size_t(y * w + x - 1)]);
                const double dy =
                    0.5 * (exactShare[size_t((y + 1) * w + x)] - exactShare[size_t((y - 1) * w + x)]);
                length += std::sqrt(dx * dx + dy * dy);
            }
        if (length > 0) {
            result.nearest.edgeError = areaNear / length / factor;
            result.ours.edgeError = areaOurs / length / factor;
        }
    }
    return result;
}

} // namespace quality
