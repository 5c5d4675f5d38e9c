// The options copy in the pause menu, on the game's own pause canvas, driven
// by touches on its buttons, sliders, toggles and drop-downs: each change is
// read back from the settings file the game wrote and from the running race
// (cameras, the player ship's controls), and a new visual-effects choice asks
// to restart the race first.
#include "tests/race/reward/RaceEndFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/options/GameSettingsManager.h"
#include "race/pause/PauseMenu.h"
#include "state/ControlSchemeReader.h"
#include "state/save/SaveSession.h"

using namespace nova;
using namespace nova::test;

namespace {

// Settings are followed from a finger on the screen to the places they must reach. SetUp starts a
// race, pauses it and opens the options by touch; Tap turns a widget's corners into a touch
// position, and TapCard and Choose build on it for widgets under this path. Saved loads the
// settings file afresh, while SchemeReader and the camera show what the running race received.
// Tests therefore check a change both on disk and in play, and the last one follows the question
// that comes before a restart.
constexpr const char* kCard = "PauseCanvas/OptionsPanel/Card/";

// The player ship as the options see it: it re-reads the settings when asked.
class SchemeReader : public Component, public ControlSchemeReader {
public:
    // The ship copies the controller's live settings only when it is asked to, so these fields
    // show what it was last told, and the counter shows that it was told at all.
    void SetCurrentControl() override {
        ++reads;
        const GameSettings& s = GameController::Instance()->gameSettings;
        scheme = s.selectedGameControlID;
        automatic = s.isAutoAcceleration;
    }
    // No test expects scheme -1, so a ship that was never asked to read cannot pass by chance.
    int reads = 0, scheme = -1;
    bool automatic = true;
};

class PauseOptionsTest : public RaceEndFixture {
protected:
    void SetUp() override {
        input = &world.engine->AddSystem<InputSystem>();
        RaceEndFixture::SetUp();
        menu = pause ? pause->GetComponent<PauseMenu>() : nullptr;
        ASSERT_TRUE(menu);
        camera = GameObject::FindWithTag("MainCamera")->AddComponent<Camera>();
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_EQ(player, ship) << "the race's ship is the player";
        reader = player->AddComponent<SchemeReader>();
        Frames(2);
        helper->raceState.FlyOverEnded();
        helper->raceState.CountedDown();
        Frames(1);
        ASSERT_TRUE(menu->PauseOn());
        // Taps aim at positions on the screen, so the menu has to stop sliding before the options
        // button is touched.
        ASSERT_TRUE(RunUntil([&] { return AudioListener::Paused(); }, 200));
        Tap(menu->optionsButton->GetGameObject());
        ASSERT_TRUE(menu->OptionsShown());
        options = menu->optionsPanel->GetComponent<GameSettingsManager>();
        ASSERT_TRUE(options && options->isInitialized);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        RaceEndFixture::TearDown();
    }
    GameObject* Card(const std::string& path) {
        // A missing object is recorded as a failure but the test goes on with null, which TapCard
        // checks before tapping.
        GameObject* o = GameObject::Find(kCard + path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // A finger down and up at a fraction of the object's width.
    void Tap(GameObject& o, float fraction = 0.5f) {
        // The layout is brought up to date first, so the corners include changes made since the
        // last frame.
        world.engine->GetSystem<UiSystem>()->UpdateCanvases();
        const auto c = o.GetComponent<RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie opposite each other. With x at 100 and 300, a fraction of 0.5
        // touches 200 and 1.0 touches the right edge at 300; the height is always the middle.
        const float x = c[0].x + (c[2].x - c[0].x) * fraction, y = (c[0].y + c[2].y) / 2;
        // Press and release fall in separate frames, so the UI sees a finger go down and then come
        // up.
        input->InjectTouch(1, PointerEventPhase::Down, x, y);
        Frames(1);
        input->InjectTouch(1, PointerEventPhase::Up, x, y);
        Frames(2);
    }
    void TapCard(const std::string& path, float fraction = 0.5f) {
        if (GameObject* o = Card(path)) Tap(*o, fraction);
    }
    // Picks option i, counted from 0, by opening the list and touching its child at that index. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void Choose(const std::string& name, int i) {
        Dropdown* d = Card(name)->GetComponent<Dropdown>();
        ASSERT_TRUE(d);
        TapCard(name);
        ASSERT_TRUE(d->IsExpanded()) << name;
        Tap(d->ListObject()->GetTransform().GetChild(i)->GetGameObject());
        ASSERT_FALSE(d->IsExpanded());
    }
    // Reading the file, not the controller's memory, catches a setting that was applied but never
    // written. Without a record the test fails and goes on with default settings, so an empty
    // optional is not read.
    GameSettings Saved() {
        SaveFileLoad<PlayerGameSettings> loaded = gc()->Saves().LoadSettings();
        EXPECT_TRUE(loaded.record.has_value());
        return loaded.record ? loaded.record->gameSettings : GameSettings{};
    }
    bool PopUpShown() const { return menu->ChangeScenePopUpNotification->ActiveSelf(); }

    InputSystem* input = nullptr;
    PauseMenu* menu = nullptr;
    Camera* camera = nullptr;
    SchemeReader* reader = nullptr;
    GameSettingsManager* options = nullptr;
};

TEST_F(PauseOptionsTest, OpensOverTheMenuWithoutTheMenuOnlySettingsAndGoesBack) {
    EXPECT_FALSE(menu->menuParent->ActiveSelf());
    EXPECT_EQ(menu->optionsTitle->GetText(), "OPTIONS");
    EXPECT_EQ(menu->OptionsText->GetText(), "Options");
    // These three widgets are absent from the pause menu's copy, so its settings manager has to
    // work with null pointers for them.
    EXPECT_FALSE(options->graphicsQualityDropDown || options->defaultButton || options->languageLeft);
    EXPECT_EQ(options->DrawDistanceValue->GetText(), "%50");
    TapCard("TitleBar/BackButton");
    EXPECT_FALSE(menu->OptionsShown());
    EXPECT_TRUE(menu->menuParent->ActiveSelf());
    EXPECT_TRUE(menu->IsOpen()) << "back leads to the pause menu, not into the race";
}

TEST_F(PauseOptionsTest, DrawDistanceReachesTheRaceCamerasAndTheFile) {
    // The director's stored distance is the base for the comparison, because the camera's own far
    // plane changes with each tap.
    const float authored = helper->mainCamDefaultFar;
    TapCard("DrawDistance", 1.0f);
    EXPECT_EQ(Saved().cameraFar, 100.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, authored * 2) << "100 doubles the authored distance";
    EXPECT_EQ(options->DrawDistanceValue->GetText(), "%100");
    TapCard("DrawDistance", 0.0f);
    // The slider's left end is 30, not 0, so the camera keeps 30 / 50 = 0.6 of its authored
    // distance.
    EXPECT_EQ(Saved().cameraFar, 30.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, authored * 30 / 50);
}

TEST_F(PauseOptionsTest, SchemeAccelerationAndFireTypeReachTheShipAndTheFile) {
    // The ship may have read its settings during setup, so only a rise above this count proves
    // that the tap reached it.
    const int readsBefore = reader->reads;
    TapCard("Controls/ControlRight");
    EXPECT_EQ(Saved().selectedGameControlID, 1);
    EXPECT_EQ(reader->scheme, 1) << "the ship shows the new scheme at once";
    EXPECT_GT(reader->reads, readsBefore);

    // Manual is tried while scheme 1 is selected, because scheme 2 locks this toggle.
    TapCard("Controls/Manual");
    EXPECT_FALSE(Saved().isAutoAcceleration);
    EXPECT_FALSE(reader->automatic) << "the ship takes the gas pedal mid-race";
    EXPECT_TRUE(Card("Controls/GasPedal")->ActiveSelf());

    // Scheme 2 steers by two buttons and always accelerates.
    TapCard("Controls/ControlRight");
    EXPECT_EQ(Saved().selectedGameControlID, 2);
    // The manual choice made just before is overridden in the file too, not only on the ship.
    EXPECT_TRUE(Saved().isAutoAcceleration);
    EXPECT_TRUE(reader->automatic);
    EXPECT_FALSE(Card("Controls/Manual")->GetComponent<Toggle>()->IsInteractable());

    Choose("FireType", 0);
    EXPECT_EQ(Saved().AutoFireIndex, 0);
    Choose("SpeedUnit", 1);
    // A unit that was never saved compares as empty text and fails the check instead of throwing.
    EXPECT_EQ(Saved().speedUnitText.value_or(""), "mph");
    EXPECT_FLOAT_EQ(Saved().speedUnitMultiplier, 2.24f);
}

TEST_F(PauseOptionsTest, ANewVisualEffectsChoiceAsksToRestartAndCancelKeepsTheSetting) {
    Dropdown* effects = Card("VisualEffects")->GetComponent<Dropdown>();
    // The two choices are 0 and 1, so 1 - now gives the one not in use.
    const int now = static_cast<int>(gc()->gameSettings.visualEffects), other = 1 - now;
    ASSERT_EQ(effects->Value(), now);
    Choose("VisualEffects", now);
    EXPECT_FALSE(PopUpShown()) << "the choice already set asks nothing";

    Choose("VisualEffects", other);
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(menu->yesText->GetText(), "RESTART");
    EXPECT_EQ(menu->popUpDescription->GetText(), "RESTART ?");
    EXPECT_EQ(menu->noText->GetText(), "Cancel");
    EXPECT_EQ(menu->notificationText->GetText(),
              gc()->LMan->getString("VisualSettingsChangeNotification"));
    Tap(menu->noButton->GetGameObject());
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(effects->Value(), now) << "the drop-down is put back";
    // Until the player confirms, the new choice must not reach the settings; cancelling then has
    // only the drop-down to put back.
    EXPECT_EQ(static_cast<int>(gc()->gameSettings.visualEffects), now);
    EXPECT_FALSE(menu->IsLeaving());

    // The same choice has to ask again. That depends on the drop-down having been put back, since
    // a choice already set asks nothing.
    Choose("VisualEffects", other);
    ASSERT_TRUE(PopUpShown());
    Tap(menu->yesButton->GetGameObject());
    EXPECT_EQ(static_cast<int>(Saved().visualEffects), other);
    EXPECT_TRUE(menu->IsLeaving()) << "the race restarts";
    // Restarting means going to the scene that is already active, unlike quitting, which goes to
    // "Menu".
    EXPECT_EQ(flow->goToSceneName, Engine::Get().Scenes().ActiveSceneName());
}

}  // namespace
