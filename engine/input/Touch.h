#pragma once
// Touches and pointer events, in pixels with the origin at the bottom left of
// the screen and y up. The desktop mouse (left button) counts as a touch.
#include "engine/core/Math.h"

namespace nova {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;          // small and stable while the finger is down; reused after
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};       // pixels, bottom-left origin
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    Vec2 startPosition{0.0f};  // where the finger came down
    bool fromMouse = false;
};

enum class PointerEventPhase { Down, Move, Up, Cancel };  // Cancel: ended without a release

// One pointer event of this frame, in the order it happened (for the UI toolkit).
struct PointerEvent {
    int pointerId = 0;  // the touch's fingerId
    PointerEventPhase phase = PointerEventPhase::Down;
    Vec2 position{0.0f};
    bool fromMouse = false;
};

}  // namespace nova
