// The options screen on the shipped menu, driven through its real buttons,
// sliders, toggles and drop-downs; each change is read back from the settings
// file the game wrote.
#include "engine/audio/AudioMixer.h"
#include "engine/input/TiltInput.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "menus/garage/SpaceShipGarage.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/options/GameSettingsManager.h"
#include "state/audio/SoundController.h"
#include "state/save/SaveSession.h"
#include "tests/menus/main/MenuSceneSupport.h"

using namespace nova;
using namespace nova::test;

namespace {

// Ends in a slash so that a control's name can follow directly. It is a plain char pointer, so
// joining it to a literal needs a std::string around one of them.
constexpr const char* kOpt = "OptionsCanvas/Panel/";

// Adds to the menu fixture the ways to work each kind of control and to read back its effect.
// Tests change a control through a touch, then compare the file, the mixer or the scene, so a
// value that was merely kept in memory does not pass as saved.
class Options : public MenuScene {
protected:
    // The mixer lives on the sound controller that the start-up scene makes.
    void SetUp() override {
        MenuScene::SetUp();
        // Done before a menu is opened, so the mixer is already there when the options screen
        // applies the stored volumes.
        SoundController::EnsureInstalled();
    }
    void OpenOptions() {
        OpenMenu(Named);
        Tap("TopBarCanvas/TopBar/OptionsAndPlayerInfo/Options", 1.5);
        ASSERT_EQ(handler->CurrentCanvasName(), CanvasHandler::kOptions);
        // Taken afresh at each opening, since the component belongs to the scene just loaded. A
        // test that opens the menu without this helper has a null `manager`.
        manager = Find("OptionsCanvas")->GetComponent<GameSettingsManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->isInitialized);
    }
    // The settings as the file on disk holds them.
    GameSettings Saved() {
        // Every call loads the file again rather than looking at gc->gameSettings. A missing
        // record marks the test as failed but still returns default settings, because a fatal
        // assertion cannot be used in a function that returns a value.
        SaveFileLoad<PlayerGameSettings> loaded = gc->Saves().LoadSettings();
        EXPECT_TRUE(loaded.record.has_value());
        return loaded.record ? loaded.record->gameSettings : GameSettings{};
    }
    void TapOpt(const std::string& path, double settle = 0.3) { Tap(kOpt + path, settle); }
    // A finger down and up at a fraction of a slider's width.
    void TapSlider(const std::string& name, float fraction) {
        GameObject* o = Find(kOpt + name);
        ASSERT_NE(o, nullptr);
        // Corners are read after the canvases are updated, so they match the current layout. On a
        // slider from x = 100 to x = 300, a fraction of 0.25 touches x = 150; 0 and 1 touch the
        // very edges, at half height.
        ui->UpdateCanvases();
        const auto c = o->GetComponent<RectTransform>()->WorldCorners();
        const float x = c[0].x + (c[2].x - c[0].x) * fraction, y = (c[0].y + c[2].y) / 2;
        input->InjectTouch(1, PointerEventPhase::Down, x, y);
        Frame();
        input->InjectTouch(1, PointerEventPhase::Up, x, y);
        Frame(2);
    }
    // Opens a drop-down and taps its option `i`.
    void Choose(const std::string& name, int i) {
        // Option `i` is found as child `i` of the opened list, so the list must hold its options
        // in order with nothing in front of them. The final checks make sure that the tap closed
        // the list and selected that option, not a neighbour.
        auto* d = Get<Dropdown>(kOpt + name);
        ASSERT_NE(d, nullptr);
        TapOpt(name, 0.1);
        ASSERT_TRUE(d->IsExpanded()) << name;
        GameObject* list = d->ListObject();
        ASSERT_GT(list->GetTransform().ChildCount(), static_cast<std::size_t>(i));
        Tap(&list->GetTransform().GetChild(i)->GetGameObject(), 0.2);
        ASSERT_FALSE(d->IsExpanded());
        ASSERT_EQ(d->Value(), i);
    }
    static float Mixer(const char* parameter) {
        SoundController* sc = SoundController::Instance();
        EXPECT_NE(sc, nullptr);
        EXPECT_NE(sc ? sc->masterMixer : nullptr, nullptr);
        // 1e9 lies far outside the volumes tested here, so a missing controller, mixer or
        // parameter fails the comparison instead of matching by chance.
        return sc && sc->masterMixer ? sc->masterMixer->GetFloat(parameter).value_or(1e9f) : 1e9f;
    }
    GameSettingsManager* manager = nullptr;
};

}  // namespace

// Opening the screen writes nothing, and the stored levels reach the mixer.
TEST_F(Options, OpeningAppliesStoredValuesWithoutSaving) {
    // The values are written to the file before the menu loads. They differ from what the tests
    // treat as defaults, so finding them in the mixer and the slider shows that they came from the
    // stored settings.
    OpenMenu([](GameController& g) {
        Named(g);
        g.gameSettings.soundFXVolume = -25;
        g.gameSettings.accelerometerSensitivity = 70;
        g.SaveGameSettings();
    });
    // Read after the menu has started but before the options open, so a write made by the menu's
    // own start is not blamed on the options screen.
    const GameSettings before = Saved();
    Tap("TopBarCanvas/TopBar/OptionsAndPlayerInfo/Options", 1.5);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), -25);
    // The full-tilt angle is 100 minus the sensitivity: 100 - 70 = 30 degrees.
    EXPECT_FLOAT_EQ(TiltInput::FullTiltAngle(), 30);
    EXPECT_FLOAT_EQ(Get<Slider>(std::string(kOpt) + "SoundFX")->Value(), -25);
    EXPECT_EQ(TextOf(std::string(kOpt) + "DrawDistanceValue"), "%50");
    EXPECT_EQ(Saved(), before);
}

// Each change is followed at once by a read of the file, so a control that is only saved together
// with a later one fails at its own line.
TEST_F(Options, EachControlAppliesAndSaves) {
    OpenOptions();
    // Drop-downs.
    Choose("SpeedUnit", 1);
    EXPECT_EQ(Saved().speedUnitText.value_or(""), "mph");
    // The factors turn metres per second into the unit shown: 10 m/s is 22.4 mph or 36 km/h. Text
    // and factor are checked together because they must change as a pair.
    EXPECT_FLOAT_EQ(Saved().speedUnitMultiplier, 2.24f);
    Choose("SpeedUnit", 0);
    EXPECT_EQ(Saved().speedUnitText.value_or(""), "km/h");
    EXPECT_FLOAT_EQ(Saved().speedUnitMultiplier, 3.6f);
    Choose("FireType", 0);
    EXPECT_EQ(Saved().AutoFireIndex, 0);
    Choose("GraphicsQuality", 0);
    EXPECT_EQ(Saved().graphicsQuality, GraphicsQuality::Normal);
    Choose("VisualEffects", 0);
    EXPECT_EQ(Saved().visualEffects, VisualEffects::Close);

    // Sliders: the far left and far right of each.
    TapSlider("SoundFX", 0.0f);
    // The slider's own value goes to both the file and the mixer without conversion: the left end
    // gives -40 in each, and the right end of the music slider gives 10.
    EXPECT_FLOAT_EQ(Saved().soundFXVolume, -40);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), -40);
    TapSlider("Music", 1.0f);
    EXPECT_FLOAT_EQ(Saved().musicVolume, 10);
    EXPECT_FLOAT_EQ(Mixer("musicVol"), 10);
    TapSlider("GeneralVolume", 0.0f);
    EXPECT_FLOAT_EQ(Saved().GeneralVolume, -40);
    EXPECT_FLOAT_EQ(Mixer("GeneralVolume"), -40);
    TapSlider("AccelerometerSens", 1.0f);
    // The slider's right end is 90, not 100, which leaves a full-tilt angle of 100 - 90 = 10
    // degrees.
    EXPECT_FLOAT_EQ(Saved().accelerometerSensitivity, 90);
    EXPECT_FLOAT_EQ(TiltInput::FullTiltAngle(), 10);
    TapSlider("DrawDistance", 1.0f);
    EXPECT_FLOAT_EQ(Saved().cameraFar, 100);
    EXPECT_EQ(TextOf(std::string(kOpt) + "DrawDistanceValue"), "%100");
}

// Full sensitivity would leave a full-tilt angle of 0 degrees.
TEST_F(Options, FullTiltSensitivityKeepsOneDegree) {
    OpenOptions();
    // Called directly because the slider stops at 90. The limit applies to the angle, where 100 -
    // 100 = 0 becomes 1; the sensitivity itself is saved as the 100 that was passed in.
    manager->AccelerometerSensitivity(100);
    EXPECT_FLOAT_EQ(TiltInput::FullTiltAngle(), 1);
    EXPECT_FLOAT_EQ(Saved().accelerometerSensitivity, 100);
}

// Scheme 2 accelerates by itself and locks the manual toggle; 3 and 0 unlock
// it; the gas pedal shows exactly with manual acceleration.
TEST_F(Options, ControlSchemesAndAcceleration) {
    OpenOptions();
    auto* automatic = Get<Toggle>(std::string(kOpt) + "Controls/AutoAcceleration");
    auto* manual = Get<Toggle>(std::string(kOpt) + "Controls/Manual");
    GameObject* pedal = Find(std::string(kOpt) + "Controls/GasPedal");
    // Manual is chosen first, so that the automatic acceleration found at the end can only have
    // come from stepping through the schemes.
    TapOpt("Controls/Manual");
    EXPECT_TRUE(manual->IsOn());
    EXPECT_FALSE(automatic->IsOn());
    EXPECT_FALSE(Saved().isAutoAcceleration);
    EXPECT_TRUE(pedal->ActiveSelf());

    // The arrows wrap around over 0 to 3: right from 3 gives 0, left from 0 gives 3. Scheme 3 is
    // expected locked when reached from 2 but unlocked when reached from 0, so the lock depends on
    // the way there and the order of these steps matters.
    const struct {
        const char* arrow;
        int scheme;
        bool manualLocked;
    } steps[] = {{"Right", 1, false}, {"Right", 2, true}, {"Right", 3, true}, {"Right", 0, false},
                 {"Left", 3, false}};
    for (const auto& s : steps) {
        TapOpt(std::string("Controls/Control") + s.arrow);
        SCOPED_TRACE(s.scheme);
        EXPECT_EQ(Saved().selectedGameControlID, s.scheme);
        EXPECT_EQ(!manual->Interactable(), s.manualLocked);
        // Exactly one of the four control pictures may be active, the one of the saved scheme.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(manager->gameControls[i]->ActiveSelf(), i == s.scheme);
    }
    // Scheme 2 switched to automatic acceleration, and that stayed.
    EXPECT_TRUE(Saved().isAutoAcceleration);
    EXPECT_TRUE(automatic->IsOn());
    EXPECT_FALSE(pedal->ActiveSelf());
}

// The language arrows switch every text at once, in the new language's
// words, and wrap around; the defaults bring the system language back.
TEST_F(Options, LanguageSwitchesLiveAndDefaultsRestore) {
    OpenOptions();
    const std::string volume = std::string(kOpt) + "VolumeText";
    const std::string play = "MainMenuCanvas/MainMenuPanel/PlayCareer/Text";
    // Taken before the first language switch, as the reference for the label size at the end.
    const int baseSize = Get<Text>(volume)->FontSize();
    EXPECT_EQ(TextOf(volume), "Volume");
    const std::string keys = std::string(kOpt) + "ControlsHelp/Keyboard";
    EXPECT_NE(TextOf(keys).find("Space"), std::string::npos) << "the desktop says which key fires";
    // The third step wraps from the last language to the first, and the fourth wraps back the
    // other way. The words are written out here, so a wrong or missing translation fails even if
    // the label agrees with the string table.
    const struct {
        const char* arrow;
        const char* language;
        const char* volumeWord;
        const char* playWord;
        const char* spaceKey;
    } steps[] = {{"Right", "Turkish", "Genel Ses", "Oyna", "Boşluk"},
                 {"Right", "ChineseSimplified", "总音量", "开始游戏", "空格"},
                 {"Right", "English", "Volume", "Play", "Space"},
                 {"Left", "ChineseSimplified", "总音量", "开始游戏", "空格"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.language);
        TapOpt(std::string("Language/Language") + s.arrow);
        EXPECT_EQ(Saved().gameLanguage.value_or(""), s.language);
        EXPECT_EQ(TextOf(volume), s.volumeWord);
        EXPECT_EQ(TextOf(play), s.playWord);
        EXPECT_NE(TextOf(keys).find(s.spaceKey), std::string::npos) << TextOf(keys);
        EXPECT_EQ(TextOf("TopBarCanvas/TopBar/BackAndMenuDescription/Description"), gc->LMan->getString("Options"));
        // Screens not shown take it too: the garage and the profile.
        EXPECT_EQ(TextOf("GarageCanvas/ShipFeaturePanel/UpGradeButton/Text"), gc->LMan->getString("Upgrade"));
        EXPECT_EQ(TextOf("PlayerInfoCanvas/Panel/Tabs/InfoTab/Label"), gc->LMan->getString("Info"));
        // The label shows the translated unit in upper case, so the expected text takes the same
        // key through the culture's casing.
        EXPECT_EQ(TextOf(std::string(kOpt) + "SpeedUnit/Label"), gc->culture.ToUpper(gc->LMan->getString("km/h")));
        for (const char* n : {"English", "Turkish", "ChineseSimplified"})
            EXPECT_EQ(Find(std::string(kOpt) + "Language/" + n)->ActiveSelf(), std::string(n) == s.language);
    }

    // Unit, music volume and control scheme are moved away from their defaults, and the language
    // is still Chinese from the last step, so the default button has something to undo in each.
    Choose("SpeedUnit", 1);
    TapSlider("Music", 0.0f);
    TapOpt("Controls/ControlRight");
    for (int i = 0; i < 10; ++i) TapOpt("DefaultButton", 0.05);
    // The whole record is compared with a fresh one, so a setting that the restore forgets is
    // caught even if it is not named here. Only the language is filled in, as the restore stores
    // the system language by name.
    GameSettings expected;
    expected.gameLanguage = std::string("English");
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(TextOf(volume), "Volume");
    EXPECT_FLOAT_EQ(Mixer("musicVol"), 0);
    EXPECT_EQ(Get<Dropdown>(std::string(kOpt) + "SpeedUnit")->Value(), 0);
    EXPECT_EQ(manager->gameControlIndex, 0);
    // Ten restores leave the labels at their authored size.
    EXPECT_EQ(Get<Text>(volume)->FontSize(), baseSize);
}

// Visual effects switch the menu camera's bloom and the garage ships' lights
// at once, both ways.
TEST_F(Options, VisualEffectsSwitchMenuBloomAndShipLights) {
    OpenOptions();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    SpaceShipGarage* garage = handler->Garage();
    ASSERT_NE(garage, nullptr);
    ASSERT_FALSE(garage->spaceShipList.empty());
    Transform* top = garage->spaceShipList[0]->GetTransform().Find("Top_DirectionalLight");
    ASSERT_NE(top, nullptr);
    Light* light = top->GetGameObject().GetComponent<Light>();
    const auto& ship = gc->Config().garageAsset.spaceShips[0];
    // With equal intensities the light checks below would pass even if nothing switched the light.
    ASSERT_NE(ship.lightIntensityWithBloom, ship.lightIntensityWithoutBloom);
    Bloom* bloom = camera->GetGameObject().GetComponent<Bloom>();
    ASSERT_NE(bloom, nullptr);
    EXPECT_TRUE(bloom->Enabled());
    EXPECT_FLOAT_EQ(light->intensity, ship.lightIntensityWithBloom);
    // Option 0 is the one saved as VisualEffects::Close. Bloom and ship light must change
    // together, because each ship has one intensity for use with bloom and another for use without
    // it.
    Choose("VisualEffects", 0);
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_FLOAT_EQ(light->intensity, ship.lightIntensityWithoutBloom);
    Choose("VisualEffects", 1);
    EXPECT_TRUE(camera->GetGameObject().GetComponent<Bloom>()->Enabled());
    EXPECT_FLOAT_EQ(light->intensity, ship.lightIntensityWithBloom);
}
