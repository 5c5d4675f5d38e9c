#pragma once
// Base of the controls. Interactable unless switched off or inside a canvas
// group that is not interactable; tints its target graphic by state.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/core/PointerHandlers.h"
#include "engine/ui/widgets/Graphic.h"

namespace nova {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    void Reflect(Reflector& r);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void RefreshTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace nova
