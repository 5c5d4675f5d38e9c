#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the pivot's
// offset from the anchors' reference point, and the size beyond the anchors'
// span. It drives the x and y of the object's local position; a position
// written to the Transform directly (by a clip or code) moves the anchored
// position with it. Rotation and scale stay on the Transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/core/UiRect.h"

#include <array>
#include <memory>

namespace nova {

struct UiNodeCache;

class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;
    enum class Axis { Horizontal = 0, Vertical = 1 };

    void Reflect(Reflector& r) override;
    void Awake() override { ApplyToTransform(); }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Fills the parent (anchors 0..1, no offsets).
    void Stretch();

    // Edges relative to the anchors: lower-left and upper-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this object's local space (the pivot is the origin).
    UiRect Rect() const;
    std::array<Vec3, 4> LocalCorners() const;  // lower-left, upper-left, upper-right, lower-right
    std::array<Vec3, 4> WorldCorners() const;
    RectTransform* ParentRect() const;

    // Writes the pivot's place into the Transform's local x and y.
    void ApplyToTransform();

private:
    friend class UiSystem;
    friend class LayoutGroup;
    friend class CanvasUpdater;

    Vec2 ParentSize() const;
    Vec2 ParentPivotOffset(Vec2 parentSize) const;  // parent rect's lower-left corner from its pivot
    void SyncFromTransform();
    // ApplyToTransform with the parent rectangle already known.
    void ApplyWithParent(Vec2 parentSize, Vec2 parentPivot);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};

    // The local x, y last written; a different value means someone moved it.
    Vec2 writtenLocal_{0, 0};
    bool written_ = false;

    // What the last canvas pass saw (change detection).
    struct Seen {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta, parentSize;
        Vec3 localPosition{0};
        Quat localRotation{1, 0, 0, 0};
        Vec3 localScale{1};
        int childCount = -1;
        int componentCount = -1;
        bool active = false;
        bool valid = false;
    } seen_;
    Mat4 world_{1.0f};
    std::unique_ptr<UiNodeCache> cache_;
    UiRect rect_;
};

}  // namespace nova
