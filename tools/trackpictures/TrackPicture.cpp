/*
 * Renders a track preview into a float colour buffer and converts it to a PixelImage at the very
 * end. Draw paints the sky, then, if the curve is valid, gets a camera from Frame and projects the
 * road strips, edges and start line through it. Triangle tests and updates the canvas depth, while
 * Glow adds light without looking at depth, so the edge and start glows shine over the finished
 * road. The order matters: the sky overwrites every pixel and must come first, and the tone curve
 * comes last because summed light may exceed 1.
 */
#include "tools/trackpictures/TrackPicture.h"

#include "scenery/track/TrackCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace nova {

namespace {

// Row-major pixels with a depth per pixel, where 1e30 means nothing drawn yet. At does no range
// check; Blend and Add drop pixels outside, so shapes may hang over the border. The member order
// matters, since depth takes its size from px.
struct Canvas {
    int w, h;
    std::vector<glm::vec3> px;
    std::vector<float> depth;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height)), depth(px.size(), 1e30f) {}
    glm::vec3& At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    void Blend(int x, int y, const glm::vec3& c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        glm::vec3& p = At(x, y);
        p = p * (1 - a) + c * a;
    }
    void Add(int x, int y, const glm::vec3& c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        At(x, y) += c;
    }
};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

struct Projected {
    float x, y, z;  // pixels, and distance from the eye
    bool ok;
};

struct Camera {
    Vec3 eye, forward, right, up;
    float focal, cx, cy;
    Projected Project(const Vec3& p) const {
        const Vec3 d = p - eye;
        const float z = glm::dot(d, forward);
        // Points nearer than 0.5 or behind the eye would divide by a tiny or negative z. They come
        // back with ok false and no usable x and y, so callers test ok first.
        if (z < 0.5f) return {0, 0, z, false};
        // Up is subtracted because pixel rows count downwards.
        return {cx + focal * glm::dot(d, right) / z, cy - focal * glm::dot(d, up) / z, z, true};
    }
};

// Fills a triangle with a colour, keeping the nearest surface per pixel.
void Triangle(Canvas& c, const Projected& a, const Projected& b, const Projected& d, const glm::vec3& col, float alpha) {
    // There is no clipping: one unusable corner drops the whole triangle.
    if (!a.ok || !b.ok || !d.ok) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
    const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
    const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
    // Twice the signed area. Dividing the weights by it cancels the sign, so both windings fill; a
    // sliver near zero is skipped before it becomes a divisor.
    const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    if (std::abs(area) < 1e-6f) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Samples at the pixel's centre. Each weight belongs to the corner opposite its edge,
            // and a negative one means the sample lies outside.
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((b.x - px) * (d.y - py) - (b.y - py) * (d.x - px)) / area;
            const float w1 = ((d.x - px) * (a.y - py) - (d.y - py) * (a.x - px)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * a.z + w1 * b.z + w2 * d.z;
            float& depth = c.depth[static_cast<std::size_t>(y * c.w + x)];
            // The 0.05 tolerance lets surfaces at nearly the same depth, such as adjoining strips,
            // paint over each other. Storing the minimum keeps that slack from pushing the depth
            // backwards.
            if (z > depth + 0.05f) continue;
            depth = std::min(depth, z);
            c.Blend(x, y, col, alpha);
        }
}

void Glow(Canvas& c, float x, float y, float radius, const glm::vec3& col) {
    // At 2.5 radii the falloff is exp(-6.25), about 0.002, so cutting the square off there leaves
    // no visible rim.
    const int r = static_cast<int>(std::ceil(radius * 2.5f));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / radius;
            c.Add(static_cast<int>(x) + dx, static_cast<int>(y) + dy, col * std::exp(-d * d));
        }
}

void Sky(Canvas& c, const TrackScenery& s) {
    // Seeding from the track gives repeated runs the same sky. The nebula centres and the stars
    // share this one sequence, so an extra draw in between moves all the stars.
    std::mt19937 rng(static_cast<unsigned>(s.skySeed));
    std::uniform_real_distribution<float> u(0, 1);
    const glm::vec3 zenith = Rgb(s.zenith), horizon = Rgb(s.horizon);
    const glm::vec3 na = Rgb(s.nebulaA) * s.nebulaIntensity, nb = Rgb(s.nebulaB) * s.nebulaIntensity;
    // Centres are fractions of the canvas, which puts the nebulae at the same relative place in
    // every picture size.
    const float ax = u(rng) * c.w, ay = u(rng) * c.h * 0.5f, bx = u(rng) * c.w, by = u(rng) * c.h * 0.6f;
    const float scale = static_cast<float>(c.w);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(c.h);
            glm::vec3 col = zenith * (1 - t) + horizon * t;
            const float da = std::hypot(x - ax, y - ay) / (0.45f * scale), db = std::hypot(x - bx, y - by) / (0.35f * scale);
            col += na * std::exp(-da * da) * 0.45f + nb * std::exp(-db * db) * 0.45f;
            c.At(x, y) = col;
        }
    // Star count follows the pixel count: at density 1, 800 by 450 gives 7200 stars and 320 by 180
    // gives 1152.
    const int stars = static_cast<int>(static_cast<float>(c.w * c.h) * s.starDensity * 0.02f);
    for (int i = 0; i < stars; ++i) {
        // The product of two draws leans towards small values, so dim stars outnumber bright ones.
        const float b = 0.3f + 0.7f * u(rng) * u(rng);
        Glow(c, u(rng) * c.w, u(rng) * c.h, 0.5f + 0.6f * u(rng) * scale / 640.0f, glm::vec3(0.8f, 0.9f, 1.0f) * b);
    }
}

// The camera looks at the loop's middle from above and behind the start line,
// far enough back for the whole loop to fit.
Camera Frame(const TrackCurve& curve, int w, int h) {
    Vec3 lo(1e9f), hi(-1e9f);
    const float length = curve.Length();
    for (float d = 0; d < length; d += 4) {
        const Vec3 p = curve.CentreAt(d);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the larger horizontal extent, plus 12 so that even a tiny loop keeps the eye at a
    // distance.
    const float radius = std::max(hi.x - lo.x, hi.z - lo.z) * 0.5f + 12;
    Vec3 back = curve.CentreAt(0) - centre;
    back.y = 0;
    // A start almost above the middle gives no usable direction, and normalizing a zero vector
    // would yield NaN.
    if (glm::length(back) < 1) back = Vec3(0, 0, -1);
    back = glm::normalize(back);
    Camera cam{};
    cam.eye = centre + back * (radius * 1.35f) + Vec3(0, radius * 1.25f, 0);
    cam.forward = glm::normalize(centre - cam.eye);
    // Since the eye is always set back horizontally, forward is never vertical and this cross
    // product cannot vanish.
    cam.right = glm::normalize(glm::cross(Vec3(0, 1, 0), cam.forward));
    cam.up = glm::cross(cam.forward, cam.right);
    // Fit the loop into the picture with a margin.
    cam.cx = cam.cy = 0;
    // Projects with focal 1 and no offset first. Projection is linear in focal, so the measured
    // bounds can simply be scaled afterwards.
    cam.focal = 1;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (float d = 0; d < length; d += 4) {
        const TrackFrame f = curve.Frame(d);
        for (float side : {-1.0f, 1.0f}) {
            const Projected p = cam.Project(f.At(side * f.halfWidth));
            if (!p.ok) continue;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    const float spanX = std::max(x1 - x0, 1e-4f), spanY = std::max(y1 - y0, 1e-4f);
    // The tighter axis decides. In an 800 by 450 picture, spans of 1.0 and 0.5 give 688 and 720,
    // so 688 is used and both fit.
    cam.focal = std::min(w * 0.86f / spanX, h * 0.8f / spanY);
    // Moves the middle of the projected bounds to the middle of the picture.
    cam.cx = w * 0.5f - cam.focal * (x0 + x1) * 0.5f;
    cam.cy = h * 0.5f - cam.focal * (y0 + y1) * 0.5f;
    return cam;
}

}  // namespace

PixelImage TrackPicture::Draw(const TrackDescription& track, int width, int height) {
    Canvas c(width, height);
    Sky(c, track.scenery);
    TrackCurve curve(track);
    if (curve.Valid()) {
        const Camera cam = Frame(curve, width, height);
        const float length = curve.Length();
        // Caps the work at roughly 900 strips: a length of 1800 gives a step of 2, and anything
        // below 900 uses 1.
        const float step = std::max(1.0f, length / 900.0f);
        const glm::vec3 road = Rgb(track.scenery.roadColor) * 1.6f + glm::vec3(0.04f);
        const glm::vec3 edge = Rgb(track.scenery.edgeColor), line = Rgb(track.scenery.lineColor);
        const glm::vec3 light = glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
        // Glows grow with the picture height, 1 pixel at 180 and 2.5 at 450, so both sizes look
        // alike.
        const float glowSize = static_cast<float>(height) / 180.0f;
        for (float d = 0; d < length; d += step) {
            // The last strip is cut at the curve's length instead of running past it.
            const TrackFrame a = curve.Frame(d), b = curve.Frame(std::min(d + step, length));
            if (!a.road) continue;
            const float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(glm::vec3(a.up), light));
            // Alternating 12 m bands, the second 15% darker, make distance readable on the plain
            // road.
            const glm::vec3 col = (std::fmod(d, 24.0f) < 12.0f ? road : road * 0.85f) * shade;
            const Projected al = cam.Project(a.At(-a.halfWidth)), ar = cam.Project(a.At(a.halfWidth));
            const Projected bl = cam.Project(b.At(-b.halfWidth)), br = cam.Project(b.At(b.halfWidth));
            Triangle(c, al, ar, br, col, 1.0f);
            Triangle(c, al, br, bl, col, 1.0f);
            // Centre chevrons every 12 m.
            if (std::fmod(d, 12.0f) < step) {
                const Projected m = cam.Project(a.At(0, 0.05f));
                if (m.ok) Glow(c, m.x, m.y, glowSize * 0.6f, line * 0.5f);
            }
        }
        // Edges glow over the road, far first so near ones stay bright.
        for (float d = 0; d < length; d += step * 0.5f) {
            const TrackFrame f = curve.Frame(d);
            if (!f.road) continue;
            for (float side : {-1.0f, 1.0f}) {
                const Projected p = cam.Project(f.At(side * f.halfWidth, 0.1f));
                // The size factor is 480 / z within limits: 1.6 up to a distance of 300, 1 at 480
                // and 0.6 from 800 on.
                if (p.ok) Glow(c, p.x, p.y, glowSize * std::clamp(60.0f / p.z * 8.0f, 0.6f, 1.6f), edge * 0.55f);
            }
        }
        // The start line: a bright orange bar across the road.
        const TrackFrame s = curve.Frame(0);
        for (float l = -s.halfWidth; l <= s.halfWidth; l += 0.5f) {
            const Projected p = cam.Project(s.At(l, 0.2f));
            if (p.ok) Glow(c, p.x, p.y, glowSize * 1.4f, glm::vec3(1.0f, 0.5f, 0.05f) * 0.7f);
        }
    }
    PixelImage image(width, height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec3 p = c.At(x, y);
            // Soft tone curve and a vignette towards the corners.
            const float vx = (x + 0.5f) / width - 0.5f, vy = (y + 0.5f) / height - 0.5f;
            // In a corner the squared offsets sum to about 0.5, which darkens it to about 65%.
            p *= 1.0f - 0.7f * (vx * vx + vy * vy);
            // Maps 0 to 0 and 0.9 to 0.85, and reaches full white near 1.29; the clamp cuts what
            // lies above.
            p = p / (p + glm::vec3(0.9f)) * 1.7f;
            image.SetPixel(x, y, glm::vec4(glm::clamp(p, 0.0f, 1.0f), 1.0f));
        }
    return image;
}

}  // namespace nova
