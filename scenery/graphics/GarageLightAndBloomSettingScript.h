#pragma once
// A developer panel in the garage for tuning how the shown ship is lit: the
// light inside the ship, the bottom light under it and the main camera's
// bloom (intensity and threshold), each with a slider and step buttons, and
// arrows to step through the ship models. Values are shown with one decimal
// and nothing is saved. When its controls are not bound in the scene it lays
// itself out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace nova {

class Bloom;
class GameObject;
class Light;
class Slider;
class Text;
class Toggle;

class GarageLightAndBloomSettingScript : public Component {
public:
    Ref<Slider> shipLightIntensitySlider;
    Ref<Text> shipLightIntensityValue;
    Ref<Light> bottomLight;
    Ref<Text> bottomLightValue;
    Ref<Slider> bloomIntensitySlider;
    Ref<Text> bloomIntensityValue;
    Ref<Slider> bloomThresholdSlider;
    Ref<Text> bloomThresholdValue;
    Ref<GameObject> spaceShipListObj;  // one showcase object per ship model, in model order
    std::vector<Ref<GameObject>> spaceShipsList;
    int index = 0;
    Ref<Light> currentShipLight;
    Ref<Text> shipName;
    Ref<Toggle> lightToggle, bloomToggle;
    Ref<GameObject> shipLightSettingObj, bloomSettingObj;

    void Reflect(Reflector& r) override;
    void Start() override;

    void LightToggle(bool value);
    void BloomToggle(bool value);
    void SetShipLightIntensityFromSlider(float value);
    void ChangeShipLightIntensityFromButtons(float multiplier);
    void ChangeBottomLightIntensityFromButtons(float multiplier);
    void SetBloomIntensityFromSlider(float value);
    void ChangeBloomIntensityFromButtons(float multiplier);
    void SetBloomThresoldFromSlider(float value);
    void ChangeBloomThresholdFromButtons(float multiplier);
    void ToggleShips(const std::string& side);

    // `value` to one decimal, halves to the even tenth (1.25 -> 1.2, 1.35 -> 1.4).
    static float OneDecimal(float value);

private:
    void SetUpCanvas();
    void BuildLayout();
    void BindControls();
    static Bloom* MainBloom();
    void ShowBottomLight();
};

}  // namespace nova
