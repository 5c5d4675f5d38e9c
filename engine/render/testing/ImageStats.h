#pragma once
// Statistics over rendered images for tests that must not depend on exact bytes.
#include "engine/render/PixelImage.h"

#include <glm/glm.hpp>

#include <functional>

namespace nova {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // top-left origin, like the image rows
};

class ImageStats {
public:
    static PixelRect Whole(const PixelImage& img) { return {0, 0, img.Width(), img.Height()}; }
    // A rectangle given in fractions of the image (0..1, top-left origin).
    static PixelRect Fraction(const PixelImage& img, float x, float y, float w, float h);
    static glm::vec4 Mean(const PixelImage& img, const PixelRect& r);
    static glm::vec4 Mean(const PixelImage& img) { return Mean(img, Whole(img)); }
    static float Luma(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    static float MeanLuma(const PixelImage& img, const PixelRect& r) { return Luma(Mean(img, r)); }
    // Share of pixels in `r` for which `test` holds.
    static float Share(const PixelImage& img, const PixelRect& r, const std::function<bool(const glm::vec4&)>& test);
    static float BrightShare(const PixelImage& img, const PixelRect& r, float lumaAbove);
    // Number of distinct colours (capped at `cap`); 1 means a blank image.
    static int DistinctColors(const PixelImage& img, int cap = 256);
    // Mean absolute difference per channel between two images of the same size (0..1).
    static float Difference(const PixelImage& a, const PixelImage& b, const PixelRect& r);
};

}  // namespace nova
