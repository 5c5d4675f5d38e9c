// The quit dialog: what the back key freezes in each kind of scene and what No
// gives back, one opening per press, modal, stable text sizes, the pending
// action run by a new scene.
#include "QuitTestSupport.h"

#include "engine/services/AdService.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/Canvas.h"

using namespace nova;
using namespace nova::test;

namespace {

// One row of the scene table. The first fields set up the scene, the "WhileOpen" fields are
// expected between the back key and No, and the "After" fields once the dialog has closed. Rows
// are filled by position, so a new or moved field has to be matched in every row.
struct SceneCase {
    // GoogleTest finds this by argument lookup and prints the row's name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* scene;
    bool race;
    bool pausedByPauseMenu;
    bool finished;
    float scaleWhileOpen;
    bool audioPausedWhileOpen;
    bool racePausedWhileOpen;
    double resumeAfter;  // real seconds after No until the scene runs again
    float scaleAfter;
    bool racePausedAfter;
};

class QuitDialogScenes : public QuitFixture, public ::testing::WithParamInterface<SceneCase> {};

}  // namespace

// Opens the dialog over one kind of scene, checks what is frozen, presses No and checks what comes
// back. Rows with a zero resumeAfter run no frame after No, so there the dialog has to close
// within the press itself.
TEST_P(QuitDialogScenes, BackFreezesTheSceneAndNoRestoresIt) {
    const SceneCase c = GetParam();
    ASSERT_TRUE(engine->Scenes().ActivateNow(c.scene));
    // The race registers itself with the dialog in Awake, but its flags are set afterwards, so
    // they must be in place before the back key is pressed. Scenes without a race leave the
    // pointer null.
    FakeRace* race = c.race ? engine->CreateObject("EndingGame")->AddComponent<FakeRace>() : nullptr;
    if (race) {
        race->isFinishGame = c.finished;
        race->isPaused = c.pausedByPauseMenu;
    }
    if (c.pausedByPauseMenu) Time::SetTimeScale(0);  // what the pause menu did
    Frame();

    PressBack();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(QuitGameScript::quitButtonClicked);
    EXPECT_TRUE(QuitDialogState::quitButtonClicked) << "one storage for both names";
    EXPECT_TRUE(QuitDialogState::checkSceneAction);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.scaleWhileOpen);
    EXPECT_EQ(AudioListener::Paused(), c.audioPausedWhileOpen);
    if (race) {
        EXPECT_EQ(race->isPaused, c.racePausedWhileOpen);
    }

    No();
    EXPECT_FALSE(QuitGameScript::quitButtonClicked) << "scene loads may go on at once";
    // The race is used below without a null check, so a row with a positive resumeAfter must also
    // have a race.
    if (c.resumeAfter > 0) {
        // Looks at both sides of the moment: for 0.5 s, 24 frames reach 0.4 s, where everything is
        // still frozen, and 12 more reach 0.6 s, where the scene runs again.
        RealSeconds(c.resumeAfter - 0.1);
        EXPECT_TRUE(Open()) << "the backdrop stays a moment";
        EXPECT_FALSE(BoxShown());
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
        EXPECT_TRUE(race->isPaused);
        RealSeconds(0.2);
    }
    EXPECT_FALSE(Open());
    EXPECT_TRUE(BoxShown()) << "ready for the next opening";
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.scaleAfter);
    if (race) {
        EXPECT_EQ(race->isPaused, c.racePausedAfter);
    }
    if (!c.pausedByPauseMenu) {
        EXPECT_FALSE(AudioListener::Paused());
    }
    EXPECT_FALSE(QuitDialogState::checkSceneAction);
    // The listener added at opening must be gone, or each further opening would add another answer
    // to the same No.
    EXPECT_EQ(quit->QuitGameNoButton->onClick.ListenerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, QuitDialogScenes,
    ::testing::Values(SceneCase{"menu", "Menu", false, false, false, 0, true, false, 0, 1, false},
                      SceneCase{"running race", "TestTrack", true, false, false, 0, true, true, 0.5, 1, false},
                      SceneCase{"paused race", "TestTrack", true, true, false, 0, false, true, 0, 0, true},
                      SceneCase{"finished race", "TestTrack", true, false, true, 0, true, false, 0, 1, false},
                      SceneCase{"scene without a race", "TestTrack", false, false, false, 0, true, false, 0, 1, false}),
    [](const auto& info) {
        // GoogleTest refuses spaces in test names, so "running race" becomes "running_race".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The second press must not add a second listener, and a press during the half second of closing
// must not reopen the dialog or leave the race paused.
TEST_F(QuitFixture, BackTwiceOpensOnceAndOneNoClosesIt) {
    ASSERT_TRUE(engine->Scenes().ActivateNow("TestTrack"));
    auto* race = engine->CreateObject("EndingGame")->AddComponent<FakeRace>();
    PressBack();
    PressBack();
    EXPECT_TRUE(Open());
    EXPECT_EQ(quit->QuitGameNoButton->onClick.ListenerCount(), 1);
    No();
    PressBack();  // while it closes
    RealSeconds(0.6);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(race->isPaused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    PressBack();
    EXPECT_TRUE(Open()) << "and it opens again afterwards";
}

// The increment must go onto the authored size, not onto the current one. Otherwise ten openings
// with an increment of 3 would take the description from 40 to 70 instead of leaving it at 43.
TEST_F(QuitFixture, TextsKeepTheirSizeOverManyOpenings) {
    ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
    gc->fontSizeIncrementAmount = 3;
    Text* texts[] = {quit->DescriptionText(), quit->TitleText(), quit->YesText(), quit->NoText()};
    std::vector<int> sizes, maxSizes;
    for (int opening = 0; opening < 10; ++opening) {
        PressBack();
        ASSERT_TRUE(Open());
        for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_NE(texts[i], nullptr);
            // The first opening supplies the reference, so its own comparison always holds. The
            // fixed numbers after the loop catch an increment that is already wrong the first
            // time.
            if (opening == 0) {
                sizes.push_back(texts[i]->FontSize());
                maxSizes.push_back(texts[i]->ResizeTextMaxSize());
            }
            EXPECT_EQ(texts[i]->FontSize(), sizes[i]) << "text " << i << ", opening " << opening + 1;
            EXPECT_EQ(texts[i]->ResizeTextMaxSize(), maxSizes[i]) << "text " << i << ", opening " << opening + 1;
        }
        No();
    }
    EXPECT_EQ(sizes[0], 40 + 3) << "the authored size plus the language's increment";
    EXPECT_EQ(maxSizes[0], 44 + 3);
    EXPECT_EQ(quit->DescriptionText()->GetText(), "Do you really want to quit the game?");
    EXPECT_EQ(quit->TitleText()->GetText(), "Quit Game");
    EXPECT_EQ(quit->YesText()->GetText(), "YES");
    EXPECT_EQ(quit->NoText()->GetText(), "NO");
}

// The scene changes while the dialog is open. The new race registers itself in Awake and then runs
// the pending action, so the flag is already clear before any frame has passed. The 0.6 s wait
// outlasts the half-second resume.
TEST_F(QuitFixture, ANewSceneClosesTheDialogWithTheBehaviourChosenAtOpening) {
    engine->Scenes().RegisterBuilder("OtherTrack", [](Engine&) {});
    ASSERT_TRUE(engine->Scenes().ActivateNow("TestTrack"));
    engine->CreateObject("EndingGame")->AddComponent<FakeRace>();
    PressBack();  // a running race: No resumes it half a second later
    ASSERT_TRUE(Open());
    ASSERT_TRUE(engine->Scenes().ActivateNow("OtherTrack"));
    auto* next = engine->CreateObject("EndingGame")->AddComponent<FakeRace>();  // runs checkSceneAction
    EXPECT_FALSE(QuitDialogState::quitButtonClicked);
    RealSeconds(0.6);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(next->isPaused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(QuitGameScript::Instance(), quit) << "the dialog lives across scenes";
}

// The request is checked before Yes as well, so opening the dialog alone must not ask to quit.
TEST_F(QuitFixture, YesQuitsTheApp) {
    PressBack();
    EXPECT_FALSE(AppServices::QuitRequested());
    quit->QuitGameYesButton->Press();
    EXPECT_TRUE(AppServices::QuitRequested());
}

TEST_F(QuitFixture, TheBackdropTakesTheTapsMeantForTheSceneBeneath) {
    ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
    Frame(2);  // the menu has started
    Canvas* beneath = UiFactory::CreateCanvas("MenuCanvas", {1280, 720}, 0);
    Button* play = UiFactory::CreateButton("Play", &beneath->GetTransform(), "Play", {0, 0}, {1280, 720});
    int taps = 0;
    play->onClick.AddListener([&] { ++taps; });
    auto tap = [&] {
        ui->Pointer(0, PointerPhase::Down, 40, 40);
        Frame();
        ui->Pointer(0, PointerPhase::Up, 40, 40);
        Frame();
    };
    // This first tap proves that the button can be reached at this point, so an unchanged count
    // later is due to the dialog.
    tap();
    EXPECT_EQ(taps, 1);
    PressBack();
    tap();
    EXPECT_EQ(taps, 1) << "the open dialog is modal";
    No();
    Frame();
    tap();
    EXPECT_EQ(taps, 2);
}

TEST_F(QuitFixture, APlayingVideoTakesTheBackKey) {
    AdService::Get().ResetForTests();
    AdSettings s = QuickAds(AdReadiness::Always, AdOutcome::Finish);
    // Long enough for the video to be still playing after the single frame that the back key press
    // runs.
    s.rewardedVideoSeconds = 2;
    AdService::Get().Configure(s);
    AdService::Get().Initialize("test-game", false);
    AdService::Get().Show("rewardedVideo", [](AdShowResult) {});
    PressBack();
    EXPECT_FALSE(Open());
    // Ends the video without waiting it out. The same key then opens the dialog, which shows that
    // only the video held it back.
    AdService::Get().Shutdown();
    PressBack();
    EXPECT_TRUE(Open());
}
