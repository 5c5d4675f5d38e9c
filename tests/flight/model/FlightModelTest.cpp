// The flight model on our physics layer, driven through the real ship templates.
#include "tests/flight/support/FlightRig.h"

#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace nova;
using namespace nova::test;

namespace {

struct TopSpeedCase {
    std::string ship;
    float fixedStep;
    float airBrakesEffect;
};

class TopSpeed : public ::testing::TestWithParam<TopSpeedCase> {};

}  // namespace

// At full throttle on a flat straight every ship type settles at its own top
// speed (within 2 %), at two physics step lengths; with the speed balance's
// drag multiplier of 1.5 it settles near top speed / 1.5.
TEST_P(TopSpeed, SettlesAtDesiredVelocityOnAStraight) {
    const TopSpeedCase& c = GetParam();
    FlightRig rig(c.fixedStep);
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/" + c.ship);
    ASSERT_NE(ship, nullptr);
    auto* flight = ship->GetComponent<SpaceShipController>();
    rig.Drive(ship, 0, 0, 1);
    rig.Steps(1);
    flight->airBrakesEffect = c.airBrakesEffect;
    rig.Seconds(20.0f);
    const float expected = flight->desiredVelocity / c.airBrakesEffect;
    const float tolerance = c.airBrakesEffect == 1.0f ? 0.02f : 0.04f;
    EXPECT_NEAR(flight->CurrentSpeed, expected, expected * tolerance) << c.ship;
    EXPECT_FALSE(flight->isFly);
    // It hovers: the centre is about the ride height above the road, never on it.
    const float height = ship->GetTransform().Position().y;
    EXPECT_GT(height, 0.5f);
    EXPECT_LT(height, 0.8f);
    EXPECT_TRUE(std::isfinite(ship->GetTransform().Position().z));
}

INSTANTIATE_TEST_SUITE_P(
    Ships, TopSpeed,
    ::testing::Values(TopSpeedCase{"Comet", 0.02f, 1.0f}, TopSpeedCase{"Viper", 0.02f, 1.0f},
                      TopSpeedCase{"Raptor", 0.02f, 1.0f}, TopSpeedCase{"Titan", 0.02f, 1.0f},
                      TopSpeedCase{"Phantom", 0.02f, 1.0f}, TopSpeedCase{"Comet", 0.01f, 1.0f},
                      TopSpeedCase{"Phantom", 0.01f, 1.0f}, TopSpeedCase{"Comet", 0.02f, 1.5f}),
    [](const ::testing::TestParamInfo<TopSpeedCase>& info) {
        return info.param.ship + "_" + std::to_string(static_cast<int>(std::lround(info.param.fixedStep * 1000))) +
               "ms" + (info.param.airBrakesEffect > 1.0f ? "_Braked" : "");
    });

// The throttle follows full input from 0.1 to 1 in 3 s; the engine ramp rises
// over 20 steps of input and falls over 100 steps without, even though the
// throttle stays where it is; a negative input lowers the throttle and never
// pushes backwards.
TEST(FlightModel, ThrottleAndBrakingRamps) {
    FlightRig rig;
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/Comet");
    auto* flight = ship->GetComponent<SpaceShipController>();
    MoveDriver* drive = rig.Drive(ship, 0, 0, 1);

    rig.Steps(19);
    EXPECT_LT(flight->braking, 1.0f);
    rig.Steps(1);
    EXPECT_FLOAT_EQ(flight->braking, 1.0f);
    rig.Steps(149 - 20);
    EXPECT_LT(flight->throttle, 1.0f);
    EXPECT_NEAR(flight->throttle, 0.1f + 149 * 0.02f * 0.3f, 1e-4f);
    rig.Steps(1);
    EXPECT_NEAR(flight->throttle, 1.0f, 1e-5f);
    EXPECT_NEAR(flight->EnginePower, flight->MaxEnginePower, 1e-3f);

    drive->throttle = 0;
    rig.Steps(50);
    EXPECT_NEAR(flight->braking, 0.5f, 1e-4f);
    EXPECT_NEAR(flight->throttle, 1.0f, 1e-5f);  // no input: the throttle stays
    EXPECT_NEAR(flight->EnginePower, 0.5f * flight->MaxEnginePower, 1e-2f);
    rig.Steps(50);
    EXPECT_NEAR(flight->braking, 0.0f, 1e-5f);
    EXPECT_NEAR(flight->EnginePower, 0.0f, 1e-3f);

    drive->throttle = -1;
    rig.Seconds(5.0f);
    EXPECT_FLOAT_EQ(flight->throttle, 0.0f);
    EXPECT_GE(flight->EnginePower, 0.0f);
    const Vec3 local = ship->GetTransform().InverseTransformDirection(flight->rb->Velocity());
    EXPECT_GE(local.z, -1e-3f);  // slowing down, never reversing
}

// Set-up values: the engine force that settles at top speed under the
// authored drag, the dive limit from the top speed, the captured drags, and
// the stiffer angular drag at speed.
TEST(FlightModel, SetUpValuesFollowTheShipsStats) {
    FlightRig rig;
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/Comet");
    auto* flight = ship->GetComponent<SpaceShipController>();
    rig.Drive(ship, 0, 0, 0);
    rig.Steps(2);
    Rigidbody* rb = flight->rb;
    ASSERT_NE(rb, nullptr);
    const float d = flight->g_OriginalDrag;
    EXPECT_NEAR(flight->MaxEnginePower, flight->desiredVelocity * rb->mass * d / (1 - d * 0.02f), 1e-3f);
    EXPECT_FLOAT_EQ(flight->limitAngle, (55.0f - 30.0f) * 0.5f);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity, 2.0f);
    EXPECT_EQ(flight->engineBurners.size(), 2u);  // "Flame" and "Flame/Flame"
    EXPECT_EQ(flight->flyTrails.size(), 2u);
    // Standing still counts as 4 m/s.
    EXPECT_FLOAT_EQ(flight->ForwardSpeed, 4.0f);
    EXPECT_NEAR(rb->angularDrag, flight->g_OriginalAngularDrag * (1 + 4.0f / 12.0f), 1e-5f);

    flight->desiredVelocity = 46;  // the fastest upgraded ship
    FlightRig rig2;
    rig2.Straight();
    GameObject* fast = rig2.Ship("EnemyShips/Phantom");
    fast->GetComponent<SpaceShipController>()->desiredVelocity = 46;
    rig2.Drive(fast, 0, 0, 0);
    rig2.Steps(1);
    EXPECT_FLOAT_EQ(fast->GetComponent<SpaceShipController>()->limitAngle, 7.5f);
}

// A positive steering input turns the ship right (clockwise seen from above)
// and lowers its right side: the visible part banks into the turn. A ship that
// stands still turns as if it went 4 m/s.
TEST(FlightModel, PositiveSteeringTurnsRightAndBanksIntoTheTurn) {
    FlightRig rig;
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/Comet");
    auto* flight = ship->GetComponent<SpaceShipController>();
    rig.Drive(ship, 1.1f, 1.1f, 0);
    rig.Seconds(1.0f);
    const float heading = Heading(ship->GetTransform());
    EXPECT_GT(heading, 5.0f);
    EXPECT_FLOAT_EQ(flight->ForwardSpeed, 4.0f);
    Transform* roll = ship->GetTransform().Find("RollRotater");
    ASSERT_NE(roll, nullptr);
    EXPECT_LT(roll->Right().y, -0.02f);  // right wing down
    // The bank at 4 m/s heads for 1.1 x 4 x 0.8 = 3.52 degrees.
    const float bank = std::asin(-roll->Right().y) * 57.29578f;
    EXPECT_NEAR(bank, 3.52f, 0.6f);
    std::printf("standing turn: %.1f deg/s, bank %.2f deg\n", heading, bank);

    // Steering left mirrors it.
    FlightRig left;
    left.Straight();
    GameObject* other = left.Ship("EnemyShips/Comet");
    left.Drive(other, -1.1f, -1.1f, 0);
    left.Seconds(1.0f);
    EXPECT_NEAR(Heading(other->GetTransform()), -heading, 0.5f);
    EXPECT_GT(other->GetTransform().Find("RollRotater")->Right().y, 0.02f);
}

// At speed the turn is quicker and the bank deeper, capped at 45 degrees; the
// direct yaw mode turns the object by the input in degrees per step.
TEST(FlightModel, TurningAtSpeedAndDirectYaw) {
    FlightRig rig;
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/Comet");
    auto* flight = ship->GetComponent<SpaceShipController>();
    MoveDriver* drive = rig.Drive(ship, 0, 0, 1);
    rig.Seconds(12.0f);
    ASSERT_GT(flight->CurrentSpeed, 25.0f);
    const float before = Heading(ship->GetTransform());
    drive->yaw = drive->roll = 1.1f;
    rig.Seconds(1.0f);
    const float turned = Heading(ship->GetTransform()) - before;
    EXPECT_GT(turned, 40.0f);
    const float bank = std::asin(-ship->GetTransform().Find("RollRotater")->Right().y) * 57.29578f;
    EXPECT_GT(bank, 20.0f);
    EXPECT_LE(bank, 45.5f);
    std::printf("turn at %.1f m/s: %.1f deg in 1 s, bank %.1f deg\n", flight->CurrentSpeed, turned, bank);

    flight->usePhysicsForYawRot = false;
    drive->yaw = drive->roll = 0.0f;
    rig.Seconds(3.0f);  // the torque turn dies away
    const float h0 = Heading(ship->GetTransform());
    drive->yaw = 0.5f;
    rig.Steps(10);
    EXPECT_NEAR(Heading(ship->GetTransform()) - h0, 5.0f, 1.0f);
}

// Over a jump the speed stays at the last grounded value along the nose, the
// nose drops, the ship takes off and lands exactly once, and the fly trails
// grow to full length and are hidden after the landing fade.
TEST(FlightModel, AirborneOverAJump) {
    FlightRig rig;
    rig.Road("Ramp", Vec3(0, 0, 200), Vec3(40, 1, 500));        // ends at z = 450
    rig.Road("Landing", Vec3(0, -1.5f, 760), Vec3(40, 1, 600));  // 1.5 m lower, from z = 460
    GameObject* ship = rig.Ship("EnemyShips/Comet", {0, 0.8f, 0});
    auto* flight = ship->GetComponent<SpaceShipController>();
    rig.Drive(ship, 0, 0, 1);
    GameObject* trails = ship->GetTransform().Find("FlyTrails")->GetGameObject().GetTransform().Find("TrailLeft")
                             ? &ship->GetTransform().Find("FlyTrails")->GetGameObject()
                             : nullptr;
    ASSERT_NE(trails, nullptr);

    int switches = 0;
    bool wasFly = false;
    float takeOffSpeed = 0, maxPitch = 0, maxTrail = 0;
    bool speedHeld = true;
    for (int i = 0; i < 50 * 30 && ship->GetTransform().Position().z < 700; ++i) {
        const float before = flight->CurrentSpeed;
        rig.Steps(1);
        if (flight->isFly != wasFly) {
            ++switches;
            if (flight->isFly) takeOffSpeed = before;
            wasFly = flight->isFly;
        }
        if (flight->isFly) {
            if (std::abs(flight->CurrentSpeed - takeOffSpeed) > 1e-4f) speedHeld = false;
            const float speedAlongNose = glm::dot(flight->rb->Velocity(), ship->GetTransform().Forward());
            EXPECT_NEAR(speedAlongNose, takeOffSpeed, 0.35f);
            maxPitch = std::max(maxPitch, -ship->GetTransform().Forward().y);
            for (TrailRenderer* t : flight->flyTrails) maxTrail = std::max(maxTrail, t->Time());
        }
    }
    EXPECT_EQ(switches, 2) << "take-off speed " << takeOffSpeed << " z " << ship->GetTransform().Position().z;
    EXPECT_GT(takeOffSpeed, 20.0f);
    EXPECT_TRUE(speedHeld);
    EXPECT_GT(maxPitch, 0.05f);  // the nose went down
    EXPECT_NEAR(maxTrail, 0.4f, 1e-3f);
    EXPECT_FALSE(flight->isFly);
    rig.Seconds(0.6f);
    EXPECT_FALSE(trails->ActiveSelf());  // hidden at the end of the landing fade
    EXPECT_TRUE(std::isfinite(ship->GetTransform().Position().y));
}

// The speed-balance lines: drawn within their ranges and rounded to four
// decimals; near ships run at their own top speed, far ones ahead get extra
// drag, ships behind get a faster engine.
TEST(FlightModel, SpeedBalanceLines) {
    FlightRig rig;
    rig.Straight();
    GameObject* ship = rig.Ship("EnemyShips/Raptor");
    auto* flight = ship->GetComponent<SpaceShipController>();
    rig.Drive(ship, 0, 0, 0);
    rig.Steps(1);
    EXPECT_GE(flight->frontMaxSpeed, -0.6f);
    EXPECT_LE(flight->frontMaxSpeed, -0.55f);
    EXPECT_GE(flight->frontMinDistance, 20.0f);
    EXPECT_LE(flight->frontMinDistance, 30.0f);
    EXPECT_FLOAT_EQ(std::round(flight->frontSlope_m * 10000) / 10000, flight->frontSlope_m);
    const float base = flight->MaxEnginePower;

    flight->FrontShipsSpeedBalance(flight->frontMinDistance - 1);
    EXPECT_FLOAT_EQ(flight->MaxEnginePower, base);
    EXPECT_FLOAT_EQ(flight->airBrakesEffect, 1.0f);
    flight->FrontShipsSpeedBalance(150.0f * 150.0f);
    EXPECT_LT(flight->MaxEnginePower, base);
    EXPECT_FLOAT_EQ(flight->airBrakesEffect, 1.5f);
    flight->BackShipsSpeedBalance(100.0f * 100.0f);
    EXPECT_GT(flight->MaxEnginePower, base);
    EXPECT_FLOAT_EQ(flight->airBrakesEffect, 1.0f);
}
