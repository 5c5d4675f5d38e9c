/*
 * Records where an object has been and turns those points into a ribbon of vertex pairs. Each
 * Update drops expired points, may add one, and then either rebuilds the strip and its bounding
 * sphere or leaves the strip empty. Points stay ordered from oldest to newest, which both the
 * expiry and the fade along the trail rely on.
 */
#include "engine/render/TrailGeometry.h"

#include "engine/render/Mesh.h"

#include <algorithm>

namespace nova {

void TrailGeometry::Clear() {
    points_.clear();
    strip_.clear();
}

void TrailGeometry::Update(float now, const glm::vec3& position, bool forDrawing) {
    const float life = std::max(0.0f, settings_.time);
    // Counting stops at the first point young enough. With a life of 1 and now = 5, times 3.5, 3.9
    // and 4.2 lose the first two.
    std::size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].time > life) ++drop;
    if (drop) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    // With emitting off, no points are added and the rest fade out with age.
    if (settings_.emitting) {
        float minDist = std::max(0.0f, settings_.minVertexDistance);
        if (points_.empty() || glm::length(position - points_.back().position) >= minDist)
            points_.push_back({position, now});
        if (static_cast<int>(points_.size()) > std::max(2, settings_.maxPoints)) points_.erase(points_.begin());
    }
    if (forDrawing) Build(now, position);
    else strip_.clear();
}

void TrailGeometry::Build(float now, const glm::vec3& head) {
    strip_.clear();
    // The newest end follows the object between recorded points.
    std::size_t n = points_.size();
    // The distance test avoids a zero-length last segment when the object sits on its newest
    // point.
    bool addHead = settings_.emitting && n > 0 && glm::length(head - points_.back().position) > 1e-5f;
    std::size_t total = n + (addHead ? 1 : 0);
    if (total < 2) {
        radius_ = 0.0f;
        return;
    }
    // Keeps the age division below away from zero.
    const float life = std::max(1e-4f, settings_.time);
    glm::vec3 lo(points_[0].position), hi(lo);
    auto at = [&](std::size_t i) { return i < n ? points_[i].position : head; };
    auto ageOf = [&](std::size_t i) { return i < n ? (now - points_[i].time) / life : 0.0f; };
    for (std::size_t i = 0; i < total; ++i) {
        glm::vec3 p = at(i);
        // Runs from the previous point to the next, or along the single segment at either end. Its
        // length is not normalised.
        glm::vec3 tangent = at(std::min(i + 1, total - 1)) - at(i > 0 ? i - 1 : 0);
        float age = std::clamp(ageOf(i), 0.0f, 1.0f);
        // Start width 1 and end width 0 give 0.75 at age 0.25.
        float width = settings_.startWidth + (settings_.endWidth - settings_.startWidth) * age;
        std::uint32_t c = PackColor(settings_.color.Evaluate(age));
        float u = 1.0f - age;
        // Both vertices sit on the centre line; the signed half width tells the two sides apart.
        strip_.push_back({p, tangent, {u, 0.0f}, c, -0.5f * width});
        strip_.push_back({p, tangent, {u, 1.0f}, c, 0.5f * width});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    center_ = (lo + hi) * 0.5f;
    // The box holds only centre points, so the larger width is added to cover the ribbon's sides.
    radius_ = glm::length(hi - lo) * 0.5f + std::max(settings_.startWidth, settings_.endWidth);
}

}  // namespace nova
