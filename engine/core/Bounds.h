#pragma once
// An axis-aligned box in world or local space, shared by rendering (culling)
// and physics (collider bounds).
#include "engine/core/Math.h"

namespace nova {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min, max); }
};

}  // namespace nova
