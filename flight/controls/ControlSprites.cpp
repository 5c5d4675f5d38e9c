/*
 * Draws the pictures of the on-screen controls from distance formulas instead of image files.
 * RegisterControlSprites gives the sprite library one painter per name, and a painter calls
 * Painted, which runs its shape function at each pixel centre and packs the result as RGBA bytes.
 * A shape returns the pixel's opacity and sets `glow`, which changes the tint alone. Sizes are
 * fractions of the half width, so the drawings scale with the picture.
 */
#include "flight/controls/ControlSprites.h"

#include "engine/ui/core/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nova {

namespace {
constexpr float kPi = 3.14159265f;

// Coverage of a shape given by a signed distance (negative inside), antialiased over one pixel.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

using Shape = std::function<float(float x, float y, float& glow)>;

std::shared_ptr<Sprite> Painted(const std::string& name, int size, const Shape& shape) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            // Centre-origin coordinates in pixels, y up.
            const float x = static_cast<float>(i) + 0.5f - size * 0.5f;
            // Row 0 is the top of the picture, so y is flipped: at size 128, row 0 gives y = 63.5
            // and row 127 gives -63.5.
            const float y = size * 0.5f - (static_cast<float>(j) + 0.5f);
            float glow = 0.0f;
            const float a = std::clamp(shape(x, y, glow), 0.0f, 1.0f);
            const std::size_t k = (static_cast<std::size_t>(j) * size + i) * 4;
            // White body with a cyan tint toward the glowing parts.
            px[k + 0] = static_cast<std::uint8_t>(255 * (1.0f - 0.55f * glow));
            px[k + 1] = static_cast<std::uint8_t>(255 * (1.0f - 0.1f * glow));
            px[k + 2] = 255;
            px[k + 3] = static_cast<std::uint8_t>(255 * a);
        }
    return SpriteLibrary::MakeSprite(name, size, size, std::move(px));
}

// Painted the first time a control asks for it (a headless race has none).
void Make(const std::string& name, int size, Shape shape) {
    // The name, size and shape are captured by value because the painter runs after this call has
    // returned.
    SpriteLibrary::Global().RegisterPainter(name, [name, size, shape = std::move(shape)] { return Painted(name, size, shape); });
}

// Signed distance to a band: negative between the two radii, positive in the hole and beyond the
// rim.
float Ring(float r, float inner, float outer) { return std::max(inner - r, r - outer); }
}  // namespace

void RegisterControlSprites() {
    const int n = 128;
    const float h = n * 0.5f;
    Make("flight/SteeringWheel", n, [h](float x, float y, float& glow) {
        const float r = std::sqrt(x * x + y * y);
        float d = Ring(r, h * 0.78f, h * 0.96f);
        // Three spokes (left, right, down) and the hub.
        auto spoke = [&](float ax, float ay) {
            // Finds the nearest point on a segment running 0.8 h out from the centre; (ax, ay)
            // must have length 1 for this projection to hold.
            const float t = std::clamp(x * ax + y * ay, 0.0f, h * 0.8f);
            const float px = x - ax * t, py = y - ay * t;
            return std::sqrt(px * px + py * py) - h * 0.07f;
        };
        // The smallest of several signed distances is the union of their shapes.
        d = std::min({d, spoke(1, 0), spoke(-1, 0), spoke(0, -1), r - h * 0.2f});
        // A marker at the top of the rim shows the wheel's turn.
        const bool marker = y > h * 0.76f && std::abs(x) < h * 0.08f;
        glow = marker ? 1.0f : 0.0f;
        // The marker has no upper bound of its own, so the wheel's coverage cuts it off at the
        // rim.
        return Cover(d) * (marker ? 1.0f : 0.75f);
    });
    Make("flight/RoundButton", n, [h](float x, float y, float& glow) {
        const float r = std::sqrt(x * x + y * y);
        glow = r > h * 0.82f ? 1.0f : 0.0f;
        return Cover(r - h * 0.96f) * (r > h * 0.82f ? 0.95f : 0.35f);
    });
    Make("flight/Ring", n, [h](float x, float y, float& glow) {
        glow = 1.0f;
        return Cover(Ring(std::sqrt(x * x + y * y), h * 0.84f, h * 0.96f));
    });
    for (int side = -1; side <= 1; side += 2) {
        Make(side < 0 ? "flight/ArrowLeft" : "flight/ArrowRight", n, [h, side](float x, float y, float& glow) {
            const float r = std::sqrt(x * x + y * y);
            const float sx = x * static_cast<float>(side);
            // A chevron pointing to the side inside a faint disc.
            const float tip = h * 0.45f, back = -h * 0.25f;
            // The chevron is one wedge with a second cut out behind it: at sx = -0.2 h the arms
            // run from |y| = 0.153 h to 0.585 h.
            const bool inside = sx < tip && sx > back && std::abs(y) < (tip - sx) * 0.9f && std::abs(y) > (back + h * 0.22f - sx) * 0.9f;
            glow = inside ? 1.0f : 0.0f;
            const float disc = Cover(r - h * 0.96f) * 0.3f;
            return inside ? 0.95f : disc;
        });
    }
    Make("flight/GasPedal", n, [h](float x, float y, float& glow) {
        const float w = h * 0.62f, t = h * 0.92f, rad = h * 0.18f;
        // Distance to a box with rounded corners: only the part reaching past the inner rectangle
        // counts, so deep inside the result is -rad.
        const float qx = std::max(std::abs(x) - (w - rad), 0.0f), qy = std::max(std::abs(y) - (t - rad), 0.0f);
        const float d = std::sqrt(qx * qx + qy * qy) - rad;
        // Ridges repeat every 0.3 h: with h = 64 they lie at |y| from 12.8 to 17.3, 32 to 36.5 and
        // 51.2 to 55.7.
        const bool ridge = std::fmod(std::abs(y) + h * 0.1f, h * 0.3f) < h * 0.07f && std::abs(x) < w * 0.7f;
        glow = ridge ? 1.0f : 0.0f;
        (void)kPi;
        return Cover(d) * (ridge ? 0.95f : 0.45f);
    });
}

}  // namespace nova
