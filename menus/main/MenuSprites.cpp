/*
 * Draws the menu's icons, panels and gradients in code and registers them with SpriteLibrary by
 * name, so those names are what ties them to their users. Icon shapes are signed distances in
 * pixels, with y growing downward: negative inside, zero on the edge, positive outside. Circle,
 * Box and Segment give the basic distances, Union and Cut combine them, and Shape turns the result
 * into opacity through Cover. Gradients skip the distance step and hand their opacity straight to
 * Make. RegisterAll is the entry point and does its work once.
 */
#include "menus/main/MenuSprites.h"

#include "engine/ui/core/SpriteLibrary.h"
#include "menus/profile/RewardSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nova {

namespace {

constexpr float kPi = 3.14159265f;

// Turns a distance into opacity with a soft edge one pixel wide: -0.5 or less gives 1, the edge
// itself 0.5, and 0.5 or more gives 0.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// hx and hy are half sizes that already include the rounded corners, so radius must not exceed
// either of them. The box is shrunk by radius, measured, then grown back. For half sizes 31 and
// radius 12, the centre gives q = -19 and a result of -19 - 12 = -31, the distance to the nearest
// side.
float Box(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
// Distance to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float ex = bx - ax, ey = by - ay;
    // t is the nearest point's position along the segment. The clamp keeps it between the ends, so
    // subtracting a number from the result gives a stroke of that half width with round ends. The
    // two ends must differ, or this divides zero by zero.
    const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(x - ax - ex * t, y - ay - ey * t);
}
float Union(float a, float b) { return std::min(a, b); }
// Keeps what is inside a and outside b. Apply it after the Union of all the parts that the hole
// should go through.
float Cut(float a, float b) { return std::max(a, -b); }

void Make(const std::string& name, int w, int h, std::function<float(float, float)> alpha) {
    SpriteLibrary::RegisterMask(name, w, h, std::move(alpha));
}

// For square sprites with hard outlines. The lambda owns sdf, so the shape function stays valid
// for as long as the mask function is kept.
void Shape(const std::string& name, int size, std::function<float(float, float)> sdf) {
    Make(name, size, size, [sdf = std::move(sdf)](float x, float y) { return Cover(sdf(x, y)); });
}

void Panels() {
    // Cards: an opaque fill lit from the top, so a stretched panel keeps its look.
    {
        std::vector<std::uint8_t> rgba(8 * 128 * 4);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 8 + x) * 4)];
                // Grey falls evenly from 255 in the top row to about 70% of that in the bottom
                // row. The shading sits in the colour while alpha stays 255, which is why the card
                // is built as pixels and not through Make.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - 0.3f * y / 127.0f)));
                p[3] = 255;
            }
        SpriteLibrary::Global().Register("Menu/Card", SpriteLibrary::MakeSprite("Menu/Card", 8, 128, std::move(rgba)));
    }
    Make("Menu/FadeDown", 8, 128, [](float, float y) { return 1 - y / 128.0f; });
    Make("Menu/FadeUp", 8, 128, [](float, float y) { return y / 128.0f; });
    Make("Menu/FadeSides", 256, 8, [](float x, float) {
        // u is 0 in the middle and 1 at both ends. Cubing it keeps the centre nearly solid:
        // halfway out, at x = 64, opacity is still 0.875.
        const float u = std::abs(x / 128.0f - 1.0f);
        return 1.0f - u * u * u;
    });
    Make("Menu/Glow", 128, 128, [](float x, float y) {
        const float d = std::hypot(x - 64, y - 64) / 64.0f;
        // The max comes before the power because squaring would turn the negative values in the
        // corners, where d exceeds 1, back into visible opacity.
        return std::pow(std::max(0.0f, 1.0f - d), 2.0f);
    });
    Make("Menu/Vignette", 128, 128, [](float x, float y) {
        const float d = std::hypot((x - 64) / 64.0f, (y - 64) / 64.0f);
        // Clear up to d = 0.45 and full from d = 1.15, so the middle of each side reaches about
        // 0.79 and only the corners go fully opaque.
        return std::clamp((d - 0.45f) / 0.7f, 0.0f, 1.0f);
    });
    // Pills of several proportions (the UI has no nine-slice images): "Menu/Pill<w/h>".
    for (int aspect : {1, 2, 3, 4, 5, 6, 8, 10, 14, 20}) {
        const int h = 64, w = h * aspect;
        // A radius equal to the half height makes the ends semicircles, with a one pixel margin
        // all round. Aspect 1 is therefore a disc and aspect 3 a 192 by 64 pill. A name exists
        // only for the aspects in the list.
        Make("Menu/Pill" + std::to_string(aspect), w, h, [w](float x, float y) {
            return Cover(Box(x, y, w / 2.0f, 32, w / 2.0f - 1, 31, 31));
        });
    }
    Shape("Menu/RoundBox", 64, [](float x, float y) { return Box(x, y, 32, 32, 31, 31, 12); });
    Shape("Menu/Disc", 64, [](float x, float y) { return Circle(x, y, 32, 32, 30); });
    // The absolute distance to a circle minus 3.5 gives a band 7 pixels wide centred on radius 26.
    // The other rings here are made the same way.
    Shape("Menu/Ring", 64, [](float x, float y) { return std::abs(Circle(x, y, 32, 32, 26)) - 3.5f; });
    // A spinner: three quarters of a ring fading towards its tail.
    Make("Menu/Spinner", 64, 64, [](float x, float y) {
        const float a = std::atan2(y - 32, x - 32);
        // t runs clockwise from 0 to 1, starting and ending at the left. The ramp below stays at 0
        // until t is about 0.23, which leaves the open quarter, and reaches 1 at the head.
        const float t = (a + kPi) / (2 * kPi);
        return Cover(std::abs(Circle(x, y, 32, 32, 25)) - 4.5f) * std::clamp(t * 1.3f - 0.3f, 0.0f, 1.0f);
    });
}

void Icons() {
    Shape("Menu/Back", 64, [](float x, float y) {
        return Union(Segment(x, y, 20, 32, 38, 14), Union(Segment(x, y, 20, 32, 38, 50), Segment(x, y, 20, 32, 50, 32))) - 4.5f;
    });
    Shape("Menu/ChevronLeft", 64, [](float x, float y) {
        return Union(Segment(x, y, 24, 32, 40, 14), Segment(x, y, 24, 32, 40, 50)) - 5.0f;
    });
    Shape("Menu/ChevronRight", 64, [](float x, float y) {
        return Union(Segment(x, y, 40, 32, 24, 14), Segment(x, y, 40, 32, 24, 50)) - 5.0f;
    });
    Shape("Menu/Play", 64, [](float x, float y) {
        // Any value of 0.5 or more draws nothing, so 1 blanks the columns outside the triangle.
        // Its half height shrinks from 18 at x = 20 to 0 at the tip, x = 50.
        if (x < 20 || x > 50) return 1.0f;
        return std::abs(y - 32) - (50 - x) * 0.6f;
    });
    Shape("Menu/Lock", 64, [](float x, float y) {
        const float body = Box(x, y, 32, 40, 17, 14, 4);
        // The box removes the ring below y = 26, which is the top of the body, so the two legs end
        // where the body begins.
        const float shackle = Cut(std::abs(Circle(x, y, 32, 24, 11)) - 3.5f, Box(x, y, 32, 34, 20, 8, 0));
        const float hole = Union(Circle(x, y, 32, 38, 4), Box(x, y, 32, 45, 1.8f, 5, 1));
        return Cut(Union(body, shackle), hole);
    });
    Shape("Menu/Gear", 64, [](float x, float y) {
        const float a = std::atan2(y - 32, x - 32);
        // Scaling the cosine by 3 and clamping it flattens the wave into eight blocky teeth, with
        // the rim switching between radius 19 and 29.
        const float teeth = 24 + 5 * std::clamp(std::cos(8 * a) * 3, -1.0f, 1.0f);
        return Cut(std::hypot(x - 32, y - 32) - teeth, Circle(x, y, 32, 32, 9));
    });
    Shape("Menu/Person", 64, [](float x, float y) {
        const float head = Circle(x, y, 32, 21, 11);
        // The box cuts the large circle flat at y = 56. The circle's top is at y = 36, four pixels
        // below the head, which keeps the two apart.
        const float body = Cut(Circle(x, y, 32, 60, 24), Box(x, y, 32, 62, 40, 6, 0));
        return Union(head, body);
    });
    Shape("Menu/Garage", 64, [](float x, float y) {
        // A wrench: a rotated bar with an open ring at its head.
        const float bar = Segment(x, y, 18, 48, 40, 26) - 5.0f;
        const float head = Cut(Circle(x, y, 44, 21, 12), Union(Circle(x, y, 49, 15, 6), Box(x, y, 52, 12, 5, 5, 0)));
        return Union(bar, head);
    });
    Shape("Menu/Check", 64, [](float x, float y) {
        return Union(Segment(x, y, 16, 34, 27, 46), Segment(x, y, 27, 46, 50, 18)) - 5.0f;
    });
    Shape("Menu/Pencil", 64, [](float x, float y) {
        // The widths are subtracted before the Union because they differ: a 12 pixel shaft and a 6
        // pixel point.
        return Union(Segment(x, y, 18, 46, 44, 20) - 6.0f, Segment(x, y, 14, 50, 18, 46) - 3.0f);
    });
    Shape("Menu/Trophy", 64, [](float x, float y) {
        const float cup = Cut(Circle(x, y, 32, 18, 16), Box(x, y, 32, 4, 20, 10, 0));
        const float stem = Box(x, y, 32, 40, 3.5f, 8, 1);
        const float base = Box(x, y, 32, 52, 13, 4, 2);
        const float ears = std::abs(Circle(x, y, 32, 20, 20)) - 2.5f;
        return Union(Union(cup, stem), Union(base, Cut(ears, Box(x, y, 32, 40, 30, 14, 0))));
    });
    // A star outline for stars not yet won.
    Make("Menu/StarSlot", 64, 64, [](float x, float y) {
        float best = 1e9f;
        for (int i = 0; i < 10; ++i) {
            // Ten edges join alternating outer (28) and inner (12) corners, 36 degrees apart. Edge
            // 0 starts at -90 degrees, the top point at (32, 6), and each edge starts where the
            // previous one ended.
            const float r0 = (i % 2 == 0) ? 28.0f : 12.0f, r1 = (i % 2 == 0) ? 12.0f : 28.0f;
            const float a0 = -kPi / 2 + static_cast<float>(i) * kPi / 5, a1 = a0 + kPi / 5;
            best = std::min(best, Segment(x, y, 32 + r0 * std::cos(a0), 34 + r0 * std::sin(a0), 32 + r1 * std::cos(a1),
                                          34 + r1 * std::sin(a1)));
        }
        return Cover(best - 2.0f);
    });
}

// Weapon icons: white on transparent, tinted by the image colour.
void ItemIcons() {
    Shape("Item Icons/Bullet", 64, [](float x, float y) {
        const float body = Box(x, y, 32, 38, 9, 16, 2);
        const float tip = y < 22 ? Circle(x, y, 32, 22, 9) : 1e9f;
        return Union(Union(body, tip), Box(x, y, 32, 56, 11, 3, 1));
    });
    Shape("Item Icons/GuidedMissile", 64, [](float x, float y) {
        const float body = Segment(x, y, 18, 46, 44, 20) - 6.5f;
        const float fins = Union(Segment(x, y, 14, 40, 24, 50) - 3.0f, Segment(x, y, 24, 40, 14, 50) - 3.0f);
        return Union(body, Cut(fins, Circle(x, y, 19, 45, 3)));
    });
    Shape("Item Icons/Shield", 64, [](float x, float y) {
        const float top = 10, bottom = 56;
        if (y < top || y > bottom) return 1.0f;
        const float t = (y - top) / (bottom - top);
        // Straight sides down to t = 0.45, then a curve to a point. The two pieces meet at 22, and
        // at t = 0.8625 the half width is 22 * sqrt(0.25) = 11.
        const float half = t < 0.45f ? 22.0f : 22.0f * std::sqrt(std::max(0.0f, (1 - t) / 0.55f));
        const float outer = std::abs(x - 32) - half;
        return Cut(outer, Segment(x, y, 32, 18, 32, 46) - 2.0f);
    });
    Shape("Item Icons/PlasmaBeam", 64, [](float x, float y) {
        const float core = Box(x, y, 32, 32, 24, 4, 4);
        const float rings = Union(std::abs(Circle(x, y, 14, 32, 9)) - 2.5f, std::abs(Circle(x, y, 50, 32, 7)) - 2.0f);
        return Union(core, rings);
    });
    Shape("Item Icons/Bomb", 64, [](float x, float y) {
        const float ball = Circle(x, y, 29, 38, 18);
        const float neck = Box(x, y, 40, 20, 5, 4, 1);
        const float fuse = Segment(x, y, 42, 16, 50, 8) - 2.0f;
        return Union(Union(ball, neck), fuse);
    });
    // Any weapon: a box with a question mark.
    Shape("Item Icons/Random", 64, [](float x, float y) {
        const float box = std::abs(Box(x, y, 32, 32, 24, 24, 7)) - 3.0f;
        // Removing the ring's lower left quarter leaves the hook of the question mark, which ends
        // at (32, 33), exactly where the stem starts.
        const float hook = Cut(std::abs(Circle(x, y, 32, 25, 8)) - 3.0f, Box(x, y, 24, 30, 8, 6, 0));
        const float stem = Segment(x, y, 32, 33, 32, 38) - 3.0f;
        const float dot = Circle(x, y, 32, 46, 3.5f);
        return Union(box, Union(Union(hook, stem), dot));
    });
    Shape("Item Icons/LightningGun", 64, [](float x, float y) {
        return Union(Union(Segment(x, y, 38, 6, 22, 34), Segment(x, y, 22, 34, 42, 30)), Segment(x, y, 42, 30, 26, 58)) -
               4.0f;
    });
}

// The social gifts: each service's glyph cut out of a rounded app tile, and the gift.
void SocialIcons() {
    // Captured by value below, since the mask functions may outlive this call.
    const auto tile = [](float x, float y) { return Box(x, y, 32, 32, 29, 29, 11); };
    Shape("Social/Facebook", 64, [tile](float x, float y) {
        // The stroke's round end reaches y = 62.5, past the tile's bottom at 61, so the letter
        // runs out through the lower edge.
        const float stem = Segment(x, y, 37, 58, 37, 27) - 4.5f;
        const float hook = Union(Segment(x, y, 37, 27, 41, 19), Segment(x, y, 41, 19, 49, 17)) - 4.5f;
        const float bar = Segment(x, y, 29, 35, 46, 35) - 4.0f;
        return Cut(tile(x, y), Union(stem, Union(hook, bar)));
    });
    Shape("Social/Twitter", 64, [tile](float x, float y) {
        // A bird flying right: round body, raised wing, head with a beak, pointed tail.
        const float body = Circle(x, y, 31, 37, 11);
        const float wing = Cut(Circle(x, y, 25, 28, 12), Circle(x, y, 31, 19, 11));
        const float neck = Segment(x, y, 34, 33, 42, 25) - 6.5f;
        const float head = Circle(x, y, 43, 24, 6.5f);
        const float beak = Segment(x, y, 47, 22, 55, 21) - 2.2f;
        const float tail = Segment(x, y, 22, 42, 11, 46) - 3.0f;
        return Cut(tile(x, y), Union(Union(Union(body, wing), Union(neck, head)), Union(beak, tail)));
    });
    Shape("Social/Instagram", 64, [](float x, float y) {
        // Drawn as strokes instead of being cut from the tile; 25 plus the half stroke of 4 gives
        // the same outer half size of 29.
        const float frame = std::abs(Box(x, y, 32, 32, 25, 25, 11)) - 4.0f;
        const float lens = std::abs(Circle(x, y, 32, 32, 10)) - 4.0f;
        return Union(Union(frame, lens), Circle(x, y, 45, 19, 3.5f));
    });
    Shape("Social/YouTube", 64, [](float x, float y) {
        const float screen = Box(x, y, 32, 32, 29, 21, 11);
        // Outside the triangle's columns the 1 becomes -1 in Cut, which still counts as fully
        // inside, so the screen stays solid there.
        const float play = (x < 26 || x > 43) ? 1.0f : std::abs(y - 32) - (43 - x) * 0.55f;
        return Cut(screen, play);
    });
    Shape("Social/Gift", 64, [](float x, float y) {
        const float box = Box(x, y, 32, 43, 21, 15, 3);
        const float lid = Box(x, y, 32, 25, 25, 6, 2);
        const float ribbon = Union(Box(x, y, 32, 38, 3, 24, 0), Box(x, y, 32, 31, 27, 1.5f, 0));
        const float bow = Union(std::abs(Circle(x, y, 24, 12, 6)) - 2.5f, std::abs(Circle(x, y, 40, 12, 6)) - 2.5f);
        // The bow is joined after the cut, so the ribbon's gap goes through the box and lid but
        // leaves the bow whole.
        return Union(Cut(Union(box, lid), ribbon), bow);
    });
}

}  // namespace

// Later calls return at once, so any menu code can call this before looking up a sprite without
// rebuilding the set.
void MenuSprites::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RewardSprites::RegisterAll();
    Panels();
    Icons();
    ItemIcons();
    SocialIcons();
}

}  // namespace nova
