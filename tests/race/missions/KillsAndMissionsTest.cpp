// Kill tracking, double kills, missions, rewards and the opening of levels and worlds.
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "race/missions/CoinRounding.h"
#include "race/missions/PlayerKillReceiver.h"
#include "tests/race/RaceTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// Sits on the player's ship and notes what the director hands out for kills: the health bonuses in
// order, the number of mesh effects, and the weapon named for each double kill.
class FakeKillReceiver : public Component, public PlayerKillReceiver {
public:
    std::vector<float> healthBonuses;
    int meshEffects = 0;
    std::vector<std::string> doubleKillRewards;
    void GiveExtraHealth(float m) override { healthBonuses.push_back(m); }
    void KillingMeshEffect() override { ++meshEffects; }
    void DoubleKillReward(const std::string& w) override { doubleKillRewards.push_back(w); }
};

class KillsAndMissionsTest : public ::testing::Test {
protected:
    // Builds the HUD objects before the director, then runs a step so that the director has
    // started before a test begins.
    void SetUp() override {
        world.UseTestShips();
        world.Road();
        world.Step();
        GameObject* hud = world.engine->CreateObject("HUDCanvas");
        GameObject* panel = world.engine->CreateObject("HUDPanel", &hud->GetTransform());
        GameObject* counter = world.engine->CreateObject("TotalKillNotification", &panel->GetTransform());
        killCounter = counter->AddComponent<RectTransform>();
        // This position and the scale of 0.5 are the counter's resting pose, to which the last
        // test expects it to return.
        killCounter->SetAnchoredPosition(Vec2(-700, 300));
        counter->GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 0.5f));
        GameObject* o = world.engine->CreateObject("RaceDirector");
        o->GetTransform().SetPosition(Vec3(0, 1.5f, 0));
        h = o->AddComponent<HelperScript>();
        world.Step();
        // A failure here keeps the test body from running, so the tests may use the player's ship
        // without checking it.
        ASSERT_NE(h->playerShip.Get(), nullptr);
        // Added after the director has started, so the director cannot depend on having found it
        // at its start.
        receiver = h->playerShip->AddComponent<FakeKillReceiver>();
    }
    // The time scale is shared by the whole process. A test that stops while it is 0 would
    // otherwise freeze the tests after it.
    void TearDown() override { Time::SetTimeScale(1); }
    // Advances game time in 0.1 s frames.
    void Run(double seconds) {
        // The cast cuts off fractions, so 0.5 is added to round: a product just below a whole
        // number would lose a frame. 3.5 s makes 35 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.engine->Step(0.1);
    }
    void SetMissions(std::vector<Missions> missions) { world.Level().missions = std::move(missions); }
    // Returns a reference to the saved flags in the first world, so a test can both set and read
    // them. The level must already have its list of flags.
    std::vector<bool>& Saved(int level = 0) { return *world.gc->worldData[0].levelData[static_cast<std::size_t>(level)].CompletedMissions; }

    RaceTestWorld world;
    HelperScript* h = nullptr;
    FakeKillReceiver* receiver = nullptr;
    RectTransform* killCounter = nullptr;
};

}  // namespace

TEST(CoinRounding, HalvesGoToTheEvenNeighbour) {
    // The halves shown can be held exactly by a float, so they are true ties: 12.5 goes down to 12
    // and 13.5 up to 14. Other values go to the nearest whole number.
    const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {12.5f, 12}, {13.5f, 14}, {37.5f, 38},
                                             {12.4f, 12}, {12.6f, 13}, {0, 0}, {-2.5f, -2}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundCoinsHalfEven(in), out) << in;
}

TEST_F(KillsAndMissionsTest, EachStatusRaisesItsCounterAndOnlyKillsCreditTheShip) {
    struct Case {
        const char* status;
        // A pointer to the member lets one loop read a different counter of the director for each
        // status.
        int HelperScript::*counter;
        bool isKill;
        float bonus;
        const char* weapon;
    };
    const Case cases[] = {{"PlayerBullet", &HelperScript::killWithBullet, true, 0.15f, "Bullet"},
                          {"PlayerMissile", &HelperScript::killWithMissile, true, 0.15f, "GuidedMissile"},
                          {"PlayerPlasmaBeam", &HelperScript::killWithPlasmaBeam, true, 0.15f, "PlasmaBeam"},
                          {"PlayerBomb", &HelperScript::killWithBomb, true, 0.15f, "Bomb"},
                          {"PlayerLightningGun", &HelperScript::killWithLightningGun, true, 0.15f, "LightningGun"},
                          {"PlayerShip", &HelperScript::smashing, true, 0.3f, "ShipCollision"},
                          {"BoostRegion", &HelperScript::usingBoost, false, 0, ""},
                          {"Death", &HelperScript::playerDeath, false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const int before = h->*c.counter, kills = h->totalKill;
        const std::size_t bonuses = receiver->healthBonuses.size();
        // Stops the notification of the kill before, so that whether it runs below is decided by
        // this status alone.
        h->StopRoutine(h->killNotificationRoutine);
        h->SaveLevelStatus(c.status);
        EXPECT_EQ(h->*c.counter, before + 1);
        EXPECT_EQ(h->totalKill, kills + (c.isKill ? 1 : 0));
        EXPECT_EQ(h->killNotificationRoutine.IsRunning(), c.isKill);
        if (c.isKill) {
            // Stops the test before back() could be called on an empty list.
            ASSERT_EQ(receiver->healthBonuses.size(), bonuses + 1);
            EXPECT_FLOAT_EQ(receiver->healthBonuses.back(), c.bonus);
            EXPECT_EQ(h->weaponUsedLastKilling, c.weapon);
        } else {
            EXPECT_EQ(receiver->healthBonuses.size(), bonuses);
        }
    }
    const int total = h->totalKill;
    // An unknown status and an empty one must both leave the kill count as it was.
    h->SaveLevelStatus("Nonsense");
    h->SaveLevelStatus("");
    EXPECT_EQ(h->totalKill, total);
}

TEST_F(KillsAndMissionsTest, DoubleKillWindowIsSixSecondsOfUnpausedTime) {
    struct Case {
        const char* name;
        // Seconds of unpaused time between the two kills. The time spent in a pause comes on top
        // and must not count.
        double gap;
        double pauseInside;
        bool dieInside;
        int doubles;
    };
    const Case cases[] = {{"5 s apart", 5, 0, false, 1},
                          {"7 s apart", 7, 0, false, 0},
                          {"5 s apart with a 10 s pause between", 5, 10, false, 1},
                          {"death inside the window", 3, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h->doubleKill = 0;
        h->raceState.PlayerRespawned();
        // Seven seconds outlast the six-second window, so a kill from the case before cannot pair
        // with the first one here.
        Run(7);  // any earlier window is closed
        h->SaveLevelStatus("PlayerBullet");
        EXPECT_TRUE(h->doubleKillCheckOn);
        // One second passes, then 100 frames at time scale 0, then the other 4 s. The second kill
        // comes 15 s of frames after the first but only 5 s of game time, so it still counts as a
        // double.
        if (c.pauseInside > 0) {
            Run(1);
            h->raceState.Pause();
            Time::SetTimeScale(0);
            for (int i = 0; i < static_cast<int>(c.pauseInside * 10); ++i) world.engine->Step(0.1);
            Time::SetTimeScale(1);
            h->raceState.Resume();
            Run(c.gap - 1);
        } else if (c.dieInside) {
            Run(1);
            // The second kill follows 1 + 2 = 3 s after the first, well inside the window, so only
            // the death can explain that no double is counted.
            h->raceState.PlayerDied();
            Run(c.gap - 1);
        } else {
            Run(c.gap);
        }
        // A different weapon from the first kill, so the reward checked at the end shows that the
        // second kill's weapon is the one passed on.
        h->SaveLevelStatus("PlayerMissile");
        // Two frames are run before the count is read, so that a double noticed in a later frame
        // is included.
        Run(0.2);
        EXPECT_EQ(h->doubleKill, c.doubles);
    }
    ASSERT_FALSE(receiver->doubleKillRewards.empty());
    EXPECT_EQ(receiver->doubleKillRewards.back(), "GuidedMissile");
}

// The kills fall at 0, 1, 2 and 3 s, all within six seconds. They pair as first with second and
// third with fourth; if each kill also paired with the one before, there would be three doubles.
TEST_F(KillsAndMissionsTest, AThirdKillOpensANewWindowSoFourKillsMakeTwoDoubles) {
    for (int i = 0; i < 4; ++i) {
        h->SaveLevelStatus("PlayerBullet");
        Run(1);
    }
    EXPECT_EQ(h->doubleKill, 2);
    EXPECT_EQ(h->totalKill, 4);
}

TEST_F(KillsAndMissionsTest, KillRewardIsRoundedHalfToEven) {
    world.Level().levelTotalKillReward = 12.5f;
    // "never" is no known comparison, so no mission is fulfilled and the coins counted below come
    // from kills alone.
    SetMissions({{"Rank", 1, "never", 100}, {"BulletKilling", 1, "never", 100}, {"TotalKilling", 1, "never", 100}});
    // Three kills earn 37.5, rounded to 38, and one earns 12.5, rounded to 12.
    for (auto [kills, pay] : {std::pair{3, 38.0f}, {1, 12.0f}}) {
        h->totalKill = kills;
        // The earnings add up over calls, so they are cleared before each round.
        h->levelTotalEarnedCoins = 0;
        h->missionEarnedCoins.clear();
        const double coins = world.gc->totalCoins;
        h->UpdatePlayerLevelStatus();
        EXPECT_EQ(h->totalKillReward, pay);
        EXPECT_DOUBLE_EQ(world.gc->totalCoins - coins, pay);
    }
}

TEST_F(KillsAndMissionsTest, MissionsPayStarsOnceAndScaledRewardsAgain) {
    // A mission already completed in an earlier race pays half when fulfilled again: 250 * 0.5 =
    // 125, and no star.
    world.config->levelAsset.worlds[0].completedMissionMoneyMultiplier = 0.5f;
    struct Case {
        const char* name;
        Missions mission;
        bool savedBefore;
        int bulletKills;
        bool completed;
        int stars;
        float coins;
    };
    // A completed mission stays completed even when this race does not fulfil it, but then pays
    // nothing. Comparisons must match to the letter, so a capital "Or" fails even with 9 kills. An
    // unknown key fits a value of 0, which equals the requirement of 0.
    const Case cases[] = {
        {"fulfilled again", {"BulletKilling", 2, "Equal or Greater Than", 250}, true, 3, true, 0, 125},
        {"not fulfilled again", {"BulletKilling", 2, "Equal or Greater Than", 250}, true, 1, true, 0, 0},
        {"first time, 12.5", {"BulletKilling", 2, "Equal or Greater Than", 12.5f}, false, 2, true, 1, 12},
        {"first time, 13.5", {"BulletKilling", 2, "Equal to", 13.5f}, false, 2, true, 1, 14},
        {"not equal", {"BulletKilling", 2, "Equal to", 13.5f}, false, 3, false, 0, 0},
        {"at most", {"BulletKilling", 2, "Equal or Less Than", 10}, false, 2, true, 1, 10},
        {"misspelt comparison", {"BulletKilling", 2, "Equal Or Greater Than", 250}, false, 9, false, 0, 0},
        {"unknown key", {"Flying", 0, "Equal to", 40}, false, 9, true, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two added missions ask for rank 0, which is not met because ranks count from 1. Only
        // the first mission can therefore bring stars or coins.
        SetMissions({c.mission, {"Rank", 0, "Equal to", 1}, {"Rank", 0, "Equal to", 1}});
        Saved() = {c.savedBefore, false, false};
        h->killWithBullet = c.bulletKills;
        h->levelWinnedStars = 0;
        h->levelTotalEarnedCoins = 0;
        h->missionEarnedCoins.clear();
        const std::vector<bool> result = h->CheckLevelMissions();
        ASSERT_EQ(result.size(), 3u);
        EXPECT_EQ(result[0], c.completed);
        EXPECT_FALSE(result[1]);
        EXPECT_EQ(h->levelWinnedStars, c.stars);
        ASSERT_EQ(h->missionEarnedCoins.size(), 3u);
        EXPECT_EQ(h->missionEarnedCoins[0], c.coins);
        EXPECT_EQ(h->levelTotalEarnedCoins, c.coins);
    }
}

TEST_F(KillsAndMissionsTest, RankMissionReadsTheFinishingPosition) {
    // playerRank counts from 0 while missions count from 1, so 2 means third place. A mission for
    // the third place or better accepts it, and the next value, fourth place, fails.
    h->playerRank = 2;
    EXPECT_EQ(h->GetMissionParam("Rank"), 3);
    EXPECT_TRUE(HelperScript::CheckMissionCompletion(3, h->GetMissionParam("Rank"), "Equal or Less Than"));
    h->playerRank = 3;
    EXPECT_FALSE(HelperScript::CheckMissionCompletion(3, h->GetMissionParam("Rank"), "Equal or Less Than"));
    h->usingBoost = 4;
    EXPECT_EQ(h->GetMissionParam("PassThroughBoost"), 4);
}

TEST_F(KillsAndMissionsTest, PauseMenuListSkipsTheRankAndStopsAtARepeatedKey) {
    SetMissions({{"Rank", 3, "Equal or Less Than", 1}, {"BulletKilling", 3, "Equal or Greater Than", 1},
                 {"BulletKilling", 5, "Equal or Greater Than", 1}});
    h->killWithBullet = 3;
    std::vector<PauseMission> list;
    h->CheckPauseMenuLevelMissions(list);
    // Of three missions one is listed: Rank is left out, and the second BulletKilling ends the
    // list, so its requirement of 5 does not appear. The first, with 3 of 3 kills, is shown as
    // completed.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].missionName, "BulletKilling");
    EXPECT_EQ(list[0].missionRequirement, 3);
    EXPECT_TRUE(list[0].missionIsCompleted);
}

TEST_F(KillsAndMissionsTest, EveryFinishedRaceOpensTheNextLevelAndTheLastChecksTheWorld) {
    auto& levels = world.gc->worldData[0].levelData;
    const int last = static_cast<int>(levels.size()) - 1;
    // The last level but one has been raced, so the first call opens the last level and does not
    // yet look at the next world.
    h->currentLevelID = last - 1;
    h->CheckNextLevel();
    EXPECT_TRUE(levels.back().LevelButtonInteractable);
    EXPECT_FALSE(world.gc->worldData[1].levelData[0].LevelButtonInteractable) << "no world check yet";
    world.gc->totalWinnedStars = 1000;
    // The current level has not changed since the first call. The last level is now open, and with
    // enough stars the same call goes on to open the next world.
    h->CheckNextLevel();  // any later race in the world
    EXPECT_TRUE(world.gc->worldData[1].levelData[0].LevelButtonInteractable);
    EXPECT_EQ(world.gc->OpenedNewWorldIndex, 1);
}

TEST_F(KillsAndMissionsTest, ThirdWorldOpensAtTwelveOfTwentyFourStars) {
    auto& worlds = world.gc->worldData;
    for (int w = 0; w < 2; ++w) {
        // Two worlds of 4 levels with 3 stars each offer 24 stars. At a rate of 0.5 the third
        // world needs 12, so 11 must leave it closed.
        worlds[static_cast<std::size_t>(w)].levelData.resize(4);
        for (auto& l : worlds[static_cast<std::size_t>(w)].levelData) l.LevelButtonInteractable = true;
    }
    world.config->levelAsset.worlds[2].worldOpeningRate = 0.5f;
    // The player is in the second world, so the world being checked for opening is the third.
    h->currentWorldID = 1;
    for (auto [stars, opens] : {std::pair{11, false}, {12, true}}) {
        // Both values are put back each time, or an opening in one round would be taken for a
        // result of the next.
        worlds[2].levelData[0].LevelButtonInteractable = false;
        world.gc->OpenedNewWorldIndex = 0;
        world.gc->totalWinnedStars = stars;
        h->ComplianceForNewWorld();
        EXPECT_EQ(worlds[2].levelData[0].LevelButtonInteractable, opens) << stars;
        EXPECT_EQ(world.gc->OpenedNewWorldIndex, opens ? 2 : 0);
    }
    h->currentWorldID = static_cast<int>(worlds.size()) - 1;  // the last world opens nothing
    worlds[2].levelData[0].LevelButtonInteractable = false;
    h->ComplianceForNewWorld();
    EXPECT_FALSE(worlds[2].levelData[0].LevelButtonInteractable);
}

TEST_F(KillsAndMissionsTest, SettlingAddsStarsCoinsAndStatistics) {
    world.Level().levelTotalKillReward = 10;
    SetMissions({{"Rank", 1, "Equal or Less Than", 100}, {"BulletKilling", 2, "Equal or Greater Than", 50},
                 {"PlayerDeath", 0, "Equal to", 30}});
    Saved() = {false, false, false};
    // Copies the saved player data by value, so the later checks compare with the figures from
    // before the race was settled.
    const auto before = static_cast<PlayerData>(*world.gc);
    // First place pays 100 and the two bullet kills pay 50. One death fails the mission that asks
    // for none. Two kills at 10 add 20, which makes 170 coins and 2 stars.
    h->playerRank = 0;
    h->killWithBullet = 2;
    h->totalKill = 2;
    h->playerDeath = 1;
    h->playtime = 61.5f;
    // Settles the level first and the player's totals second; the checks below are made once both
    // have run.
    h->UpdatePlayerLevelStatus();
    h->UpdatePlayerStatus();
    EXPECT_EQ(h->levelWinnedStars, 2);
    EXPECT_EQ(h->levelTotalEarnedCoins, 170);
    EXPECT_EQ(world.gc->totalWinnedStars, before.totalWinnedStars + 2);
    EXPECT_EQ(world.gc->worldData[0].WorldTotalWinnedStars, before.worldData[0].WorldTotalWinnedStars + 2);
    EXPECT_DOUBLE_EQ(world.gc->totalCoins, before.totalCoins + 170);
    EXPECT_EQ(Saved(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(world.gc->worldData[0].levelData[1].LevelButtonInteractable);
    EXPECT_EQ(world.gc->totalGamesPlayed, before.totalGamesPlayed + 1);
    EXPECT_EQ(world.gc->killWithBullet, before.killWithBullet + 2);
    EXPECT_EQ(world.gc->playerDeath, before.playerDeath + 1);
    EXPECT_FLOAT_EQ(world.gc->totalPlayTime, before.totalPlayTime + 61.5f);
}

TEST_F(KillsAndMissionsTest, KillCounterPopsOutToItsTargetAndBackToItsRestingPose) {
    h->SaveLevelStatus("PlayerBomb");
    // After 0.4 s the counter has reached its target position and its full scale of 1.
    Run(0.4);
    EXPECT_NEAR(killCounter->AnchoredPosition().x, -518.0f, 1e-3);
    EXPECT_NEAR(killCounter->AnchoredPosition().y, 234.85f, 1e-3);
    EXPECT_NEAR(killCounter->GetTransform().LocalScale().x, 1.0f, 1e-5);
    Run(2.0);
    // The second kill comes 2.4 s into the first notification. The counter must still end at its
    // original pose, so the place where the restart found it must not be taken as the new resting
    // place.
    h->SaveLevelStatus("PlayerBomb");  // restarts from where it is
    EXPECT_TRUE(h->killNotificationRoutine.IsRunning());
    Run(3.5);
    EXPECT_NEAR(killCounter->AnchoredPosition().x, -700.0f, 1e-3);
    EXPECT_NEAR(killCounter->GetTransform().LocalScale().x, 0.5f, 1e-5);
    EXPECT_FALSE(h->killNotificationRoutine.IsRunning());
}
