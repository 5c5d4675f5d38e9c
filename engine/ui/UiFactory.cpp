/*
 * Builds ready-wired UI objects in code: each function creates the object with its children, sets
 * anchors, colours and text, links the parts to the widget component and returns that component.
 * Nearly everything goes through CreateRect, the one place where a child's rectangle is set up;
 * CreateStretched, CreateImage and Label are built on it. Positions and sizes of the widgets are
 * relative to the centre of the parent. Callers add their own listeners to the returned widget.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"

namespace nova::UiFactory {

// Created without a parent, so the canvas is the root of its own tree. The scaler is put in
// ScaleWithScreenSize mode so that referenceResolution and match take effect.
Canvas* CreateCanvas(const std::string& name, Vec2 referenceResolution, int sortingOrder, float match) {
    GameObject* o = Engine::Get().CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = match;
    return canvas;
}

// sizeDelta is measured against the anchors: with both anchors at one point it is the size itself,
// with spread anchors it is added to the stretched extent, so {0, 0} fills it exactly.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                          Vec2 anchoredPosition, Vec2 sizeDelta) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

RectTransform* CreateStretched(const std::string& name, Transform* parent) {
    RectTransform* rt = CreateRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return rt;
}

Image* CreateImage(const std::string& name, Transform* parent, const Color& color, Vec2 pos, Vec2 size) {
    RectTransform* rt = CreateRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* img = rt->GetGameObject().AddComponent<Image>();
    img->SetColor(color);
    return img;
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vec2 pos,
                 Vec2 size, TextAnchor alignment) {
    RectTransform* rt = CreateRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* t = rt->GetGameObject().AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(alignment);
    return t;
}

namespace {
// Fills the parent and is no raycast target, so that a press on the text reaches the parent's
// image, which is the widget's targetGraphic.
Text* Label(Transform* parent, const std::string& text, int size, TextAnchor alignment, const Color& color) {
    RectTransform* rt = CreateStretched("Label", parent);
    auto* t = rt->GetGameObject().AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(alignment);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}
}  // namespace

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 pos, Vec2 size,
                     const Color& color) {
    Image* img = CreateImage(name, parent, color, pos, size);
    auto* b = img->GetGameObject().AddComponent<Button>();
    b->targetGraphic = img;
    // The font size follows the height and is truncated: a button 50 high gets 22 (22.5 cut).
    Label(&img->GetTransform(), label, static_cast<int>(size.y * 0.45f), TextAnchor::MiddleCenter, {1, 1, 1, 1});
    return b;
}

Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 pos, Vec2 size) {
    RectTransform* rt = CreateRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    GameObject& o = rt->GetGameObject();
    // The box is a square as high as the toggle, at its left end. For a size of 200 x 40 its
    // centre lies at -100 + 20 = -80, so its left edge meets the toggle's edge at -100.
    const float box = size.y;
    Image* bg = CreateImage("Background", &o.GetTransform(), {0.9f, 0.9f, 0.9f, 1}, {-size.x / 2 + box / 2, 0},
                           {box, box});
    Image* check = CreateImage("Checkmark", &bg->GetTransform(), {0.1f, 0.7f, 0.3f, 1}, {0, 0}, {box * 0.6f, box * 0.6f});
    // The mark lies over the box, so it lets presses through to the background, the toggle's
    // targetGraphic.
    check->SetRaycastTarget(false);
    auto* t = o.AddComponent<Toggle>();
    t->targetGraphic = bg;
    t->graphic = check;
    // Narrowed by 1.2 boxes and shifted right by half of that, which moves only the left edge. In
    // the 200 x 40 example the label runs from -52 to 100, leaving 8 units after the box, which
    // ends at -60.
    RectTransform* lr = CreateRect("Label", &o.GetTransform(), {0, 0}, {1, 1}, {box * 0.6f, 0}, {-box * 1.2f, 0});
    auto* text = lr->GetGameObject().AddComponent<Text>();
    text->SetText(label);
    text->SetFontSize(static_cast<int>(size.y * 0.55f));
    text->SetAlignment(TextAnchor::MiddleLeft);
    return t;
}

Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    RectTransform* rt = CreateRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    GameObject& o = rt->GetGameObject();
    // The track takes the middle half of the height: 20 units of a slider 40 high.
    RectTransform* bg = CreateRect("Background", &o.GetTransform(), {0, 0.25f}, {1, 0.75f}, {0, 0}, {0, 0});
    bg->GetGameObject().AddComponent<Image>()->SetColor({0.25f, 0.25f, 0.3f, 1});
    // Same band as the background, so the fill's anchors can be read as fractions of the track.
    RectTransform* fillArea = CreateRect("Fill Area", &o.GetTransform(), {0, 0.25f}, {1, 0.75f}, {0, 0}, {0, 0});
    RectTransform* fill = CreateRect("Fill", &fillArea->GetTransform(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    fill->GetGameObject().AddComponent<Image>()->SetColor({1.0f, 0.55f, 0.1f, 1});
    RectTransform* handleArea = CreateRect("Handle Slide Area", &o.GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Both horizontal anchors sit at one point, so the width is size.y and the handle is as wide
    // as the slider is high.
    RectTransform* handle = CreateRect("Handle", &handleArea->GetTransform(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {size.y, 0});
    auto* himg = handle->GetGameObject().AddComponent<Image>();
    himg->SetColor({1, 1, 1, 1});
    auto* s = o.AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = himg;
    // Agrees with the 0.5 anchors given to the fill and the handle above. It comes after both are
    // assigned, and no listener is told.
    s->SetValueWithoutNotify(0.5f);
    return s;
}

Dropdown* CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                         Vec2 pos, Vec2 size) {
    Image* img = CreateImage(name, parent, {0.92f, 0.92f, 0.95f, 1}, pos, size);
    auto* d = img->GetGameObject().AddComponent<Dropdown>();
    d->targetGraphic = img;
    Text* caption = Label(&img->GetTransform(), "", static_cast<int>(size.y * 0.45f), TextAnchor::MiddleLeft,
                          {0.1f, 0.1f, 0.15f, 1});
    // Caption and arrow both fill the whole control; insets of 12 on the left and on the right
    // keep them off its edges.
    caption->GetComponent<RectTransform>()->SetOffsetMin({12, 0});
    Text* arrow = Label(&img->GetTransform(), "▼", static_cast<int>(size.y * 0.4f), TextAnchor::MiddleRight,
                        {0.1f, 0.1f, 0.15f, 1});
    arrow->GetComponent<RectTransform>()->SetOffsetMax({-12, 0});
    d->captionText = caption;
    // Makes an item of the list as high as the closed control.
    d->itemHeight = size.y;
    d->AddOptions(options);
    return d;
}

InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder, Vec2 pos,
                             Vec2 size) {
    Image* img = CreateImage(name, parent, {1, 1, 1, 1}, pos, size);
    auto* f = img->GetGameObject().AddComponent<InputField>();
    f->targetGraphic = img;
    Text* ph = Label(&img->GetTransform(), placeholder, static_cast<int>(size.y * 0.45f), TextAnchor::MiddleLeft,
                     {0.5f, 0.5f, 0.5f, 1});
    // The placeholder and the typed text share the same inset, font size and alignment, so the
    // input starts exactly where the hint stood.
    ph->GetComponent<RectTransform>()->SetOffsetMin({10, 0});
    Text* text = Label(&img->GetTransform(), "", static_cast<int>(size.y * 0.45f), TextAnchor::MiddleLeft,
                       {0.05f, 0.05f, 0.1f, 1});
    text->GetComponent<RectTransform>()->SetOffsetMin({10, 0});
    // Typed markup is shown as plain characters instead of being taken as formatting.
    text->SetSupportRichText(false);
    f->placeholder = ph;
    f->textComponent = text;
    return f;
}

// Scrolls along one axis only, chosen by `vertical`. The content sits inside a viewport whose
// RectMask2D clips what sticks out.
ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, bool vertical) {
    Image* bg = CreateImage(name, parent, {0, 0, 0, 0.35f}, pos, size);
    GameObject& o = bg->GetGameObject();
    RectTransform* viewport = CreateStretched("Viewport", &o.GetTransform());
    viewport->GetGameObject().AddComponent<RectMask2D>();
    // Vertical content hangs from the top edge at full width, horizontal content starts at the
    // left edge at full height. Its size along the scroll axis starts at 0 and is left to the
    // layout group.
    RectTransform* content = vertical ? CreateRect("Content", &viewport->GetTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 0})
                                      : CreateRect("Content", &viewport->GetTransform(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
    // The pivot lies on the edge the content hangs from, so growing extends it down, or to the
    // right, and the first item stays in place.
    content->SetPivot(vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
    content->SetAnchoredPosition({0, 0});
    // The two layout groups are different types, and the conditional operator needs a common one,
    // hence the casts.
    LayoutGroup* group = vertical ? static_cast<LayoutGroup*>(content->GetGameObject().AddComponent<VerticalLayoutGroup>())
                                  : static_cast<LayoutGroup*>(content->GetGameObject().AddComponent<HorizontalLayoutGroup>());
    // Lets the content grow with its children, so callers only add children to it.
    group->fitContent = true;
    group->spacing = 6;
    group->paddingLeft = group->paddingRight = group->paddingTop = group->paddingBottom = 6;
    // Children are stretched across the scroll axis only: in a vertical view 300 wide, the padding
    // of 6 on both sides leaves them 288. Along the scroll axis they are not forced to expand
    // here.
    if (vertical) {
        group->childControlWidth = true;
        group->childForceExpandWidth = true;
    } else {
        group->childControlHeight = true;
        group->childForceExpandHeight = true;
    }
    auto* s = o.AddComponent<ScrollRect>();
    s->content = content;
    s->viewport = viewport;
    s->horizontal = !vertical;
    s->vertical = vertical;
    return s;
}

}  // namespace nova::UiFactory
