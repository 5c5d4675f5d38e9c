/*
 * Keeps one list of the enabled buttons and recomputes the whole axis from those still held on
 * each press and release, so letting go of one button does not cancel another.
 */
#include "flight/controls/SteerButton.h"

#include "engine/core/Reflector.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace nova {

std::vector<SteerButton*>& SteerButton::Buttons() {
    static std::vector<SteerButton*> buttons;
    return buttons;
}

void SteerButton::Reflect(Reflector& r) {
    r("axisName", axisName);
    r("value", value);
}

void SteerButton::OnEnable() { Buttons().push_back(this); }

void SteerButton::OnDisable() {
    auto& all = Buttons();
    // Leaving the list before WriteAxis keeps a hidden button out of the new sum.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (isHeld) {
        isHeld = false;
        WriteAxis();
    }
}

void SteerButton::OnPointerDown(PointerEventData&) { Press(); }
void SteerButton::OnPointerUp(PointerEventData&) { Release(); }

void SteerButton::Press() {
    isHeld = true;
    WriteAxis();
}

void SteerButton::Release() {
    isHeld = false;
    WriteAxis();
}

void SteerButton::WriteAxis() const {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    float sum = 0.0f;
    for (const SteerButton* b : Buttons())
        if (b->isHeld && b->axisName == axisName) sum += b->value;
    // Left (-1) and right (+1) held together give 0; releasing left then gives +1.
    input->SetVirtualAxis(axisName, std::clamp(sum, -1.0f, 1.0f));
}

}  // namespace nova
