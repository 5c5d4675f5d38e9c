#pragma once
// One pointer's state as the handlers see it. Positions are screen pixels with
// the origin at the lower-left corner.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace nova {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may turn it off
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<GameObject> pointerPress;      // got the down (or will get the click)
    Ref<GameObject> rawPointerPress;   // what the press hit
    Ref<GameObject> pointerDrag;       // gets the drag events; fixed from the press on
    Ref<GameObject> pointerCurrentRaycast;  // what lies under the pointer now
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> eventCamera;       // camera of the canvas that was hit, if any
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace nova
