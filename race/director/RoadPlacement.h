#pragma once
// Puts an object down on the road: a ray of `length` from its position along
// `down` against the layer "Road"; on a hit its up axis is turned onto the
// road's normal and it is lifted to the hit point plus `lift` along that axis.
#include "engine/core/Math.h"

namespace nova {

class Transform;

class RoadPlacement {
public:
    static constexpr float kRayLength = 2.0f;
    static constexpr float kLift = 0.8f;
    // False (and the object left as it is) when the ray finds no road.
    static bool PlaceOnRoad(Transform& object, const Vec3& down, float length = kRayLength, float lift = kLift);
};

}  // namespace nova
