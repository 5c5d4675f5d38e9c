// The classic race's finishing times: ships still racing when the player
// finishes get estimates from their remaining distance, and ships completing
// the last lap in one frame are kept 0.017 s apart.
#include "engine/physics/BoxCollider.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/modes/ClassicEndingGame.h"
#include "race/modes/RaceModeShip.h"
#include "tests/race/RaceTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// A computer ship as the race mode sees it: flying at 20 m/s.
class SteadyShip : public Component, public RaceModeShip {
public:
    float FlightSpeed() const override { return 20; }
    float TargetSpeed() const override { return 20; }
};

// Five checkpoints 100 m apart along z: a lap is 400 m out and 400 m back.
class ClassicFinishTimes : public ::testing::Test {
protected:
    void SetUp() override {
        world.CheckPoints(5, 100, 0);
        world.Step();
        RaceManager::CollectCheckPoints();
        mode = world.engine->CreateObject("EndingGame")->AddComponent<ClassicEndingGame>();
        mode->levelLapNumber = kLaps;
    }

    CheckPointScript* Ship(const std::string& name, int lap, int next, float z) {
        GameObject* ship = world.engine->CreateObject(name);
        ship->AddComponent<SteadyShip>();
        ship->GetTransform().SetPosition(Vec3(0, 0, z));
        auto* tracker = ship->AddComponent<CheckPointScript>();
        tracker->currentLap = lap;
        tracker->nextCheckPoint = next;
        return tracker;
    }

    static constexpr int kLaps = 3;
    RaceTestWorld world;
    ClassicEndingGame* mode = nullptr;
};

TEST_F(ClassicFinishTimes, ShipsStillRacingAreEstimatedFromTheirRemainingDistance) {
    // The player finishes with currentLap = laps + 1. From z = 250 heading for
    // checkpoint 3, the rest of a lap is 50 + 100 + 400 m.
    const float playerLap = kLaps + 1;
    struct Case {
        int lap, next;
        float z, seconds;
    } cases[] = {
        {kLaps - 1, 3, 250, (800 + 550) / 20.0f},  // a lap down: one whole lap more
        {kLaps, 3, 250, 550 / 20.0f},              // on the last lap: only the way to the line
        {kLaps, 0, 350, 350 / 20.0f},              // heading for the line itself
    };
    for (const Case& c : cases) {
        CheckPointScript* ship = Ship("Ship", c.lap, c.next, c.z);
        EXPECT_NEAR(mode->GetRemainingTime(*ship, static_cast<int>(playerLap)), c.seconds, 1e-3f)
            << "lap " << c.lap << " next " << c.next;
    }
}

TEST_F(ClassicFinishTimes, TwoShipsFinishingInOneFrameAreKeptApart) {
    mode->timer = 95.5f;
    CheckPointScript* first = Ship("First", kLaps + 1, 1, 5);
    CheckPointScript* second = Ship("Second", kLaps + 1, 1, 4);
    CheckPointScript* notYet = Ship("Third", kLaps, 1, 3);
    mode->CheckRaceState(*first);
    mode->CheckRaceState(*second);
    mode->CheckRaceState(*notYet);
    mode->CheckRaceState(*first);  // a finished ship is not listed twice
    ASSERT_EQ(mode->shipSorting.size(), 2u);
    EXPECT_EQ(mode->shipSorting[0].shipName, "First");
    EXPECT_NEAR(mode->shipSorting[0].shipTime, 95.5f, 1e-4f);
    EXPECT_NEAR(mode->shipSorting[1].shipTime - mode->shipSorting[0].shipTime, 0.017f, 1e-4f);
}

}  // namespace
