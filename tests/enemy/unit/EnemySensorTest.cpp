// The sensors' priority over the state machine, and what each sensor makes of
// what it sees.
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;
using namespace nova::test;

namespace {
const std::vector<LevelEnemies> kOneHard = {{"EnemyShips/Comet", EnemyDifficulty::Hard}};
const Vec3 kShipAt(0, 1.0f, 100);
}  // namespace

TEST(EnemySensors, NothingSensesOrMovesBeforeTheCountdownEnds) {
    EnemyTestWorld w(kOneHard);
    EnemyAIControl& ai = w.Enemy();
    EnemyTestWorld::Hold(ai.GetGameObject(), kShipAt);
    w.Region("Obstacles", kShipAt + Vec3(0, 0, 8), false);
    ProbeState probe(ai);
    ai.currentState = &probe;
    w.Step(10);
    EXPECT_EQ(probe.updates, 0);
    EXPECT_EQ(ai.SensorOverrides(), 0);
    EXPECT_EQ(ai.g_SpaceShipController->ThrottleInput, 0.0f) << "no Move before the start";
    w.director->raceState.CountedDown();
    w.Step(1);
    EXPECT_EQ(ai.g_SpaceShipController->ThrottleInput, 1.0f);
}

// In a physics step in which a sensor speaks, the state machine does not run.
TEST(EnemySensors, AnOverrideStepRunsNoState) {
    struct Case {
        const char* name;
        const char* kind;        // region placed ahead, or "" for none
        Vec3 offset;             // from the ship (ship faces +z)
        int worldId, levelId;    // NebulaRing ignores off-nose obstacles, OrbitalSpire does not
        bool overrides;
        float angle;             // expected targetAngleYaw when overriding
    } cases[] = {
        {"clear road", "", Vec3(0), 0, 0, false, 0},
        {"obstacle dead ahead turns left", "Obstacles", Vec3(0, 0, 8), 0, 0, true, -0.9f},
        {"obstacle 0.3 rad right, ignored on this track", "Obstacles", Vec3(8 * std::sin(0.3f), 0, 8 * std::cos(0.3f)), 0, 0, false, 0},
        {"obstacle 0.3 rad right, seen on this track", "Obstacles", Vec3(8 * std::sin(0.3f), 0, 8 * std::cos(0.3f)), 0, 5, true, -0.9f},
        {"boost region ahead right pulls right", "BoostRegion", Vec3(1.5f, 0, 8), 0, 0, true, std::atan2(1.5f, 8.0f) * 2 * 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyTestWorld w(kOneHard, c.worldId, c.levelId);
        EnemyAIControl& ai = w.Enemy();
        EnemyTestWorld::Hold(ai.GetGameObject(), kShipAt);
        if (*c.kind) w.Region(c.kind, kShipAt + c.offset, std::string(c.kind) != "Obstacles");
        ProbeState probe(ai);
        ai.currentState = &probe;
        w.Step(2);
        w.director->raceState.CountedDown();
        w.Step(5);
        if (c.overrides) {
            EXPECT_EQ(probe.updates, 0);
            EXPECT_GT(ai.SensorOverrides(), 0);
            EXPECT_NEAR(ai.targetAngleYaw, c.angle, 0.05f);
        } else {
            EXPECT_EQ(probe.updates, 5);
            EXPECT_EQ(ai.SensorOverrides(), 0);
        }
    }
}

// Easy ships see obstacles only; item and boost regions are left to chance.
TEST(EnemySensors, EasyShipsDoNotSteerForRegions) {
    EnemyTestWorld w({{"EnemyShips/Comet", EnemyDifficulty::Easy}});
    EnemyAIControl& ai = w.Enemy();
    EnemyTestWorld::Hold(ai.GetGameObject(), kShipAt);
    w.Region("BoostRegion", kShipAt + Vec3(1.5f, 0, 8), true);
    ProbeState probe(ai);
    ai.currentState = &probe;
    w.director->raceState.CountedDown();
    w.Step(3);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_FALSE(ai.steeringTarget);
}

// A ship ahead that is slower by more than 1 m/s is steered around; one going
// as fast is not.
TEST(EnemySensors, SlowerShipAheadIsAvoided) {
    for (const float otherSpeed : {5.0f, 19.5f}) {
        SCOPED_TRACE(otherSpeed);
        EnemyTestWorld w({{"EnemyShips/Comet", EnemyDifficulty::Hard}, {"EnemyShips/Viper", EnemyDifficulty::Hard}});
        EnemyAIControl& ai = w.Enemy(0);
        EnemyAIControl& other = w.Enemy(1);
        EnemyTestWorld::Hold(ai.GetGameObject(), kShipAt);
        EnemyTestWorld::Hold(other.GetGameObject(), kShipAt + Vec3(0.3f, 0, 4.5f));
        ProbeState probe(ai);
        ai.currentState = &probe;
        ProbeState quiet(other);
        other.currentState = &quiet;
        w.Step();  // the poses reach the physics world
        ai.Body()->SetVelocity(Vec3(0, 0, 20));
        other.Body()->SetVelocity(Vec3(0, 0, otherSpeed));
        ai.Sensors();
        if (otherSpeed < 19.0f) {
            EXPECT_EQ(ai.SensorOverrides(), 1);
            EXPECT_FLOAT_EQ(ai.targetAngleYaw, -0.8f) << "the ship ahead is to the right: turn left";
        } else {
            EXPECT_EQ(ai.SensorOverrides(), 0);
        }
    }
}

TEST(EnemySensors, SteeringAnglesAreSignedTowardsTheRight) {
    EnemyTestWorld w(kOneHard);
    EnemyAIControl& ai = w.Enemy();
    EnemyTestWorld::Hold(ai.GetGameObject(), kShipAt, Rotation::Euler(0, 90, 0));  // facing +x
    w.Step();
    EXPECT_NEAR(ai.SteeringTarget(kShipAt + Vec3(10, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(ai.SteeringTarget(kShipAt + Vec3(10, 0, -10)), 0.785f, 1e-3f) << "-z is right of +x";
    EXPECT_NEAR(ai.SteeringTarget(kShipAt + Vec3(0, 0, 10)), -1.571f, 1e-3f);
    EXPECT_FLOAT_EQ(ai.CalculateAvoidAngle(kShipAt + Vec3(10, 0, -10), 3), -3.0f);
    EXPECT_FLOAT_EQ(ai.CalculateAvoidAngle(kShipAt + Vec3(10, 0, 0), 3), -3.0f) << "dead ahead counts as right";
}
