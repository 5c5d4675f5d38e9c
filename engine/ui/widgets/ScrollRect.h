#pragma once
// Moves a content rectangle inside a viewport by dragging, horizontally and/or
// vertically, with optional inertia and elastic or clamped edges (or none:
// unrestricted). The normalized position setters do not clamp, so a value
// outside 0..1 places the content beyond its ends. The drag handlers are
// virtual so that a derived class can pass events on or add to them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/core/PointerHandlers.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/core/UiRect.h"

namespace nova {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vec2> onValueChanged;

    void Reflect(Reflector& r) override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

protected:
    void SetContentAnchoredPosition(Vec2 position);

private:
    struct Bounds {
        Vec2 min{0}, max{0};
        Vec2 Size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Bounds viewBounds_, contentBounds_;
    Vec2 velocity_{0, 0};
    Vec2 pointerStartLocal_{0, 0};
    Vec2 contentStartPosition_{0, 0};
    Vec2 prevPosition_{0, 0};
    bool dragging_ = false;
};

}  // namespace nova
