#pragma once
// One weapon on an initial-item panel (the career's and the race end's). Its
// position in the panel's list is the item index: 0 bullet, 1 guided missile,
// 2 shield, 3 plasma beam, 4 bomb, 5 lightning gun. Children: "ItemIconPanel/Text"
// (the weapon's name), "ItemIconPanel" (where the celebration particles go),
// "ItemMoneyPanel/Diamond/Text" (the price "2"), "ItemMoneyPanel/OR_Image/OR".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>

namespace nova {

class GameObject;
class Image;

class InitialItemButtons : public Component {
public:
    std::string itemNameKey;
    Ref<GameObject> videoButton;    // offers the item for a rewarded video
    Ref<GameObject> LoadingCircle;  // shown while a video is being fetched

    void Reflect(Reflector& r) override;
    void Awake() override;

    // Localized name, price and "or", with the current font (safe to repeat).
    void SetTextLanguage();
    // The video button or the spinner.
    void ShowVideoButton(bool videoButtonShown);
    // The button's own image (coloured green once its item is chosen).
    Image* ButtonImage() const;
    GameObject* ItemIconPanel() const;

private:
    void CaptureTexts();
    TextBaseline name_, price_, or_;
};

}  // namespace nova
