// The garage's coins video through the advertising manager: every way the
// video can end, the result arriving on the provider's thread and applied by
// the manager's frame step, the reward credited once.
#include "AdTestSupport.h"

#include "engine/services/AdVideoOverlay.h"
#include "state/save/SaveFiles.h"

#include <thread>

using namespace nova;
using namespace nova::test;

namespace {

struct OutcomeCase {
    // GoogleTest finds this by argument lookup and prints the outcome's name for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << AdSettings::Name(c.outcome); }
    AdOutcome outcome;
    bool rewarded;
};

class CoinsVideoOutcome : public AdFixture, public ::testing::WithParamInterface<OutcomeCase> {};

}  // namespace

// Follows one video from press to payment, stopping between the provider's report and the frame
// that applies it, so each half is checked on its own. The same steps run for all three outcomes,
// and only the expected amounts differ.
TEST_P(CoinsVideoOutcome, OnlyAFinishedVideoPaysAndTheButtonComesBackEitherWay) {
    const OutcomeCase c = GetParam();
    Provider(AdReadiness::Always, c.outcome);
    CoinsButton coins(*engine);
    auto* views = Add<RewardViews>("MainMenu");
    views->AsMenu(*ads);
    Frame();
    EXPECT_EQ(coins.amount->GetText(), "Get 3,000");
    // Later checks compare with this balance, so they do not depend on what a new save starts
    // with.
    const double before = gc->totalCoins;

    coins.button->Press();
    EXPECT_TRUE(coins.Waiting());
    ASSERT_TRUE(RunUntil([] { return AdService::Get().ShowCount() == 1; }));
    EXPECT_TRUE(AudioListener::Paused()) << "the game is silent under the video";
    EXPECT_NE(AdVideoOverlay::Current(), nullptr) << "the video card is on screen";
    EXPECT_EQ(gc->lastClickedRewardedVideo, "Coins");

    // This wait steps no frames, so the result stays in the queue. RunUntil would step the
    // manager, which could apply the result before the unchanged balance is checked.
    ASSERT_TRUE(ResultQueued());
    EXPECT_DOUBLE_EQ(gc->totalCoins, before) << "nothing is changed on the provider's thread";
    EXPECT_TRUE(coins.Waiting());
    Frame();  // the manager's frame step handles the result
    EXPECT_DOUBLE_EQ(gc->totalCoins, before + (c.rewarded ? 3000 : 0));
    EXPECT_TRUE(coins.Normal());
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_EQ(views->menuPopUps, c.rewarded ? std::vector<int>{3000} : std::vector<int>{});
    if (c.rewarded) {
        EXPECT_EQ(gc->lastClickedRewardedVideo, "");
        // Read back from the test's own folder right after the frame that paid, so a save put off
        // to a later frame would fail here.
        auto saved = SaveFiles::LoadProgress(dir.string());
        ASSERT_TRUE(saved.record);
        EXPECT_DOUBLE_EQ(saved.record->totalCoins, before + 3000) << "the reward is saved at once";
    }
    // Half a second of game time, enough for a repeated credit or a second show to turn up.
    Frame(30);
    EXPECT_DOUBLE_EQ(gc->totalCoins, before + (c.rewarded ? 3000 : 0)) << "credited once";
    EXPECT_EQ(AdVideoOverlay::Current(), nullptr) << "the card closes with the video";
    EXPECT_EQ(AdService::Get().ShowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CoinsVideoOutcome,
                         ::testing::Values(OutcomeCase{AdOutcome::Finish, true}, OutcomeCase{AdOutcome::Skip, false},
                                           OutcomeCase{AdOutcome::Fail, false}));

TEST_F(AdFixture, ThePlayersSkipOnTheCardEndsTheVideoUnpaid) {
    // The video lasts 5 s and the skip is allowed after 0.1 s. RunUntil gives up after 3 s, so the
    // wait after the press is too short for the video to simply run out.
    Provider(AdReadiness::Always, AdOutcome::Player, 5.0, 0.1);
    CoinsButton coins(*engine);
    const double before = gc->totalCoins;
    coins.button->Press();
    ASSERT_TRUE(RunUntil([] { return AdService::Get().ShowCount() == 1; }));
    AdVideoOverlay* card = AdVideoOverlay::Current();
    ASSERT_NE(card, nullptr);
    GameObject* skip = card->skipButtonObject.Get();
    ASSERT_NE(skip, nullptr);
    // Checked straight after the show starts, as RunUntil tests its condition before stepping
    // another frame.
    EXPECT_FALSE(skip->ActiveSelf()) << "no skip button in the first seconds";
    ASSERT_TRUE(RunUntil([&] { return skip->ActiveSelf(); }));
    card->skipButton->Press();
    ASSERT_TRUE(RunUntil([&] { return coins.Normal(); }));
    EXPECT_DOUBLE_EQ(gc->totalCoins, before);
    EXPECT_FALSE(AudioListener::Paused());
}

TEST_F(AdFixture, NeverReadyKeepsTheButtonWaitingUntilTheScreenChangesAndShowsNothing) {
    Provider(AdReadiness::Never, AdOutcome::Finish);
    CoinsButton coins(*engine);
    coins.button->Press();
    Frame(60);
    EXPECT_TRUE(coins.Waiting()) << "still waiting while the garage is open";
    // The tracker starts as MainMenu, Garage; a new last entry is what ends the wait here, as no
    // video ever becomes ready.
    gc->MenuTracker.push_back("MainMenu");  // the player leaves the garage
    Frame(2);
    EXPECT_TRUE(coins.Normal());
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
    EXPECT_FALSE(AudioListener::Paused());
}

TEST_F(AdFixture, AnSdkThatDoesNotInitialiseGivesTheButtonBackAfterFiveSeconds) {
    // Configured by hand because Provider() has no parameter for a failed initialisation.
    AdService::Get().ResetForTests();
    AdSettings s = QuickAds(AdReadiness::Always, AdOutcome::Finish);
    s.initializationSucceeds = false;
    AdService::Get().Configure(s);
    CoinsButton coins(*engine);
    coins.button->Press();
    // The two runs stop on either side of the five seconds: still waiting at 4.9 s of game time,
    // given back by 5.1 s.
    engine->RunSeconds(4.9, 1.0 / 60.0);
    EXPECT_TRUE(coins.Waiting());
    engine->RunSeconds(0.2, 1.0 / 60.0);
    EXPECT_TRUE(coins.Normal());
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
}

TEST_F(AdFixture, ASecondReportOfTheSameVideoIsIgnored) {
    // Half a second keeps the video on screen while both extra reports are made, so the provider's
    // own report comes last.
    Provider(AdReadiness::Always, AdOutcome::Finish, 0.5);
    auto* requester = Add<Requester>("Garage");
    const double before = gc->totalCoins;
    requester->Request(*ads, "Coins");
    ASSERT_TRUE(RunUntil([] { return AdService::Get().ShowCount() == 1; }));
    // Two more "finished" reports for the video on screen, from two threads at once.
    AdService::ShowCallback report = ads->AdCallbackhandler();
    std::thread a([&] { report(AdShowResult::Finished); });
    std::thread b([&] { report(AdShowResult::Finished); });
    // Both threads are joined before the frame, so the two reports are already in when the manager
    // next runs.
    a.join();
    b.join();
    Frame();
    EXPECT_DOUBLE_EQ(gc->totalCoins, before + 3000);
    ASSERT_TRUE(RunUntil([] { return !AdService::Get().IsShowing(); }));  // the provider's own report
    // The provider's report has been made by now; these frames give the manager the chance to
    // handle it, and the balance must not move again.
    Frame(5);
    EXPECT_DOUBLE_EQ(gc->totalCoins, before + 3000) << "credited once for three reports";
    EXPECT_EQ(requester->restores, 1);
}

TEST_F(AdFixture, NothingReadyAtShowTimeRestoresTheOffersAtOnce) {
    Provider(AdReadiness::Never, AdOutcome::Finish);
    auto* requester = Add<Requester>("Garage");
    // Requester calls ShowRewardBasedVideo directly, without the coins button's wait for a ready
    // video, so the manager itself must deal with having nothing to show.
    requester->Request(*ads, "Coins");
    Frame();
    EXPECT_EQ(requester->restores, 1) << "the spinners must not wait for a video that never comes";
    EXPECT_EQ(ads->RewardedVideoStartedActionCount(), 0);
    EXPECT_FALSE(gc->initialItemBlockerAction) << "the blocker of a video never shown is dropped";
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
}

TEST_F(AdFixture, TheShowWaitsForTheQuitDialog) {
    Provider(AdReadiness::Always, AdOutcome::Finish);
    auto* requester = Add<Requester>("Garage");
    // Set before the request, so the show is held back from its first frame. The flag is static,
    // and TearDown clears it even if an assertion ends the test early.
    QuitDialogState::quitButtonClicked = true;
    requester->Request(*ads, "Coins");
    Frame(10);
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
    EXPECT_TRUE(ads->IsShowPending());
    QuitDialogState::quitButtonClicked = false;
    // One frame is enough: the request was kept while the dialog was open and needs no second
    // call.
    Frame();
    EXPECT_EQ(AdService::Get().ShowCount(), 1);
}

// The two rewards take their amount from different places. "Coins" pays a fixed 3000 although the
// level earned 749.5, while "DoubleCoins" pays the earned 1234.5 once more and passes true to the
// view. Both halves are exact in binary, so float and double compare equal.
TEST_F(AdFixture, RaceRewardsGoToTheRaceModesView) {
    struct Case {
        const char* reward;
        float earned;
        double credited;
        std::pair<float, bool> shown;
    };
    for (const Case& c : {Case{"Coins", 1499.0f / 2, 3000, {3000.0f, false}},
                          Case{"DoubleCoins", 1234.5f, 1234.5, {1234.5f, true}}}) {
        Provider(AdReadiness::Always, AdOutcome::Finish);
        auto* race = Add<RewardViews>("EndingGame");
        // Registers only the race view, with the earned amount that the manager reads through the
        // first callback.
        race->AsRace(*ads, c.earned);
        auto* requester = Add<Requester>("CoinsVideoButton");
        const double before = gc->totalCoins;
        requester->Request(*ads, c.reward);
        ASSERT_TRUE(RunUntil([&] { return !race->raceRewards.empty(); })) << c.reward;
        EXPECT_DOUBLE_EQ(gc->totalCoins, before + c.credited) << c.reward;
        EXPECT_EQ(race->raceRewards, (std::vector<std::pair<float, bool>>{c.shown})) << c.reward;
        // Both objects go before the next case, so its reward cannot reach this case's view or
        // requester.
        Engine::Get().Destroy(&race->GetGameObject());
        Engine::Get().Destroy(&requester->GetGameObject());
        Frame();
    }
}
