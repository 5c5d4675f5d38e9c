#pragma once
// Keyboard and game controller for the same controls the touch screen has:
// arrows or A/D (left stick, d-pad) steer on "Horizontal", up/down or W/S
// (triggers) drive "Vertical", Space and Left Shift (A and X, or the
// shoulder buttons) press the fire buttons of item slots 0 and 1. It writes
// an axis only while its keys or stick are in use, and 0 once when they are
// let go, so the touch controls keep the axes otherwise. It runs in the late
// frame step, after the touch controls have written theirs.
#include "engine/core/Component.h"
#include "flight/controls/FireInputs.h"

namespace nova {

class DesktopShipInput : public Component {
public:
    float stickDeadZone = 0.2f;

    void LateUpdate() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    // Keyboard and controller values of this frame (0 when unused).
    float SteeringValue(bool& active) const;
    float ThrottleValue(bool& active) const;

private:
    // `source`: who pressed, when `pressed`.
    void Fire(int slot, bool pressed, bool released, FireSource source);
    float DeadZone(float v) const;

    bool steering_ = false;
    bool throttling_ = false;
    // A key tapped down and up within one frame stays pressed until the next,
    // so the weapons see at least one frame of fire.
    bool releaseNextFrame_[2] = {false, false};
};

}  // namespace nova
