// The pause menu in a race scene reduced to the game's HUD, pause canvas and
// race director: what pausing freezes, that each button acts once, and that
// the race stops counting once the scene is being left.
#include "tests/race/reward/RaceEndFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "race/pause/PauseMenu.h"
#include "state/QuitDialogState.h"

#include <SDL.h>

using namespace nova;
using namespace nova::test;

namespace {

// A pause is followed here from the press to its last effect. StartRace brings the race to the
// state in which the menu may open, SlidIn and Resumed run frames until the opening or closing has
// finished, and Count reads the recorded sound transitions. The tests open the menu by button,
// direct call, lost focus or back key, then compare the race state, time scale and audio listener,
// which must change together. The mission-line test stands apart and needs no scene.
class PauseMenuTest : public RaceEndFixture {
protected:
    void SetUp() override {
        // The input system is added before the base fixture's SetUp, so it is already there when
        // the scene's first frames run.
        input = &world.engine->AddSystem<InputSystem>();
        RaceEndFixture::SetUp();
        menu = pause ? pause->GetComponent<PauseMenu>() : nullptr;
        ASSERT_TRUE(menu) << "the pause canvas carries the pause menu";
        Frames(2);
    }
    void TearDown() override {
        // The time scale is global and some tests end while paused; without this reset the next
        // test would start with time standing still.
        Time::SetTimeScale(1);
        RaceEndFixture::TearDown();
    }
    // PauseOn refuses until the race runs, so the fly-over has to end first, then the countdown.
    void StartRace() {
        helper->raceState.FlyOverEnded();
        helper->raceState.CountedDown();
        Frames(1);
    }
    // The menu has slid in, or out and the race runs again.
    bool SlidIn() {
        // The listener is paused only at the end of the slide, which makes it the sign that the
        // menu is fully in.
        return RunUntil([&] { return AudioListener::Paused(); }, 200);
    }
    bool Resumed() {
        // IsOpen stays true through the slide out and the wait after it, so only its change to
        // false means the race runs again.
        return RunUntil([&] { return !menu->IsOpen(); }, 400);
    }
    // The final state looks the same after one press or two; the number of recorded transitions is
    // what shows that a second press did nothing.
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& t : sound->transitions) n += t == what ? 1 : 0;
        return n;
    }

    InputSystem* input = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, ThePauseButtonFreezesTimeAndSoundAndResumeGivesThemBackOnce) {
    StartRace();
    Button* pauseButton = menu->pauseButton.Get();
    ASSERT_TRUE(pauseButton);
    pauseButton->Press();
    pauseButton->Press();  // a double tap opens it once
    EXPECT_TRUE(helper->raceState.Paused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Count("PreRaceSnapShot"), 1);
    ASSERT_TRUE(SlidIn()) << "the listener is paused once the menu is in";
    ASSERT_TRUE(menu->menuParentRect);
    EXPECT_EQ(menu->menuParentRect->AnchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(menu->HUDCanvas->Enabled());
    const double gameTime = Time::GameTime();
    // Frames are still processed during a pause; only game time stops, which is why the menu can
    // move.
    Frames(30);
    EXPECT_EQ(Time::GameTime(), gameTime) << "game time stands still while paused";

    Button* resume = menu->resumeButton.Get();
    ASSERT_TRUE(resume);
    resume->Press();
    resume->Press();
    // Sound returns with the press itself, while the race stays paused until the menu has closed.
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_EQ(Count("RaceSnapShot"), 1) << "resume acts once";
    EXPECT_TRUE(helper->raceState.Paused()) << "the race waits for the slide and half a second";
    ASSERT_TRUE(Resumed());
    EXPECT_FALSE(helper->raceState.Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(menu->menuParentRect->AnchoredPosition(), menu->meneParentRectInitialAncPos);
    EXPECT_TRUE(menu->HUDCanvas->Enabled());
    EXPECT_FALSE(menu->menuParent->ActiveSelf());
}

TEST_F(PauseMenuTest, TheSlideEndsEvenWhenFramesTakeNoRealTime) {
    StartRace();
    ASSERT_TRUE(menu->PauseOn());
    // A slide driven by elapsed time alone would never finish on zero-length frames, and the loop
    // would end at its limit with the listener still running.
    for (int i = 0; i < 30 && !AudioListener::Paused(); ++i) world.engine->Step(0.0);
    EXPECT_TRUE(AudioListener::Paused()) << "each frame moves the slide on by its minimum step";
}

TEST_F(PauseMenuTest, OpensOnlyWhileTheRaceRuns) {
    // Before the countdown ends, after the finish, and when the scene is being left.
    EXPECT_FALSE(menu->PauseOn());
    helper->raceState.FlyOverEnded();
    input->InjectFocus(false);
    Frames(1);
    EXPECT_FALSE(menu->IsOpen()) << "losing focus in the countdown does not open the menu";
    input->InjectFocus(true);
    Frames(1);
    helper->raceState.CountedDown();
    // The countdown is completed first, so the refusal below comes from the finish and not from a
    // race that has yet to start.
    helper->raceState.PlayerFinished();
    EXPECT_FALSE(menu->PauseOn());
    EXPECT_FALSE(helper->raceState.Paused());
}

TEST_F(PauseMenuTest, LosingFocusPausesAndTheGameStaysPausedOnReturn) {
    StartRace();
    input->InjectFocus(false);
    Frames(1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(helper->raceState.Paused());
    input->InjectFocus(true);
    // Sixty frames give an unwanted automatic resume time to show itself.
    Frames(60);
    EXPECT_TRUE(menu->IsOpen()) << "the player resumes, not the window";
    EXPECT_TRUE(helper->raceState.Paused());
}

TEST_F(PauseMenuTest, TheBackKeyOpensTheMenuWithoutTheQuitDialog) {
    StartRace();
    input->InjectKeyTap(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(QuitDialogState::quitButtonClicked);
}

TEST_F(PauseMenuTest, QuitAsksFirstThenLeavesOnceAndTheRaceStopsCounting) {
    StartRace();
    ASSERT_TRUE(menu->PauseOn());
    ASSERT_TRUE(SlidIn());
    menu->quitRaceButton->Press();
    ASSERT_TRUE(menu->ChangeScenePopUpNotification->ActiveSelf());
    EXPECT_EQ(menu->popUpDescription->GetText(), "QUIT RACE ?");
    menu->noButton->Press();
    EXPECT_FALSE(menu->ChangeScenePopUpNotification->ActiveSelf());
    EXPECT_FALSE(menu->IsLeaving());

    helper->killWithBullet = 2;
    helper->totalKill = 2;
    // The totals are compared with their values before quitting. The two presses of the yes button
    // must add 2 kills; settling twice would add 4.
    const int killsBefore = gc()->totalKill;
    const float coinsBefore = gc()->totalCoins;
    menu->quitRaceButton->Press();
    Button* yes = menu->yesButton.Get();
    yes->Press();
    yes->Press();  // a double tap leaves once
    EXPECT_TRUE(menu->IsLeaving());
    EXPECT_TRUE(helper->raceState.IsLeaving()) << "nothing finishes while the scene changes";
    // Time and sound are global, so the next scene would start frozen and silent if leaving did
    // not restore them.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_EQ(flow->goToSceneName, "Menu");
    EXPECT_EQ(gc()->totalKill, killsBefore + 2) << "the kills count for the lifetime totals";
    EXPECT_EQ(gc()->totalCoins, coinsBefore) << "quitting pays nothing";
    // Calling OverGame directly imitates a finish that arrives after the player has chosen to
    // leave.
    mode->OverGame();
    EXPECT_FALSE(flow->HasBegun()) << "a finish while leaving settles nothing";
}

TEST(PauseMenuMissions, MissionLinesShowProgressOrTheReachedRequirement) {
    struct Case {
        PauseMission mission;
        int progress;
        std::string line;
    } cases[] = {
        {{"Kill", 3, false}, 1, "Kill :  <color=#FFFFFFFF>1 / </color><color=#FF8400FF>3</color>"},
        {{"Smash", 1, true}, 1, "Smash :  <color=#FF8400FF>1</color>"},
        {{"Kill", 3, true}, 5, "Kill :  <color=#FF8400FF>3</color>"},
    };
    // An open mission shows progress against its requirement, 1 / 3. A reached one shows the
    // requirement alone, so 5 kills for a requirement of 3 read as 3.
    for (const Case& c : cases) EXPECT_EQ(PauseMenu::MissionLine(c.mission.missionName, c.mission, c.progress), c.line);
}

}  // namespace
