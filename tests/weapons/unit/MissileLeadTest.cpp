// Lead aiming of the computer ships' missiles: the aim point meets the target,
// and the cases without an answer fall back to the target's place.
#include "weapons/missiles/MissileLead.h"

#include <gtest/gtest.h>

using namespace nova;

namespace {
constexpr float kStep = 0.02f;
constexpr float kShotSpeed = 40.0f;
}  // namespace

TEST(MissileLead, TheAimPointIsWhereShotAndTargetMeet) {
    struct Case {
        const char* what;
        Vec3 target, velocity;
    };
    for (const Case& c : {Case{"still", {0, 0, 50}, {0, 0, 0}}, Case{"crossing", {0, 0, 50}, {20, 0, 0}},
                          Case{"coming closer", {10, 0, 60}, {0, 0, -25}}, Case{"moving away", {0, 0, 30}, {0, 0, 20}}}) {
        SCOPED_TRACE(c.what);
        const Vec3 shot(0.0f);
        const Vec3 last = c.target - c.velocity * kStep;
        const Vec3 aim = MissileLead::AimPoint(shot, c.target, last, kStep, kShotSpeed * kShotSpeed);
        const float t = MissileLead::FlightTime(c.target - shot, c.velocity, kShotSpeed * kShotSpeed);
        ASSERT_GT(t, 0.0f);
        // The target reaches the aim point when a shot flying straight there does.
        EXPECT_NEAR(glm::length(aim - (c.target + c.velocity * t)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(aim - shot), kShotSpeed * t, 1e-2f);
    }
}

TEST(MissileLead, NoInterceptAimsAtTheTargetItself) {
    const Vec3 shot(0.0f), target(0, 0, 30);
    struct Case {
        const char* what;
        Vec3 velocity;
    };
    // Faster than the shot and moving away: no real meeting. As fast as the
    // shot and moving away: the root's denominator is zero.
    for (const Case& c : {Case{"faster, away", {0, 0, 60}}, Case{"as fast, away", {0, 0, kShotSpeed}}}) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(MissileLead::FlightTime(target - shot, c.velocity, kShotSpeed * kShotSpeed), 0.0f);
        const Vec3 aim = MissileLead::AimPoint(shot, target, target - c.velocity * kStep, kStep, kShotSpeed * kShotSpeed);
        EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.z));
        EXPECT_EQ(aim, target);
    }
    // The first step after lock-on knows the target's last place (not zero):
    // no made-up speed of position / step.
    EXPECT_EQ(MissileLead::AimPoint(shot, target, target, kStep, kShotSpeed * kShotSpeed), target);
}
