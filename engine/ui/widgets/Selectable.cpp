/*
 * Keeps the interactable and pressed flags of a control and shows them as a tint on its graphic.
 * Pointer events and SetInteractable change the flags, then call RefreshTint. That picks the
 * colour afresh from the flags and the canvas groups above.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/CanvasGroup.h"

namespace nova {

void ColorBlock::Reflect(Reflector& r) {
    r("normalColor", normalColor);
    r("pressedColor", pressedColor);
    r("disabledColor", disabledColor);
    r("colorMultiplier", colorMultiplier);
}

void Selectable::Reflect(Reflector& r) {
    r("interactable", interactable_);
    r("targetGraphic", targetGraphic);
    r("colors", colors);
}

void Selectable::Awake() {
    if (!targetGraphic.Get()) targetGraphic = GetComponent<Graphic>();
}

// Drops the press, or OnEnable would tint the control as still pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    if (!v) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // Disabled groups do not count. A group's own switch is tested before
            // ignoreParentGroups, which only ends the walk upwards.
            if (!g->Enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

// Releases even when not interactable, so a control blocked during a press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed. The multiplier leaves alpha alone: with 0.5, a pressed 0.78
    // becomes 0.39.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    c.r *= colors.colorMultiplier;
    c.g *= colors.colorMultiplier;
    c.b *= colors.colorMultiplier;
    g->SetTint(c);
}

}  // namespace nova
