// The menu's videos on the shipped menu: the top bar's coins-video button in
// the garage (finished, skipped, failed; opened from the main menu and from
// the career), the menu interstitial's schedule, and results that arrive
// after the menu scene is gone.
#include "engine/audio/AudioListener.h"
#include "menus/ads/AdManager.h"
#include "menus/career/LevelButton.h"
#include "state/save/SaveFiles.h"
#include "tests/menus/main/MenuSceneSupport.h"

using namespace nova;
using namespace nova::test;

namespace {

constexpr const char* kVideo = "TopBarCanvas/TopBar/CoinsRewardedVideoButton";
constexpr const char* kGarage = "TopBarCanvas/TopBar/Garage";
constexpr const char* kReward = "NotificationCanvas/NotificationBlackPanel/PopUpPanel/RewardNotification";

class MenuVideos : public MenuScene {
protected:
    // The advertising manager the start-up scene makes, with a provider that
    // behaves as asked. Videos play long enough to be seen on a busy machine.
    void Provider(AdReadiness readiness, AdOutcome outcome, double videoSeconds = 0.2, bool initialises = true) {
        AdService::Get().ResetForTests();
        AdSettings s = QuickAds(readiness, outcome);
        s.rewardedVideoSeconds = s.interstitialSeconds = videoSeconds;
        s.skipAfterSeconds = videoSeconds * 0.6;
        s.initializationSucceeds = initialises;
        AdService::Get().Configure(s);
        if (!AdManager::Instance()) AdManager::GetOrCreate();
        AdManager::Instance()->InitializeAdsSystem();
    }
    void OpenGarage(const std::function<void(GameController&)>& prepare = {}) {
        OpenMenu([&](GameController& g) {
            Named(g);
            if (prepare) prepare(g);
        });
        Tap(kGarage, 1.5);
        ASSERT_EQ(handler->CurrentCanvasName(), CanvasHandler::kGarage);
    }
    Button* VideoButton() { return Get<Button>(kVideo); }
    bool Waiting() {
        return Find(std::string(kVideo) + "/LoadingCircle")->ActiveSelf() && !VideoButton()->Interactable() &&
               !Find(std::string(kVideo) + "/Text")->ActiveSelf();
    }
    bool Restored() {
        return !Find(std::string(kVideo) + "/LoadingCircle")->ActiveSelf() && VideoButton()->Interactable() &&
               Find(std::string(kVideo) + "/Text")->ActiveSelf();
    }
    double SavedCoins() const {
        auto saved = SaveFiles::LoadProgress(dir.string());
        return saved.record ? saved.record->totalCoins : -1;
    }
    static int Shows() { return AdService::Get().ShowCount(); }
};

struct OutcomeCase {
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << AdSettings::Name(c.outcome); }
    AdOutcome outcome;
    bool pays;
};

class GarageCoinsVideo : public MenuVideos, public ::testing::WithParamInterface<OutcomeCase> {};

}  // namespace

// The garage's "Get 3,000": waiting look while the video is asked for, the game
// silent under it; a finished video pays 3,000 once with the reward pop-up and
// the counter, saved; skipped or failed pays nothing; the button comes back
// either way.
TEST_P(GarageCoinsVideo, PaysOnlyWhenFinishedAndGivesTheButtonBack) {
    const OutcomeCase c = GetParam();
    Provider(AdReadiness::Always, c.outcome);
    OpenGarage();
    ASSERT_TRUE(Find(kVideo)->ActiveInHierarchy());
    EXPECT_EQ(TextOf(std::string(kVideo) + "/Text"), "Get 3,000");
    ASSERT_TRUE(Restored());

    Tap(kVideo, 0.0);
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(RunUntil([] { return Shows() == 1; }));
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_EQ(gc->lastClickedRewardedVideo, "Coins");
    ASSERT_TRUE(RunUntil([&] { return Restored(); }));
    EXPECT_DOUBLE_EQ(gc->totalCoins, c.pays ? 4000 : 1000);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_EQ(Find(kReward)->ActiveSelf(), c.pays);
    Seconds(1.0);
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/Coins/CoinsText"), c.pays ? "4,000" : "1,000");
    if (c.pays) {
        EXPECT_EQ(TextOf(std::string(kReward) + "/NotificationText"), "3,000  Coins");
        EXPECT_DOUBLE_EQ(SavedCoins(), 4000);
        EXPECT_EQ(gc->lastClickedRewardedVideo, "");
    }
    Seconds(1.0);
    EXPECT_DOUBLE_EQ(gc->totalCoins, c.pays ? 4000 : 1000) << "credited once";
    EXPECT_EQ(Shows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GarageCoinsVideo,
                         ::testing::Values(OutcomeCase{AdOutcome::Finish, true}, OutcomeCase{AdOutcome::Skip, false},
                                           OutcomeCase{AdOutcome::Fail, false}));

// No video to be had: the button waits while the garage is open; leaving the
// garage gives it back and nothing is shown, also when a video turns up later.
TEST_F(MenuVideos, LeavingTheGarageWhileWaitingRestoresTheButton) {
    Provider(AdReadiness::Never, AdOutcome::Finish);
    OpenGarage();
    Tap(kVideo, 2.0);
    EXPECT_TRUE(Waiting());
    Tap(kBack, 1.0);
    EXPECT_EQ(handler->CurrentCanvasName(), CanvasHandler::kMainMenu);
    EXPECT_TRUE(Restored());
    Provider(AdReadiness::Always, AdOutcome::Finish);
    Seconds(1.0);
    EXPECT_EQ(Shows(), 0);
    EXPECT_DOUBLE_EQ(gc->totalCoins, 1000);
}

// Through the top bar's garage button over the career: the video pays, back
// returns to the career, and no interstitial follows in that visit although
// one would be due there.
TEST_F(MenuVideos, ACoinsVideoFromTheCareersGarageStopsTheMenuInterstitial) {
    Provider(AdReadiness::Always, AdOutcome::Finish);
    OpenMenu([](GameController& g) {
        Named(g);
        g.totalPlayTime = 600;
    });
    Tap(kPlay, 1.0);
    Tap(kGarage, 1.5);
    ASSERT_EQ(Tracker(), (std::vector<std::string>{"MainMenu", "Career", "Garage"}));
    Tap(kVideo, 0.0);
    ASSERT_TRUE(RunUntil([&] { return gc->totalCoins == 4000; }));
    ASSERT_TRUE(RunUntil([&] { return Restored(); }));
    handler->NotificationPanelOff();
    Tap(kBack, 1.0);
    EXPECT_EQ(handler->CurrentCanvasName(), CanvasHandler::kCareer);
    EXPECT_FALSE(handler->InterstitialRoutine().IsRunning());
    Seconds(25.0);
    EXPECT_EQ(Shows(), 1) << "only the rewarded video";
}

// The menu's interstitial: only after 300 s of play, not in the first 20 s of a
// visit, only on the career panels, never while the quit dialog is up, and not
// on a visit that found the advertising SDK uninitialised.
TEST_F(MenuVideos, TheMenuInterstitialKeepsItsSchedule) {
    struct Case {
        const char* name;
        double playTime;
        bool onCareer;
        bool quitDialog;
        bool initialised;
        bool shown;
    };
    for (const Case c : {Case{"under 300 s of play", 299.4, true, false, true, false},
                         Case{"due on the career", 300, true, false, true, true},
                         Case{"main menu only", 900, false, false, true, false},
                         Case{"quit dialog up", 900, true, true, true, false},
                         Case{"sdk not ready at the visit", 900, true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        gc = nullptr;
        engine->Clear();
        Provider(AdReadiness::Always, AdOutcome::Finish, 0.2, c.initialised);
        OpenMenu([&](GameController& g) {
            Named(g);
            g.totalPlayTime = c.playTime;
        });
        if (c.onCareer) Tap(kPlay, 1.0);
        QuitDialogState::quitButtonClicked = c.quitDialog;
        Seconds(16.5);  // 18.5 s into the visit
        EXPECT_EQ(Shows(), 0) << "not in the first 20 s";
        Seconds(3.0);
        EXPECT_EQ(Shows(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(AudioListener::Paused());
            ASSERT_TRUE(RunUntil([] { return AdManager::Instance()->isInterstitialDone; }));
            EXPECT_FALSE(AudioListener::Paused());
        }
        if (c.quitDialog) {
            QuitDialogState::quitButtonClicked = false;
            Seconds(0.5);
            EXPECT_EQ(Shows(), 1) << "shown once the dialog is gone";
        }
        Seconds(5.0);
        EXPECT_LE(Shows(), 1) << "one per visit";
    }
}

// A video still playing when the menu scene is replaced: its result lands on
// no screen of the old menu. A finished coins video still pays and saves; the
// career's item video still grants the item; nothing calls into the gone menu.
TEST_F(MenuVideos, AResultAfterTheMenuIsGoneTouchesNoScreenOfIt) {
    engine->Scenes().RegisterBuilder("RaceStub", [](Engine&) {});
    struct Case {
        const char* name;
        bool career;
    };
    for (const Case c : {Case{"garage coins", false}, Case{"career item", true}}) {
        SCOPED_TRACE(c.name);
        gc = nullptr;
        engine->Clear();
        Provider(AdReadiness::Always, AdOutcome::Finish, 1.5);
        if (c.career) {
            OpenMenu([](GameController& g) {
                Named(g);
                g.initialItem = -2;
            });
            Tap(kPlay, 1.0);
            Tap(&career->buttons.at(0)->GetGameObject(), 1.0);
            Tap(kNext, 1.5);
            Tap("CareerCanvas/InitialItem/Items/Bomb/ItemMoneyPanel/VideoButton", 0.0);
        } else {
            OpenGarage();
            Tap(kVideo, 0.0);
        }
        ASSERT_TRUE(RunUntil([] { return Shows() == 1; }));
        const double before = gc->totalCoins;  // the save of the case before may have paid
        ASSERT_TRUE(engine->Scenes().ActivateNow("RaceStub"));
        Frame();
        EXPECT_EQ(CanvasHandler::TryInstance(), nullptr);
        AdManager* ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->RewardedVideoStartedActionCount(), 0) << "the gone screen's restore is dropped";
        EXPECT_FALSE(gc->initialItemBlockerAction) << "and so is its blocker";

        ASSERT_TRUE(RunUntil([] { return !AdService::Get().IsShowing(); }, 5.0));
        Frame(3);
        EXPECT_FALSE(ads->IsAudioHeldForVideo());
        if (c.career) {
            EXPECT_EQ(gc->initialItem, 4) << "the Bomb is the next race's item";
            EXPECT_DOUBLE_EQ(gc->totalCoins, before);
        } else {
            EXPECT_DOUBLE_EQ(gc->totalCoins, before + 3000);
            EXPECT_DOUBLE_EQ(SavedCoins(), before + 3000);
        }
        ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
        Seconds(1.0);
        EXPECT_EQ(TextOf("TopBarCanvas/TopBar/Coins/CoinsText"), gc->culture.FormatN0(gc->totalCoins));
    }
}
