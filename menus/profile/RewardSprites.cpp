#include "menus/profile/RewardSprites.h"

#include "engine/ui/core/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace nova {

namespace {

struct Rgb {
    float r, g, b;
};

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance (negative inside) to a five-pointed star of outer radius
// `r` centred at (cx, cy), one point up (y down): the ten-cornered outline's
// nearest edge, signed by an even-odd inside test.
float Star(float x, float y, float cx, float cy, float r) {
    const float pi = 3.14159265f;
    std::array<std::pair<float, float>, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float radius = (i % 2 == 0) ? r : r * 0.42f;
        const float angle = -pi / 2 + static_cast<float>(i) * pi / 5;
        corners[static_cast<std::size_t>(i)] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [ax, ay] = corners[j];
        const auto [bx, by] = corners[i];
        const float ex = bx - ax, ey = by - ay;
        const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - ax - ex * t, y - ay - ey * t));
        if ((ay > y) != (by > y) && x < ax + (y - ay) / (by - ay) * ex) inside = !inside;
    }
    return inside ? -best : best;
}

std::shared_ptr<Sprite> PaintBadge(const std::string& name, Rgb metal, Rgb ribbon) {
    constexpr int w = 96, h = 112;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    const float cx = w / 2.0f, cy = 66, radius = 40;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float r = 0, g = 0, b = 0, a = 0;
            auto over = [&](Rgb c, float shade, float cover) {
                r = r * (1 - cover) + c.r * shade * cover;
                g = g * (1 - cover) + c.g * shade * cover;
                b = b * (1 - cover) + c.b * shade * cover;
                a = a + (1 - a) * cover;
            };
            // Ribbon: two slanted bands from the top edge to behind the medallion.
            for (float side : {-1.0f, 1.0f}) {
                const float bx = cx + side * (14 - py * 0.18f);
                const float band = std::abs(px - bx) - 11;
                if (py < cy) over(ribbon, side < 0 ? 1.0f : 0.8f, Cover(band));
            }
            const float dist = std::hypot(px - cx, py - cy);
            // Rim, face with a soft top light, inner ring and the star.
            const float light = 0.75f + 0.35f * std::clamp((cy - py) / radius, -1.0f, 1.0f);
            over(metal, 0.62f, Cover(dist - radius));
            over(metal, light, Cover(dist - (radius - 5)));
            over(metal, 0.7f, Cover(std::abs(dist - (radius - 10)) - 1.2f));
            over(Rgb{1, 1, 1}, 0.95f, Cover(Star(px, py, cx, cy + 1, radius - 15)) * 0.9f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            p[0] = byte(r * inv);
            p[1] = byte(g * inv);
            p[2] = byte(b * inv);
            p[3] = byte(a);
        }
    return SpriteLibrary::MakeSprite(name, w, h, std::move(rgba));
}

void Badge(const std::string& name, Rgb metal, Rgb ribbon) {
    SpriteLibrary::Global().RegisterPainter(name, [=] { return PaintBadge(name, metal, ribbon); });
}


// A picture of `w` x `h` whose colour at a pixel centre (y down) comes from `paint`.
template <typename Paint>
std::shared_ptr<Sprite> PaintPicture(const std::string& name, int w, int h, Paint paint) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            paint(x + 0.5f, y + 0.5f, r, g, b, a);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            p[0] = byte(r);
            p[1] = byte(g);
            p[2] = byte(b);
            p[3] = byte(a);
        }
    return SpriteLibrary::MakeSprite(name, w, h, std::move(rgba));
}

template <typename Paint>
void Picture(const std::string& name, int w, int h, Paint paint) {
    SpriteLibrary::Global().RegisterPainter(name, [=] { return PaintPicture(name, w, h, paint); });
}

void Currencies() {
    // A gold coin with a darker rim and an embossed ring.
    Picture("Rewards/Coin", 64, 64, [](float x, float y, float& r, float& g, float& b, float& a) {
        const float d = std::hypot(x - 32, y - 32);
        a = Cover(d - 30);
        const float rim = Cover(d - 30) - Cover(d - 25);
        const float ring = Cover(std::abs(d - 17) - 2.0f);
        const float light = 0.85f + 0.25f * std::clamp((32 - y) / 30.0f, -1.0f, 1.0f);
        r = (1.0f - 0.3f * rim - 0.15f * ring) * light;
        g = (0.76f - 0.3f * rim - 0.15f * ring) * light;
        b = (0.18f - 0.1f * rim) * light;
    });
    // A cut gem: a flat crown over a pointed pavilion, facets in two shades.
    Picture("Rewards/Diamond", 64, 56, [](float x, float y, float& r, float& g, float& b, float& a) {
        const float cx = 32;
        const float top = 6, girdle = 20, tip = 52;
        float inside = 0;
        if (y >= top && y <= girdle) {
            const float half = 18 + (y - top) / (girdle - top) * 10;  // 18 at the table, 28 at the girdle
            inside = Cover(std::abs(x - cx) - half);
        } else if (y > girdle && y <= tip) {
            const float half = 28 * (tip - y) / (tip - girdle);
            inside = Cover(std::abs(x - cx) - half);
        }
        a = inside;
        const bool crown = y <= girdle;
        const bool leftFacet = x < cx - (crown ? 9 : 0);
        const float shade = crown ? (leftFacet ? 1.0f : 0.86f) : (leftFacet ? 0.78f : 0.62f);
        r = 0.45f * shade;
        g = 0.86f * shade;
        b = 1.0f * shade;
    });
    Picture("Rewards/Star", 64, 64, [](float x, float y, float& r, float& g, float& b, float& a) {
        a = Cover(Star(x, y, 32, 34, 30));
        r = 1.0f;
        g = 0.8f;
        b = 0.12f;
    });
    // A play triangle in a rounded frame.
    Picture("Rewards/Video", 64, 64, [](float x, float y, float& r, float& g, float& b, float& a) {
        const float qx = std::abs(x - 32) - 26, qy = std::abs(y - 32) - 20;
        const float box = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 6;
        const float frame = Cover(std::abs(box) - 2.5f);
        // Triangle pointing right: x from 24 to 44, half height shrinking towards the tip.
        const float tri = (x >= 24 && x <= 44) ? Cover(std::abs(y - 32) - (44 - x) * 0.6f) : 0.0f;
        a = std::max(frame, tri);
        r = g = b = 1.0f;
    });
}

}  // namespace

void RewardSprites::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::array<std::pair<Rgb, Rgb>, 5> tiers{{
        {{0.80f, 0.50f, 0.25f}, {0.70f, 0.16f, 0.14f}},  // bronze on red
        {{0.78f, 0.80f, 0.84f}, {0.16f, 0.34f, 0.72f}},  // silver on blue
        {{1.00f, 0.78f, 0.22f}, {0.10f, 0.52f, 0.30f}},  // gold on green
        {{0.72f, 0.92f, 0.96f}, {0.45f, 0.20f, 0.62f}},  // platinum on violet
        {{0.60f, 0.78f, 1.00f}, {1.00f, 0.52f, 0.00f}},  // crystal on orange
    }};
    for (std::size_t i = 0; i < tiers.size(); ++i)
        Badge("Medal Icons/Tier" + std::to_string(i + 1), tiers[i].first, tiers[i].second);
    Currencies();
    // The garage catalogue's price pictures.
    auto& sprites = SpriteLibrary::Global();
    sprites.RegisterPainter("Currency Icons/Coins", [] { return SpriteLibrary::Global().Get("Rewards/Coin"); });
    sprites.RegisterPainter("Currency Icons/Diamond", [] { return SpriteLibrary::Global().Get("Rewards/Diamond"); });
}

}  // namespace nova
