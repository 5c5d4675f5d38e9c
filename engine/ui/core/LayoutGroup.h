#pragma once
// Places the active children of its object in a row or a column: padding,
// spacing, alignment of the block, optional control of the children's sizes
// (their preferred size from a LayoutElement, else their own), optional
// expansion to fill, and optional fitting of its own size to the children
// along the main axis (for scroll contents). The children's anchors are set to
// the upper-left corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/text/TextAnchor.h"

namespace nova {

class RectTransform;

class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool fitContent = false;

    void Reflect(Reflector& r) override;

    virtual bool IsVertical() const = 0;
    // Sets the own size along the main axis when fitContent is on.
    void Fit(RectTransform& self, Vec2 parentSize);
    void Arrange(RectTransform& self, Vec2 size);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

}  // namespace nova
