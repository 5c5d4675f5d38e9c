/*
 * Keeps an option list and a chosen index, mirrors the choice in the caption, and builds the open
 * list anew at each Show. The list and its blocker are objects under the outermost enabled canvas,
 * not under the dropdown, so Hide has to destroy them explicitly. Clicking an item closes the list
 * and then goes through SetValue, the same path as a change from code. Whether the dropdown is
 * open is read from list_ alone.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>

namespace nova {

void Dropdown::OptionData::Reflect(Reflector& r) { r("text", text); }

void Dropdown::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("options", options_);
    r("value", value_);
    r("captionText", captionText);
    r("itemText", itemText);
    r("itemHeight", itemHeight);
    r("listColor", listColor);
    r("itemColor", itemColor);
    r("onValueChanged", onValueChanged.persistentCalls);
}

void Dropdown::OnDisable() {
    // Disabling the dropdown would not take the open list along, since it hangs under the root
    // canvas; it is closed here first.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Keeps the index valid without notifying: value 4 with three new options becomes 2, and an
    // empty list gives 0, because the inner max stops the upper bound from falling to -1.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t});
    // The index stays as it was, but the caption may change: filling an empty list makes option 0
    // the shown one.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    // With no options the value is 0, which RefreshShownValue shows as an empty caption.
    value_ = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
    // Runs after the caption is updated and also when the value did not change, so choosing the
    // current option again still reports.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get())
        t->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_].text : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Hide() {
    Engine* e = Engine::TryGet();
    if (!e) return;
    if (GameObject* l = list_.Get()) e->Destroy(l);
    if (GameObject* b = blocker_.Get()) e->Destroy(b);
    // Emptying the references makes IsExpanded false at once, whenever the destruction itself
    // takes effect.
    list_ = Ref<GameObject>();
    blocker_ = Ref<GameObject>();
}

void Dropdown::Show() {
    Engine* e = Engine::TryGet();
    Canvas* canvas = nullptr;
    // Climbs to the top and keeps overwriting the result, so the last enabled canvas found, the
    // outermost, wins over nested ones.
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) canvas = c;
    RectTransform* self = GetComponent<RectTransform>();
    // Checked before the first object is created, so a refused call leaves nothing half built and
    // a second Show cannot add a second list.
    if (!e || !canvas || !self || IsExpanded()) return;
    Transform& root = canvas->GetTransform();
    const Text* style = itemText.Get() ? itemText.Get() : captionText.Get();

    GameObject* blocker = e->CreateObject("Blocker", &root);
    blocker->AddComponent<RectTransform>()->Stretch();
    // Alpha 0 makes the blocker invisible, yet it still takes pointer hits because raycastTarget
    // keeps its default of true.
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    // Listeners hold this reference instead of a raw this and test it at click time, in case the
    // dropdown has gone by then.
    Ref<Dropdown> self_ref(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self_ref] {
        if (Dropdown* d = self_ref.Get()) d->Hide();
    });
    blocker_ = blocker;

    // The list hangs below the dropdown, in the root canvas's space.
    const auto corners = self->WorldCorners();
    const Vec3 lowerLeft = root.InverseTransformPoint(corners[0]);
    const Vec3 lowerRight = root.InverseTransformPoint(corners[3]);
    const float width = lowerRight.x - lowerLeft.x;
    GameObject* list = e->CreateObject("Dropdown List", &root);
    auto* lrt = list->AddComponent<RectTransform>();
    // Both anchors at the root's centre fix the size to the size delta; the pivot below makes the
    // position that of the list's top left corner, which meets the dropdown's lower left one.
    lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lrt->SetPivot({0, 1});
    lrt->SetSizeDelta({width, itemHeight * static_cast<float>(options_.size())});
    lrt->SetAnchoredPosition({lowerLeft.x, lowerLeft.y});
    list->AddComponent<Image>()->SetColor(listColor);
    list_ = list;

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = e->CreateObject("Item " + std::to_string(i) + ": " + options_[i].text, &list->GetTransform());
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        // Rows span the list's width less 2 units each side and leave 4 between them. At height
        // 40, row 1 starts at -42 and ends at -78, and row 2 starts at -82.
        irt->SetSizeDelta({-4, itemHeight - 4});
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i) - 2});
        Color bg = itemColor;
        // Marks the current choice by moving a quarter of the way to white: a channel of 0.22
        // becomes 0.415.
        if (static_cast<int>(i) == value_) bg = Color::Lerp(itemColor, {1, 1, 1, 1}, 0.25f);
        item->AddComponent<Image>()->SetColor(bg);
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self_ref, index] {
            if (Dropdown* d = self_ref.Get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* label = e->CreateObject("Item Label", &item->GetTransform());
        auto* trt = label->AddComponent<RectTransform>();
        trt->Stretch();
        trt->SetOffsetMin({10, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetAlignment(TextAnchor::MiddleLeft);
        if (style) {
            text->SetFont(style->FontName());
            text->SetFontSize(style->FontSize());
            text->SetColor(style->GetColor());
        } else {
            text->SetFontSize(static_cast<int>(itemHeight * 0.5f));
        }
        // A label that took hits would block the item beneath it, whose button has to get the
        // click.
        text->SetRaycastTarget(false);
    }
}

}  // namespace nova
