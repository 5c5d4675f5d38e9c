/*
 * Places a rect's children in a row or column and can size the rect to fit them. CanvasUpdater
 * calls Fit before it computes the group's own rectangle and Arrange once that size is known,
 * ahead of visiting the children. Both take their children from Items, so they agree on which ones
 * count and how large each is. Results go straight into the rect fields, which the updater then
 * compares with the last pass.
 */
#include "engine/ui/core/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/UiEnumNames.h"
#include "engine/ui/core/LayoutElement.h"
#include "engine/ui/core/RectTransform.h"

#include <algorithm>
#include <vector>

namespace nova {

namespace {

struct Item {
    RectTransform* rect;
    Vec2 size;
};

// Collects the active children that have a rect transform and do not opt out, in sibling order. A
// preferred size replaces the child's own only if the group controls that axis and the value is
// not negative; 0 counts as set.
std::vector<Item> Items(RectTransform& self, const LayoutGroup& g) {
    std::vector<Item> items;
    for (Transform* child : self.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (!o.ActiveSelf() || o.IsDestroying()) continue;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        LayoutElement* le = o.GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        Vec2 size = rt->SizeDelta();
        if (le && g.childControlWidth && le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le && g.childControlHeight && le->preferredHeight >= 0) size.y = le->preferredHeight;
        items.push_back({rt, size});
    }
    return items;
}

}  // namespace

void LayoutGroup::Reflect(Reflector& r) {
    r("paddingLeft", paddingLeft);
    r("paddingRight", paddingRight);
    r("paddingTop", paddingTop);
    r("paddingBottom", paddingBottom);
    r("spacing", spacing);
    r("childAlignment", childAlignment);
    r("childControlWidth", childControlWidth);
    r("childControlHeight", childControlHeight);
    r("childForceExpandWidth", childForceExpandWidth);
    r("childForceExpandHeight", childForceExpandHeight);
    r("fitContent", fitContent);
}

void LayoutGroup::Fit(RectTransform& self, Vec2 parentSize) {
    if (!fitContent) return;
    const int axis = IsVertical() ? 1 : 0;
    const auto items = Items(self, *this);
    float total = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    // Spacing goes between items, so n items add n - 1 gaps; with no items only the padding
    // remains.
    for (size_t i = 0; i < items.size(); ++i) total += items[i].size[axis] + (i ? spacing : 0);
    Vec2 sd = self.sizeDelta_;
    // Subtracts what the anchors already contribute: for a total of 300 in a parent of 200 with
    // anchors 0 to 1, the delta is 100, and 200 + 100 gives 300 again.
    sd[axis] = total - parentSize[axis] * (self.anchorMax_[axis] - self.anchorMin_[axis]);
    self.sizeDelta_ = sd;
}

void LayoutGroup::Arrange(RectTransform& self, Vec2 size) {
    auto items = Items(self, *this);
    if (items.empty()) return;
    const bool vertical = IsVertical();
    // Axis 0 is x and 1 is y, so the same arithmetic serves rows and columns.
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    const Vec2 inner{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    float total = 0;
    for (size_t i = 0; i < items.size(); ++i) total += items[i].size[main] + (i ? spacing : 0);
    float extra = inner[main] - total;
    if (expandMain && controlMain && extra > 0) {
        // Equal shares of the free space: items of 50 and 100 with spacing 10 in 300 leave 140, so
        // they become 120 and 170.
        for (auto& it : items) it.size[main] += extra / items.size();
        total = inner[main];
        extra = 0;
    }
    if (expandCross && controlCross)
        for (auto& it : items) it.size[cross] = inner[cross];

    // The enum is read as a 3 by 3 grid, row by row: value 5 gives column 2 and row 1, right and
    // middle.
    const int col = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(childAlignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float alignMain = (vertical ? row : col) * 0.5f;
    const float alignCross = (vertical ? col : row) * 0.5f;
    // When the items overflow, extra is negative and is held at 0, so they start at the padding
    // and run over the far end.
    float cursor = std::max(0.0f, extra) * alignMain;

    for (auto& it : items) {
        RectTransform& rt = *it.rect;
        rt.SyncFromTransform();
        // Both anchors go to the parent's upper-left corner, replacing the child's own, so that
        // sizeDelta_ is the full size and positions count from that corner.
        rt.anchorMin_ = {0, 1};
        rt.anchorMax_ = {0, 1};
        rt.sizeDelta_ = it.size;
        const float crossOffset = (inner[cross] - it.size[cross]) * alignCross;
        // Distances from the upper-left inner corner: x to the right, y down.
        Vec2 fromCorner;
        fromCorner[main] = cursor;
        fromCorner[cross] = crossOffset;
        // Moves from the item's corner to its pivot; y is flipped because offsets here run down
        // while rects run up. A 100x40 item with a centred pivot, at offset 0 and with padding 10,
        // has its pivot at (50, 20) and an anchored position of (60, -30).
        const Vec2 pivotFromCorner{fromCorner.x + rt.pivot_.x * it.size.x,
                                   fromCorner.y + (1 - rt.pivot_.y) * it.size.y};
        rt.anchoredPosition_ = {paddingLeft + pivotFromCorner.x, -(paddingTop + pivotFromCorner.y)};
        cursor += it.size[main] + spacing;
    }
}

}  // namespace nova
