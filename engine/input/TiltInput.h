#pragma once
// Steering by tilting the device: while enabled, keeps the virtual axis
// `axisName` at the device's sideways tilt divided by the full-tilt angle,
// clamped to [-1, 1]. The full-tilt angle is one value shared by every tilt
// control (the options screen sets it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace nova {

class VirtualAxis;

class TiltInput : public Component {
public:
    std::string axisName = "Horizontal";
    float centreAngleOffset = 0.0f;  // degrees added to the measured tilt

    /// Degrees of tilt that give a full axis value; taken as at least 1 degree.
    static void SetFullTiltAngle(float degrees);
    static float FullTiltAngle();

    /// The axis value for a screen-aligned gravity reading.
    static float AxisValue(Vec3 gravity, float fullTiltAngle, float centreAngleOffset = 0.0f);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    std::shared_ptr<VirtualAxis> axis_;
};

}  // namespace nova
