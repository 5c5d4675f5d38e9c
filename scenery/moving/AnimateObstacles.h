#pragma once
// A scrolling energy barrier: while its line renderer is on screen, the
// texture runs along the line. Each barrier starts at its own random offset
// (its renderer gets its own material copy, so barriers never share one).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace nova {

class LineRenderer;

class AnimateObstacles : public Component {
public:
    float UVTime = 1;  // scroll speed

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    float AnimateUVTime() const { return animateUVTime_; }
    float InitialBeamOffset() const { return initialBeamOffset_; }

private:
    Ref<LineRenderer> lineRenderer_;
    float animateUVTime_ = 0;      // scroll phase in [0, 1]
    float initialBeamOffset_ = 0;  // in [0, 5)
};

}  // namespace nova
