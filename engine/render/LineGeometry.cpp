/*
 * Turns a list of points into a ribbon strip with two vertices per point, plus a bounding sphere.
 * The setters change only the settings, so the strip and bounds stay as they were until the next
 * Build. Build gathers world-space points, measures the line, then derives width, colour and
 * texture coordinate from the distance covered.
 */
#include "engine/render/LineGeometry.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace nova {

void LineGeometry::SetPositionCount(int n) { settings_.positions.resize(static_cast<std::size_t>(std::max(0, n))); }

void LineGeometry::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= PositionCount()) {
        Log::warning("LineGeometry: position {} is outside 0..{}", index, PositionCount() - 1);
        return;
    }
    settings_.positions[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineGeometry::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return settings_.positions[static_cast<std::size_t>(index)];
}

void LineGeometry::Build(const glm::mat4& localToWorld) {
    strip_.clear();
    world_.clear();
    for (const glm::vec3& p : settings_.positions)
        world_.push_back(settings_.useWorldSpace ? p : glm::vec3(localToWorld * glm::vec4(p, 1.0f)));
    // Closing repeats the first point: 4 points give n = 5 and 10 vertices. Two points are left
    // open.
    if (settings_.loop && world_.size() > 2) world_.push_back(world_.front());
    const std::size_t n = world_.size();
    if (n < 2) {
        radius_ = 0.0f;
        return;
    }
    float total = 0.0f;
    for (std::size_t i = 1; i < n; ++i) total += glm::length(world_[i] - world_[i - 1]);
    float along = 0.0f;
    glm::vec3 lo(world_[0]), hi(lo);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::length(world_[i] - world_[i - 1]);
        glm::vec3 tangent;
        // Both ends of a closed line lie at the same place, so they share the direction from the
        // last distinct point to the second one, and the strip's edges meet there.
        if (settings_.loop && n > 3 && (i == 0 || i == n - 1)) tangent = world_[1] - world_[n - 2];
        else tangent = world_[std::min(i + 1, n - 1)] - world_[i > 0 ? i - 1 : 0];
        // If all points coincide, the length is 0 and the index supplies the fraction, which
        // avoids dividing by zero.
        float f = total > 0 ? along / total : float(i) / float(n - 1);
        float width = settings_.startWidth + (settings_.endWidth - settings_.startWidth) * f;
        float u = settings_.textureMode == LineTextureMode::Tile ? along * settings_.textureScale
                                                                 : f * settings_.textureScale;
        std::uint32_t c = PackColor(settings_.color.Evaluate(f));
        strip_.push_back({world_[i], tangent, {u, 0.0f}, c, -0.5f * width});
        strip_.push_back({world_[i], tangent, {u, 1.0f}, c, 0.5f * width});
        lo = glm::min(lo, world_[i]);
        hi = glm::max(hi, world_[i]);
    }
    center_ = (lo + hi) * 0.5f;
    // lo and hi cover only the centre line, so the larger width is added to take in the strip's
    // edges.
    radius_ = glm::length(hi - lo) * 0.5f + std::max(settings_.startWidth, settings_.endWidth);
}

}  // namespace nova
