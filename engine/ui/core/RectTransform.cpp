/*
 * Turns anchors, pivot, offset and size into the Transform's local position, and into rectangles
 * and corners for readers. The setters share one order: SyncFromTransform folds in a move made on
 * the Transform, then the field changes, then ApplyToTransform writes the new place. Skipping the
 * first step would lose that move, because the write overwrites it. writtenLocal_ and written_
 * carry the last written position between calls.
 */
#include "engine/ui/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/UiNodeCache.h"

namespace nova {

RectTransform::RectTransform() : cache_(std::make_unique<UiNodeCache>()) {}
RectTransform::~RectTransform() = default;

void RectTransform::Reflect(Reflector& r) {
    r("anchorMin", anchorMin_);
    r("anchorMax", anchorMax_);
    r("pivot", pivot_);
    r("anchoredPosition", anchoredPosition_);
    r("sizeDelta", sizeDelta_);
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle the size is zero, so anchors have no effect and sizeDelta_ alone is
// the size.
Vec2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->Rect().Size();
    return {0, 0};
}

Vec2 RectTransform::ParentPivotOffset(Vec2 parentSize) const {
    if (RectTransform* p = ParentRect()) return -p->Pivot() * parentSize;
    return {0, 0};
}

// Computed afresh up the chain of parents at each call. With anchors 0 to 1 in a parent 200 wide
// and sizeDelta -20, the width is 180, and pivot 0.5 puts x at -90.
UiRect RectTransform::Rect() const {
    const Vec2 parent = ParentSize();
    const Vec2 size = (anchorMax_ - anchorMin_) * parent + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Before the first write there is nothing to compare with. If 10 was written and the Transform now
// holds 15, the anchored position grows by 5; storing 15 keeps a second call from adding it again.
void RectTransform::SyncFromTransform() {
    if (!written_) return;
    const Vec3 lp = GetTransform().LocalPosition();
    const Vec2 now{lp.x, lp.y};
    if (now != writtenLocal_) {
        anchoredPosition_ += now - writtenLocal_;
        writtenLocal_ = now;
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    const_cast<RectTransform*>(this)->SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::ApplyToTransform() {
    const Vec2 parent = ParentSize();
    RectTransform* p = ParentRect();
    ApplyWithParent(parent, p ? p->Pivot() : Vec2(0, 0));
}

void RectTransform::ApplyWithParent(Vec2 parent, Vec2 parentPivot) {
    SyncFromTransform();
    const Vec2 origin = -parentPivot * parent;
    const Vec2 aMin = origin + anchorMin_ * parent;
    const Vec2 aMax = origin + anchorMax_ * parent;
    const Vec2 pos = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
    Vec3 lp = GetTransform().LocalPosition();
    lp.x = pos.x;
    lp.y = pos.y;
    GetTransform().SetLocalPosition(lp);
    writtenLocal_ = pos;
    written_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    ApplyToTransform();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    ApplyToTransform();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyToTransform();
}
void RectTransform::SetPivot(Vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    ApplyToTransform();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    ApplyToTransform();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    ApplyToTransform();
}
void RectTransform::Stretch() {
    SyncFromTransform();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    ApplyToTransform();
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2(1, 1) - pivot_); }

// Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size 100 and
// position 0, setting -30 gives offset 20, size 80 and position 10: the edges are then -30 and 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    SyncFromTransform();
    const Vec2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vec2(1, 1) - pivot_);
    ApplyToTransform();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    SyncFromTransform();
    const Vec2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vec2(1, 1) - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    ApplyToTransform();
}

// Solves the size formula of Rect for sizeDelta: 150 wide in a parent of 200 with anchors 0 to 1
// needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vec2 parent = ParentSize();
    Vec2 sd = sizeDelta_;
    sd[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
    const UiRect r = Rect();
    return {Vec3(r.x, r.y, 0), Vec3(r.x, r.y + r.height, 0), Vec3(r.x + r.width, r.y + r.height, 0),
            Vec3(r.x + r.width, r.y, 0)};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const_cast<RectTransform*>(this)->ApplyToTransform();
    auto c = LocalCorners();
    for (auto& p : c) p = GetTransform().TransformPoint(p);
    return c;
}

}  // namespace nova
