#pragma once
// Keeps a sprite or a world-space canvas turned the way the main camera
// looks, and grows it with distance so it stays readable: scale 1 at 5 m or
// nearer, 1.5 at 30 m or farther, interpolated on the squared distance.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace nova {

class Camera;

class CameraFacingBillboard : public Component {
public:
    float minimumDistanceScale = 1, maximumDistanceScale = 1.5f;
    float minimumDistance = 5, maximumDistance = 30;

    void Reflect(Reflector& r) override;
    void Start() override;
    void LateUpdate() override;

    // The scale at `distanceSquared` from the camera.
    float ScaleAt(float distanceSquared) const;

private:
    Camera* MainCamera();
    Ref<Camera> camera_;
};

}  // namespace nova
