/*
 * Draws the HUD's masks as functions from a pixel position to an opacity and registers each under
 * its name. The shapes are built from signed distances, negative inside, which Cover turns into
 * opacity as the last step. Distances combine by simple rules: min joins two shapes, max(a, -b)
 * cuts b out of a, and abs(d) - w keeps a band reaching w to either side of an edge. Positions are
 * in pixels and y grows downwards, so a tip that points up has the smallest y.
 */
#include "race/hud/HudSprites.h"

#include "engine/core/Math.h"
#include "engine/ui/core/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nova {

namespace {

// Coverage of a signed distance (negative inside) with one pixel of smoothing.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// hx and hy are half sizes that already include the rounding, so a larger radius rounds the
// corners without growing the box. With centre 32, half size 31 and radius 10, the point (63, 32)
// gives qx = 10 and qy = -21, hence 10 + 0 - 10 = 0: exactly on the edge.
float Box(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Make(const std::string& name, int w, int h, std::function<float(float, float)> alpha) {
    SpriteLibrary::RegisterMask(name, w, h, std::move(alpha));
}

}  // namespace

void HudSprites::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // Panels fade out towards one side, so a stretched panel keeps clean edges.
    Make("Hud/FadeRight", 256, 8, [](float x, float) { return 1.0f - std::pow(x / 256.0f, 1.6f); });
    // The exponent bends the fade: halfway across, this one has reached only about 0.33, while its
    // mirror FadeRight still has about 0.67.
    Make("Hud/FadeLeft", 256, 8, [](float x, float) { return std::pow(x / 256.0f, 1.6f); });
    Make("Hud/FadeBoth", 256, 8, [](float x, float) {
        // u is 0 in the middle and 1 at both ends; at x = 64 it is 0.5, which leaves an opacity of
        // 0.75.
        const float u = std::abs(x / 128.0f - 1.0f);
        return 1.0f - u * u;
    });
    Make("Hud/FadeUp", 8, 128, [](float, float y) { return y / 128.0f; });
    Make("Hud/Glow", 128, 128, [](float x, float y) {
        const float d = std::hypot(x - 64, y - 64) / 64.0f;
        // The corners lie further than 64 pixels from the centre, where 1 - d is negative; without
        // the max, pow with a fractional exponent would return NaN there.
        return std::pow(std::max(0.0f, 1.0f - d), 2.2f);
    });
    Make("Hud/Ring", 256, 256, [](float x, float y) {
        const float d = std::abs(Circle(x, y, 128, 128, 112)) - 6.0f;
        // A solid band from radius 106 to 118 sits on a soft halo that peaks at 0.45 on the circle
        // and has dropped to about 0.17 at 12 pixels from it.
        const float glow = std::exp(-std::pow(std::abs(Circle(x, y, 128, 128, 112)) / 12.0f, 2.0f)) * 0.45f;
        return std::max(Cover(d), glow);
    });
    Make("Hud/Disc", 128, 128, [](float x, float y) { return Cover(Circle(x, y, 64, 64, 62)); });
    Make("Hud/RoundBox", 64, 64, [](float x, float y) { return Cover(Box(x, y, 32, 32, 31, 31, 10)); });
    Make("Hud/Vignette", 128, 128, [](float x, float y) {
        const float d = std::hypot((x - 64) / 64.0f, (y - 64) / 64.0f);
        // Clear up to 0.55 of the half size, 0.75 at the middle of each side, and fully opaque
        // from 1.15 on, which only the corners reach.
        return std::clamp((d - 0.55f) / 0.6f, 0.0f, 1.0f);
    });
    Make("Hud/Skull", 64, 64, [](float x, float y) {
        float head = std::min(Circle(x, y, 32, 27, 20), Box(x, y, 32, 46, 11, 8, 3));
        const float eyes = std::min(Circle(x, y, 24, 28, 6), Circle(x, y, 40, 28, 6));
        const float nose = Box(x, y, 32, 37, 2, 3, 1);
        const float teeth = std::min(Box(x, y, 27, 51, 1.2f, 4, 0), Box(x, y, 37, 51, 1.2f, 4, 0));
        // Eyes, nose and teeth are joined first and then cut out of the head as one shape.
        head = std::max(head, -std::min(std::min(eyes, nose), teeth));
        return Cover(head);
    });
    Make("Hud/Warning", 128, 112, [](float x, float y) {
        // A rounded triangle outline with an exclamation mark.
        const float cx = 64, top = 8, bottom = 104, half = 56;
        const float t = (y - top) / (bottom - top);
        // The half width grows with t from 0 at the top to 56 at the bottom; the result is
        // negative inside the triangle.
        const float inside = std::max({std::abs(x - cx) - half * t, top - y, y - bottom});
        // Keeps the band where the value runs from -13 to -1, so the outline lies wholly within
        // the triangle.
        const float ring = std::abs(inside + 7.0f) - 6.0f;
        const float bar = Box(x, y, cx, 58, 6, 20, 3);
        const float dot = Circle(x, y, cx, 90, 7);
        return Cover(std::min(ring, std::min(bar, dot)));
    });
    Make("Hud/Pause", 64, 64, [](float x, float y) {
        return Cover(std::min(Box(x, y, 22, 32, 7, 20, 3), Box(x, y, 42, 32, 7, 20, 3)));
    });
    Make("Hud/Slot", 128, 128, [](float x, float y) {
        const float d = Box(x, y, 64, 64, 58, 58, 22);
        // An opaque border 8 pixels wide, measured inwards from the edge, around a filling of
        // 0.35.
        return std::max(Cover(std::abs(d + 4) - 4) * 1.0f, Cover(d) * 0.35f);
    });
    Make("Hud/Arrow", 128, 128, [](float x, float y) {
        // A chevron pointing up.
        const float u = std::abs(x - 64);
        // The centre line falls away by 0.9 pixels per pixel to either side, with 14 pixels above
        // and below it; the next line trims the ends at u = 54 and everything above y = 30.
        const float d = std::abs((y - 30) - u * 0.9f) - 14.0f;
        return Cover(std::max(d, std::max(u - 54, 30 - y)));
    });
    Make("Hud/Camera", 64, 64, [](float x, float y) {
        // A camera body with its lens cut out and a viewfinder bump.
        const float body = std::min(Box(x, y, 32, 36, 24, 16, 5), Box(x, y, 24, 18, 8, 5, 2));
        return Cover(std::max(body, -(Circle(x, y, 32, 37, 9))));
    });
    Make("Hud/LookBack", 64, 64, [](float x, float y) {
        // A U-turn arrow: an open ring with a head at its end.
        const float ring = std::abs(Circle(x, y, 32, 30, 17)) - 4;
        const float open = std::max(ring, -(y - 30));  // the lower half of the ring only
        const float u = std::abs(x - 49);
        const float head = std::max(std::abs((y - 14) - u * 0.9f) - 5.0f, std::max(u - 11, 14 - y));
        return Cover(std::min(std::min(open, Box(x, y, 15, 24, 4, 7, 1)), head));
    });
    Make("Hud/MinimapMask", 256, 256, [](float x, float y) { return Cover(Circle(x, y, 128, 128, 126)); });
    Make("Hud/MarkerPlayer", 64, 64, [](float x, float y) {
        // An arrow head pointing up the screen.
        const float u = std::abs(x - 32);
        return Cover(std::max(std::max(u * 1.6f - (y - 6), y - 56), -(y - 44 + u * 0.5f)));
    });
    Make("Hud/MarkerEnemy", 64, 64, [](float x, float y) { return Cover(Circle(x, y, 32, 32, 20)); });
    Make("Hud/MarkerDeath", 64, 64, [](float x, float y) {
        // Each value is a diagonal bar; their union is a cross, which the circle of radius 24 then
        // trims at its ends.
        const float a = std::abs((x - 32) - (y - 32)) - 5, b = std::abs((x - 32) + (y - 32)) - 5;
        return Cover(std::max(std::min(a, b), Circle(x, y, 32, 32, 24)));
    });
}

}  // namespace nova
