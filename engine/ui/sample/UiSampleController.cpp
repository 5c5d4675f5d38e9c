/*
 * Turns UI events into changes of the sample scene. Buttons, slider, dropdown and name field call
 * its methods by name through MethodRegistry, and results that need words go through Say to the
 * status line. The shared state is small: the current language is kept here, while open or closed
 * is kept in the animator and the pop-up object. Every reference is checked before use, so a scene
 * with some of them unset still runs.
 */
#include "engine/ui/sample/UiSampleController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/ui/sample/UiSampleLabel.h"
#include "engine/ui/sample/UiSampleTexts.h"
#include "engine/ui/widgets/Text.h"

#include <fmt/format.h>

namespace nova {

// Saved scenes know the fields by these strings, so renaming one breaks its link to existing
// files.
void UiSampleController::Reflect(Reflector& r) {
    r("panelAnimator", panelAnimator);
    r("popUp", popUp);
    r("status", status);
    r("language", language);
}

// Applies the stored language to all labels, so the texts agree with the field even if the scene
// was saved with other words.
void UiSampleController::Start() { SetLanguage(language); }

// The strings must equal the method names bound in the scene; UiSample::Register calls this once.
void UiSampleController::RegisterMethods() {
    auto& m = MethodRegistry::Global();
    m.Add<UiSampleController>("TogglePanel", &UiSampleController::TogglePanel);
    m.Add<UiSampleController>("OpenPopUp", &UiSampleController::OpenPopUp);
    m.Add<UiSampleController>("ClosePopUp", &UiSampleController::ClosePopUp);
    m.Add<UiSampleController>("SetLanguage", &UiSampleController::SetLanguage);
    m.Add<UiSampleController>("OnVolume", &UiSampleController::OnVolume);
    m.Add<UiSampleController>("OnPanelMoved", &UiSampleController::OnPanelMoved);
    m.Add<UiSampleController>("OnNameEntered", &UiSampleController::OnNameEntered);
}

void UiSampleController::Say(const std::string& text) {
    if (Text* t = status.Get()) t->SetText(text);
}

// The animator's bool is the only record of the panel's state, so it is read and inverted instead
// of being copied into a field.
void UiSampleController::TogglePanel() {
    if (Animator* a = panelAnimator.Get()) a->SetBool("IsOpen", !a->GetBool("IsOpen"));
}

void UiSampleController::OpenPopUp() {
    if (GameObject* p = popUp.Get()) p->SetActive(true);
}

void UiSampleController::ClosePopUp() {
    if (GameObject* p = popUp.Get()) p->SetActive(false);
}

// An index outside the table is logged and changes nothing, so language stays valid for later
// lookups.
void UiSampleController::SetLanguage(int index) {
    if (index < 0 || index >= UiSampleTexts::LanguageCount()) {
        Log::warning("UI sample: no language {}", index);
        return;
    }
    language = index;
    // The argument true takes in inactive objects; otherwise a closed pop-up would keep the old
    // language.
    for (UiSampleLabel* label : GetGameObject().GetComponentsInChildren<UiSampleLabel>(true)) {
        Text* t = label->GetComponent<Text>();
        if (!t) continue;
        t->SetText(UiSampleTexts::Get(index, static_cast<UiSampleTexts::Key>(label->key)));
        t->SetFont(UiSampleTexts::FontFor(index));
    }
    // The status text has no label: its font changes now, its words with the next message.
    if (Text* s = status.Get()) s->SetFont(UiSampleTexts::FontFor(index));
}

// Expects a value from 0 to 1: 0.7 is shown as 70%, without decimals.
void UiSampleController::OnVolume(float value) {
    Say(fmt::format("{} {:.0f}%", UiSampleTexts::Get(language, UiSampleTexts::Volume), value * 100));
}

void UiSampleController::OnPanelMoved() {
    // A missing animator counts as closed.
    const bool open = panelAnimator.Get() && panelAnimator.Get()->GetBool("IsOpen");
    Say(UiSampleTexts::Get(language, open ? UiSampleTexts::PanelOpen : UiSampleTexts::PanelClosed));
}

void UiSampleController::OnNameEntered(const std::string& name) { Say(name); }

}  // namespace nova
