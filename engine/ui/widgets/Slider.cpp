/*
 * Keeps a value within two limits and turns it into anchors for the fill and the handle, and a
 * pointer position back into a value. Sets from code go through Set; presses and drags go through
 * UpdateFromPointer. Both paths clamp, then move the visuals, then report, so a listener finds the
 * slider already up to date.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"

#include <cmath>

namespace nova {

template <>
struct EnumNames<SliderDirection> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
        return n;
    }
};

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("minValue", min_);
    r("maxValue", max_);
    r("wholeNumbers", wholeNumbers_);
    r("value", value_);
    r("direction", direction);
    r("fillRect", fillRect);
    r("handleRect", handleRect);
    r("onValueChanged", onValueChanged.persistentCalls);
}

// NaN and both infinities become min_, even plus infinity. The limits may be given in reverse
// order, hence lo and hi. Rounding comes last: in 0..10 with whole numbers, 7.6 gives 8.
float Slider::Clamp(float v) const {
    if (!std::isfinite(v)) v = min_;
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

// Fits the value to the new limit without a report: raising the minimum from 0 to 5 moves a value
// of 3 to 5 and onValueChanged stays silent.
void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, false);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, false);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, false);
}

// Reports even when the value stays the same, unlike a drag.
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

// Writes only the anchors on the sliding axis and keeps the other axis. At n = 0.25 the fill spans
// 0 to 0.25 and the handle sits at 0.25; reversed, the fill spans 0.75 to 1 and the handle sits at
// 0.75.
void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 amin = fill->AnchorMin(), amax = fill->AnchorMax();
        amin[axis] = reversed ? 1 - n : 0;
        amax[axis] = reversed ? 1 : n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 amin = handle->AnchorMin(), amax = handle->AnchorMax();
        amin[axis] = amax[axis] = reversed ? 1 - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    UiSystem* ui = UiSystem::Current();
    RectTransform* rt = GetComponent<RectTransform>();
    if (!ui || !rt) return;
    // The handle moves within the fill's or handle's parent area when there is one.
    const RectTransform* area = rt;
    // The handle's parent takes precedence over the fill's; the slider's own rectangle is the last
    // resort.
    if (RectTransform* h = handleRect.Get(); h && h->ParentRect()) area = h->ParentRect();
    else if (RectTransform* f = fillRect.Get(); f && f->ParentRect()) area = f->ParentRect();
    Vec2 local;
    if (!ui->ScreenPointToLocal(*area, e.position, local)) return;
    const UiRect r = area->Rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // With x = -100, width 200 and a local x of 50, n is 0.75, which is 7.5 in a range of 0..10,
    // or 8 with whole numbers.
    float n = vertical ? Mathf::InverseLerp(r.y, r.y + r.height, local.y) : Mathf::InverseLerp(r.x, r.x + r.width, local.x);
    if (reversed) n = 1 - n;
    // Compared after clamping and rounding, so a drag within one whole step reports nothing.
    const float before = value_;
    value_ = Clamp(Mathf::Lerp(min_, max_, n));
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

// The press has already moved the value, so the drag should follow without first covering the
// threshold distance.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// Tested again on each drag event, since the slider can be switched off while it is held.
void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

}  // namespace nova
