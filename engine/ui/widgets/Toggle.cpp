/*
 * Holds an on/off state, shows it by enabling a graphic, and keeps it in step with an optional
 * group. Clicks and both setters end in Set, where the group may refuse a switch-off and is told
 * of a switch-on. A toggle is registered with its group only while enabled.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/Reflector.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace nova {

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("isOn", isOn_);
    r("group", group_);
    r("graphic", graphic);
    r("onValueChanged", onValueChanged.persistentCalls);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // Registered first, then the others are switched off silently, as enabling is not a user's
        // change.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
    RefreshGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

// Leaves the old group before joining the new one; a disabled toggle joins later, in OnEnable.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = g;
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }
void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    if (g && IsActiveAndEnabled()) {
        // The last toggle on in a group that may not be empty stays on.
        if (!on && !g->allowSwitchOff && isOn_) {
            bool other = false;
            for (Toggle* t : g->ActiveToggles()) other |= t != this;
            if (!other) on = true;
        }
    }
    // Stored before the group is told: the others may only go off because they find this one
    // already on. Their false reports therefore come before this toggle's true.
    isOn_ = on;
    RefreshGraphic();
    if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace nova
