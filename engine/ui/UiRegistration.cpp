/*
 * Fills two global tables: the component registry, with each UI class under a fixed name, and the
 * property binders, which pair an animated property with one function that finds its target
 * component on an object and one that writes a float into it. RegisterUiComponents does both in
 * one go, after the animation components are registered. The apply functions mostly cast without
 * checking, so each must stay paired with a finder that yields the type it expects.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/PropertyBinders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/LayoutElement.h"
#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace nova {

namespace {

// Returns the first component, in attachment order, that is a T or derives from it and is not
// being destroyed. An empty type accepts any such component; otherwise its registered name must
// match exactly, so a base class like Graphic can be narrowed to one concrete class.
template <typename T>
Component* FindComponent(GameObject& o, std::string_view type) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsDestroying() || !dynamic_cast<T*>(c)) continue;
        if (!type.empty() && ComponentRegistry::Global().NameOf(*c) != type) continue;
        return c;
    }
    return nullptr;
}

// A clip drives one axis at a time, so the vector is read, one component replaced and the whole
// written back, leaving the other axis as it was.
void ApplyRect(Component& c, AnimatedProperty p, float v) {
    auto& rt = static_cast<RectTransform&>(c);
    if (p == AnimatedProperty::AnchoredPositionX || p == AnimatedProperty::AnchoredPositionY) {
        Vec2 a = rt.AnchoredPosition();
        a[p == AnimatedProperty::AnchoredPositionX ? 0 : 1] = v;
        rt.SetAnchoredPosition(a);
    } else {
        Vec2 s = rt.SizeDelta();
        s[p == AnimatedProperty::SizeDeltaX ? 0 : 1] = v;
        rt.SetSizeDelta(s);
    }
}

void ApplyColor(Component& c, AnimatedProperty p, float v) {
    auto& g = static_cast<Graphic&>(c);
    Color col = g.GetColor();
    switch (p) {
        case AnimatedProperty::ColorR: col.r = v; break;
        case AnimatedProperty::ColorG: col.g = v; break;
        case AnimatedProperty::ColorB: col.b = v; break;
        // ColorA lands here; ApplyAlpha relies on that when it passes ColorA for a plain graphic.
        default: col.a = v; break;
    }
    g.SetColor(col);
}

// Prefers a CanvasGroup when the type is empty or names one, then falls back to a Graphic. The
// name is dropped for the fallback, since no Graphic is registered as "CanvasGroup" and the search
// would find nothing.
Component* FindAlphaTarget(GameObject& o, std::string_view type) {
    if (type.empty() || type == "CanvasGroup")
        if (Component* g = FindComponent<CanvasGroup>(o, {})) return g;
    return FindComponent<Graphic>(o, type == "CanvasGroup" ? std::string_view{} : type);
}

void ApplyAlpha(Component& c, AnimatedProperty, float v) {
    // The finder may return either kind, hence the checked cast. Only the group's alpha is clamped
    // to 0..1 here.
    if (auto* g = dynamic_cast<CanvasGroup*>(&c)) g->alpha = Mathf::Clamp01(v);
    else ApplyColor(c, AnimatedProperty::ColorA, v);
}

void ApplyFill(Component& c, AnimatedProperty, float v) { static_cast<Image&>(c).SetFillAmount(v); }

}  // namespace

void RegisterUiComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAnimComponents();
    auto& r = ComponentRegistry::Global();
    // FindComponent compares a clip's type with these names, so renaming one also affects which
    // clips find their target.
    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasScaler>("CanvasScaler");
    r.Add<CanvasGroup>("CanvasGroup");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Add<LayoutElement>("LayoutElement");
    r.Add<RectMask2D>("RectMask2D");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<Button>("Button");
    r.Add<Toggle>("Toggle");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Slider>("Slider");
    r.Add<Dropdown>("Dropdown");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<InputField>("InputField");

    auto& b = PropertyBinders::Global();
    for (AnimatedProperty p : {AnimatedProperty::AnchoredPositionX, AnimatedProperty::AnchoredPositionY,
                               AnimatedProperty::SizeDeltaX, AnimatedProperty::SizeDeltaY})
        b.Add({p, &FindComponent<RectTransform>, &ApplyRect});
    for (AnimatedProperty p : {AnimatedProperty::ColorR, AnimatedProperty::ColorG, AnimatedProperty::ColorB,
                               AnimatedProperty::ColorA})
        b.Add({p, &FindComponent<Graphic>, &ApplyColor});
    b.Add({AnimatedProperty::Alpha, &FindAlphaTarget, &ApplyAlpha});
    b.Add({AnimatedProperty::FillAmount, &FindComponent<Image>, &ApplyFill});
}

}  // namespace nova
