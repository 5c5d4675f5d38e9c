// The local advertising provider: settings, readiness, and results delivered
// once, from a worker thread, for each way a video can end.
#include "engine/core/Log.h"
#include "engine/services/AdService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace nova;

namespace {

// Settings with delays short enough for tests. Skipping opens after 0.06 s, before either kind of
// video ends (0.1 and 0.15 s), so a test has time to skip.
AdSettings Quick(AdReadiness readiness, AdOutcome outcome) {
    AdSettings s;
    s.gameId = "test-game";
    s.initializeSeconds = 0;
    s.readiness = readiness;
    s.readyDelaySeconds = 0.15;
    s.outcome = outcome;
    s.rewardedVideoSeconds = 0.15;
    s.interstitialSeconds = 0.1;
    s.skipAfterSeconds = 0.06;
    return s;
}

// The service is one object for the whole process, so it is reset before and after each test;
// otherwise a running video or old settings would leak into the next one.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override { AdService::Get().ResetForTests(); }
    void TearDown() override { AdService::Get().ResetForTests(); }
    AdService& ads = AdService::Get();
};

// Receives the result of one Show call along with the thread that delivered it. The callback holds
// a pointer to this object, so the object must live until the service can no longer call it.
struct Delivery {
    std::promise<std::pair<AdShowResult, std::thread::id>> promise;
    std::atomic<int> calls{0};
    AdService::ShowCallback Callback() {
        return [this](AdShowResult r) {
            // Only the first call sees 0 and sets the promise. A second set_value would throw on
            // the worker thread; this way the extra call is merely counted, and the test can
            // report it.
            if (calls.fetch_add(1) == 0) promise.set_value({r, std::this_thread::get_id()});
        };
    }
};

// Polls every 2 ms until the condition holds or the time is up. The last check after the loop
// catches a condition that became true during the final sleep.
bool WaitFor(const std::function<bool()>& done, double seconds = 2.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace

TEST(AdSettingsTest, ReadsEveryFieldAndKeepsDefaultsForBadValues) {
    AdSettings s = AdSettings::Parse(R"({"gameId": "1234567", "testMode": true, "initializationSucceeds": false,
        "initializeSeconds": 1.5, "readiness": "Never", "readyDelaySeconds": 7, "outcome": "Skip",
        "rewardedVideoSeconds": 9, "interstitialSeconds": 4, "skipAfterSeconds": 2, "_comment": "ignored"})",
                                     "AdSettings.json");
    EXPECT_EQ(s.gameId, "1234567");
    EXPECT_TRUE(s.testMode);
    EXPECT_FALSE(s.initializationSucceeds);
    EXPECT_DOUBLE_EQ(s.initializeSeconds, 1.5);
    EXPECT_EQ(s.readiness, AdReadiness::Never);
    EXPECT_DOUBLE_EQ(s.readyDelaySeconds, 7);
    EXPECT_EQ(s.outcome, AdOutcome::Skip);
    EXPECT_DOUBLE_EQ(s.rewardedVideoSeconds, 9);
    EXPECT_DOUBLE_EQ(s.interstitialSeconds, 4);
    EXPECT_DOUBLE_EQ(s.skipAfterSeconds, 2);

    struct Bad {
        const char* text;
        const char* logged;
    };
    const AdSettings defaults;
    // Each text has a single mistake: an unknown name, a negative time, a wrong type, an unusable
    // identifier, a misspelled key and cut-off JSON. Each must log an error and leave the fields
    // compared below at their defaults.
    for (const Bad& bad : {Bad{R"({"readiness": "Sometimes"})", "\"readiness\""},
                           Bad{R"({"readyDelaySeconds": -1})", "\"readyDelaySeconds\""},
                           Bad{R"({"rewardedVideoSeconds": "long"})", "\"rewardedVideoSeconds\""},
                           Bad{R"({"gameId": ""})", "\"gameId\""},
                           Bad{R"({"outcom": "Skip"})", "unknown field \"outcom\""},
                           Bad{R"({"gameId": )", "not a JSON object"}}) {
        // A new capture for each case keeps a message from an earlier case from satisfying the
        // checks.
        LogCapture log;
        AdSettings parsed = AdSettings::Parse(bad.text, "AdSettings.json");
        EXPECT_TRUE(log.contains(bad.logged, LogLevel::Error)) << bad.text;
        EXPECT_TRUE(log.contains("AdSettings.json", LogLevel::Error)) << "the message names the file";
        EXPECT_EQ(parsed.readiness, defaults.readiness) << bad.text;
        EXPECT_EQ(parsed.outcome, defaults.outcome) << bad.text;
        EXPECT_DOUBLE_EQ(parsed.readyDelaySeconds, defaults.readyDelaySeconds) << bad.text;
        EXPECT_DOUBLE_EQ(parsed.rewardedVideoSeconds, defaults.rewardedVideoSeconds) << bad.text;
        EXPECT_EQ(parsed.gameId, defaults.gameId) << bad.text;
    }
}

TEST(AdSettingsTest, TheShippedFileIsValid) {
    // The capture must exist before the file is loaded, or messages from loading would be missed.
    LogCapture log;
    AdSettings s = AdSettings::LoadFromContent();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "content/config/AdSettings.json is found";
    EXPECT_FALSE(s.gameId.empty());
}

TEST_F(AdServiceTest, ReadinessFollowsTheSetting) {
    struct Case {
        AdReadiness readiness;
        bool succeeds;
        bool readyAtOnce;
        bool readyLater;
    };
    // In the last case initialisation fails, and that outweighs readiness Always: nothing becomes
    // ready, at once or later.
    for (const Case& c : {Case{AdReadiness::Always, true, true, true}, Case{AdReadiness::AfterDelay, true, false, true},
                          Case{AdReadiness::Never, true, false, false}, Case{AdReadiness::Always, false, false, false}}) {
        // SetUp runs once per test and not once per case, so the loop has to reset the service
        // itself.
        ads.ResetForTests();
        AdSettings s = Quick(c.readiness, AdOutcome::Finish);
        s.initializationSucceeds = c.succeeds;
        ads.Configure(s);
        EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "nothing is ready before initialisation";
        ads.Initialize("test-game", false);
        EXPECT_EQ(ads.IsInitialized(), c.succeeds);
        EXPECT_EQ(ads.IsReady("rewardedVideo"), c.readyAtOnce) << AdSettings::Name(c.readiness);
        // 200 ms is longer than the 150 ms ready delay from Quick, so an AfterDelay placement has
        // changed state by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(ads.IsReady("rewardedVideo"), c.readyLater) << AdSettings::Name(c.readiness);
        EXPECT_EQ(ads.IsReady("video"), c.readyLater) << AdSettings::Name(c.readiness);
        EXPECT_FALSE(ads.IsReady("banner")) << "an unknown placement is never ready";
    }
}

TEST_F(AdServiceTest, EachOutcomeIsReportedOnceFromAWorkerThread) {
    struct Case {
        AdOutcome outcome;
        bool playerSkips;
        AdShowResult expected;
    };
    // Only the Player outcome depends on what the player does. With Finish, the second case skips
    // the video and still expects Finished.
    for (const Case& c : {Case{AdOutcome::Finish, false, AdShowResult::Finished},
                          Case{AdOutcome::Finish, true, AdShowResult::Finished},
                          Case{AdOutcome::Skip, false, AdShowResult::Skipped},
                          Case{AdOutcome::Fail, false, AdShowResult::Failed},
                          Case{AdOutcome::Player, false, AdShowResult::Finished},
                          Case{AdOutcome::Player, true, AdShowResult::Skipped}}) {
        ads.ResetForTests();
        ads.Configure(Quick(AdReadiness::Always, c.outcome));
        ads.Initialize("test-game", false);
        Delivery d;
        auto future = d.promise.get_future();
        ads.Show("rewardedVideo", d.Callback());
        EXPECT_TRUE(ads.IsShowing());
        EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "nothing else is ready while a video shows";
        EXPECT_FALSE(ads.Skip()) << "skipping is not allowed in the first seconds";
        if (c.playerSkips) {
            // Skip is refused until the video is skippable, so the test waits for that instead of
            // sleeping for a fixed time.
            ASSERT_TRUE(WaitFor([&] { return ads.CurrentVideo().skippable; }));
            ads.Skip();
        }
        // A bounded wait makes a lost callback fail the test; calling get directly would hang it.
        ASSERT_EQ(future.wait_for(std::chrono::seconds(3)), std::future_status::ready);
        auto [result, thread] = future.get();
        EXPECT_EQ(result, c.expected) << AdSettings::Name(c.outcome) << (c.playerSkips ? " + skip" : "");
        EXPECT_NE(thread, std::this_thread::get_id()) << "results come from the provider's thread";
        // The result may arrive just before the service clears its showing state, so this waits
        // rather than checks once.
        EXPECT_TRUE(WaitFor([&] { return !ads.IsShowing(); }));
        ads.Shutdown();  // joins the worker
        // The count is read only after the join, when no late second call can arrive any more.
        EXPECT_EQ(d.calls.load(), 1);
    }
}

TEST_F(AdServiceTest, AShowWithNothingReadyFailsFromAWorkerAndAfterAVideoThePlacementReloads) {
    AdSettings s = Quick(AdReadiness::AfterDelay, AdOutcome::Finish);
    // Half a second leaves room for the first Show to run before the placement is ready, and later
    // for the check that it is loading again.
    s.readyDelaySeconds = 0.5;
    ads.Configure(s);
    ads.Initialize("test-game", false);
    Delivery early;
    auto earlyResult = early.promise.get_future();
    ads.Show("rewardedVideo", early.Callback());
    ASSERT_EQ(earlyResult.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    auto [result, thread] = earlyResult.get();
    EXPECT_EQ(result, AdShowResult::Failed);
    EXPECT_NE(thread, std::this_thread::get_id());
    // A refused request still calls back with Failed, but it does not count as a shown video.
    EXPECT_EQ(ads.ShowCount(), 0);

    ASSERT_TRUE(WaitFor([&] { return ads.IsReady("rewardedVideo"); }));
    Delivery shown;
    auto shownResult = shown.promise.get_future();
    ads.Show("rewardedVideo", shown.Callback());
    ASSERT_EQ(shownResult.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(shownResult.get().first, AdShowResult::Finished);
    EXPECT_EQ(ads.ShowCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return !ads.IsShowing(); }));
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "the next video loads after the delay";
    // This placement has not been shown, so the video it loaded during the first delay is still
    // there.
    EXPECT_TRUE(ads.IsReady("video")) << "each placement loads on its own";
    EXPECT_TRUE(WaitFor([&] { return ads.IsReady("rewardedVideo"); }));
}

TEST_F(AdServiceTest, InitialisationNeedsAGameIdentifierAndShutdownEndsARunningVideo) {
    AdSettings s = Quick(AdReadiness::Always, AdOutcome::Finish);
    // A full minute is far beyond any wait in this test, so only Shutdown can end the video in
    // time.
    s.rewardedVideoSeconds = 60;
    ads.Configure(s);
    {
        LogCapture log;
        ads.Initialize("", false);
        EXPECT_TRUE(log.contains("without a game identifier", LogLevel::Error));
        EXPECT_FALSE(ads.IsInitialized());
    }
    ads.Initialize("test-game", false);
    Delivery d;
    auto future = d.promise.get_future();
    ads.Show("rewardedVideo", d.Callback());
    const auto before = std::chrono::steady_clock::now();
    ads.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "no wait for the full video";
    // A wait of zero seconds only looks at the state: the result must have been delivered before
    // Shutdown returned.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(future.get().first, AdShowResult::Failed);
    EXPECT_FALSE(ads.IsShowing());
}
