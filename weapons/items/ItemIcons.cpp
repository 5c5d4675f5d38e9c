/*
 * Paints the weapon icons from signed distance functions, which are negative inside a shape and
 * positive outside. RegisterItemIcons gives the sprite library one painter per weapon, and the
 * painter calls Painted when the icon is wanted. Painted walks the pixels, asks the symbol and
 * core functions for distances and layers colours by the coverage these give. Shapes are combined
 * by arithmetic: min joins two, max keeps their overlap, and max with a negated distance cuts one
 * out of the other.
 */
#include "weapons/items/ItemIcons.h"

#include "engine/ui/core/SpriteLibrary.h"
#include "state/config/Weapon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nova {

namespace {

constexpr int kSize = 128;
// Shapes are laid out around the centre with y up, so pixel centres run from -63.5 to 63.5 on both
// axes.
constexpr float kHalf = kSize * 0.5f;

// A layer's colour is given plain, but the colour built up by Over is already multiplied by its
// alpha. Painted divides it out at the end.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Coverage of a signed distance (negative inside), antialiased over a pixel.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance to a segment of half thickness r.
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    // t is the nearest point along the segment, held between its ends so that the caps are round.
    // The two ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(px - ax - dx * t, py - ay - dy * t) - r;
}

float Box(float px, float py, float cx, float cy, float hx, float hy) {
    // qx and qy are the distances past the box's sides. A point 3 beyond one side and 4 beyond the
    // next gets 5, the distance to the corner; inside, the larger of the two negative values is
    // the distance to the nearest side.
    const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// Distance to a convex polygon given counter-clockwise (negative inside).
template <std::size_t N>
float Polygon(float px, float py, const std::array<std::array<float, 2>, N>& v) {
    // inside is the largest signed distance to the edge lines, negative only when the point is on
    // the inner side of all of them. Outside, the distance to the nearest edge segment is used
    // instead, which is also right around the corners.
    float inside = -1e9f, edge = 1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        const auto& a = v[i];
        const auto& b = v[(i + 1) % N];
        const float ex = b[0] - a[0], ey = b[1] - a[1];
        const float len = Length(ex, ey);
        inside = std::max(inside, ((px - a[0]) * ey - (py - a[1]) * ex) / len);
        edge = std::min(edge, Segment(px, py, a[0], a[1], b[0], b[1], 0.0f));
    }
    return inside > 0 ? edge : inside;
}

// Half coverage of opaque white over nothing gives colour 0.5 and alpha 0.5, which becomes full
// white at half alpha once Painted divides.
Rgba Over(Rgba dst, Rgba src, float cover) {
    const float a = src.a * cover;
    return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
}

// The backing disc with a rim in the weapon's colour, then the symbol in that
// colour with a white core where `core` is inside.
std::shared_ptr<Sprite> Painted(const std::string& name, Rgba colour, const std::function<float(float, float)>& symbol,
                                const std::function<float(float, float)>& core) {
    // Four bytes per pixel, red first, rows from the top.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            const float x = static_cast<float>(i) + 0.5f - kHalf;
            // Rows count downwards while shapes have y up: row 0 is at y = 63.5.
            const float y = kHalf - (static_cast<float>(j) + 0.5f);
            const float r = Length(x, y);
            Rgba c;
            c = Over(c, {0.05f, 0.07f, 0.12f, 0.92f}, Cover(r - 60.0f));
            // A ring of half width 2.5 around radius 57, so from 54.5 to 59.5, just inside the
            // disc's edge at 60.
            c = Over(c, colour, Cover(std::abs(r - 57.0f) - 2.5f));
            const float s = symbol(x, y);
            // The symbol grown by 3 pixels, painted before the symbol so that only its border
            // stays visible. The second factor keeps it within radius 56.
            c = Over(c, {0, 0, 0, 0.6f}, Cover(s - 3.0f) * Cover(r - 56.0f));  // dark outline
            c = Over(c, colour, Cover(s));
            if (core) c = Over(c, {1, 1, 1, 1}, Cover(core(x, y)));
            const std::size_t k = (static_cast<std::size_t>(j) * kSize + i) * 4;
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            // Divides by alpha to get plain colour back; a fully transparent pixel would divide by
            // zero, so it becomes black.
            auto channel = [a](float v) { return static_cast<std::uint8_t>(255.0f * std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f)); };
            px[k + 0] = channel(c.r);
            px[k + 1] = channel(c.g);
            px[k + 2] = channel(c.b);
            px[k + 3] = static_cast<std::uint8_t>(255.0f * a);
        }
    return SpriteLibrary::MakeSprite(name, kSize, kSize, std::move(px));
}

// Painted the first time the HUD or a menu asks for it (a headless race never does).
void Paint(const std::string& name, Rgba colour, std::function<float(float, float)> symbol,
           std::function<float(float, float)> core) {
    // The painter runs after RegisterItemIcons has returned, so it owns copies of the name, colour
    // and functions rather than references.
    SpriteLibrary::Global().RegisterPainter(name, [name, colour, symbol = std::move(symbol), core = std::move(core)] {
        return Painted(name, colour, symbol, core);
    });
}

// Three rounds side by side, tips up.
float Rounds(float x, float y, float shrink) {
    // Each round is a body, a round tip of the same width and a wider rim below. shrink pulls all
    // outlines inwards, which gives a smaller copy for the core.
    float d = 1e9f;
    for (float cx : {-22.0f, 0.0f, 22.0f}) {
        d = std::min(d, Box(x, y, cx, -8, 7 - shrink, 18 - shrink));
        d = std::min(d, Length(x - cx, y - 10) - (7 - shrink));
        d = std::min(d, Box(x, y, cx, -30, 8.5f - shrink, 3 - shrink));
    }
    return d;
}

// A missile flying up and to the right: body, nose and fins.
float Missile(float x, float y) {
    const float c = 0.7071f;
    // Turns the point by 45 degrees so the missile can be drawn along an axis: (10, 10) becomes
    // about u = 14, v = 0.
    const float u = (x + y) * c, v = (y - x) * c;  // u along the missile
    float d = Box(u, v, -4, 0, 26, 7);
    d = std::min(d, Polygon<3>(u, v, {{{22, -7}, {40, 0}, {22, 7}}}));
    d = std::min(d, Polygon<4>(u, v, {{{-30, -7}, {-16, -7}, {-26, -20}, {-34, -20}}}));
    d = std::min(d, Polygon<4>(u, v, {{{-30, 7}, {-34, 20}, {-26, 20}, {-16, 7}}}));
    return d;
}

float MissileFlame(float x, float y) {
    const float c = 0.7071f;
    const float u = (x + y) * c, v = (y - x) * c;
    // Starts at u = -30, where the body ends, and narrows to a point at -46.
    return Polygon<3>(u, v, {{{-30, -4}, {-30, 4}, {-46, 0}}});
}

// A crest: flat top, pointed bottom.
float Crest(float x, float y, float inset) {
    // An inset of 10 brings the top from 34 to 24, the sides from 34 to 24 and the tip from -40 to
    // -26; the side corners stay at height 4.
    return Polygon<5>(x, y, {{{-34 + inset, 34 - inset}, {-34 + inset, 4}, {0, -40 + inset * 1.4f}, {34 - inset, 4},
                             {34 - inset, 34 - inset}}});
}

// A thick horizontal beam from a gun ring, with an impact flare.
float Beam(float x, float y) {
    float d = Box(x, y, 6, 0, 30, 7);
    // The absolute value turns a circle into a ring: radius 13 with half width 5 covers 8 to 18.
    d = std::min(d, std::abs(Length(x + 30, y) - 13) - 5);
    d = std::min(d, Length(x - 36, y) - 12);
    return d;
}

float BombBody(float x, float y) {
    // A ball, a neck on its upper right and a fuse ending at (30, 38), close to where Spark is
    // centred.
    float d = Length(x + 4, y + 6) - 28;
    d = std::min(d, Box(x, y, 16, 22, 7, 6));
    d = std::min(d, Segment(x, y, 20, 28, 30, 38, 3));
    return d;
}

float Spark(float x, float y) {
    float d = 1e9f;
    for (int k = 0; k < 4; ++k) {
        // Steps of about 45 degrees. Each line passes through the centre (33, 41), so four lines
        // make eight rays 9 long.
        const float a = 0.785f * k;
        d = std::min(d, Segment(x, y, 33 - 9 * std::cos(a), 41 - 9 * std::sin(a), 33 + 9 * std::cos(a), 41 + 9 * std::sin(a), 2.2f));
    }
    return d;
}

// A zig-zag bolt: down-left, across, down-left again to a point.
float Bolt(float x, float y) {
    // The half thickness drops from 7 to 6 to 5, so the bolt gets thinner towards its lower end.
    float d = Segment(x, y, 16, 42, -8, 4, 7);
    d = std::min(d, Segment(x, y, -8, 4, 14, 4, 6));
    d = std::min(d, Segment(x, y, 14, 4, -12, -42, 5));
    return d;
}

}  // namespace

void RegisterItemIcons() {
    // Painters are registered once per run, however often the item list is rebuilt.
    static bool done = false;
    if (done) return;
    done = true;
    const auto icon = [](Weapon w) { return std::string(InfoOf(w).icon); };
    // The core is the overlap of a flat band and the shrunken rounds, which leaves a white stripe
    // across each round.
    Paint(icon(Weapon::Bullet), {1.0f, 0.78f, 0.18f, 1}, [](float x, float y) { return Rounds(x, y, 0); },
          [](float x, float y) { return std::max(Box(x, y, 0, 12, 30, 2.5f), Rounds(x, y, 3)); });
    Paint(icon(Weapon::GuidedMissile), {1.0f, 0.3f, 0.22f, 1}, Missile,
          [](float x, float y) { return MissileFlame(x, y); });
    // The crest at inset 10 with the one at inset 16 cut out leaves a thin white line that follows
    // the outline.
    Paint(icon(Weapon::Shield), {0.3f, 0.65f, 1.0f, 1}, [](float x, float y) { return Crest(x, y, 0); },
          [](float x, float y) { return std::max(Crest(x, y, 10), -Crest(x, y, 16)); });
    Paint(icon(Weapon::PlasmaBeam), {0.85f, 0.35f, 1.0f, 1}, Beam,
          [](float x, float y) { return std::min(Box(x, y, 6, 0, 28, 2.5f), Length(x - 36, y) - 6); });
    Paint(icon(Weapon::Bomb), {1.0f, 0.55f, 0.1f, 1}, BombBody,
          [](float x, float y) { return std::min(Spark(x, y), Length(x + 14, y + 2) - 6); });
    Paint(icon(Weapon::LightningGun), {0.4f, 1.0f, 0.95f, 1}, Bolt, [](float x, float y) {
        return std::min({Segment(x, y, 14, 38, -6, 6, 2), Segment(x, y, -6, 4, 12, 4, 2), Segment(x, y, 12, 2, -9, -36, 1.5f)});
    });
}

}  // namespace nova
