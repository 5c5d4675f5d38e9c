// The race manager on the player's ship: the exact-type rule, the ranking
// order, the ranking pass's timer and the wrong-way warning.
#include "engine/core/Time.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "tests/race/RaceTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// A player with two rivals on a straight course whose checkpoints lie 100 m apart along z,
// checkpoint k at z = 100k. The player carries both a plain tracker and the manager, which is
// itself a kind of tracker, so lookups by base class and by exact class can be told apart.
class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CheckPoints(5, 100);
        GameObject* canvas = world.engine->CreateObject("HUDCanvas");
        GameObject* panel = world.engine->CreateObject("HUDPanel", &canvas->GetTransform());
        frame = world.engine->CreateObject("WrongWayFrame", &panel->GetTransform());
        world.engine->CreateObject("Text", &frame->GetTransform())->AddComponent<Text>();
        player = world.engine->CreateObject("Player");
        player->SetTag("Player");
        playerTracker = player->AddComponent<CheckPointScript>();
        manager = player->AddComponent<RaceManager>();
        for (int i = 0; i < 2; ++i)
            others.push_back(world.engine->CreateObject("Enemy" + std::to_string(i))->AddComponent<CheckPointScript>());
        // The hook is static and captures this fixture, so TearDown has to clear it; otherwise a
        // pass in a later test would write into a destroyed object.
        RaceManager::afterRankingPass = [this](RaceManager&) { passTimes.push_back(Time::GameTime()); };
    }
    void TearDown() override { RaceManager::afterRankingPass = nullptr; }

    RaceTestWorld world;
    GameObject* frame = nullptr;
    GameObject* player = nullptr;
    CheckPointScript* playerTracker = nullptr;
    RaceManager* manager = nullptr;
    std::vector<CheckPointScript*> others;
    std::vector<double> passTimes;
};

}  // namespace

TEST_F(RankingTest, TheManagerIsFoundByItsExactClassAndOnlyItRanks) {
    world.Step();
    EXPECT_EQ(player->GetComponentExact<RaceManager>(), manager);
    EXPECT_EQ(player->GetComponent<CheckPointScript>(), playerTracker);
    // Three are the player's tracker and the two rivals. Counting the manager as well would put
    // the player in the ranking twice.
    ASSERT_EQ(manager->shipList.size(), 3u) << "every tracker, and not the manager itself";
    for (const auto& t : manager->shipList) EXPECT_NE(static_cast<RaceManager*>(t.Get()), manager);
    EXPECT_EQ(manager->playerCheckPointScript.Get(), playerTracker);
    // Sixty steps are 1.2 s of game time, well past the first pass at 0.2 s.
    world.Step(60);
    EXPECT_GT(manager->RankingPassCount(), 0);
    EXPECT_EQ(playerTracker->RankingPassCount(), 0) << "the tracker runs no ranking timer";
    EXPECT_TRUE(playerTracker->shipList.empty());
    EXPECT_EQ(playerTracker->currentLap, 1);
}

// State is written by hand and RankingPass is called directly, with no step between, so neither
// triggers nor timers can change the fields being compared. Rank 0 is the leader.
TEST_F(RankingTest, LapsBeatCheckpointsWhichBeatDistance) {
    world.Step();
    // Player: lap 1 after checkpoint 3, 10 m from checkpoint 4.
    playerTracker->currentLap = 1;
    playerTracker->lastCheckPoint = 3;
    playerTracker->nextCheckPoint = 4;
    playerTracker->GetTransform().SetPosition(Vec3(0, 1, 390));
    // Enemy 0: a lap ahead but far from its next checkpoint.
    others[0]->currentLap = 2;
    others[0]->lastCheckPoint = 0;
    others[0]->nextCheckPoint = 1;
    // Checkpoint 1 is at z = 100, so this ship is 400 m from it and would come last if distance
    // were compared before laps.
    others[0]->GetTransform().SetPosition(Vec3(0, 1, -300));
    // Enemy 1: same lap and checkpoint as the player, 50 m from checkpoint 4.
    others[1]->currentLap = 1;
    others[1]->lastCheckPoint = 3;
    others[1]->nextCheckPoint = 4;
    others[1]->GetTransform().SetPosition(Vec3(0, 1, 350));
    manager->RankingPass();
    EXPECT_EQ(others[0]->rank, 0);
    EXPECT_EQ(playerTracker->rank, 1);
    EXPECT_EQ(others[1]->rank, 2);
    EXPECT_EQ(manager->shipList[0].Get(), others[0]);
    // Enemy 1 overtakes the player on the same stretch.
    others[1]->GetTransform().SetPosition(Vec3(0, 1, 395));
    // Enemy 1 is now 5 m from checkpoint 4 against the player's 10 m, so the two swap while the
    // lap leader keeps rank 0.
    manager->RankingPass();
    EXPECT_EQ(others[1]->rank, 1);
    EXPECT_EQ(playerTracker->rank, 2);
    // A later checkpoint beats a shorter distance.
    playerTracker->lastCheckPoint = 4;
    playerTracker->nextCheckPoint = 0;
    // The player's next checkpoint is now 0 at z = 0, 410 m away, yet it outranks a rival with 5 m
    // to go because its last checkpoint is higher.
    playerTracker->GetTransform().SetPosition(Vec3(0, 1, 410));
    manager->RankingPass();
    EXPECT_EQ(playerTracker->rank, 1);
}

TEST_F(RankingTest, PassesComeAfterTwoTenthsAndThenEveryThreeTenthsWithoutDrift) {
    world.Step();
    const double start = Time::GameTime();
    world.Step(200);  // 4 s
    ASSERT_GE(passTimes.size(), 12u);
    EXPECT_NEAR(passTimes[0] - start, 0.2, 0.021);
    // Pass k is due at 0.2 + 0.3k, so pass 11 at 3.5 s. The tolerance is one 0.02 s step plus
    // rounding and does not grow with k, so a timer that restarted from each late frame would soon
    // fail.
    for (std::size_t k = 0; k < passTimes.size(); ++k)
        EXPECT_NEAR(passTimes[k] - start, 0.2 + 0.3 * static_cast<double>(k), 0.021) << "pass " << k;
}

TEST_F(RankingTest, TheWrongWayWarningFollowsThePlayersFlagWithinThreeTenths) {
    world.Step();
    EXPECT_FALSE(frame->ActiveSelf()) << "hidden at the start";
    playerTracker->lastCheckPoint = 1;
    playerTracker->nextCheckPoint = 2;
    playerTracker->GetTransform().SetPosition(Vec3(0, 1, 150));
    // Steps until the tracker's flag has the wanted value, then measures how long the frame takes
    // to follow. Both checks run in the same step, so a delay of zero is possible. If nothing
    // happens within 100 steps, 99 is returned and fails the limit.
    auto timeToShow = [&](bool shown) {
        double flagged = -1;
        for (int i = 0; i < 100; ++i) {
            world.Step();
            if (flagged < 0 && playerTracker->wrongWay == shown) flagged = Time::GameTime();
            if (flagged >= 0 && frame->ActiveSelf() == shown) return Time::GameTime() - flagged;
        }
        return 99.0;
    };
    // Facing back along the course: the heading test sets the flag, the pass shows the warning.
    playerTracker->GetTransform().SetRotation(Rotation::Euler(0, 180, 0));
    EXPECT_LE(timeToShow(true), 0.3 + 1e-6);
    playerTracker->GetTransform().SetRotation(Rotation::Euler(0, 0, 0));
    EXPECT_LE(timeToShow(false), 0.3 + 1e-6);
}
