/*
 * Lists a track shape's fields for reflection and tests world points against it.
 */
#include "scenery/track/TrackShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

#include <cmath>

namespace nova {

void TrackShape::Reflect(Reflector& r) {
    r("kind", kind);
    r("isTrigger", isTrigger);
    r("friction", friction);
    r("size", size);
    r("center", center);
    r("radius", radius);
    r("vertices", vertices);
    r("triangles", triangles);
}

// Works in the object's frame, edges included: a box with size.x 4 accepts local x from -2 to 2
// around its center. Spheres ignore center, and a mesh holds no point.
bool TrackShape::Contains(const Vec3& worldPoint) const {
    const Vec3 local = GetTransform().InverseTransformPoint(worldPoint) - (kind == TrackShapeKind::Box ? center : Vec3(0.0f));
    switch (kind) {
        case TrackShapeKind::Box:
            return std::abs(local.x) <= 0.5f * size.x && std::abs(local.y) <= 0.5f * size.y &&
                   std::abs(local.z) <= 0.5f * size.z;
        case TrackShapeKind::Sphere:
            return glm::length(local) <= radius;
        case TrackShapeKind::Mesh:
            return false;
    }
    return false;
}

}  // namespace nova
