/*
 * Keeps a list of toggles and switches the others off when one goes on. Toggles register
 * themselves, and the group changes them through Toggle::Set, which asks the group back through
 * ActiveToggles.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include "engine/core/Reflector.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

namespace nova {

void ToggleGroup::Reflect(Reflector& r) { r("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::RegisterToggle(Toggle& t) {
    Ref<Toggle> ref(&t);
    // Registering twice leaves one entry.
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    Ref<Toggle> ref(&t);
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    // Loops over a copy, because a callback may enable, disable or regroup toggles and so change
    // toggles_.
    const auto list = toggles_;
    for (const auto& ref : list) {
        Toggle* t = ref.Get();
        if (!t || t == &on || !t->IsOn()) continue;
        t->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, Toggle::Set would keep the last one on: of three that are on, two would go off
    // and the third would stay.
    allowSwitchOff = true;
    const auto list = toggles_;
    for (const auto& ref : list)
        if (Toggle* t = ref.Get(); t && t->IsOn()) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

}  // namespace nova
