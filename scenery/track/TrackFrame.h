#pragma once
// The road at one place along the loop: the centre of the surface, the unit
// axes (tangent along the travel, up out of the banked surface, right across
// it), the half width and the banking.
#include "engine/core/Math.h"

namespace nova {

struct TrackFrame {
    float distance = 0;   // metres from the start line along the travel
    Vec3 position{0.0f};  // centre line on the surface
    Vec3 tangent{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    float halfWidth = 8;
    float banking = 0;    // degrees, positive: right edge lower
    bool road = true;     // false inside a jump's gap

    // A point `lateral` metres to the right of the centre and `height` above the surface.
    Vec3 At(float lateral, float height = 0) const { return position + right * lateral + up * height; }
    Quat Rotation() const { return nova::Rotation::LookRotation(tangent, up); }
};

// Position and rotation of a placed thing.
struct TrackPose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
};

// An oriented box (trigger volumes, obstacles, boundary pieces).
struct TrackBox {
    TrackPose pose;
    Vec3 halfExtents{1.0f};  // along the pose's right, up and forward axes
    Vec3 center{0.0f};       // the box's middle in the pose's frame
};

}  // namespace nova
