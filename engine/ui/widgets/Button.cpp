/*
 * Pointer clicks and clicks from code both go through Press, which drops them while the button is
 * inactive or not interactable.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/Reflector.h"

namespace nova {

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("onClick", onClick.persistentCalls);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace nova
