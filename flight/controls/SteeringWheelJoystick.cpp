/*
 * Converts finger movement around the wheel's centre into a wheel angle, and that angle into an
 * axis value. The pointer handlers only change wheelAngle; Update springs a released wheel back,
 * writes the axis and turns the graphic each frame. Start must have measured the centre before
 * touches make sense.
 */
#include "flight/controls/SteeringWheelJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>

namespace nova {

void SteeringWheelJoystick::Reflect(Reflector& r) {
    r("horizontalAxisName", horizontalAxisName);
    r("UI_Element", UI_Element);
    r("maximumSteeringAngle", maximumSteeringAngle);
    r("wheelReleasedSpeed", wheelReleasedSpeed);
}

void SteeringWheelJoystick::OnEnable() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    m_HorizontalVirtualAxis = input->Axes().FindAxis(horizontalAxisName);
    if (!m_HorizontalVirtualAxis) m_HorizontalVirtualAxis = input->Axes().RegisterAxis(horizontalAxisName);
}

void SteeringWheelJoystick::OnDisable() {
    if (InputSystem* input = InputSystem::Current(); input && m_HorizontalVirtualAxis && m_HorizontalVirtualAxis->IsRegistered())
        input->Axes().RemoveAxis(horizontalAxisName);
    m_HorizontalVirtualAxis.reset();
    // A wheel hidden in mid-drag may get no pointer-up, so the hold is dropped here and it springs
    // back once shown again.
    wheelBeingHeld = false;
}

void SteeringWheelJoystick::Start() {
    if (Image* img = UI_Element.Get()) rectT = img->GetGameObject().GetComponent<RectTransform>();
    if (!rectT) rectT = GetComponent<RectTransform>();
    UpdateRect();
}

// The centre is stored, not tracked: if the wheel moves or is resized, this has to run again
// before the next touch.
void SteeringWheelJoystick::UpdateRect() {
    RectTransform* rect = rectT.Get();
    if (!rect) return;
    const auto corners = rect->WorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec3& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    const float width = right - left, height = top - bottom;
    centerPoint = {left + width / 2, top - height / 2};
}

float SteeringWheelJoystick::TouchAngle(Vec2 touch) const {
    const Vec2 d = touch - centerPoint;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A touch exactly on the centre has no direction, and dividing by its length would fail.
    if (length <= 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// Without this, small turns would be swallowed until the finger had passed the drag threshold.
void SteeringWheelJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void SteeringWheelJoystick::OnPointerDown(PointerEventData& e) {
    wheelBeingHeld = true;
    wheelPrevAngle = TouchAngle(e.position);
}

void SteeringWheelJoystick::DragTo(Vec2 touch) {
    const float a = TouchAngle(touch);
    const Vec2 d = touch - centerPoint;
    // The angle is unsigned, so clockwise motion raises it on the right half and lowers it on the
    // left: 30 to 50 on the right and 100 to 80 on the left both add 20. Close to the hub tiny
    // movements swing the angle wildly, so they do not turn the wheel.
    if (d.x * d.x + d.y * d.y > kHubDeadZone * kHubDeadZone) {
        if (touch.x > centerPoint.x)
            wheelAngle += a - wheelPrevAngle;
        else
            wheelAngle -= a - wheelPrevAngle;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Stored even inside the hub zone, so leaving it does not add a jump.
    wheelPrevAngle = a;
}

void SteeringWheelJoystick::OnDrag(PointerEventData& e) {
    if (wheelBeingHeld) DragTo(e.position);
}

void SteeringWheelJoystick::OnPointerUp(PointerEventData& e) {
    DragTo(e.position);
    wheelBeingHeld = false;
}

void SteeringWheelJoystick::Update() {
    if (!wheelBeingHeld && !Mathf::Approximately(wheelAngle, 0.0f)) {
        const float step = wheelReleasedSpeed * Time::DeltaTime();
        // The last step lands exactly on 0 instead of swinging past it. At 200 degrees per second
        // a full lock of 200 takes one second.
        if (std::abs(wheelAngle) <= step)
            wheelAngle = 0.0f;
        else
            wheelAngle -= std::copysign(step, wheelAngle);
    }
    const float value = maximumSteeringAngle > 0 ? wheelAngle / maximumSteeringAngle : 0.0f;
    if (m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(value);
    if (Image* img = UI_Element.Get()) img->GetTransform().SetLocalRotation(Rotation::Euler(0, 0, -wheelAngle));
}

}  // namespace nova
