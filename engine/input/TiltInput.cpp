/*
 * Feeds the current InputSystem's tilt reading into a virtual axis on each Update, between
 * registering the axis in OnEnable and giving it up in OnDisable. The full-tilt angle is shared by
 * all instances and read afresh, so a change shows at the next Update.
 */
#include "engine/input/TiltInput.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kMinimumFullTiltAngle = 1.0f;  // degrees; keeps the division finite
float gFullTiltAngle = 50.0f;                 // degrees
}  // namespace

void TiltInput::SetFullTiltAngle(float degrees) {
    // NaN and infinity also fall back to the minimum, so the shared angle stays finite.
    if (!std::isfinite(degrees) || degrees < kMinimumFullTiltAngle) {
        Log::warning("Full tilt angle {} is too small; using {} degrees", degrees, kMinimumFullTiltAngle);
        degrees = kMinimumFullTiltAngle;
    }
    gFullTiltAngle = degrees;
}

float TiltInput::FullTiltAngle() { return gFullTiltAngle; }

float TiltInput::AxisValue(Vec3 gravity, float fullTiltAngle, float centreAngleOffset) {
    float full = std::max(fullTiltAngle, kMinimumFullTiltAngle);
    // With a full angle of 50, a tilt of 20 and an offset of 5 give 25 / 50 = 0.5.
    float angle = TiltSource::SidewaysAngle(gravity) + centreAngleOffset;
    return std::clamp(angle / full, -1.0f, 1.0f);
}

void TiltInput::OnEnable() {
    InputSystem* input = InputSystem::Current();
    if (!input) {
        Log::warning("TiltInput on '{}' found no input system", GetGameObject().Name());
        return;
    }
    axis_ = input->Axes().RegisterAxis(axisName);
}

void TiltInput::Update() {
    InputSystem* input = InputSystem::Current();
    if (!input || !axis_) return;
    axis_->Update(AxisValue(input->Acceleration(), gFullTiltAngle, centreAngleOffset));
}

void TiltInput::OnDisable() {
    // Removal goes by name, so it is done only while our own axis is still registered.
    if (InputSystem* input = InputSystem::Current(); input && axis_ && axis_->IsRegistered())
        input->Axes().RemoveAxis(axisName);
    axis_.reset();
}

void TiltInput::Reflect(Reflector& r) {
    r("axisName", axisName);
    r("centreAngleOffset", centreAngleOffset);
}

}  // namespace nova
