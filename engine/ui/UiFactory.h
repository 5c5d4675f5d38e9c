#pragma once
// Builds common UI objects in code: canvases, panels, labels and the standard
// controls with their usual children (like the editor's "create" menu).
#include "engine/core/Math.h"
#include "engine/ui/text/TextAnchor.h"

#include <string>
#include <vector>

namespace nova {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

namespace UiFactory {

// A screen-space overlay canvas that scales a reference resolution to the screen.
Canvas* CreateCanvas(const std::string& name, Vec2 referenceResolution = {1280, 720}, int sortingOrder = 0,
                     float matchWidthOrHeight = 0.5f);
// An object with a rect transform under a parent: anchors, anchored position, size.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                          Vec2 anchoredPosition = {0, 0}, Vec2 sizeDelta = {100, 100});
// A rectangle filling its parent.
RectTransform* CreateStretched(const std::string& name, Transform* parent);
Image* CreateImage(const std::string& name, Transform* parent, const Color& color, Vec2 anchoredPosition,
                   Vec2 size);
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                 Vec2 anchoredPosition, Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter);
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 anchoredPosition,
                     Vec2 size, const Color& color = {0.2f, 0.45f, 0.9f, 1});
Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 anchoredPosition,
                     Vec2 size);
Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size);
Dropdown* CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                         Vec2 anchoredPosition, Vec2 size);
InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                             Vec2 anchoredPosition, Vec2 size);
// A viewport with a content child; the content grows with a layout group.
ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size,
                             bool vertical);

}  // namespace UiFactory

}  // namespace nova
