#pragma once
// One raw input event, either translated from SDL or injected by a test or the
// autoplay bot. The input system applies them in order at the platform stage.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace nova {

using KeyCode = std::int32_t;  // SDL key codes (SDLK_*)

enum class InputEventType {
    Key,             // code = key, down, repeat
    Text,            // text (UTF-8)
    PointerDown,     // source = finger, or mouse = true; position in pixels (bottom-left)
    PointerMove,
    PointerUp,
    PointerCancel,
    Scroll,          // vector.x / vector.y
    GamepadAdded,    // source = controller id, text = name
    GamepadRemoved,
    GamepadAxis,     // code = GamepadAxis, value in [-1, 1] (LeftY/RightY up positive)
    GamepadButton,   // code = GamepadButton, down
    Acceleration,    // vector = direction of gravity in g, screen-aligned: x right, y up, z toward the
                     // viewer (a device lying screen-up reads (0, 0, -1))
    Focus,           // down = has focus
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::Key;
    std::int64_t source = 0;
    bool mouse = false;
    bool down = false;
    bool repeat = false;
    int code = 0;
    float value = 0.0f;
    Vec2 position{0.0f};
    Vec3 vector{0.0f};
    std::string text;
};

}  // namespace nova
