/*
 * Supplies the building blocks for the developer panels: it creates their backdrop, pause button,
 * settings area and value rows, and sets up the canvas that holds them. It also stops and restarts
 * the race for them. The functions keep no state of their own; each panel holds its references and
 * its paused flag, and passes in what is to be changed.
 */
#include "enemy/panels/DevPanel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "race/director/HelperScript.h"

namespace nova::DevPanel {

Transform* BuildPausePanel(Transform* root, const PausePanelFields& fields, const std::string& buttonName,
                           Vec2 buttonAt, Vec2 settingsSize, Vec2 settingsAt) {
    RectTransform* backdrop = UiFactory::CreateStretched("BlackPanel", root);
    backdrop->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.7f});
    Button* button = UiFactory::CreateButton(buttonName, root, "", buttonAt, {150, 40});
    RectTransform* settings =
        UiFactory::CreateRect("Settings", root, {0.5f, 0.5f}, {0.5f, 0.5f}, settingsAt, settingsSize);
    // The struct's members are references, so these assignments fill the calling panel's own
    // fields although the struct itself is const.
    fields.blackPanel = &backdrop->GetGameObject();
    fields.button = button;
    // The button is created with empty text; its label is handed back so the panel can write the
    // wording later.
    fields.label = button->GetGameObject().GetComponentInChildren<Text>(true);
    fields.settings = &settings->GetGameObject();
    return &settings->GetTransform();
}

void ShowSettings(GameObject* settings, GameObject* blackPanel, bool show) {
    if (settings) settings->SetActive(show);
    if (blackPanel) blackPanel->SetActive(show);
}

void SetUpCanvas(Component& panel) {
    GameObject& o = panel.GetGameObject();
    Canvas* canvas = o.GetComponent<Canvas>();
    // Existing components are reused, so a panel that already has its own canvas does not get a
    // second one.
    if (!canvas) canvas = o.AddComponent<Canvas>();
    canvas->sortingOrder = kPauseCanvasSortingOrder;
    // Without this camera the canvas keeps the render mode it had.
    if (GameObject* camera = GameObject::Find("UI_Camera")) {
        canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
    }
    if (!o.GetComponent<RectTransform>()) o.AddComponent<RectTransform>();
}

void SetRacePaused(bool paused) {
    // Resuming sets the scale to 1, not to whatever it was before the pause.
    Time::SetTimeScale(paused ? 0.0f : 1.0f);
    // With no director only the time scale changes.
    if (HelperScript* director = HelperScript::Instance()) {
        if (paused)
            director->raceState.Pause();
        else
            director->raceState.Resume();
    }
}

float ThreeDecimals(float value) {
    // For example, 0.0625 becomes 62.5, rounds to the even 62 and returns 0.062.
    return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(value * 1000.0f)) / 1000.0);
}

void StepButtons(const std::string& name, Transform* parent, Vec2 at, Component* owner,
                 std::function<void(float)> step) {
    // Each callback holds its own copy of the step function, so the caller's may go out of scope.
    // Offsetting the plus button by 52 leaves 8 units beside a 44-wide button.
    UiFactory::CreateButton(name + "Minus", parent, "-", at, {44, 36})
        ->onClick.AddListener([step] { step(-1.0f); }, owner);
    UiFactory::CreateButton(name + "Plus", parent, "+", at + Vec2(52, 0), {44, 36})
        ->onClick.AddListener([step] { step(1.0f); }, owner);
}

Text* ValueRow(const std::string& name, Transform* parent, const std::string& label, Vec2 at) {
    UiFactory::CreateText(name + "Label", parent, label, 18, at, {200, 36}, TextAnchor::MiddleLeft);
    // The value starts empty for the caller to fill. A row at x -200 puts its value at -30, clear
    // of step buttons placed at 110.
    return UiFactory::CreateText(name + "Value", parent, "", 18, at + Vec2(170, 0), {110, 36});
}

}  // namespace nova::DevPanel
