#pragma once
// The ribbon a moving object leaves behind: points older than `time` seconds
// fall off the end; width and colour run from the newest point to the oldest.
#include "engine/render/Gradient.h"
#include "engine/render/RenderVertex.h"

#include <glm/glm.hpp>

#include <vector>

namespace nova {

struct TrailSettings {
    float time = 5.0f;
    float startWidth = 1.0f;   // at the object
    float endWidth = 0.0f;     // at the oldest point
    ColorGradient color{glm::vec4(1.0f)};  // 0 = at the object, 1 = oldest
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int maxPoints = 512;
};

class TrailGeometry {
public:
    explicit TrailGeometry(TrailSettings s = {}) : settings_(std::move(s)) {}
    TrailSettings& Settings() { return settings_; }
    const TrailSettings& Settings() const { return settings_; }

    // Records the object's position at time `now` (seconds) and drops old points.
    // Records the head's point and drops old ones; when the trail is to be
    // drawn, rebuilds Strip().
    void Update(float now, const glm::vec3& position, bool forDrawing = true);
    void Clear();
    int PointCount() const { return static_cast<int>(count_); }
    // Room for points before the buffer must grow (it keeps its size).
    int PointCapacity() const { return static_cast<int>(ring_.size()); }
    // The strip for drawing (world space); empty with fewer than two points.
    const std::vector<RibbonVertex>& Strip() const { return strip_; }
    glm::vec3 BoundsCenter() const { return center_; }
    float BoundsRadius() const { return radius_; }

private:
    struct Point {
        glm::vec3 position;
        float time;
    };
    void Build(float now, const glm::vec3& head);
    // The recorded points are a ring over ring_: count_ of them from first_,
    // oldest first. The ring grows (keeping its order) only when full, to the
    // most points `time` can hold at the interval between updates, so a
    // steady trail records and drops points without allocating.
    const Point& At(std::size_t i) const {
        std::size_t j = first_ + i;
        return ring_[j < ring_.size() ? j : j - ring_.size()];
    }
    void DropOldest();
    void Push(const Point& p, float interval);
    void Grow(float interval);
    TrailSettings settings_;
    std::vector<Point> ring_;
    std::size_t first_ = 0, count_ = 0;
    float lastUpdate_ = 0.0f;
    bool updated_ = false;
    std::vector<RibbonVertex> strip_;
    glm::vec3 center_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace nova
