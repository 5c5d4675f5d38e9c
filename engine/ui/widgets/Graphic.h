#pragma once
// Base of everything a canvas draws (images, texts). A graphic builds its
// geometry in its rectangle's space only when it changed; the canvas places
// it. An enabled graphic with raycastTarget set takes pointer hits, and so
// blocks whatever lies beneath it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/core/UiRect.h"
#include "engine/ui/core/UiVertex.h"

namespace nova {

class RectTransform;

class Graphic : public Component {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);
    // A state colour from a selectable, multiplied into the drawn colour.
    void SetTint(const Color& c);
    const Color& Tint() const { return tint_; }

    void SetVerticesDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    RectTransform* Rect() const;

    // Geometry in the rectangle's space; pixelScale is screen pixels per unit.
    virtual void Populate(UiMesh& mesh, const UiRect& rect, float pixelScale) = 0;

protected:
    Color color_{1, 1, 1, 1};

private:
    friend class UiSystem;
    friend class CanvasUpdater;
    bool raycastTarget_ = true;
    Color tint_{1, 1, 1, 1};
    bool dirty_ = true;
    bool seenEnabled_ = false;
    UiMesh mesh_;
    UiRect meshRect_;
    float meshScale_ = 0;
};

}  // namespace nova
