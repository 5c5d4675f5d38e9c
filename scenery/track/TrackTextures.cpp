#include "scenery/track/TrackTextures.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// 1 on a line of half width w at distance d, fading over one pixel.
float Line(float d, float w, float pixel) { return Mathf::Clamp01((w - std::abs(d)) / pixel + 0.5f); }

void Put(TrackPixels& p, int x, int y, const Vec3& c, float a) {
    const std::size_t i = static_cast<std::size_t>((y * p.width + x) * 4);
    p.rgba[i + 0] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
    p.rgba[i + 1] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
    p.rgba[i + 2] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
    p.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(a) * 255));
}

// A chevron pointing towards +v, centred in the tile; 1 on its stroke.
float Chevron(float u, float v, float pixel) {
    const float x = std::abs(u - 0.5f);  // 0 at the centre line
    if (x > 0.2f) return 0.0f;
    // The stroke: v = centre + 0.15 - slope * x, two strokes each half-width 0.045.
    const float d = (v - (0.6f - 0.9f * x)) * 0.74f;  // distance across the stroke (approx.)
    return Line(d, 0.035f, pixel);
}
}  // namespace

Vec4 TrackPixels::At(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

TrackPixels TrackTextures::Surface(int size, const Color& base, const Color& line) {
    size = std::clamp(size, 16, 2048);
    TrackPixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    const float px = 1.0f / static_cast<float>(size);
    const Vec3 b{base.r, base.g, base.b}, l{line.r, line.g, line.b};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) * px, v = 1.0f - (y + 0.5f) * px;
            // Panel grid: 8 across, 4 along, thin and faint.
            const float gu = u * 8 - std::round(u * 8), gv = v * 4 - std::round(v * 4);
            const float grid = std::max(Line(gu / 8, 0.002f, px), Line(gv / 4, 0.003f, px));
            // Lane lines at a quarter and three quarters, dashed.
            const float lane = std::max(Line(u - 0.25f, 0.004f, px), Line(u - 0.75f, 0.004f, px)) *
                               (std::fmod(v * 2, 1.0f) < 0.55f ? 1.0f : 0.0f);
            // A little grain so the surface does not look flat.
            const float grain = 0.9f + 0.2f * std::abs(std::fmod(std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f, 1.0f));
            Vec3 c = b * grain;
            c = glm::mix(c, l * 0.55f, grid * 0.45f);
            c = glm::mix(c, l, lane * 0.8f);
            Put(p, x, y, c, 1);
        }
    }
    return p;
}

TrackPixels TrackTextures::Chevrons(int size, const Color& line) {
    size = std::clamp(size, 16, 2048);
    TrackPixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    const float px = 1.0f / static_cast<float>(size);
    const Vec3 l{line.r, line.g, line.b};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) * px, v = 1.0f - (y + 0.5f) * px;
            const float c = Chevron(u, v, px);
            // A soft halo around the stroke for the glow.
            const float halo = Chevron(u, v, px * 10) * 0.25f;
            const float a = std::max(c, halo);
            Put(p, x, y, l * a, a);
        }
    }
    return p;
}

TrackPixels TrackTextures::SurfaceWithChevrons(int size, const Color& base, const Color& line, const Color& arrows) {
    TrackPixels p = Surface(size, base, line);
    const float px = 1.0f / static_cast<float>(p.width);
    // The strip spans 0.45 of the width with the arrow tile repeated twice per
    // surface tile; one of our texels is px / 0.45 of the strip across (the
    // width the stroke fades over).
    const float stripPixel = px / 0.45f;
    const Vec3 a{arrows.r, arrows.g, arrows.b};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const float u = ((x + 0.5f) * px - 0.275f) / 0.45f;
            if (u < 0.0f || u > 1.0f) continue;
            float v = 2.0f * (1.0f - (y + 0.5f) * px);
            v -= std::floor(v);
            const float k = std::max(Chevron(u, v, stripPixel), Chevron(u, v, stripPixel * 10) * 0.25f);
            if (k <= 0.0f) continue;
            const Vec4 c = p.At(x, y);
            Put(p, x, y, Vec3{c.x, c.y, c.z} + a * k, 1);
        }
    }
    return p;
}

}  // namespace nova
