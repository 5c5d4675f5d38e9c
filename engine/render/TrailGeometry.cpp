/*
 * Records a moving position as timed points in a ring buffer and turns them into a ribbon strip.
 * Each Update first drops expired points, then may record a new one, and last builds or clears the
 * strip. Points are stored oldest first, so index 0 is the tail and count_ - 1 the newest, and
 * both expiry and the tangents rely on that order.
 */
#include "engine/render/TrailGeometry.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr std::size_t kFirstCapacity = 32;  // 0.4 s at 80 updates a second
}  // namespace

void TrailGeometry::Clear() {
    first_ = count_ = 0;
    strip_.clear();
}

// Needs at least one point, as count_ is unsigned and would wrap below zero. In a ring of 32,
// first_ goes from 31 back to 0.
void TrailGeometry::DropOldest() {
    first_ = first_ + 1 < ring_.size() ? first_ + 1 : 0;
    if (--count_ == 0) first_ = 0;
}

void TrailGeometry::Grow(float interval) {
    // One more than the cap: a point is added before the oldest over the cap
    // is dropped.
    const std::size_t limit = static_cast<std::size_t>(std::max(2, settings_.maxPoints)) + 1;
    std::size_t want = ring_.empty() ? kFirstCapacity : ring_.size() * 2;
    const float life = std::max(0.0f, settings_.time);
    if (interval > 0.0f && !ring_.empty()) {
        // Points live `life` seconds and at most one comes per update.
        const float fit = std::ceil(life / interval) + 2.0f;
        // Compared as floats before the cast, since a tiny interval can give a value too large to
        // convert. With time 5 and interval 0.03125, fit is 160 + 2 = 162, which beats doubling 32
        // to 64.
        if (fit < static_cast<float>(limit)) want = std::max(want, static_cast<std::size_t>(fit));
        else want = limit;
    }
    // count_ + 1 keeps a free slot for Push even if maxPoints was lowered below the points held.
    want = std::max(std::min(want, limit), count_ + 1);
    std::vector<Point> grown(want);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = At(i);
    ring_.swap(grown);
    first_ = 0;
}

void TrailGeometry::Push(const Point& p, float interval) {
    if (count_ == ring_.size()) Grow(interval);
    // Worked out after Grow, which resets first_. With first_ 20, count_ 20 and a ring of 32, slot
    // 40 wraps to 8.
    std::size_t j = first_ + count_;
    if (j >= ring_.size()) j -= ring_.size();
    ring_[j] = p;
    ++count_;
}

void TrailGeometry::Update(float now, const glm::vec3& position, bool forDrawing) {
    const float interval = updated_ ? now - lastUpdate_ : 0.0f;
    lastUpdate_ = now;
    updated_ = true;
    const float life = std::max(0.0f, settings_.time);
    while (count_ > 0 && now - At(0).time > life) DropOldest();
    if (settings_.emitting) {
        float minDist = std::max(0.0f, settings_.minVertexDistance);
        // Distance is measured from the last recorded point, not the last update, so slow movement
        // still adds up to a new point.
        if (count_ == 0 || glm::length(position - At(count_ - 1).position) >= minDist) Push({position, now}, interval);
        if (count_ > static_cast<std::size_t>(std::max(2, settings_.maxPoints))) DropOldest();
    }
    if (forDrawing) Build(now, position);
    else strip_.clear();
}

void TrailGeometry::Build(float now, const glm::vec3& head) {
    strip_.clear();
    // The newest end follows the object between recorded points.
    const std::size_t n = count_;
    bool addHead = settings_.emitting && n > 0 && glm::length(head - At(n - 1).position) > 1e-5f;
    std::size_t total = n + (addHead ? 1 : 0);
    if (total < 2) {
        radius_ = 0.0f;
        return;
    }
    // Sized with the ring: grows only when the ring does.
    strip_.reserve(2 * (ring_.size() + 1));
    const float life = std::max(1e-4f, settings_.time);
    glm::vec3 lo(At(0).position), hi(lo);
    auto at = [&](std::size_t i) { return i < n ? At(i).position : head; };
    auto ageOf = [&](std::size_t i) { return i < n ? (now - At(i).time) / life : 0.0f; };
    for (std::size_t i = 0; i < total; ++i) {
        glm::vec3 p = at(i);
        // Spans both neighbours, or one at the ends, and is not normalised: points at x = 0, 1, 3
        // give 1, 3 and 2.
        glm::vec3 tangent = at(std::min(i + 1, total - 1)) - at(i > 0 ? i - 1 : 0);
        float age = std::clamp(ageOf(i), 0.0f, 1.0f);
        float width = settings_.startWidth + (settings_.endWidth - settings_.startWidth) * age;
        std::uint32_t c = PackColor(settings_.color.Evaluate(age));
        float u = 1.0f - age;
        strip_.push_back({p, tangent, {u, 0.0f}, c, -0.5f * width});
        strip_.push_back({p, tangent, {u, 1.0f}, c, 0.5f * width});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    center_ = (lo + hi) * 0.5f;
    // The box holds only the centre line, so the larger width is added to cover the ribbon's
    // sides.
    radius_ = glm::length(hi - lo) * 0.5f + std::max(settings_.startWidth, settings_.endWidth);
}

}  // namespace nova
