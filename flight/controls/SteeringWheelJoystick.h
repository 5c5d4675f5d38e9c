#pragma once
// The on-screen steering wheel: a finger turns it (the angle of the touch
// around the wheel's centre), a released wheel springs back, and its angle over
// the lock angle is the "Horizontal" axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/core/PointerHandlers.h"

#include <memory>
#include <string>

namespace nova {

class Image;
class RectTransform;
class VirtualAxis;

class SteeringWheelJoystick : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IDragHandler,
                              public IInitializePotentialDragHandler {
public:
    std::string horizontalAxisName = "Horizontal";
    std::shared_ptr<VirtualAxis> m_HorizontalVirtualAxis;
    Ref<Image> UI_Element;
    Ref<RectTransform> rectT;
    Vec2 centerPoint{0, 0};       // screen pixels, origin bottom left
    float maximumSteeringAngle = 200;
    float wheelReleasedSpeed = 200;  // degrees per second
    float wheelAngle = 0;         // positive: clockwise, right
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;

    static constexpr float kHubDeadZone = 20.0f;  // pixels from the centre

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    // Screen centre of the wheel graphic from its corners.
    void UpdateRect();
    // Unsigned angle (0..180) between screen up and the touch seen from the centre.
    float TouchAngle(Vec2 touch) const;
    void DragTo(Vec2 touch);
};

}  // namespace nova
