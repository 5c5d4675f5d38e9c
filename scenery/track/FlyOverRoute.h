#pragma once
// The panning camera's fly-over of one track: camera poses at times, played
// from the first key to the last. Positions are joined by a smooth curve and
// rotations by spherical interpolation. `enableMainCameraAt` is when the race
// camera should take over the picture (the "EnableMainCamera" moment) and the
// route's end is when the countdown should begin ("playCountDownAnim").
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace nova {

struct FlyOverKey {
    float time = 0;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    void Reflect(Reflector& r);
};

class FlyOverRoute : public Component {
public:
    std::vector<FlyOverKey> keys;   // in time order
    float enableMainCameraAt = 0;   // seconds

    void Reflect(Reflector& r) override;

    float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    // The pose at `time` (clamped to the route). False when there are no keys.
    bool Evaluate(float time, Vec3& position, Quat& rotation) const;
};

}  // namespace nova
