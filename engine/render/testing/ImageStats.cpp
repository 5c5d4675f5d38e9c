/*
 * Reduces images to a few numbers that tests can compare with tolerances. The functions that take
 * a rectangle clip it to the image first, so callers may pass one that sticks out; an empty result
 * yields zero instead of a division by zero.
 */
#include "engine/render/testing/ImageStats.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace nova {

namespace {
// Clamps both edges rather than the size: x = -5 with width 20 becomes x = 0 with width 15. A
// rectangle wholly outside ends up with zero width or height.
PixelRect Clip(const PixelImage& img, PixelRect r) {
    int x0 = std::clamp(r.x, 0, img.Width()), y0 = std::clamp(r.y, 0, img.Height());
    int x1 = std::clamp(r.x + r.width, 0, img.Width()), y1 = std::clamp(r.y + r.height, 0, img.Height());
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

PixelRect ImageStats::Fraction(const PixelImage& img, float x, float y, float w, float h) {
    // The size is rounded up, so a thin slice keeps a pixel: 0.01 of 64 is 0.64, which becomes 1.
    return Clip(img, {int(std::floor(x * img.Width())), int(std::floor(y * img.Height())),
                      int(std::ceil(w * img.Width())), int(std::ceil(h * img.Height()))});
}

glm::vec4 ImageStats::Mean(const PixelImage& img, const PixelRect& rect) {
    PixelRect r = Clip(img, rect);
    if (r.width <= 0 || r.height <= 0) return glm::vec4(0.0f);
    // Summed in double so that large images do not lose precision.
    glm::dvec4 sum(0.0);
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) sum += glm::dvec4(img.GetPixel(x, y));
    return glm::vec4(sum / double(r.width * r.height));
}

float ImageStats::Share(const PixelImage& img, const PixelRect& rect, const std::function<bool(const glm::vec4&)>& test) {
    PixelRect r = Clip(img, rect);
    if (r.width <= 0 || r.height <= 0) return 0.0f;
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return float(n) / float(r.width * r.height);
}

float ImageStats::BrightShare(const PixelImage& img, const PixelRect& r, float lumaAbove) {
    return Share(img, r, [lumaAbove](const glm::vec4& c) { return Luma(c) > lumaAbove; });
}

int ImageStats::DistinctColors(const PixelImage& img, int cap) {
    std::unordered_set<std::uint32_t> seen;
    const std::uint8_t* p = img.Data();
    int ch = img.Channels();
    for (std::size_t i = 0; i + ch <= img.SizeBytes(); i += ch) {
        std::uint32_t v = p[i];
        // Packs three channels into one key; alpha is left out, so pixels differing just in alpha
        // count as one colour.
        if (ch == 4) v = v | (p[i + 1] << 8) | (p[i + 2] << 16);
        seen.insert(v);
        if (int(seen.size()) >= cap) break;
    }
    return int(seen.size());
}

float ImageStats::Difference(const PixelImage& a, const PixelImage& b, const PixelRect& rect) {
    // Images of different size count as entirely different.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 1.0f;
    PixelRect r = Clip(a, rect);
    if (r.width <= 0 || r.height <= 0) return 0.0f;
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            glm::vec4 d = glm::abs(a.GetPixel(x, y) - b.GetPixel(x, y));
            // Alpha is ignored: a gap of 0.3 in red alone adds 0.1.
            sum += (d.r + d.g + d.b) / 3.0;
        }
    return float(sum / (r.width * r.height));
}

}  // namespace nova
