/*
 * Presents one item's button: its translated texts, and either the video button or the spinner in
 * its place. The owning panel decides when to switch and supplies the click logic.
 */
#include "menus/career/InitialItemButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "state/GameController.h"

namespace nova {
namespace {
// Gives null both when the path is missing and when the child has no Text.
Text* ChildText(Transform& t, const char* path) {
    Transform* child = t.Find(path);
    return child ? child->GetGameObject().GetComponent<Text>() : nullptr;
}
}  // namespace

void InitialItemButtons::Reflect(Reflector& r) {
    r("itemNameKey", itemNameKey);
    r("videoButton", videoButton);
    r("LoadingCircle", LoadingCircle);
}

void InitialItemButtons::Awake() { CaptureTexts(); }

void InitialItemButtons::CaptureTexts() {
    name_.Capture(ChildText(GetTransform(), "ItemIconPanel/Text"));
    price_.Capture(ChildText(GetTransform(), "ItemMoneyPanel/Diamond/Text"));
    or_.Capture(ChildText(GetTransform(), "ItemMoneyPanel/OR_Image/OR"));
}

void InitialItemButtons::SetTextLanguage() {
    // Captured again so that the texts are found even when the panel calls this before Awake has
    // run.
    CaptureTexts();
    GameController* gc = GameController::Instance();
    if (!gc) return;
    name_.DisplayTextAndChangeFont(*gc, itemNameKey, false);
    // The price is fixed text, not read from the panel's initialItemPrice, whose default is also
    // 2.
    price_.DisplayTextDirectlyAndChangeFont(*gc, "2", false);
    or_.DisplayTextAndChangeFont(*gc, "Or", false);
}

// The two objects are switched as opposites, so they never show together.
void InitialItemButtons::ShowVideoButton(bool videoButtonShown) {
    if (GameObject* v = videoButton.Get()) v->SetActive(videoButtonShown);
    if (GameObject* l = LoadingCircle.Get()) l->SetActive(!videoButtonShown);
}

Image* InitialItemButtons::ButtonImage() const { return GetGameObject().GetComponent<Image>(); }

// Null when the child is missing; the particle routine then skips its effect.
GameObject* InitialItemButtons::ItemIconPanel() const {
    Transform* t = GetTransform().Find("ItemIconPanel");
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace nova
