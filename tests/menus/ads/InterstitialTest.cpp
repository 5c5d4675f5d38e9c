// Interstitials: shown every second race end while one is ready, their result
// queued like a rewarded video's and applied by the frame step.
#include "AdTestSupport.h"

using namespace nova;
using namespace nova::test;

// Counting to two shows the video and starts again at zero, giving the false, true pattern. If
// nothing is ready at the second race end, the counter moves on to 3, 4, 5 and 6 and no longer
// matches.
TEST_F(AdFixture, EverySecondRaceEndShowsAnInterstitialWhileOneIsReady) {
    struct Case {
        const char* name;
        std::vector<bool> readyAtRaceEnd;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{"always ready", {true, true, true, true, true, true}, {false, true, false, true, false, true}},
                          // The test is for exactly two: missed once, the counter runs past it for good.
                          Case{"not ready at the second", {true, false, true, true, true, true},
                               {false, false, false, false, false, false}}}) {
        // Both cases share one manager, so each has to start its count from zero.
        ads->levelEndingInstertitialCounter = 0;
        for (std::size_t race = 0; race < c.shown.size(); ++race) {
            // A new provider for each race end lets readiness change from race to race while the
            // manager keeps its counter.
            Provider(c.readyAtRaceEnd[race] ? AdReadiness::Always : AdReadiness::Never, AdOutcome::Finish);
            ads->CountRaceEnd();
            const bool shown = ads->ShowRaceEndInterstitialIfDue();
            EXPECT_EQ(shown, c.shown[race]) << c.name << ", race end " << race + 1;
            // Without a show there is no result, and the wait below would run into its time limit.
            if (!shown) continue;
            EXPECT_EQ(ads->levelEndingInstertitialCounter, 0);
            EXPECT_FALSE(ads->isInterstitialDone);
            EXPECT_TRUE(AudioListener::Paused());
            ASSERT_TRUE(ResultQueued());
            EXPECT_FALSE(ads->isInterstitialDone) << "the result waits for the main thread";
            EXPECT_TRUE(AudioListener::Paused());
            Frame();
            EXPECT_TRUE(ads->isInterstitialDone);
            EXPECT_FALSE(AudioListener::Paused());
        }
    }
}

// Each half leaves just one obstacle: first a ready video with the dialog open, then a closed
// dialog with nothing ready.
TEST_F(AdFixture, NoInterstitialWhileTheQuitDialogIsOpenOrNoneIsReady) {
    Provider(AdReadiness::Always, AdOutcome::Finish);
    QuitDialogState::quitButtonClicked = true;
    ads->ShowInterstitial();
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
    QuitDialogState::quitButtonClicked = false;
    Provider(AdReadiness::Never, AdOutcome::Finish);
    ads->ShowInterstitial();
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
    EXPECT_FALSE(AudioListener::Paused());
}
