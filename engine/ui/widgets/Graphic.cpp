/*
 * Setters mark the geometry dirty only on a real change, so repeating a colour or tint costs no
 * rebuild.
 */
#include "engine/ui/widgets/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/RectTransform.h"

namespace nova {

void Graphic::Reflect(Reflector& r) {
    r("color", color_);
    r("raycastTarget", raycastTarget_);
    // Reflection may have written the fields directly, past the setters, so the geometry is marked
    // stale regardless.
    dirty_ = true;
}

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

void Graphic::SetRaycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    dirty_ = true;
}

void Graphic::SetTint(const Color& c) {
    if (c == tint_) return;
    tint_ = c;
    dirty_ = true;
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

}  // namespace nova
