/*
 * Pins down the math helpers, the seeded random source and the noise function by their return
 * values alone, without creating an engine. Many cases sit at the edges: ties, zero-length
 * vectors, empty ranges and signed zeros. Random keeps its state between calls, so its test seeds
 * it before relying on the sequence.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <set>

using namespace nova;

TEST(Math, RoundingIsHalfToEven) {
    // The inputs ending in .5 are exact in binary, so they are true ties and go to the even
    // neighbour: 1.5 and 2.5 both give 2. 2.51 is no tie and goes to the nearest.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {37.5, 38}, {2.51, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundHalfEven(in), out) << in;
    EXPECT_EQ(Mathf::RoundToInt(12.5f), 12);
}

TEST(Math, DegenerateInputsNeverGiveNaN) {
    // The plain formula would divide 2 by 0 here, so an empty interval needs an answer of its own.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(Vector::Normalized(Vec3(0.0f)), Vec3(0.0f));
    Quat q = Rotation::LookRotation(Vec3(0.0f));
    EXPECT_FALSE(std::isnan(q.w));
    EXPECT_EQ(Rotation::AngleAxis(30, Vec3(0.0f)), Quat(1, 0, 0, 0));
    EXPECT_EQ(Vector::Angle(Vec3(0.0f), Axis::Up), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10) << "t is clamped";
    // The plain difference is -340; adding a full turn gives the short way round, 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
}

TEST(Math, LookRotationPointsForwardAlongTheTarget) {
    Quat q = Rotation::LookRotation({1, 0, 1});
    Vec3 f = q * Axis::Forward;
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-5f);
    Vec3 up = q * Axis::Up;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

// Euler rotations are kept by their angles' bits: asked again, in another
// order and with angles that share table slots, each gives exactly the turn
// composed afresh (y, then x, then z; signed zeros kept).
TEST(Math, EulerGivesTheComposedTurnWhenAskedAgain) {
    // Runs of 400 angles that differ in one of the three only: more than the
    // table holds, so some share a slot.
    std::vector<Vec3> angles;
    for (int i = 0; i < 1600; ++i) {
        // Integer division gives four neighbouring entries the same angle, one for each case
        // below, from -140 up to about 139.3.
        const float a = static_cast<float>(i / 4) * 0.7f - 140.0f;
        switch (i % 4) {
            case 0: angles.emplace_back(a, 7.0f, -3.0f); break;
            case 1: angles.emplace_back(7.0f, a, -3.0f); break;
            case 2: angles.emplace_back(7.0f, -3.0f, a); break;
            default: angles.emplace_back(i % 8 == 3 ? 0.0f : -0.0f, a, -0.0f); break;
        }
    }
    auto composed = [](const Vec3& e) {
        return Rotation::AngleAxis(e.y, Axis::Up) * Rotation::AngleAxis(e.x, Axis::Right) *
               Rotation::AngleAxis(e.z, Axis::Forward);
    };
    // Compares bits because == takes 0.0 and -0.0 as equal, which would hide a stored turn handed
    // out for the wrong sign of zero.
    auto same = [](const Quat& p, const Quat& q) { return std::memcmp(&p, &q, sizeof(Quat)) == 0; };
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < angles.size(); ++k) {
            const Vec3& e = angles[pass == 0 ? k : angles.size() - 1 - k];
            ASSERT_TRUE(same(Rotation::Euler(e), composed(e))) << e.x << " " << e.y << " " << e.z;
        }
}

// Normalising keeps a quaternion of length 1 as it is and scales the others.
TEST(Math, NormalizedScalesToUnitLength) {
    const Quat unit(0.5f, -0.5f, 0.5f, 0.5f);
    const Quat kept = Rotation::Normalized(unit);
    EXPECT_EQ(std::memcmp(&kept, &unit, sizeof(Quat)), 0);
    const Quat half = Rotation::Normalized(Quat(2, 0, 0, 0));
    EXPECT_EQ(half, Quat(1, 0, 0, 0));
    // The length is sqrt(1 + 4 + 4 + 16) = 5, so w becomes 1/5 and z 4/5.
    const Quat q = Rotation::Normalized(Quat(1, 2, 2, 4));
    EXPECT_NEAR(q.w, 0.2f, 1e-7f);
    EXPECT_NEAR(q.z, 0.8f, 1e-7f);
    EXPECT_EQ(Rotation::Normalized(Quat(0, 0, 0, 0)), Quat(1, 0, 0, 0));
}

TEST(Random, WholeRangesExcludeTheTopFloatRangesIncludeBothEnds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    float lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(1.0f, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 5.0f);
    }
    // About one draw in 400 falls in the lowest 0.01 of a range 4 wide, so 20000 draws put some 50
    // there.
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 4.99f);
    Random::Seed(42);
    int a = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), a) << "seeded runs repeat";
}

TEST(PerlinNoise, StaysInUnitRangeAndIsSmooth) {
    float prev = PerlinNoise::Sample(0.0f, 0.3f);
    for (int i = 1; i < 5000; ++i) {
        float x = i * 0.01f;
        float v = PerlinNoise::Sample(x, 0.3f + i * 0.003f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        EXPECT_LT(std::fabs(v - prev), 0.1f);
        prev = v;
    }
    // A constant function would pass the bounds and smoothness checks above; two differing samples
    // rule it out.
    EXPECT_NE(PerlinNoise::Sample(1.3f, 2.7f), PerlinNoise::Sample(5.1f, 0.2f));
}
