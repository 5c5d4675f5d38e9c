#pragma once
// Connected game controllers in the order they were plugged in, with their axes
// and buttons (held, and pressed or released during this frame).
#include "engine/input/Gamepad.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nova {

class Gamepads {
public:
    void BeginFrame();
    void Add(std::int64_t id, std::string name);
    void Remove(std::int64_t id);
    void SetAxis(std::int64_t id, GamepadAxis axis, float value);
    void SetButton(std::int64_t id, GamepadButton button, bool down);
    void Clear() { pads_.clear(); }

    int Count() const { return int(pads_.size()); }
    const std::string& Name(int pad) const;
    /// Axis value in [-1, 1] (sticks: right and up positive; triggers 0..1); 0 for a missing pad.
    float Axis(GamepadAxis axis, int pad = 0) const;
    bool Button(GamepadButton button, int pad = 0) const;
    bool ButtonPressed(GamepadButton button, int pad = 0) const;
    bool ButtonReleased(GamepadButton button, int pad = 0) const;

private:
    static constexpr int kAxes = int(GamepadAxis::Count);
    static constexpr int kButtons = int(GamepadButton::Count);
    struct Pad {
        std::int64_t id = 0;
        std::string name;
        std::array<float, kAxes> axes{};
        std::array<bool, kButtons> held{}, pressed{}, released{};
    };
    Pad* Find(std::int64_t id);
    const Pad* At(int pad) const;
    std::vector<Pad> pads_;
};

}  // namespace nova
