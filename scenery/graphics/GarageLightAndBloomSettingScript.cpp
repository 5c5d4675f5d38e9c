/*
 * Tunes the garage lighting live: the controls write straight to the shown ship's light, the
 * bottom light and the main camera's bloom, and the arrows change the ship. Start lays out the
 * controls if needed, attaches the listeners, then collects and shows the ships; the listeners
 * come first because ToggleShips sends the new ship's intensity through the slider. Buttons beside
 * a slider only move that slider, and its listener rounds, applies and prints the value, so
 * dragging and stepping share one path. The bottom light has no slider and is changed directly.
 */
#include "scenery/graphics/GarageLightAndBloomSettingScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "state/GameController.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {

namespace {

// The "{}" format prints the shortest digits that read back as the same float, so 1.3f appears as
// 1.3 without a fixed precision.
void Show(const Ref<Text>& text, float value) {
    if (Text* t = text.Get()) t->SetText(fmt::format("{}", value));
}
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

void GarageLightAndBloomSettingScript::Reflect(Reflector& r) {
    r("shipLightIntensitySlider", shipLightIntensitySlider);
    r("shipLightIntensityValue", shipLightIntensityValue);
    r("bottomLight", bottomLight);
    r("bottomLightValue", bottomLightValue);
    r("bloomIntensitySlider", bloomIntensitySlider);
    r("bloomIntensityValue", bloomIntensityValue);
    r("bloomThresholdSlider", bloomThresholdSlider);
    r("bloomThresholdValue", bloomThresholdValue);
    r("spaceShipListObj", spaceShipListObj);
    r("shipName", shipName);
    r("lightToggle", lightToggle);
    r("bloomToggle", bloomToggle);
    r("shipLightSettingObj", shipLightSettingObj);
    r("bloomSettingObj", bloomSettingObj);
}

// Scales up, rounds to a whole number and scales back: 2.34 -> 23.4 -> 23 -> 2.3.
float GarageLightAndBloomSettingScript::OneDecimal(float value) {
    // In single precision, as the value is stored: 1.35f * 10 rounds to 13.5f.
    const float tenfold = value * 10.0f;
    return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(tenfold))) / 10.0f;
}

void GarageLightAndBloomSettingScript::Start() {
    SetUpCanvas();
    // This one slider stands for the whole set: if the scene bound it, the layout is taken to come
    // from the scene and nothing is built.
    if (!shipLightIntensitySlider) BuildLayout();
    BindControls();
    spaceShipsList.clear();
    const GameController* gc = GameController::Instance();
    // Without a loaded config the count is 0, so the ship list stays empty and ToggleShips returns
    // at once.
    const std::size_t models = gc && gc->HasConfig() ? gc->Config().garageAsset.spaceShips.size() : 0;
    if (GameObject* list = spaceShipListObj.Get()) {
        Transform& t = list->GetTransform();
        // Stops at the shorter of the two: 5 models and 4 children give 4 ships. Position in the
        // list is also the index into the config's models.
        for (std::size_t i = 0; i < models && i < static_cast<std::size_t>(t.ChildCount()); ++i)
            spaceShipsList.push_back(&t.GetChild(static_cast<int>(i))->GetGameObject());
    }
    // Both panels start closed; the toggles open them.
    Show(shipLightSettingObj, false);
    Show(bloomSettingObj, false);
    index = gc ? gc->selectedShipID : 0;
    // An empty side steps nowhere: it clamps the index and shows the selected ship with its
    // values.
    ToggleShips("");
    // Written directly, so the readout does not depend on the slider having raised a change.
    if (Light* l = currentShipLight.Get()) Show(shipLightIntensityValue, l->intensity);
    // A step of 0 leaves the intensity alone and only refreshes the readout.
    ChangeBottomLightIntensityFromButtons(0);
}

void GarageLightAndBloomSettingScript::SetUpCanvas() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = GetGameObject().AddComponent<Canvas>();
    // Without an object of this name the canvas keeps the render mode it already has.
    if (GameObject* camera = GameObject::Find("UI_Camera")) {
        canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
    }
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

// The toggles at the left edge; each opens a column of slider rows.
void GarageLightAndBloomSettingScript::BuildLayout() {
    Transform* root = &GetTransform();
    lightToggle = UiFactory::CreateToggle("LightToggle", root, "Ship light", {-520, 300}, {200, 36});
    bloomToggle = UiFactory::CreateToggle("BloomToggle", root, "Bloom", {-520, 255}, {200, 36});
    shipName = UiFactory::CreateText("ShipName", root, "", 22, {0, 300}, {300, 40});
    UiFactory::CreateButton("LeftShip", root, "<", {-190, 300}, {50, 40})
        ->onClick.AddListener([this] { ToggleShips("Left"); }, this);
    UiFactory::CreateButton("RightShip", root, ">", {190, 300}, {50, 40})
        ->onClick.AddListener([this] { ToggleShips("Right"); }, this);
    // One table line per slider row. `slider` and `value` point at the member Refs to fill in, and
    // `step` is the method both buttons call, with -1 or +1.
    struct Row {
        const char* label;
        Transform* parent;
        Ref<Slider>* slider;
        Ref<Text>* value;
        float max;
        void (GarageLightAndBloomSettingScript::*step)(float);
    };
    auto panel = [root](const char* name) {
        RectTransform* p = UiFactory::CreateRect(name, root, {0, 0.5f}, {0, 0.5f}, {330, -40}, {620, 300});
        p->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
        return p;
    };
    RectTransform* light = panel("ShipLightSettings");
    RectTransform* bloom = panel("BloomSettings");
    shipLightSettingObj = &light->GetGameObject();
    bloomSettingObj = &bloom->GetGameObject();
    // Rows of one panel must stay next to each other, because the loop below restarts the column
    // whenever the parent changes.
    const Row rows[] = {
        {"Ship light", &light->GetTransform(), &shipLightIntensitySlider, &shipLightIntensityValue, 8,
         &GarageLightAndBloomSettingScript::ChangeShipLightIntensityFromButtons},
        {"Bottom light", &light->GetTransform(), nullptr, &bottomLightValue, 0,
         &GarageLightAndBloomSettingScript::ChangeBottomLightIntensityFromButtons},
        {"Bloom intensity", &bloom->GetTransform(), &bloomIntensitySlider, &bloomIntensityValue, 10,
         &GarageLightAndBloomSettingScript::ChangeBloomIntensityFromButtons},
        {"Bloom threshold", &bloom->GetTransform(), &bloomThresholdSlider, &bloomThresholdValue, 2,
         &GarageLightAndBloomSettingScript::ChangeBloomThresholdFromButtons},
    };
    float y = 80;
    Transform* last = nullptr;
    for (const Row& row : rows) {
        // Each panel's first row sits at 80 and the next 60 lower, at 20.
        if (row.parent != last) y = 80;
        last = row.parent;
        const std::string name = row.label;
        UiFactory::CreateText(name + "Label", row.parent, row.label, 18, {-220, y}, {160, 36}, TextAnchor::MiddleLeft);
        // The bottom light's row has no slider, only its readout and the two buttons.
        if (row.slider) {
            Slider* s = UiFactory::CreateSlider(name + "Slider", row.parent, {-20, y}, {220, 24});
            s->SetMaxValue(row.max);
            *row.slider = s;
        }
        *row.value = UiFactory::CreateText(name + "Value", row.parent, "", 18, {135, y}, {80, 36});
        // Copied out so that the lambdas hold the method pointer by value; `rows` is a local array
        // and is gone when a button is clicked.
        const auto step = row.step;
        UiFactory::CreateButton(name + "Minus", row.parent, "-", {200, y}, {44, 36})
            ->onClick.AddListener([this, step] { (this->*step)(-1.0f); }, this);
        UiFactory::CreateButton(name + "Plus", row.parent, "+", {255, y}, {44, 36})
            ->onClick.AddListener([this, step] { (this->*step)(1.0f); }, this);
        y -= 60;
    }
}

// Attaches the same listeners whether the controls came from the scene or from BuildLayout, and
// skips any control that is unset. It must run after BuildLayout, which fills the Refs read here.
void GarageLightAndBloomSettingScript::BindControls() {
    const auto bind = [this](const Ref<Slider>& slider, void (GarageLightAndBloomSettingScript::*set)(float)) {
        if (Slider* s = slider.Get()) s->onValueChanged.AddListener([this, set](float v) { (this->*set)(v); }, this);
    };
    bind(shipLightIntensitySlider, &GarageLightAndBloomSettingScript::SetShipLightIntensityFromSlider);
    bind(bloomIntensitySlider, &GarageLightAndBloomSettingScript::SetBloomIntensityFromSlider);
    bind(bloomThresholdSlider, &GarageLightAndBloomSettingScript::SetBloomThresoldFromSlider);
    if (Toggle* t = lightToggle.Get()) t->onValueChanged.AddListener([this](bool on) { LightToggle(on); }, this);
    if (Toggle* t = bloomToggle.Get()) t->onValueChanged.AddListener([this](bool on) { BloomToggle(on); }, this);
}

// Looked up at each use instead of being kept; null when there is no main camera or it carries no
// Bloom, which callers must check.
Bloom* GarageLightAndBloomSettingScript::MainBloom() {
    Camera* camera = Camera::Main();
    return camera ? camera->GetComponent<Bloom>() : nullptr;
}

void GarageLightAndBloomSettingScript::LightToggle(bool value) {
    // Keeps the toggle in step when this is called from code, without raising the change event
    // that would call this method again.
    if (Toggle* t = lightToggle.Get()) t->SetIsOnWithoutNotify(value);
    Show(shipLightSettingObj, value);
}

void GarageLightAndBloomSettingScript::BloomToggle(bool value) {
    if (Toggle* t = bloomToggle.Get()) t->SetIsOnWithoutNotify(value);
    Show(bloomSettingObj, value);
    if (!value) return;
    if (const Bloom* bloom = MainBloom()) {
        Show(bloomIntensityValue, bloom->bloomIntensity);
        Show(bloomThresholdValue, bloom->bloomThreshold);
        // Set without notifying, so that opening the panel only reads the bloom. A notification
        // would run the setter and write the rounded value back, turning 1.25 into 1.2.
        if (Slider* s = bloomIntensitySlider.Get()) s->SetValueWithoutNotify(bloom->bloomIntensity);
        if (Slider* s = bloomThresholdSlider.Get()) s->SetValueWithoutNotify(bloom->bloomThreshold);
    }
}

// Sets the light of the ship now shown. The readout is updated even when that ship has no light.
void GarageLightAndBloomSettingScript::SetShipLightIntensityFromSlider(float value) {
    const float v = OneDecimal(value);
    if (Light* l = currentShipLight.Get()) l->intensity = v;
    Show(shipLightIntensityValue, v);
}

void GarageLightAndBloomSettingScript::SetBloomIntensityFromSlider(float value) {
    const float v = OneDecimal(value);
    if (Bloom* bloom = MainBloom()) bloom->bloomIntensity = v;
    Show(bloomIntensityValue, v);
}

void GarageLightAndBloomSettingScript::SetBloomThresoldFromSlider(float value) {
    const float v = OneDecimal(value);
    if (Bloom* bloom = MainBloom()) bloom->bloomThreshold = v;
    Show(bloomThresholdValue, v);
}

namespace {
// Moves the slider by a tenth per unit of `multiplier` and relies on its listener for the rest:
// from 1.23, a step of +1 gives 1.33, which is applied and shown as 1.3.
void Step(const Ref<Slider>& slider, float multiplier) {
    if (Slider* s = slider.Get()) s->SetValue(s->Value() + multiplier * 0.1f);
}
}  // namespace

void GarageLightAndBloomSettingScript::ChangeShipLightIntensityFromButtons(float m) { Step(shipLightIntensitySlider, m); }
void GarageLightAndBloomSettingScript::ChangeBloomIntensityFromButtons(float m) { Step(bloomIntensitySlider, m); }
void GarageLightAndBloomSettingScript::ChangeBloomThresholdFromButtons(float m) { Step(bloomThresholdSlider, m); }

// Writes to the light itself, since no slider listener exists to do it; +1 adds 0.1 and -1 takes
// 0.1 away.
void GarageLightAndBloomSettingScript::ChangeBottomLightIntensityFromButtons(float multiplier) {
    if (Light* l = bottomLight.Get()) l->intensity += multiplier * 0.1f;
    ShowBottomLight();
}

void GarageLightAndBloomSettingScript::ShowBottomLight() {
    if (const Light* l = bottomLight.Get()) Show(bottomLightValue, l->intensity);
}

// Hides the current ship, steps the index and shows the new one with its name and light values. An
// intensity tuned on a ship stays in that ship's own Light, while the bottom light is one object
// for all ships and is loaded again from the config on each call.
void GarageLightAndBloomSettingScript::ToggleShips(const std::string& side) {
    const int n = static_cast<int>(spaceShipsList.size());
    if (n == 0) return;
    // The index starts as the player's selected ship, which may lie beyond the ships listed here.
    index = std::clamp(index, 0, n - 1);
    Show(spaceShipsList[static_cast<std::size_t>(index)], false);
    // Wraps at both ends: with 3 ships, Right from 2 goes to 0 and Left from 0 goes to 2.
    if (side == "Right") index = index + 1 >= n ? 0 : index + 1;
    if (side == "Left") index = index - 1 < 0 ? n - 1 : index - 1;
    GameObject* ship = spaceShipsList[static_cast<std::size_t>(index)].Get();
    if (!ship) return;
    ship->SetActive(true);
    Light* light = ship->GetComponentInChildren<Light>(true);
    // Must be set before the slider moves below: the slider's listener writes to currentShipLight,
    // which would otherwise still be the previous ship's light.
    currentShipLight = light;
    if (Text* t = shipName.Get()) t->SetText(ship->Name());
    if (Slider* s = shipLightIntensitySlider.Get(); s && light) s->SetValue(light->intensity);
    const GameController* gc = GameController::Instance();
    if (Light* bottom = bottomLight.Get(); bottom && gc && gc->HasConfig()) {
        const auto& ships = gc->Config().garageAsset.spaceShips;
        if (static_cast<std::size_t>(index) < ships.size()) {
            const auto& model = ships[static_cast<std::size_t>(index)];
            // Each model has two tuned intensities; the player's visual effects setting picks the
            // one for bloom on or off.
            bottom->intensity = gc->gameSettings.visualEffects == VisualEffects::Open
                                    ? model.bottomLightIntensityWithBloom
                                    : model.bottomLightIntensityWithoutBloom;
        }
    }
    ShowBottomLight();
}

}  // namespace nova
