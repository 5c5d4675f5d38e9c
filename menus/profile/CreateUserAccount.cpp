/*
 * Gets the player's name into the GameController. Start connects both the field's end of editing
 * and the confirm button to Confirm, which cleans the name, refreshes the places that show it,
 * saves and hides the panel. Because one user action can reach Confirm twice, it accepts a call
 * only while the panel is open and no other confirmation is running.
 */
#include "menus/profile/CreateUserAccount.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "menus/main/CanvasHandler.h"
#include "menus/profile/PlayerName.h"
#include "menus/profile/PlayerStatus.h"
#include "state/GameController.h"

namespace nova {

void CreateUserAccount::Reflect(Reflector& r) {
    r("userNameField", userNameField);
    r("titleText", titleText);
    r("confirmButton", confirmButton);
    r("panel", panel);
}

GameObject* CreateUserAccount::Panel() { return panel ? panel.Get() : &GetGameObject(); }

// Uses the active state in the hierarchy, so a panel under a hidden parent counts as closed and
// Confirm ignores it.
bool CreateUserAccount::IsOpen() const {
    const GameObject* p = panel ? panel.Get() : &GetGameObject();
    return p && p->ActiveInHierarchy();
}

void CreateUserAccount::Start() {
    GameController* gc = GameController::Instance();
    InputField* field = userNameField.Get();
    title_.Capture(titleText.Get());
    if (field) {
        input_.Capture(field->textComponent.Get());
        if (Graphic* p = field->placeholder.Get()) placeholder_.Capture(dynamic_cast<Text*>(p));
        // Done, cancel and lost focus all end here (a cancel has restored the text from before).
        field->onEndEdit.AddListener([this](std::string text) { Confirm(text); }, this);
    }
    if (Button* b = confirmButton.Get())
        b->onClick.AddListener([this] {
            InputField* f = userNameField.Get();
            if (f && f->IsFocused()) f->DeactivateInputField();  // reports through onEndEdit
            else Confirm(f ? f->GetText() : std::string());
        }, this);
    // The texts are set before the check for an existing name, because a panel that is hidden now
    // can be opened later through Open.
    if (gc) {
        title_.DisplayTextAndChangeFont(*gc, "CreateUserName", false);
        placeholder_.DisplayTextAndChangeFont(*gc, "Placeholder", false);
        input_.DisplayTextDirectlyAndChangeFont(*gc, "", false);
    }
    if (gc && gc->UserName && !gc->UserName->empty()) {
        if (GameObject* p = Panel()) p->SetActive(false);
        return;
    }
    Open();
}

void CreateUserAccount::OnDestroy() {
    if (InputField* f = userNameField.Get()) f->onEndEdit.RemoveListeners(this);
    if (Button* b = confirmButton.Get()) b->onClick.RemoveListeners(this);
}

void CreateUserAccount::Open() {
    GameController* gc = GameController::Instance();
    if (GameObject* p = Panel()) p->SetActive(true);
    if (InputField* f = userNameField.Get()) {
        // Refilled each time from the stored name, so text left in the field from before does not
        // come back.
        f->SetText(gc && gc->UserName ? *gc->UserName : std::string());
        f->ActivateInputField();
    }
}

void CreateUserAccount::Confirm(const std::string& typed) {
    GameController* gc = GameController::Instance();
    // confirming_ stops the nested call made when DeactivateInputField below reports through
    // onEndEdit. IsOpen stops a late one, such as a button click after the loss of focus has
    // already confirmed.
    if (!gc || confirming_ || !IsOpen()) return;
    confirming_ = true;
    // Must be read before UserName is assigned below; afterwards the name is no longer empty and
    // the welcome gift would not be shown.
    const bool firstName = !gc->UserName || gc->UserName->empty();
    const std::string fallback =
        gc->UserName && !gc->UserName->empty() ? *gc->UserName : (gc->LMan ? gc->LMan->getString("Player") : "Player");
    // The second fallback covers an empty translation of "Player", so the stored name cannot end
    // up empty.
    gc->UserName = PlayerName::Clean(typed, fallback.empty() ? std::string("Player") : fallback);
    if (CanvasHandler* h = CanvasHandler::Instance())
        if (Text* t = h->PlayerName.Get()) t->SetText(*gc->UserName);
    for (PlayerStatus* profile : Engine::Get().FindObjectsOfType<PlayerStatus>()) profile->ShowStatistics();
    gc->Save();
    if (InputField* f = userNameField.Get(); f && f->IsFocused()) f->DeactivateInputField();
    if (GameObject* p = Panel()) p->SetActive(false);
    confirming_ = false;
    // A new pilot is welcomed with the starting coins as a gift.
    if (firstName)
        if (CanvasHandler* h = CanvasHandler::Instance()) h->NotificationPanelOn("Coins", "RewardedDesc", gc->totalCoins);
}

}  // namespace nova
