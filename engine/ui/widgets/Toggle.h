#pragma once
// An on/off control. Every set from code reports through onValueChanged (the
// options screen relies on that to apply stored values); use
// SetIsOnWithoutNotify for a silent change.
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace nova {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark, shown while on

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { RefreshGraphic(); }

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace nova
