// The race end's videos with the game's HUD: an interstitial before the
// rewards of every second race end, and the coins video of the reward panel
// in every way it can end, its result arriving on the provider's thread and
// credited once by the main thread.
#include "RaceEndFixture.h"

#include "state/save/SaveFiles.h"

using namespace nova;
using namespace nova::test;

TEST_F(RaceEndFixture, EverySecondRaceEndShowsAnInterstitialBeforeTheRewards) {
    ads->levelEndingInstertitialCounter = 0;
    const bool expected[] = {false, true, false, true};
    for (int race = 0; race < 4; ++race) {
        SCOPED_TRACE("race end " + std::to_string(race + 1));
        if (race > 0) NewRaceEnd();
        const int shownBefore = AdService::Get().ShowCount();
        FinishRace();
        Button* next = flow->nextButton.Get();
        ASSERT_TRUE(RunUntil([&] { return next->IsInteractable(); }));
        next->Press();
        // Up to the moment the reward panel is asked to come up, or an interstitial starts.
        ASSERT_TRUE(RunUntil([&] { return RewardsShown() || AdService::Get().IsShowing(); }));
        const bool interstitial = AdService::Get().ShowCount() > shownBefore;
        EXPECT_EQ(interstitial, expected[race]);
        if (interstitial) {
            EXPECT_EQ(AdService::Get().CurrentVideo().placement, "video");
            EXPECT_FALSE(RewardsShown()) << "the rewards wait for the interstitial";
            EXPECT_TRUE(AudioListener::Paused());
            EXPECT_EQ(ads->levelEndingInstertitialCounter, 0) << "the count starts again";
            ASSERT_TRUE(WaitWithoutFrames([] { return !AdService::Get().IsShowing(); }));
            EXPECT_FALSE(RewardsShown()) << "its result is handled by the main thread first";
            ASSERT_TRUE(RunUntil([&] { return RewardsShown(); }));
            EXPECT_FALSE(AudioListener::Paused());
        }
        ASSERT_TRUE(RunUntil([&] { return Panel()->counterIsDone; }));
        EXPECT_EQ(AdService::Get().ShowCount() - shownBefore, interstitial ? 1 : 0) << "one interstitial at most";
    }
}

namespace {

struct VideoCase {
    const char* name;
    AdReadiness readiness;
    AdOutcome outcome;
    float earned;       // the race's coins (decides the offer)
    double credited;    // coins the video adds
    bool shown;         // a video is shown at all
};

}  // namespace

TEST_F(RaceEndFixture, TheCoinsVideoPaysOnlyWhenFinishedAndTheButtonComesBackEitherWay) {
    const VideoCase cases[] = {
        {"extra coins, finished", AdReadiness::Always, AdOutcome::Finish, 1499, 3000, true},
        {"double coins, finished", AdReadiness::Always, AdOutcome::Finish, 1500, 1500, true},
        {"extra coins, skipped", AdReadiness::Always, AdOutcome::Skip, 200, 0, true},
        {"double coins, skipped", AdReadiness::Always, AdOutcome::Skip, 2400, 0, true},
        {"extra coins, failed", AdReadiness::Always, AdOutcome::Fail, 0, 0, true},
        {"double coins, failed", AdReadiness::Always, AdOutcome::Fail, 1800, 0, true},
    };
    bool first = true;
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) NewRaceEnd();
        first = false;
        AdService::Get().ResetForTests();
        AdService::Get().Configure(QuickRaceAds(c.readiness, c.outcome));
        ads->InitializeAdsSystem();
        ads->levelEndingInstertitialCounter = 5;  // no interstitial in the way
        FinishRace();
        helper->levelTotalEarnedCoins = c.earned;  // what the race paid, as the rewards count it
        Button* next = flow->nextButton.Get();
        ASSERT_TRUE(RunUntil([&] { return next->IsInteractable(); }));
        next->Press();
        ASSERT_TRUE(RunUntil([&] { return Panel()->counterIsDone && RewardsShown(); }));
        EXPECT_FLOAT_EQ(Panel()->oldRewardAmount, c.earned);
        ASSERT_TRUE(RunUntil([&] { return State(flow->coinsVideoAnim.Get()) == "PanelAnim"; }))
            << "the coins offer comes up with the bottom buttons";

        Button* coins = flow->coinsVideoButton.Get();
        GameObject* spinner = flow->coinsLoadingCircle.Get();
        GameObject* icon = flow->coinsVideoObj.Get();
        ASSERT_TRUE(coins && spinner && icon);
        const double before = gc()->totalCoins;
        const int showsBefore = AdService::Get().ShowCount();
        coins->Press();
        EXPECT_FALSE(coins->IsInteractable());
        EXPECT_TRUE(spinner->ActiveSelf());
        EXPECT_FALSE(icon->ActiveSelf());
        coins->Press();  // a second tap while waiting starts nothing more
        ASSERT_TRUE(RunUntil([&] { return AdService::Get().ShowCount() > showsBefore; }));
        EXPECT_EQ(gc()->lastClickedRewardedVideo, c.earned * 2 < 3000 ? "Coins" : "DoubleCoins");
        EXPECT_TRUE(AudioListener::Paused()) << "the race is silent under the video";
        // The result arrives on the provider's thread; nothing changes before the next frame step.
        ASSERT_TRUE(WaitWithoutFrames([&] { return !AdService::Get().IsShowing() && ads->QueuedActionCount() == 1; }));
        EXPECT_DOUBLE_EQ(gc()->totalCoins, before);
        EXPECT_TRUE(spinner->ActiveSelf());
        Frames(1);
        EXPECT_DOUBLE_EQ(gc()->totalCoins, before + c.credited);
        EXPECT_TRUE(coins->IsInteractable());
        EXPECT_FALSE(spinner->ActiveSelf());
        EXPECT_TRUE(icon->ActiveSelf());
        EXPECT_FALSE(AudioListener::Paused());
        // The counter continues from the shown total.
        ASSERT_TRUE(RunUntil([&] { return Panel()->counterIsDone; }));
        EXPECT_FLOAT_EQ(Panel()->oldRewardAmount, c.earned + static_cast<float>(c.credited));
        EXPECT_EQ(Panel()->totalCoinsRewardAmount->GetText(),
                  gc()->culture.FormatN0(c.earned + static_cast<float>(c.credited)));
        const bool doubled = c.credited > 0 && c.earned * 2 >= 3000;
        EXPECT_EQ(flow->coinsVideoPanel->ActiveSelf(), !doubled) << "doubling is offered once";
        if (c.credited > 0) {
            const auto saved = SaveFiles::LoadProgress(world.dir.string() + "/data");
            ASSERT_TRUE(saved.record);
            EXPECT_DOUBLE_EQ(saved.record->totalCoins, before + c.credited) << "the reward is saved at once";
        }
        Frames(60);
        EXPECT_DOUBLE_EQ(gc()->totalCoins, before + c.credited) << "credited once";
        EXPECT_EQ(AdService::Get().ShowCount(), showsBefore + 1);
    }
}

TEST_F(RaceEndFixture, ACoinsVideoThatNeverComesShowsNothingAndGivesTheButtonBack) {
    struct Case {
        const char* name;
        bool initialises;
        bool restoredWhileShown;  // given back while the offer is still on screen
    };
    for (const Case& c : {Case{"never ready", true, false}, Case{"the service never initialises", false, true}}) {
        SCOPED_TRACE(c.name);
        NewRaceEnd();
        AdService::Get().ResetForTests();
        AdService::Get().Configure(QuickRaceAds(AdReadiness::Never, AdOutcome::Finish, c.initialises));
        ads->InitializeAdsSystem();
        ads->levelEndingInstertitialCounter = 5;
        ToRewards();
        ASSERT_TRUE(RunUntil([&] { return State(flow->coinsVideoAnim.Get()) == "PanelAnim"; }));
        Button* coins = flow->coinsVideoButton.Get();
        GameObject* spinner = flow->coinsLoadingCircle.Get();
        const double before = gc()->totalCoins;
        coins->Press();
        EXPECT_TRUE(spinner->ActiveSelf());
        // Six seconds of the offer on screen: past the five-second wait for the service.
        Frames(360);
        EXPECT_EQ(!spinner->ActiveSelf() && coins->IsInteractable(), c.restoredWhileShown);
        if (!c.restoredWhileShown) {
            // Leaving the rewards for the initial item offer takes the coins offer away.
            flow->restartButton->Press();
            ASSERT_TRUE(RunUntil([&] { return State(flow->coinsVideoAnim.Get()) != "PanelAnim"; }));
            Frames(2);
        }
        EXPECT_FALSE(spinner->ActiveSelf());
        EXPECT_TRUE(coins->IsInteractable());
        EXPECT_EQ(AdService::Get().ShowCount(), 0);
        EXPECT_DOUBLE_EQ(gc()->totalCoins, before);
        EXPECT_FALSE(AudioListener::Paused());
    }
}
