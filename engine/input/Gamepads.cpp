/*
 * Holds the state of connected controllers and answers queries about it. Writers address a pad by
 * its device id, readers by its position in the list, and unknown pads or out-of-range codes are
 * ignored or read as 0, false or an empty name. BeginFrame must run before a frame's events are
 * applied, since it clears the press and release marks but keeps held buttons and axes.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>

namespace nova {

void Gamepads::BeginFrame() {
    for (Pad& p : pads_) {
        p.pressed.fill(false);
        p.released.fill(false);
    }
}

// A repeated id is ignored, so the existing pad keeps its state and name.
void Gamepads::Add(std::int64_t id, std::string name) {
    if (Find(id)) return;
    Pad p;
    p.id = id;
    p.name = std::move(name);
    pads_.push_back(std::move(p));
}

// Later pads move down one position, so a pad index may mean another device afterwards.
void Gamepads::Remove(std::int64_t id) {
    std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
}

void Gamepads::SetAxis(std::int64_t id, GamepadAxis axis, float value) {
    Pad* p = Find(id);
    int a = int(axis);
    if (!p || a < 0 || a >= kAxes) return;
    // Clamping would let NaN through, so non-finite values become 0 first.
    if (!std::isfinite(value)) value = 0.0f;
    float low = (axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight) ? 0.0f : -1.0f;
    p->axes[a] = std::clamp(value, low, 1.0f);
}

void Gamepads::SetButton(std::int64_t id, GamepadButton button, bool down) {
    Pad* p = Find(id);
    int b = int(button);
    if (!p || b < 0 || b >= kButtons) return;
    // Only a change of state sets a mark. A press and release within one frame leave both marks
    // set and held false.
    if (down && !p->held[b]) p->pressed[b] = true;
    if (!down && p->held[b]) p->released[b] = true;
    p->held[b] = down;
}

const std::string& Gamepads::Name(int pad) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    const Pad* p = At(pad);
    return p ? p->name : empty;
}

float Gamepads::Axis(GamepadAxis axis, int pad) const {
    const Pad* p = At(pad);
    int a = int(axis);
    return p && a >= 0 && a < kAxes ? p->axes[a] : 0.0f;
}

bool Gamepads::Button(GamepadButton button, int pad) const {
    const Pad* p = At(pad);
    int b = int(button);
    return p && b >= 0 && b < kButtons && p->held[b];
}

bool Gamepads::ButtonPressed(GamepadButton button, int pad) const {
    const Pad* p = At(pad);
    int b = int(button);
    return p && b >= 0 && b < kButtons && p->pressed[b];
}

bool Gamepads::ButtonReleased(GamepadButton button, int pad) const {
    const Pad* p = At(pad);
    int b = int(button);
    return p && b >= 0 && b < kButtons && p->released[b];
}

Gamepads::Pad* Gamepads::Find(std::int64_t id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

const Gamepads::Pad* Gamepads::At(int pad) const {
    return pad >= 0 && pad < int(pads_.size()) ? &pads_[std::size_t(pad)] : nullptr;
}

}  // namespace nova
