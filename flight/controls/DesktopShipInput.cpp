/*
 * Turns keyboard and controller state into the virtual axes and fire button presses that the touch
 * controls also use. Each late frame step reads steering, then throttle, and writes an axis if it
 * is in use now or was in the frame before. The press and release edges of both item slots then go
 * through Fire to the slot's FireButtonEvents. While text is being entered both values read as
 * unused and the fire keys are not looked at.
 */
#include "flight/controls/DesktopShipInput.h"

#include "engine/core/Reflector.h"
#include "engine/input/InputSystem.h"
#include "flight/controls/FireButtonEvents.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
bool AnyHeld(const InputSystem& in, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (in.GetKey(k)) return true;
    return false;
}
bool AnyDown(const InputSystem& in, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (in.GetKeyDown(k)) return true;
    return false;
}
bool AnyUp(const InputSystem& in, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (in.GetKeyUp(k)) return true;
    return false;
}
}  // namespace

void DesktopShipInput::Reflect(Reflector& r) { r("stickDeadZone", stickDeadZone); }

// Rescales what lies beyond the dead zone so the value grows from 0 without a jump: with a zone of
// 0.2, 0.2 gives 0, 0.6 gives 0.5 and 1 gives 1, with the sign kept.
float DesktopShipInput::DeadZone(float v) const {
    const float m = std::abs(v);
    if (m <= stickDeadZone) return 0.0f;
    return std::copysign((m - stickDeadZone) / (1.0f - stickDeadZone), v);
}

// Keys win over the d-pad, and the d-pad over the stick. `active` tells a control in use from an
// idle one; whenever it is false the value is 0.
float DesktopShipInput::SteeringValue(bool& active) const {
    active = false;
    const InputSystem* in = InputSystem::Current();
    if (!in || in->Text().IsActive()) return 0.0f;
    float keys = 0.0f;
    if (AnyHeld(*in, {SDLK_LEFT, SDLK_a})) keys -= 1.0f;
    if (AnyHeld(*in, {SDLK_RIGHT, SDLK_d})) keys += 1.0f;
    // Left and right held together give 0 but still count as active, so the ship is held straight
    // and the controller is not consulted.
    if (AnyHeld(*in, {SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d})) {
        active = true;
        return keys;
    }
    const Gamepads& pads = in->Pads();
    float pad = 0.0f;
    if (pads.Button(GamepadButton::DpadLeft)) pad -= 1.0f;
    if (pads.Button(GamepadButton::DpadRight)) pad += 1.0f;
    if (pad == 0.0f) pad = DeadZone(pads.Axis(GamepadAxis::LeftX));
    active = pad != 0.0f;
    return pad;
}

float DesktopShipInput::ThrottleValue(bool& active) const {
    active = false;
    const InputSystem* in = InputSystem::Current();
    if (!in || in->Text().IsActive()) return 0.0f;
    float keys = 0.0f;
    if (AnyHeld(*in, {SDLK_UP, SDLK_w})) keys += 1.0f;
    if (AnyHeld(*in, {SDLK_DOWN, SDLK_s})) keys -= 1.0f;
    if (AnyHeld(*in, {SDLK_UP, SDLK_w, SDLK_DOWN, SDLK_s})) {
        active = true;
        return keys;
    }
    const Gamepads& pads = in->Pads();
    // The triggers work against each other, and the stick is read only when their difference is
    // inside the dead zone. The trigger value is not rescaled, so it starts just above the zone's
    // edge.
    float pad = pads.Axis(GamepadAxis::TriggerRight) - pads.Axis(GamepadAxis::TriggerLeft);
    if (std::abs(pad) <= stickDeadZone) pad = DeadZone(pads.Axis(GamepadAxis::LeftY));
    active = pad != 0.0f;
    return std::clamp(pad, -1.0f, 1.0f);
}

void DesktopShipInput::LateUpdate() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    bool active = false;
    const float steer = SteeringValue(active);
    // `steering_` still holds last frame's state here, so it must be updated after this test;
    // otherwise the closing 0 would not be written.
    if (active || steering_) in->SetVirtualAxis("Horizontal", steer);
    steering_ = active;
    const float throttle = ThrottleValue(active);
    if (active || throttling_) in->SetVirtualAxis("Vertical", throttle);
    throttling_ = active;

    if (in->Text().IsActive()) return;
    const Gamepads& pads = in->Pads();
    const bool padDown[2] = {pads.ButtonPressed(GamepadButton::A) || pads.ButtonPressed(GamepadButton::RightShoulder),
                             pads.ButtonPressed(GamepadButton::X) || pads.ButtonPressed(GamepadButton::LeftShoulder)};
    const bool padUp[2] = {pads.ButtonReleased(GamepadButton::A) || pads.ButtonReleased(GamepadButton::RightShoulder),
                           pads.ButtonReleased(GamepadButton::X) || pads.ButtonReleased(GamepadButton::LeftShoulder)};
    const bool keyDown[2] = {AnyDown(*in, {SDLK_SPACE}), AnyDown(*in, {SDLK_LSHIFT})};
    const bool keyUp[2] = {AnyUp(*in, {SDLK_SPACE}), AnyUp(*in, {SDLK_LSHIFT})};
    // The source matters for a press alone; if a key and a controller button go down in the same
    // frame, the keyboard gets the press.
    for (int slot = 0; slot < 2; ++slot)
        Fire(slot, keyDown[slot] || padDown[slot], keyUp[slot] || padUp[slot],
             keyDown[slot] ? FireSource::Keyboard : FireSource::Gamepad);
}

// A tap inside one frame calls Press now and sets the flag; the next frame's call sends the
// Release.
void DesktopShipInput::Fire(int slot, bool pressed, bool released, FireSource source) {
    const bool deferred = releaseNextFrame_[slot];
    releaseNextFrame_[slot] = false;
    if (!pressed && !released && !deferred) return;
    FireButtonEvents* button = FireButtonEvents::ForSlot(slot);
    if (!button) return;
    // A new press in the frame of the postponed release replaces it, so the button stays down for
    // the new press.
    if (deferred && !pressed) button->Release();
    if (pressed) button->Press(source);
    if (released) {
        if (pressed)
            releaseNextFrame_[slot] = true;
        else
            button->Release();
    }
}

void DesktopShipInput::OnDisable() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    // Only an axis this component was driving is zeroed, so a value written by the touch controls
    // survives.
    if (steering_) in->SetVirtualAxis("Horizontal", 0.0f);
    if (throttling_) in->SetVirtualAxis("Vertical", 0.0f);
    steering_ = throttling_ = false;
}

}  // namespace nova
