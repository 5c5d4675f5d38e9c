#pragma once
// Toggles of which at most one is on: turning one on turns the others off
// (each reports false). Without allowSwitchOff the one that is on cannot be
// turned off by the user.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Reflect(Reflector& r) override;

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace nova
