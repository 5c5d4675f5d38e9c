/*
 * Moves a content rectangle within a view by dragging, gliding, springing back or setting a
 * normalised position. UpdateBounds measures both rectangles in the view's local space, and
 * CalculateOffset tells from those bounds how far a planned move would pull the content off an
 * edge. The bounds are a snapshot, so they have to be refreshed before use and after each move.
 * Drag events place the content directly, while LateUpdate derives a velocity from that motion and
 * uses it after release.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nova {

template <>
struct EnumNames<ScrollMovementType> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Unrestricted", "Elastic", "Clamped"};
        return n;
    }
};

namespace {
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below the view's size. In a 200 unit view, 100
    // units over give (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Brings the transforms of a rectangle and its ancestors up to date.
void ApplyChain(RectTransform& rt) {
    // Parents go first, because a child's world placement builds on theirs.
    if (RectTransform* p = rt.ParentRect()) ApplyChain(*p);
    rt.ApplyToTransform();
}
}  // namespace

void ScrollRect::Reflect(Reflector& r) {
    r("content", content);
    r("viewport", viewport);
    r("horizontal", horizontal);
    r("vertical", vertical);
    r("movementType", movementType);
    r("elasticity", elasticity);
    r("inertia", inertia);
    r("decelerationRate", decelerationRate);
    r("onValueChanged", onValueChanged.persistentCalls);
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const UiRect vr = view->Rect();
    viewBounds_ = {vr.Min(), vr.Max()};
    // The corners are read in world space, so a position set just before has to reach the
    // transforms first.
    ApplyChain(*c);
    const auto corners = c->WorldCorners();
    // Starts inverted, so the first corner replaces both limits.
    Vec2 mn{std::numeric_limits<float>::max()}, mx{-std::numeric_limits<float>::max()};
    for (const Vec3& w : corners) {
        const Vec3 l = view->GetTransform().InverseTransformPoint(w);
        mn = glm::min(mn, Vec2(l));
        mx = glm::max(mx, Vec2(l));
    }
    // Content smaller than the view counts as view-sized, around its pivot.
    const Vec2 size = mx - mn, viewSize = viewBounds_.Size();
    for (int a = 0; a < 2; ++a) {
        const float excess = viewSize[a] - size[a];
        // Without this, content that fits would have slack and count as off an edge. With a view
        // of 100, content of 60 and pivot 0, the maximum grows by 40 and the content rests at the
        // low edge; pivot 1 rests it at the high edge.
        if (excess > 0) {
            const float pivot = c->Pivot()[a];
            mn[a] -= excess * pivot;
            mx[a] += excess * (1 - pivot);
        }
    }
    contentBounds_ = {mn, mx};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    const bool axisOn[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axisOn[a]) continue;
        const float mn = contentBounds_.min[a] + delta[a], mx = contentBounds_.max[a] + delta[a];
        // One correction per axis is enough, since the bounds are at least as large as the view:
        // with a gap at the low edge there is none at the high one.
        if (mn > viewBounds_.min[a]) offset[a] = viewBounds_.min[a] - mn;
        else if (mx < viewBounds_.max[a]) offset[a] = viewBounds_.max[a] - mx;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 current = c->AnchoredPosition();
    // A switched-off axis keeps its current value whatever the caller computed, so callers can
    // work on both axes.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Returning here keeps onValueChanged quiet on frames where nothing moves.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    onValueChanged.Invoke({NormalizedPosition(0), NormalizedPosition(1)});
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Example: content 300 in a view of 100 starting at 0 hides 200, so value 0.25 wants the
    // content's minimum at -50. If it is at -100 now, the position grows by 50.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vec2 pos = c->AnchoredPosition();
    const float target = pos[axis] + contentMin - contentBounds_.min[axis];
    // Tiny differences are ignored, which spares listeners events caused by rounding.
    if (std::fabs(target - pos[axis]) > 0.01f) {
        pos[axis] = target;
        c->SetAnchoredPosition(pos);
        // Otherwise an earlier glide would carry the content away from the place just set.
        velocity_[axis] = 0;
        UpdateBounds();
        onValueChanged.Invoke({NormalizedPosition(0), NormalizedPosition(1)});
    }
}

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedPosition(0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

// Stops a glide before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    UiSystem* ui = UiSystem::Current();
    RectTransform* view = ViewRect();
    if (!IsActiveAndEnabled() || !ui || !view || !content.Get()) return;
    UpdateBounds();
    // dragging_ is set only after this succeeds, so OnDrag always has a valid start point.
    if (!ui->ScreenPointToLocal(*view, e.position, pointerStartLocal_)) return;
    contentStartPosition_ = content.Get()->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    UiSystem* ui = UiSystem::Current();
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!dragging_ || !IsActiveAndEnabled() || !ui || !view || !c) return;
    Vec2 local;
    if (!ui->ScreenPointToLocal(*view, e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so errors do not add up and
    // the content returns exactly when the pointer does.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        // The offset has already put the content back at the edge; this lets it out again by the
        // damped amount. Dragged 100 too far in a 200 unit view, it has offset -100 and ends about
        // 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    const Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0)) && dt > 0) {
        Vec2 position = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == ScrollMovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The spring comes before the inertia branch, so content past an edge returns even
                // with inertia off. SmoothDamp updates speed, which is stored so the motion
                // continues smoothly next frame.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity,
                                                std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: 0.25 leaves half after 0.5 s. Below 1 unit per second it is cut to 0, as
                // decay alone would hardly ever end.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // The bounds still describe the content before this step, so the planned move is passed as
        // the delta. A step of 20 with only 5 left to the edge gets -15 back and moves 5.
        if (movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vec2 v = (c->AnchoredPosition() - prevPosition_) / dt;
        // Blends towards the newest speed, by a fifth at dt 0.02, so one uneven frame does not
        // decide the throw; the cap prevents overshoot on long frames.
        velocity_ = velocity_ + (v - velocity_) * std::min(dt * 10, 1.0f);
    }
    // Stored every frame, dragging or not, so the first drag frame compares with a recent
    // position.
    prevPosition_ = c->AnchoredPosition();
}

}  // namespace nova
