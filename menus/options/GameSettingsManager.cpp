/*
 * Links the widgets of an options screen to the settings record held by GameController. Awake
 * attaches the listeners, Start fills labels and widgets from the record, and only then does
 * isInitialized let Save write the file. After that a widget change runs its handler, which
 * updates the record, passes the value on where something live depends on it (mixer, tilt input,
 * graphics level, menu bloom) and saves. A language change goes further and rewrites the texts of
 * the other menu screens. With inPauseMenu set, extra listeners push some choices into the running
 * race, and a visual-effects change is held back until a pop-up is answered.
 */
#include "menus/options/GameSettingsManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Reflector.h"
#include "engine/input/TiltInput.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/ads/CoinsRewardedVideo.h"
#include "menus/career/LevelManager.h"
#include "menus/garage/SpaceShipGarage.h"
#include "menus/main/CanvasHandler.h"
#include "menus/options/PauseOptionsRace.h"
#include "menus/profile/PlayerStatus.h"
#include "menus/social/SocialFollowScript.h"
#include "state/ControlSchemeReader.h"
#include "state/GameController.h"
#include "state/GraphicsQualityLevels.h"
#include "state/audio/SoundController.h"
#include "state/config/GameControls.h"

#include <fmt/format.h>

#include <algorithm>

namespace nova {

namespace {

// Upper bound for the stored scheme id and for the picker, which may still stop earlier if
// gameControls holds fewer pictures.
constexpr int kControlSchemes = 4;

// Moves a picker one place and wraps at both ends. With a count of 4, "Right" from 3 gives 4 % 4 =
// 0 and "Left" from 0 gives (0 - 1 + 4) % 4 = 3; adding count keeps the remainder from going
// negative. An empty list yields 0 before any modulo, and an unknown side leaves the index alone.
int Step(int index, int count, const std::string& side) {
    if (count <= 0) return 0;
    if (side == "Right") return (index + 1) % count;
    if (side == "Left") return (index - 1 + count) % count;
    return index;
}

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Decides whether SetDefaultSettings may adopt the system language. The names must match the
// object names in gameLanguages, because ShowGameLanguage compares against those; a new language
// has to be added here as well to be picked on a reset.
bool IsSupported(const std::string& language) {
    return language == "English" || language == "Turkish" || language == "ChineseSimplified";
}

}  // namespace

// The key strings are separate from the member names, so renaming a member leaves its key as it
// was. Run-time state such as isInitialized and the picker indices is left out.
void GameSettingsManager::Reflect(Reflector& r) {
    r("volumeText", volumeText);
    r("musicText", musicText);
    r("soundFXText", soundFXText);
    r("speedUnitText", speedUnitText);
    r("accelerometerSensitivityText", accelerometerSensitivityText);
    r("fireTypeText", fireTypeText);
    r("controlText", controlText);
    r("GraphicsText", GraphicsText);
    r("GraphicsQualityText", GraphicsQualityText);
    r("VisualEffectsText", VisualEffectsText);
    r("PopUpGraphicDesc", PopUpGraphicDesc);
    r("DrawDistanceText", DrawDistanceText);
    r("defaultText", defaultText);
    r("languageText", languageText);
    r("DrawDistanceValue", DrawDistanceValue);
    r("gameControls", gameControls);
    r("gasPedal", gasPedal);
    r("AutoAcceleration", AutoAcceleration);
    r("Manual", Manual);
    r("defaultButton", defaultButton);
    r("fireTypeDropDown", fireTypeDropDown);
    r("speedUnitDropDown", speedUnitDropDown);
    r("graphicsQualityDropDown", graphicsQualityDropDown);
    r("visualEffectsDropDown", visualEffectsDropDown);
    r("drawDistanceSlider", drawDistanceSlider);
    r("accelSensSlider", accelSensSlider);
    r("soundFXSlider", soundFXSlider);
    r("musicSlider", musicSlider);
    r("generalVolumeSlider", generalVolumeSlider);
    r("gameLanguages", gameLanguages);
    r("controlLeft", controlLeft);
    r("controlRight", controlRight);
    r("languageLeft", languageLeft);
    r("languageRight", languageRight);
    r("ChangeScenePopUpNotification", ChangeScenePopUpNotification);
    r("keyboardHelpText", keyboardHelpText);
    r("gamepadHelpText", gamepadHelpText);
    r("inPauseMenu", inPauseMenu);
}

// The listeners are in place before Start sets the first values, so the stored settings also reach
// the handlers and take effect.
void GameSettingsManager::Awake() { BindControls(); }

// The dropdown entries are filled before SetUIValues selects among them. isInitialized is raised
// last: raised earlier, every handler fired during the set-up would write the settings file.
void GameSettingsManager::Start() {
    SetTextLanguages();
    SetUIValues();
    ShowGameLanguage();
    SetFirstGameControl();
    isInitialized = true;
}

// The menu's bloom and garage lights follow the stored choice from the first
// frame, once every screen (the garage's ships too) has started.
void GameSettingsManager::Update() {
    // The flag is raised before the call, so there is one attempt per instance, whether or not a
    // camera is found.
    if (menuEffectsApplied_ || inPauseMenu) return;
    menuEffectsApplied_ = true;
    SetMenuBloomEffectBasedOnVisualEffectState();
}

// The listeners capture this, so one left on a widget that outlives the component would call into
// a destroyed object. They are removed by the owner pointer given to AddListener, which leaves
// listeners of other owners in place.
void GameSettingsManager::OnDestroy() {
    for (Dropdown* d : {fireTypeDropDown.Get(), speedUnitDropDown.Get(), graphicsQualityDropDown.Get(),
                        visualEffectsDropDown.Get()})
        if (d) d->onValueChanged.RemoveListeners(this);
    for (Slider* s : {drawDistanceSlider.Get(), accelSensSlider.Get(), soundFXSlider.Get(), musicSlider.Get(),
                      generalVolumeSlider.Get()})
        if (s) s->onValueChanged.RemoveListeners(this);
    for (Toggle* t : {AutoAcceleration.Get(), Manual.Get()})
        if (t) t->onValueChanged.RemoveListeners(this);
    for (Button* b : {defaultButton.Get(), controlLeft.Get(), controlRight.Get(), languageLeft.Get(),
                      languageRight.Get()})
        if (b) b->onClick.RemoveListeners(this);
    // The pop-up buttons get their listeners in SetPauseMenuOptionsVisualEffects rather than in
    // BindControls, so they are looked up here by the same paths.
    if (GameObject* popUp = ChangeScenePopUpNotification.Get())
        for (const char* path : {"NotificationPanel/YesButton", "NotificationPanel/NoButton"})
            if (Transform* t = popUp->GetTransform().Find(path))
                if (Button* b = t->GetGameObject().GetComponent<Button>()) b->onClick.RemoveListeners(this);
}

// Attaches each widget to its handler with this as the owner that OnDestroy later removes by.
// Empty references are skipped, which lets the pause menu use the same code with fewer widgets.
void GameSettingsManager::BindControls() {
    auto drop = [this](Ref<Dropdown>& d, void (GameSettingsManager::*fn)(int)) {
        if (Dropdown* p = d.Get()) p->onValueChanged.AddListener([this, fn](int i) { (this->*fn)(i); }, this);
    };
    drop(fireTypeDropDown, &GameSettingsManager::FireTypeDropDownChangeOn);
    drop(speedUnitDropDown, &GameSettingsManager::SpeedUnitDropDownChangeOn);
    drop(graphicsQualityDropDown, &GameSettingsManager::GraphicsQualityDropDownChangeOn);
    // In a race a new visual-effects choice first asks to restart it.
    drop(visualEffectsDropDown, inPauseMenu ? &GameSettingsManager::SetPauseMenuOptionsVisualEffects
                                            : &GameSettingsManager::VisualEffectsDropDownChangeOn);
    auto slide = [this](Ref<Slider>& s, void (GameSettingsManager::*fn)(float)) {
        if (Slider* p = s.Get()) p->onValueChanged.AddListener([this, fn](float v) { (this->*fn)(v); }, this);
    };
    slide(drawDistanceSlider, &GameSettingsManager::SetCameraFar);
    slide(accelSensSlider, &GameSettingsManager::AccelerometerSensitivity);
    slide(soundFXSlider, &GameSettingsManager::SetSfxLvl);
    slide(musicSlider, &GameSettingsManager::SetMusicLvl);
    slide(generalVolumeSlider, &GameSettingsManager::SetGeneralVolumeLvl);
    // The automatic toggle alone carries the setting; the group turns it off
    // when the manual one is chosen.
    if (Toggle* t = AutoAcceleration.Get()) t->onValueChanged.AddListener([this](bool v) { ToogleChangeOn(v); }, this);
    // Takes any callable instead of a member pointer, because the arrow buttons have to pass a
    // fixed side to their handler.
    auto click = [this](Ref<Button>& b, auto fn) {
        if (Button* p = b.Get()) p->onClick.AddListener(fn, this);
    };
    click(defaultButton, [this] { SetDefaultSettings(); });
    click(controlLeft, [this] { ChangeGameControls("Left"); });
    click(controlRight, [this] { ChangeGameControls("Right"); });
    click(languageLeft, [this] { ChangeGameLanguage("Left"); });
    click(languageRight, [this] { ChangeGameLanguage("Right"); });
    // What follows is added on top of the listeners above and registered after them, since it
    // makes the race read settings that those listeners store.
    if (!inPauseMenu) return;
    // The running race takes a new scheme, acceleration choice and draw
    // distance at once (the ship reads the acceleration with the scheme).
    click(controlLeft, [this] { SetPauseMenuOptionsGameControl(); });
    click(controlRight, [this] { SetPauseMenuOptionsGameControl(); });
    if (Toggle* t = AutoAcceleration.Get())
        t->onValueChanged.AddListener([this](bool) { SetPauseMenuOptionsGameControl(); }, this);
    if (Slider* sl = drawDistanceSlider.Get())
        sl->onValueChanged.AddListener([this](float) { SetPauseMenuOptionsDrawDistance(); }, this);
}

// The gate for all handlers: until Start has finished, and while SetDefaultSettings runs, changes
// are applied but not written to disk.
void GameSettingsManager::Save() {
    if (!isInitialized) return;
    if (GameController* gc = GameController::Instance()) gc->SaveGameSettings();
}

// Replaces the entries without changing the choice. The index is read first and put back without
// notifying, so a language change with entry 1 selected keeps entry 1 and does not run the handler
// as if the player had chosen it.
void GameSettingsManager::SetDropdownTexts(Dropdown* d, const std::vector<std::string>& texts) {
    if (!d) return;
    std::vector<Dropdown::OptionData> options;
    for (const std::string& t : texts) options.push_back({t});
    const int value = d->Value();
    d->SetOptions(std::move(options));
    d->SetValueWithoutNotify(value);
    d->RefreshShownValue();
    GameController* gc = GameController::Instance();
    for (Text* t : {d->captionText.Get(), d->itemText.Get()}) {
        if (!t || !gc) continue;
        // One baseline is kept per text and found again by pointer, so a later language change
        // reuses the first entry instead of adding another. The iterator is taken from insert
        // because growing the vector invalidates older ones.
        auto it = std::find_if(dropdownTexts_.begin(), dropdownTexts_.end(),
                               [t](const TextBaseline& b) { return b.Get() == t; });
        if (it == dropdownTexts_.end()) it = dropdownTexts_.insert(dropdownTexts_.end(), TextBaseline(t));
        const std::string shown = t->GetText();
        it->SetTextWithFont(shown, gc->currentFont, gc->fontSizeIncrementAmount);
    }
}

// Runs at Start and again after each language change. The baselines are made on the first call
// only and reused afterwards.
void GameSettingsManager::SetTextLanguages() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    // An empty labels_ marks the first call. This block has to stay ahead of the one that fills
    // labels_, or the toggle and language baselines would not be captured.
    if (labels_.empty()) {
        autoLabel_.Capture(AutoAcceleration.Get() ? AutoAcceleration->GetGameObject().GetComponentInChildren<Text>()
                                                  : nullptr);
        manualLabel_.Capture(Manual.Get() ? Manual->GetGameObject().GetComponentInChildren<Text>() : nullptr);
        for (const Ref<Text>& t : gameLanguages) languageLabels_.emplace_back(t.Get());
    }
    // labels_ is matched to this table by position, so entry i must mean the same text on every
    // call.
    const std::pair<Ref<Text>*, const char*> keyed[] = {
        {&volumeText, "Volume"}, {&musicText, "Music"}, {&soundFXText, "SoundFX"}, {&speedUnitText, "SpeedUnit"},
        {&accelerometerSensitivityText, "AccelerometerSens"}, {&fireTypeText, "FireType"},
        {&controlText, "Controls"}, {&GraphicsQualityText, "GraphicsQuality"}, {&GraphicsText, "GraphicsSettings"},
        {&VisualEffectsText, "VisualEffects"}, {&PopUpGraphicDesc, "GraphicsSettings"},
        {&DrawDistanceText, "DrawDistance"}, {&defaultText, "DefaultSettings"}, {&languageText, "Language"}};
    // Missing texts get an entry too; skipping them would shift the later labels onto the wrong
    // keys.
    if (labels_.empty())
        for (const auto& [ref, key] : keyed) labels_.emplace_back(ref->Get());
    for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i].DisplayTextAndChangeFont(*gc, keyed[i].second, true);
    SetControlsHelp();
    autoLabel_.DisplayTextAndChangeFont(*gc, "AutoAccel", true);
    manualLabel_.DisplayTextAndChangeFont(*gc, "ManualAccel", true);
    // Each language's label is written in its own language; only the font follows.
    for (TextBaseline& l : languageLabels_)
        if (Text* t = l.Get()) l.SetTextWithFont(t->GetText(), gc->currentFont, 0);
    const Lang& lang = *gc->LMan;
    // The order of entries in these lists is the meaning of the stored index, and the handlers
    // rely on it: speed unit 0 is km/h and 1 is mph, quality 1 is High, visual effects 1 is ON.
    SetDropdownTexts(fireTypeDropDown.Get(), {lang.getString("AutoFire"), lang.getString("ManualFire")});
    SetDropdownTexts(speedUnitDropDown.Get(),
                     {gc->culture.ToUpper(lang.getString("km/h")), gc->culture.ToUpper(lang.getString("mph"))});
    SetDropdownTexts(graphicsQualityDropDown.Get(), {lang.getString("Normal"), lang.getString("High")});
    SetDropdownTexts(visualEffectsDropDown.Get(), {lang.getString("OFF"), lang.getString("ON")});
}

void GameSettingsManager::SetControlsHelp() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const std::pair<Text*, TextBaseline*> helps[] = {{keyboardHelpText.Get(), &keyboardHelp_},
                                                     {gamepadHelpText.Get(), &gamepadHelp_}};
    for (const auto& [text, baseline] : helps) {
        if (!text) continue;
#if defined(__ANDROID__)
        // Phones and tablets play by touch and tilt; the scheme pictures say it all.
        text->GetGameObject().SetActive(false);
#else
        // Captured only while the baseline holds no text, so later calls work from the first
        // capture and not from a text already changed for another language.
        if (!baseline->Get()) baseline->Capture(text);
        baseline->DisplayTextAndChangeFont(*gc, text == keyboardHelpText.Get() ? "KeyboardControlsHelp"
                                                                               : "GamepadControlsHelp", true);
#endif
    }
}

// The plain "{}" gives the fewest digits that read back as the same float and ignores the locale,
// so the number format of the chosen language does not alter this text.
std::string GameSettingsManager::DrawDistanceShown(float cameraFar) { return "%" + fmt::format("{}", cameraFar); }

// Brings widgets and live systems in line with the record. Both callers, Start and
// SetDefaultSettings, keep isInitialized false meanwhile, so the handlers set off here save
// nothing.
void GameSettingsManager::SetUIValues() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const GameSettings& s = gc->gameSettings;
    if (Dropdown* d = fireTypeDropDown.Get()) d->SetValue(s.AutoFireIndex);
    if (Dropdown* d = speedUnitDropDown.Get()) d->SetValue(s.speedUnitIndex);
    if (Dropdown* d = graphicsQualityDropDown.Get()) d->SetValue(static_cast<int>(s.graphicsQuality));
    // In the pause menu this leads to SetPauseMenuOptionsVisualEffects, which sees an index equal
    // to the stored one and opens no pop-up.
    if (Dropdown* d = visualEffectsDropDown.Get()) d->SetValue(static_cast<int>(s.visualEffects));
    // Copies: each set fires its handler, which writes the field back.
    const float far = s.cameraFar, tilt = s.accelerometerSensitivity, sfx = s.soundFXVolume, music = s.musicVolume,
                general = s.GeneralVolume;
    if (Slider* sl = drawDistanceSlider.Get()) sl->SetValue(far);
    // Written here as well, because SetCameraFar updates the text only when the slider reports a
    // change, and there may be no slider.
    if (Text* t = DrawDistanceValue.Get()) t->SetText(DrawDistanceShown(far));
    // The handlers run even when a slider already holds the value, so the
    // mixer and the tilt angle always take the stored settings.
    if (Slider* sl = accelSensSlider.Get()) sl->SetValueWithoutNotify(tilt);
    AccelerometerSensitivity(tilt);
    if (Slider* sl = soundFXSlider.Get()) sl->SetValueWithoutNotify(sfx);
    SetSfxLvl(sfx);
    if (Slider* sl = musicSlider.Get()) sl->SetValueWithoutNotify(music);
    SetMusicLvl(music);
    if (Slider* sl = generalVolumeSlider.Get()) sl->SetValueWithoutNotify(general);
    SetGeneralVolumeLvl(general);
}

// Shows the one label whose object name equals the stored language and points the picker at it; an
// unset language counts as English. If no name matches, all labels are hidden and
// gameLanguageIndex keeps its former value.
void GameSettingsManager::ShowGameLanguage() {
    GameController* gc = GameController::Instance();
    const std::string current = gc ? gc->gameSettings.gameLanguage.value_or("English") : "English";
    for (std::size_t i = 0; i < gameLanguages.size(); ++i) {
        Text* t = gameLanguages[i].Get();
        if (!t) continue;
        const bool shown = t->GetGameObject().Name() == current;
        t->GetGameObject().SetActive(shown);
        if (shown) gameLanguageIndex = static_cast<int>(i);
    }
}

void GameSettingsManager::SetFirstGameControl() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // A stored id outside the range is pulled to the nearest end: 7 becomes 3 and -1 becomes 0.
    gameControlIndex = std::clamp<int>(gc->gameSettings.selectedGameControlID, 0, kControlSchemes - 1);
    for (const Ref<GameObject>& o : gameControls) Show(o.Get(), false);
    // Without a picture for this scheme the method stops, leaving the toggles and the pedal as
    // they are.
    if (gameControlIndex >= static_cast<int>(gameControls.size()) || !gameControls[gameControlIndex].Get()) return;
    Show(gameControls[gameControlIndex].Get(), true);
    CurrentControl();
    // Read after CurrentControl, which may switch the automatic toggle on and, through
    // ToogleChangeOn, change this very field.
    const bool automatic = gc->gameSettings.isAutoAcceleration;
    if (Toggle* t = automatic ? AutoAcceleration.Get() : Manual.Get()) t->SetIsOn(true);
    // Set directly because ToogleChangeOn touches the pedal only when the automatic toggle
    // changes, which does not happen if it already holds the right state.
    Show(gasPedal.Get(), !automatic);
}

// Fits the acceleration toggles to the scheme. RightLeftYawAndAutoAcceleration locks the manual
// toggle and turns the automatic one on; Tilt and SteeringWheel unlock the manual one but leave
// the current choice. It reads gameControlIndex, so callers set that first.
void GameSettingsManager::CurrentControl() {
    const auto scheme = static_cast<GameControls>(gameControlIndex);
    if (scheme == GameControls::RightLeftYawAndAutoAcceleration) {
        if (Toggle* t = Manual.Get()) t->SetInteractable(false);
        if (Toggle* t = AutoAcceleration.Get()) t->SetIsOn(true);
    } else if (scheme == GameControls::Tilt || scheme == GameControls::SteeringWheel) {
        if (Toggle* t = Manual.Get()) t->SetInteractable(true);
    }
}

void GameSettingsManager::ChangeGameControls(const std::string& side) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // The smaller of both limits, so the index stays inside gameControls. With no pictures the
    // count is 0, Step returns 0 and both Show calls are skipped.
    const int count = std::min<int>(kControlSchemes, static_cast<int>(gameControls.size()));
    if (gameControlIndex < count) Show(gameControls[gameControlIndex].Get(), false);
    gameControlIndex = Step(gameControlIndex, count, side);
    CurrentControl();
    if (gameControlIndex < count) Show(gameControls[gameControlIndex].Get(), true);
    // If CurrentControl switched the automatic toggle, its handler has already saved with the
    // previous id. The Save at the end is what writes the new one.
    gc->gameSettings.selectedGameControlID = gameControlIndex;
    if (Toggle* t = gc->gameSettings.isAutoAcceleration ? AutoAcceleration.Get() : Manual.Get()) t->SetIsOn(true);
    Save();
}

// Driven by the automatic toggle alone, so false means that manual was chosen and the gas pedal
// has to appear.
void GameSettingsManager::ToogleChangeOn(bool newValue) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->gameSettings.isAutoAcceleration = newValue;
    Show(gasPedal.Get(), !newValue);
    Save();
}

void GameSettingsManager::FireTypeDropDownChangeOn(int newIndex) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->gameSettings.AutoFireIndex = newIndex;
    Save();
}

// Keeps index, unit text and factor together in the record. The factors fit a speed in metres per
// second: 10 becomes 36 km/h or 22.4 mph. Any other index is stored but leaves text and factor
// unchanged.
void GameSettingsManager::SpeedUnitDropDownChangeOn(int newIndex) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    GameSettings& s = gc->gameSettings;
    s.speedUnitIndex = newIndex;
    if (newIndex == 1) {
        s.speedUnitText = std::string("mph");
        s.speedUnitMultiplier = 2.24f;
    } else if (newIndex == 0) {
        s.speedUnitText = std::string("km/h");
        s.speedUnitMultiplier = 3.6f;
    }
    Save();
}

// Index 1 selects High and any other index Normal. The level is applied at once, so no restart is
// needed to pass it on.
void GameSettingsManager::GraphicsQualityDropDownChangeOn(int newIndex) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->gameSettings.graphicsQuality = newIndex == 1 ? GraphicsQuality::High : GraphicsQuality::Normal;
    GraphicsQualityLevels::Apply(gc->gameSettings.graphicsQuality);
    Save();
}

// Bound in the main menu only; the pause menu uses SetPauseMenuOptionsVisualEffects instead. The
// record is written first because the bloom method reads the choice from there.
void GameSettingsManager::VisualEffectsDropDownChangeOn(int newIndex) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->gameSettings.visualEffects = newIndex == 1 ? VisualEffects::Open : VisualEffects::Close;
    // The menu behind the options shows the choice at once.
    SetMenuBloomEffectBasedOnVisualEffectState();
    Save();
}

// Only stores and shows the distance. In the pause menu a second slider listener,
// SetPauseMenuOptionsDrawDistance, hands it to the race.
void GameSettingsManager::SetCameraFar(float cameraFar) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (Text* t = DrawDistanceValue.Get()) t->SetText(DrawDistanceShown(cameraFar));
    gc->gameSettings.cameraFar = cameraFar;
    Save();
}

// A higher sensitivity means a smaller tilt for full steering: 30 gives an angle of 70, 80 gives
// 20. The record keeps the slider value, not the angle.
void GameSettingsManager::AccelerometerSensitivity(float newValue) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->gameSettings.accelerometerSensitivity = newValue;
    // 100 would leave no tilt at all for a full turn; one degree is the least.
    TiltInput::SetFullTiltAngle(std::max(1.0f, 100.0f - newValue));
    Save();
}

// Passes the level on unchanged. Without a SoundController or mixer it does nothing, while the
// volume handlers still record the level.
void GameSettingsManager::SetMixer(const char* parameter, float level) {
    SoundController* sc = SoundController::Instance();
    if (sc && sc->masterMixer) sc->masterMixer->SetFloat(parameter, level);
}

void GameSettingsManager::SetSfxLvl(float level) {
    SetMixer("sfxVol", level);
    if (GameController* gc = GameController::Instance()) gc->gameSettings.soundFXVolume = level;
    Save();
}

void GameSettingsManager::SetMusicLvl(float level) {
    SetMixer("musicVol", level);
    if (GameController* gc = GameController::Instance()) gc->gameSettings.musicVolume = level;
    Save();
}

void GameSettingsManager::SetGeneralVolumeLvl(float level) {
    SetMixer("GeneralVolume", level);
    if (GameController* gc = GameController::Instance()) gc->gameSettings.GeneralVolume = level;
    Save();
}

// Steps to the next language label and stores its object name as the language, so those names are
// data and must not be renamed freely.
void GameSettingsManager::ChangeGameLanguage(const std::string& side) {
    GameController* gc = GameController::Instance();
    if (!gc || gameLanguages.empty()) return;
    const int count = static_cast<int>(gameLanguages.size());
    // The modulo keeps the access in range should the index lie beyond the current list.
    if (Text* t = gameLanguages[gameLanguageIndex % count].Get()) t->GetGameObject().SetActive(false);
    gameLanguageIndex = Step(gameLanguageIndex, count, side);
    Text* shown = gameLanguages[gameLanguageIndex].Get();
    // An empty slot changes no setting, but the index has moved, so the next press goes on from
    // here.
    if (!shown) return;
    shown->GetGameObject().SetActive(true);
    gc->gameSettings.gameLanguage = shown->GetGameObject().Name();
    ApplyLanguage();
    Save();
}

// Language, number format and font are switched before RetextMenu, which writes its texts with the
// table, culture and font held by GameController.
void GameSettingsManager::ApplyLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->SetGameLanguage();
    gc->SetGameNumberFormat();
    gc->DetectGameLanguageFont();
    RetextMenu();
}

void GameSettingsManager::RetextMenu() {
    GameController* gc = GameController::Instance();
    SetTextLanguages();
    CanvasHandler* handler = CanvasHandler::TryInstance();
    // The texts of this screen are done by now; without a CanvasHandler there are no main menu
    // screens to rewrite.
    if (!handler) return;
    // Every screen of the menu takes the new language now, not at the next load.
    handler->SetMainMenuTextLanguage();
    handler->UpdateMoneyText();
    if (SpaceShipGarage* garage = handler->Garage()) garage->SetTextLanguages();
    if (LevelManager* career = handler->levelManager.Get()) career->SetTextLanguages();
    if (Engine* engine = Engine::TryGet()) {
        if (PlayerStatus* status = engine->FindObjectOfType<PlayerStatus>()) {
            status->SetTextLanguages();
            status->ShowStatistics();
        }
        // Every CoinsRewardedVideo found is updated, whereas PlayerStatus and SocialFollowScript
        // are each taken as a single object.
        for (CoinsRewardedVideo* video : engine->FindObjectsOfType<CoinsRewardedVideo>()) video->SetTextLanguage();
        if (SocialFollowScript* social = engine->FindObjectOfType<SocialFollowScript>()) social->SetTextLanguage();
    }
    // The top panel title is set to "Options" because the language is changed from this screen.
    if (Text* t = handler->topPanelDescription.Get(); t && gc) gc->DisplayTextAndChangeFont(t, "Options", true);
}

// Resets the whole record, then replays the set-up steps of Start on it. isInitialized is lowered
// throughout, so the many handler calls end in one save.
void GameSettingsManager::SetDefaultSettings() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    isInitialized = false;
    gc->gameSettings = GameSettings{};
    // Must follow the reset, which would otherwise overwrite the graphics choice made here.
    gc->SetFirstGraphicSettings();
    // Called directly because the dropdown handler does not run if the dropdown already shows the
    // default.
    GraphicsQualityLevels::Apply(gc->gameSettings.graphicsQuality);
    SetUIValues();
    SetFirstGameControl();
    const std::string system = AppServices::SystemLanguage();
    // A system language of "Turkish" is kept, while "German" falls back to "English". The reset
    // emptied this field, so it is filled before ApplyLanguage.
    gc->gameSettings.gameLanguage = IsSupported(system) ? system : std::string("English");
    ApplyLanguage();
    ShowGameLanguage();
    // Calls the controller directly, since Save would return early while isInitialized is still
    // false.
    gc->SaveGameSettings();
    isInitialized = true;
}

// Makes the player's ship read its control settings again from the record. Without a tagged player
// or a ControlSchemeReader on it, nothing happens.
void GameSettingsManager::SetPauseMenuOptionsGameControl() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (ControlSchemeReader* ship = player ? player->GetComponent<ControlSchemeReader>() : nullptr)
        ship->SetCurrentControl();
}

void GameSettingsManager::SetPauseMenuOptionsDrawDistance() {
    if (PauseOptionsRace* race = Race()) race->ApplyDrawDistance();
}

// Looked up by name on each use and not cached. The result is null where there is no
// "PauseCanvas", so callers check it.
PauseOptionsRace* GameSettingsManager::Race() {
    GameObject* pause = GameObject::Find("PauseCanvas");
    return pause ? pause->GetComponent<PauseOptionsRace>() : nullptr;
}

// Asks before changing anything: the record keeps the old choice until Yes is pressed, and No puts
// the dropdown back. The pop-up is found and filled anew for each question, with texts in the
// current language.
void GameSettingsManager::SetPauseMenuOptionsVisualEffects(int newIndex) {
    GameController* gc = GameController::Instance();
    GameObject* popUp = ChangeScenePopUpNotification.Get();
    // An index equal to the stored one comes from the set-up or from No resetting the dropdown, so
    // it raises no question. restartAsked_ keeps a second question from opening over the first.
    if (!gc || newIndex == static_cast<int>(gc->gameSettings.visualEffects) || restartAsked_) return;
    if (!popUp) return;
    Transform& root = popUp->GetTransform();
    auto find = [&root](const char* path) -> GameObject* {
        Transform* t = root.Find(path);
        return t ? &t->GetGameObject() : nullptr;
    };
    auto textOf = [](GameObject* o) { return o ? o->GetComponentInChildren<Text>(true) : nullptr; };
    GameObject* yesObject = find("NotificationPanel/YesButton");
    GameObject* noObject = find("NotificationPanel/NoButton");
    Button* yes = yesObject ? yesObject->GetComponent<Button>() : nullptr;
    Button* no = noObject ? noObject->GetComponent<Button>() : nullptr;
    // Upper-casing follows the culture because languages differ; in Turkish, i becomes a dotted
    // capital. Without a language table the English word is used.
    const std::string restart = gc->culture.ToUpper(gc->LMan ? gc->LMan->getString("Restart") : "Restart");
    if (Text* t = textOf(yesObject)) gc->DisplayTextDirectlyAndChangeFont(t, restart, true);
    if (Text* t = textOf(noObject)) gc->DisplayTextAndChangeFont(t, "Cancel", true);
    if (Text* t = textOf(find("NotificationPanel/NotificationText")))
        gc->DisplayTextAndChangeFont(t, "VisualSettingsChangeNotification", true);
    if (Text* t = textOf(find("NotificationPanel/PopUpTopPanel/PopUpDescription")))
        gc->DisplayTextDirectlyAndChangeFont(t, restart + " ?", true);
    popUp->SetActive(true);
    restartAsked_ = true;
    if (no) {
        // The pop-up is shared, so listeners left from another use are cleared before this one is
        // added.
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener(
            [this] {
                // CloseRestartPopUp clears the flag, so once either button has been handled a
                // further click has no effect.
                if (!restartAsked_) return;
                if (PauseOptionsRace* race = Race()) race->PlayNextSound();
                CloseRestartPopUp();
                // Back to the stored choice; its handler then sees no change.
                GameController* g = GameController::Instance();
                if (Dropdown* d = visualEffectsDropDown.Get(); d && g)
                    d->SetValue(static_cast<int>(g->gameSettings.visualEffects));
            },
            this);
    }
    if (yes) {
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(
            [this, newIndex] {
                // The same guard as for No; it keeps a double click from restarting the race
                // twice.
                if (!restartAsked_) return;
                PauseOptionsRace* race = Race();
                if (race) race->PlayGoToRaceSound();
                CloseRestartPopUp();
                if (GameController* g = GameController::Instance()) {
                    // The choice is recorded and saved before RestartRace, so it is already in
                    // place when the race starts again.
                    g->gameSettings.visualEffects = newIndex == 1 ? VisualEffects::Open : VisualEffects::Close;
                    g->SaveGameSettings();
                }
                if (race) race->RestartRace();
            },
            this);
    }
}

// Ends the question for both answers. The flag is cleared even if the pop-up is gone, and both
// buttons are emptied so that their listeners do not linger on the shared pop-up.
void GameSettingsManager::CloseRestartPopUp() {
    restartAsked_ = false;
    GameObject* popUp = ChangeScenePopUpNotification.Get();
    if (!popUp) return;
    for (const char* path : {"NotificationPanel/YesButton", "NotificationPanel/NoButton"})
        if (Transform* t = popUp->GetTransform().Find(path))
            if (Button* b = t->GetGameObject().GetComponent<Button>()) b->onClick.RemoveAllListeners();
    popUp->SetActive(false);
}

// Applies the stored choice to the garage lights and to the main camera's bloom. The lights come
// first because a missing camera ends the method.
void GameSettingsManager::SetMenuBloomEffectBasedOnVisualEffectState() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const bool on = gc->gameSettings.visualEffects == VisualEffects::Open;
    CanvasHandler* handler = CanvasHandler::TryInstance();
    if (SpaceShipGarage* garage = handler ? handler->Garage() : nullptr) garage->SetShipLightIntensityValue(on);
    Camera* camera = Camera::Main();
    if (!camera) return;
    GameObject& o = camera->GetGameObject();
    Bloom* bloom = o.GetComponent<Bloom>();
    // The component is added the first time effects are on, and its values are set only then.
    // Switching off later just disables it, and with effects off from the start none is created.
    if (on && !bloom) {
        bloom = o.AddComponent<Bloom>();
        bloom->bloomIntensity = 5.5f;
        bloom->bloomThreshold = 0.5f;
        bloom->highPrecision = true;
    }
    if (bloom) bloom->SetEnabled(on);
}

}  // namespace nova
