#pragma once
// The options screen ("OptionsCanvas" of the menu): volumes, control scheme
// with automatic or manual acceleration, fire type, tilt sensitivity, speed
// unit, graphics quality, visual effects, draw distance and language. Every
// control writes one field of the settings record, applies it at once and
// saves the settings file; the handlers fired while the screen sets itself up
// (or restores the defaults) apply without saving.
//
// A reduced copy sits in each race's pause menu (`inPauseMenu`, without the
// graphics quality, the defaults and the language): there the control scheme,
// the acceleration choice and the draw distance also reach the running race,
// and a new visual-effects choice asks to restart the race first.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>
#include <vector>

namespace nova {

class Button;
class Dropdown;
class GameObject;
class PauseOptionsRace;
class Slider;
class Text;
class Toggle;

class GameSettingsManager : public Component {
public:
    Ref<Text> volumeText, musicText, soundFXText, speedUnitText, accelerometerSensitivityText, fireTypeText,
        controlText, GraphicsText, GraphicsQualityText, VisualEffectsText, PopUpGraphicDesc, DrawDistanceText,
        defaultText, languageText;
    Ref<Text> DrawDistanceValue;
    std::vector<Ref<GameObject>> gameControls;  // indexed by GameControls
    int gameControlIndex = 0;
    Ref<GameObject> gasPedal;
    Ref<Toggle> AutoAcceleration, Manual;
    Ref<Button> defaultButton;
    Ref<Dropdown> fireTypeDropDown, speedUnitDropDown, graphicsQualityDropDown, visualEffectsDropDown;
    Ref<Slider> drawDistanceSlider, accelSensSlider, soundFXSlider, musicSlider, generalVolumeSlider;
    std::vector<Ref<Text>> gameLanguages;  // each object named after its language
    int gameLanguageIndex = 0;
    // Arrows of the control-scheme and language pickers.
    Ref<Button> controlLeft, controlRight, languageLeft, languageRight;
    // The restart confirmation of the pause menu (its own pop-up, shared).
    Ref<GameObject> ChangeScenePopUpNotification;
    // Which keys and game-controller buttons do what; shown on the desktop only.
    Ref<Text> keyboardHelpText, gamepadHelpText;
    bool inPauseMenu = false;
    bool isInitialized = false;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetTextLanguages();
    void SetUIValues();
    void ShowGameLanguage();
    void SetFirstGameControl();
    void CurrentControl();
    void ChangeGameControls(const std::string& side);
    void ToogleChangeOn(bool newValue);
    void FireTypeDropDownChangeOn(int newIndex);
    void SpeedUnitDropDownChangeOn(int newIndex);
    void GraphicsQualityDropDownChangeOn(int newIndex);
    void VisualEffectsDropDownChangeOn(int newIndex);
    void SetCameraFar(float cameraFar);
    void AccelerometerSensitivity(float newValue);
    void SetSfxLvl(float level);
    void SetMusicLvl(float level);
    void SetGeneralVolumeLvl(float level);
    void ChangeGameLanguage(const std::string& side);
    void SetDefaultSettings();
    void SetMenuBloomEffectBasedOnVisualEffectState();
    void SetPauseMenuOptionsGameControl();
    void SetPauseMenuOptionsDrawDistance();
    void SetPauseMenuOptionsVisualEffects(int newIndex);

    // "%" and the value in its shortest form ("%50", "%72.5").
    static std::string DrawDistanceShown(float cameraFar);

private:
    bool menuEffectsApplied_ = false;
    bool restartAsked_ = false;
    void BindControls();
    void SetControlsHelp();
    static PauseOptionsRace* Race();
    void CloseRestartPopUp();
    void Save();
    static void SetMixer(const char* parameter, float level);
    // The new language's table, number format and font, then every text of the menu.
    void ApplyLanguage();
    void RetextMenu();
    void SetDropdownTexts(Dropdown* d, const std::vector<std::string>& texts);
    std::vector<TextBaseline> labels_;
    std::vector<TextBaseline> languageLabels_;
    std::vector<TextBaseline> dropdownTexts_;
    TextBaseline autoLabel_, manualLabel_, keyboardHelp_, gamepadHelp_;
};

}  // namespace nova
