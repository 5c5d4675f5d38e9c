/*
 * Checks the director's pure rules for draw distance, weapon time, explosion shake, avoiding
 * repeats and naming, with no world or scene. Numeric rules are run from small tables of inputs
 * and expected results. The random ones seed the shared generator first, so a failure can be
 * repeated, and then test properties of the draws instead of exact values.
 */
#include "engine/core/Random.h"
#include "race/director/DirectorRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace nova;

TEST(DirectorRules, DrawDistanceIsClampedBetween30And100) {
    // The factor is the clamped setting divided by 50: 75 gives 1.5, while 10 is raised to 30 and
    // gives 0.6.
    struct Case {
        float setting, factor;
    } cases[] = {{10, 0.6f}, {30, 0.6f}, {50, 1.0f}, {75, 1.5f}, {100, 2.0f}, {150, 2.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(DirectorRules::DrawDistanceFactor(c.setting), c.factor) << c.setting;
}

TEST(DirectorRules, PlayerWeaponTime) {
    EXPECT_FLOAT_EQ(DirectorRules::PlayerWeaponTime(8.5f), 5.5f);
    EXPECT_FLOAT_EQ(DirectorRules::PlayerWeaponTime(4.0f), 4.0f);
}

TEST(DirectorRules, ExplosionShakeFallsOffWithDistanceAndNeverGivesNaN) {
    struct Case {
        float distance, radius, power, amount, seconds;
    } cases[] = {
        {5, 10, 2, 1.0f, 0.5f},   // half the radius: half the power for half a second
        {0, 10, 2, 2.0f, 1.0f},   // inside: full
        {12, 10, 2, 0.0f, 0.0f},  // beyond the radius: none
        {3, 0, 2, 0.0f, 0.0f},    // no radius: none (not NaN)
        {3, -1, 2, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        DirectorRules::Shake s = DirectorRules::ExplosionShake(c.distance, c.radius, c.power);
        // NaN equals nothing, so this comparison also fails if a zero radius ever leads to a
        // division.
        EXPECT_FLOAT_EQ(s.amount, c.amount) << c.distance << " of " << c.radius;
        EXPECT_FLOAT_EQ(s.seconds, c.seconds) << c.distance << " of " << c.radius;
    }
}

TEST(DirectorRules, DrawsAvoidTheLastValuesAndAllowARepeatWhenNothingElseIsLeft) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const int one = DirectorRules::DrawAvoiding(6, {3});
        EXPECT_NE(one, 3);
        EXPECT_GE(one, 0);
        EXPECT_LT(one, 6);
        const int two = DirectorRules::DrawAvoiding(6, {3, 4});
        EXPECT_TRUE(two != 3 && two != 4 && two >= 0 && two < 6) << two;
    }
    // A catalogue of one (or two for the two-value form) has nothing else to give.
    EXPECT_EQ(DirectorRules::DrawAvoiding(1, {0}), 0);
    // Both values are excluded here, so either is accepted; the draw has to end and stay in range.
    const int repeat = DirectorRules::DrawAvoiding(2, {0, 1});
    EXPECT_TRUE(repeat == 0 || repeat == 1);
    EXPECT_EQ(DirectorRules::DrawAvoiding(0, {0}), 0);
}

TEST(DirectorRules, NamesAreDistinctAndASmallPoolIsReusedWithNumbers) {
    Random::Seed(11);
    const std::vector<std::string> pool{"Helix", "Quasar"};
    std::vector<std::string> taken;
    // Each name drawn joins the taken list passed to the next draw, so six draws from two names
    // force four numbered ones.
    for (int i = 0; i < 6; ++i) taken.push_back(DirectorRules::DrawName(pool, taken));
    std::set<std::string> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());
    EXPECT_TRUE(distinct.count("Helix") && distinct.count("Quasar")) << "the pool's own names come first";
    for (std::size_t i = 2; i < taken.size(); ++i) {
        const bool numbered = taken[i].rfind("Helix ", 0) == 0 || taken[i].rfind("Quasar ", 0) == 0;
        EXPECT_TRUE(numbered) << taken[i];
    }
    std::vector<std::string> none;
    // With no pool at all, a name is still made, numbered from 1.
    EXPECT_EQ(DirectorRules::DrawName({}, none), "Racer 1");
}
