#pragma once
// The look of a moving barrier: a glowing line through `points` (in the
// object's space) drawn with a banded energy texture, tiled along its length
// so AnimateObstacles can run the bands along it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace nova {

class EnergyBarrier : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.6f;
    Color color{0.3f, 0.9f, 1.0f, 1};
    float tiles = 0.25f;  // texture repeats per metre

    void Reflect(Reflector& r) override;
    void Awake() override;
};

}  // namespace nova
