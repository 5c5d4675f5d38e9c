// Restore operations and the initial-item blocker belong to the screen that
// registered them: they run once, are dropped on a skipped or failed video,
// and a scene change takes them away, so nothing calls into a screen that is gone.
#include "AdTestSupport.h"

#include "menus/career/LevelManagerState.h"

using namespace nova;
using namespace nova::test;

// Skip and Fail must end alike: one restore, no blocker left, no item granted. Both outcomes run
// in one test, so each pass names its outcome in the failure text.
TEST_F(AdFixture, AnUnfinishedVideoRunsTheRestoresOnceAndDropsTheBlocker) {
    for (AdOutcome outcome : {AdOutcome::Skip, AdOutcome::Fail}) {
        Provider(AdReadiness::Always, outcome);
        auto* requester = Add<Requester>("InitialItemPanel");
        gc->initialItem = -2;
        // A granted video would copy this 3 into gc->initialItem, so the -2 still being there
        // afterwards shows that nothing was given.
        LevelManagerState::initialItemHolder = 3;
        requester->Request(*ads, "InitialItem");
        ASSERT_TRUE(RunUntil([&] { return requester->restores > 0; })) << AdSettings::Name(outcome);
        // Extra frames give a repeated restore time to show up before the count is compared with
        // exactly 1.
        Frame(5);
        EXPECT_EQ(requester->restores, 1);
        EXPECT_FALSE(gc->initialItemBlockerAction) << AdSettings::Name(outcome);
        EXPECT_TRUE(requester->blockedItems.empty());
        EXPECT_EQ(gc->initialItem, -2) << "nothing granted";
        Engine::Get().Destroy(&requester->GetGameObject());
        Frame();
    }
}

TEST_F(AdFixture, ASceneChangeDuringTheVideoDropsTheOldScreensCallbacks) {
    // The video runs in real time on the provider's thread: long enough that a
    // busy machine still changes the scene while it plays.
    Provider(AdReadiness::Always, AdOutcome::Finish, 1.5);
    engine->Scenes().RegisterBuilder("RaceA", [](Engine&) {});
    engine->Scenes().RegisterBuilder("RaceB", [](Engine&) {});
    ASSERT_TRUE(engine->Scenes().ActivateNow("RaceA"));
    auto* oldPanel = Add<Requester>("InitialItemPanel");
    Ref<Requester> oldRef(oldPanel);
    LevelManagerState::initialItemHolder = 4;
    oldPanel->Request(*ads, "InitialItem");
    ASSERT_TRUE(RunUntil([] { return AdService::Get().ShowCount() == 1; }));

    ASSERT_TRUE(engine->Scenes().ActivateNow("RaceB"));
    EXPECT_EQ(oldRef.Get(), nullptr);
    Frame();
    EXPECT_EQ(ads->RewardedVideoStartedActionCount(), 0);
    EXPECT_FALSE(gc->initialItemBlockerAction) << "the gone panel's blocker is dropped";

    ASSERT_TRUE(RunUntil([] { return !AdService::Get().IsShowing(); }));
    Frame(3);
    EXPECT_EQ(gc->initialItem, 4) << "the item is still the player's";
    EXPECT_NE(AdManager::Instance(), nullptr) << "the manager lives across scenes";
}

TEST_F(AdFixture, TheLatestRequesterGetsTheItemEvenIfAnotherLeftItsBlocker) {
    Provider(AdReadiness::Always, AdOutcome::Skip);
    auto* career = Add<Requester>("CareerPanel");
    career->Request(*ads, "InitialItem");  // skipped: nothing granted
    ASSERT_TRUE(RunUntil([&] { return career->restores == 1; }));
    // An earlier screen may also have left an action of its own behind.
    gc->initialItemBlockerAction = [career](int item) { career->blockedItems.push_back(100 + item); };

    Provider(AdReadiness::Always, AdOutcome::Finish);
    auto* racePanel = Add<Requester>("RacePanel");
    // With item 2 the new panel records 2. Had the action left by the career panel run instead,
    // that panel would have recorded 102.
    LevelManagerState::initialItemHolder = 2;
    racePanel->Request(*ads, "InitialItem");
    ASSERT_TRUE(RunUntil([&] { return !racePanel->blockedItems.empty(); }));
    EXPECT_EQ(racePanel->blockedItems, std::vector<int>{2});
    EXPECT_TRUE(career->blockedItems.empty());
    EXPECT_EQ(gc->initialItem, 2);
    EXPECT_FALSE(gc->initialItemBlockerAction) << "used once";
}
