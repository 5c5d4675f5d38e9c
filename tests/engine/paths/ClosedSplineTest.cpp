#include "engine/paths/ClosedSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace nova;

namespace {

std::vector<Vec3> Circle(float radius, int count, float wobble = 0.0f) {
    std::vector<Vec3> pts;
    for (int i = 0; i < count; ++i) {
        // Uneven spacing when wobble > 0.
        const float a = 2.0f * Mathf::Pi * (static_cast<float>(i) + wobble * std::sin(static_cast<float>(i))) / count;
        pts.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return pts;
}

// A lopsided loop with a tight bend, a long straight and a climb.
std::vector<Vec3> Lopsided() {
    return {{0, 0, 0}, {0, 2, 120}, {15, 6, 150}, {40, 4, 140}, {45, 0, 60}, {60, -3, 20}, {30, 0, -30}};
}

TEST(ClosedSpline, PassesThroughControlPointsAndClosesSmoothly) {
    for (const auto& pts : {Circle(50, 12), Circle(50, 9, 0.4f), Lopsided()}) {
        ClosedSpline s(pts);
        ASSERT_TRUE(s.Valid());
        for (int i = 0; i < s.SegmentCount(); ++i) {
            EXPECT_LT(glm::length(s.Position(i, 0.0f) - pts[static_cast<std::size_t>(i)]), 1e-3f) << i;
            // Position and tangent direction agree across every knot, including the wrap to point 0.
            const int next = (i + 1) % s.SegmentCount();
            EXPECT_LT(glm::length(s.Position(i, 1.0f) - s.Position(next, 0.0f)), 1e-3f) << i;
            const Vec3 before = Vector::Normalized(s.Derivative(i, 1.0f));
            const Vec3 after = Vector::Normalized(s.Derivative(next, 0.0f));
            EXPECT_GT(glm::dot(before, after), 0.9999f) << "tangent kink at knot " << next;
        }
        // By distance: the end of the loop meets its start.
        EXPECT_LT(glm::length(s.PositionAt(s.Length() - 0.01f) - s.PositionAt(0.0f)), 0.02f);
        EXPECT_LT(glm::length(s.PositionAt(s.Length() + 5.0f) - s.PositionAt(5.0f)), 1e-3f);
        EXPECT_LT(glm::length(s.PositionAt(-5.0f) - s.PositionAt(s.Length() - 5.0f)), 1e-3f);
    }
}

TEST(ClosedSpline, LengthOfACircleAndEvenSpacingByDistance) {
    ClosedSpline circle(Circle(100, 16));
    EXPECT_NEAR(circle.Length(), 2 * Mathf::Pi * 100, 2 * Mathf::Pi * 100 * 0.005);

    for (const auto& pts : {Circle(50, 9, 0.4f), Lopsided()}) {
        ClosedSpline s(pts);
        const int n = 400;
        const float step = s.Length() / n;
        float minChord = 1e9f, maxChord = 0;
        for (int i = 0; i < n; ++i) {
            const float chord = glm::length(s.PositionAt(step * (i + 1)) - s.PositionAt(step * i));
            minChord = std::min(minChord, chord);
            maxChord = std::max(maxChord, chord);
        }
        // Chords of equal arc steps are equal up to curvature (below 0.5 % here).
        EXPECT_GT(minChord, step * 0.995f);
        EXPECT_LE(maxChord, step * 1.0005f);
    }
}

TEST(ClosedSpline, DistancesOfPointsAndWrapping) {
    ClosedSpline s(Lopsided());
    float last = -1;
    for (int i = 0; i < s.SegmentCount(); ++i) {
        const float d = s.DistanceOfPoint(i);
        EXPECT_GT(d, last);
        EXPECT_LT(glm::length(s.PositionAt(d) - s.ControlPoints()[static_cast<std::size_t>(i)]), 0.01f);
        last = d;
    }
    const float L = s.Length();
    EXPECT_NEAR(s.Delta(L - 10, 10), 20, 1e-3);
    EXPECT_NEAR(s.Delta(10, L - 10), -20, 1e-3);
    EXPECT_NEAR(s.Wrap(-1), L - 1, 1e-3);
    // Inside the loop a distance comes back unchanged; at the ends and outside
    // it is wrapped as fmod over the exact length does (bit for bit).
    const double exact = static_cast<double>(L);  // Length() is the exact length, rounded
    for (float d : {0.0f, -0.0f, 1e-6f, 17.25f, std::nextafter(L, 0.0f), L + 0.5f, 2 * L + 3, -1e-6f, -L, -3 * L - 2}) {
        double w = std::fmod(static_cast<double>(d), exact);
        if (w < 0) w += exact;
        const float got = s.Wrap(d);
        EXPECT_GE(got, 0.0f) << d;
        EXPECT_LE(got, L) << d;
        if (d >= 0 && d < L) EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(d)) << d;
        else {
            const float apart = std::abs(got - static_cast<float>(w));  // 0 and L are the same point
            EXPECT_LT(std::min(apart, L - apart), L * 1e-6f) << d;
        }
    }
    // A tangent by distance has unit length and points along the travel.
    const Vec3 t = s.TangentAt(30);
    EXPECT_NEAR(glm::length(t), 1.0f, 1e-4);
    EXPECT_GT(glm::dot(t, s.PositionAt(31) - s.PositionAt(29)), 0.0f);
}

// Wrap and Delta skip the library's remainder when a distance is less than a
// lap out: bit for bit the answers of fmod, at and around every lap boundary.
TEST(ClosedSpline, LapRemainderIsTheLibrarysBitForBit) {
    for (double lap : {413.28712345678, 1.0, 2987.0000001, 0.3}) {
        std::vector<double> xs = {0.0, -0.0, 1e-9, -1e-9, 17.25, -17.25, 1e7, -1e7};
        for (int n = -3; n <= 3; ++n) {
            const double edge = n * lap;
            for (double x : {edge, std::nextafter(edge, -1e300), std::nextafter(edge, 1e300), edge + 0.5 * lap,
                             static_cast<double>(static_cast<float>(edge))})
                xs.push_back(x);
        }
        for (double x : xs)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ClosedSpline::LapRemainder(x, lap)),
                      std::bit_cast<std::uint64_t>(std::fmod(x, lap)))
                << x << " in laps of " << lap;
    }
    ClosedSpline s(Lopsided());
    const float L = s.Length();
    EXPECT_NEAR(s.Wrap(2 * L + 3), 3, 1e-3);
    EXPECT_NEAR(s.Wrap(-2 * L - 3), L - 3, 1e-3);
    EXPECT_NEAR(s.Delta(3 * L - 1, 1), 2, 1e-3);
}

TEST(ClosedSpline, TooFewDistinctPointsGiveAnEmptySpline) {
    struct Case {
        std::vector<Vec3> pts;
        bool valid;
    } cases[] = {
        {{}, false},
        {{{0, 0, 0}, {10, 0, 0}}, false},
        {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, false},  // two distinct points
        {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, true},   // duplicate dropped
    };
    for (const auto& c : cases) {
        ClosedSpline s(c.pts);
        EXPECT_EQ(s.Valid(), c.valid) << c.pts.size();
        // Queries on an empty spline are harmless.
        EXPECT_FALSE(std::isnan(s.PositionAt(3).x));
    }
}

}  // namespace
