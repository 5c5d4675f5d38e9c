#pragma once
// The quit dialog from its template, the back key, and a stand-in for a race
// scene's director.
#include "engine/core/Template.h"
#include "flight/FlightRegistration.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "menus/quit/QuitGameScript.h"
#include "tests/menus/MenusTestSupport.h"

#include <SDL_keycode.h>

namespace nova::test {

// A race director as the dialog sees it; like the real one it runs the
// dialog's pending action when it is created while the dialog is open.
struct FakeRace : Component, QuitDialogRace {
    bool isPaused = false;
    bool isFinishGame = false;
    void Awake() override {
        QuitDialogState::race = this;
        if (QuitDialogState::quitButtonClicked && QuitDialogState::checkSceneAction) QuitDialogState::checkSceneAction();
    }
    void OnDestroy() override {
        if (QuitDialogState::race == this) QuitDialogState::race = nullptr;
    }
    bool RaceIsPaused() const override { return isPaused; }
    bool RaceIsFinished() const override { return isFinishGame; }
    void PauseRace() override { isPaused = true; }
    void ResumeRace() override { isPaused = false; }
};

class QuitFixture : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        RegisterFlightComponents();  // the menu's display ships
        StartGameController();
        gc->UserName = std::string("Tester");  // the menu opens without its name entry (which takes the keys)
        engine->Scenes().RegisterBuilder("TestTrack", [](Engine&) {});
        auto t = Template::Load("QuitDialog");
        ASSERT_TRUE(t);
        ASSERT_NE(engine->Instantiate(*t), nullptr);
        quit = QuitGameScript::Instance();
        ASSERT_NE(quit, nullptr);
    }
    void PressBack() {
        input->InjectKeyTap(SDLK_ESCAPE);
        Frame();
    }
    void No() { quit->QuitGameNoButton->Press(); }
    bool Open() const { return quit->IsOpen(); }
    bool BoxShown() const { return quit->QuitGamePanelPopUp->ActiveSelf(); }
    // Frames of 1/60 s of real time (the game clock may be stopped).
    void RealSeconds(double s) { engine->RunFrames(static_cast<int>(s * 60 + 0.5), 1.0 / 60.0); }

    QuitGameScript* quit = nullptr;
};

}  // namespace nova::test
