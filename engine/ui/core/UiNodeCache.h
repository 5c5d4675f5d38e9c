#pragma once
// What a canvas pass remembers about one UI object between frames, so an
// unchanged object costs a few comparisons.
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Transform;

struct UiNodeCache {
    struct Child {
        Transform* transform = nullptr;
        Ref<GameObject> object;
        Ref<RectTransform> rect;  // null when the child has none
    };
    int componentCount = -1;
    Ref<GameObject> owner;
    std::vector<Ref<Graphic>> graphics;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<LayoutGroup> layout;
    Ref<RectMask2D> mask;
    std::vector<Child> children;
    // Seen values of the parts that change the drawing.
    float groupAlpha = 1;
    bool groupBlocks = true;
    bool groupEnabled = false;
    bool canvasEnabled = true;
    bool layoutEnabled = false;
    bool maskEnabled = false;
};

}  // namespace nova
