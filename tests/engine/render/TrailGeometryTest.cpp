// Trails: the points a ribbon keeps while its length, step and cap change, and
// a steady trail that records and drops points without touching the heap.
#include "engine/core/Log.h"
#include "engine/render/Gradient.h"
#include "engine/render/TrailGeometry.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>

namespace nova::test {

namespace {

// The points a trail must hold: every recorded point younger than `time`, at
// most maxPoints, oldest first.
struct ExpectedPoints {
    struct Point {
        glm::vec3 position;
        float time;
    };
    std::deque<Point> points;
    void Update(const TrailSettings& s, float now, const glm::vec3& p) {
        while (!points.empty() && now - points.front().time > std::max(0.0f, s.time)) points.pop_front();
        if (!s.emitting) return;
        if (points.empty() || glm::length(p - points.back().position) >= std::max(0.0f, s.minVertexDistance))
            points.push_back({p, now});
        if (static_cast<int>(points.size()) > std::max(2, s.maxPoints)) points.pop_front();
    }
};

// Where the object is at time t: a circle of radius 20 at `speed` m/s, so no two
// recorded points coincide and an out-of-order point shows up in the strip.
glm::vec3 On(float t, float speed) {
    float a = t * speed / 20.0f;
    return {20.0f * std::cos(a), 0.5f * std::sin(3.0f * a), 20.0f * std::sin(a)};
}

struct Frame {
    float step, speed;
};

}  // namespace

TEST(TrailGeometry, KeepsTheRightPointsInOrderWhileLengthStepAndCapChange) {
    struct Case {
        const char* name;
        int frames;
        // Per frame: may change the settings (length, cap, emitting), clear,
        // and picks the step and the speed.
        std::function<Frame(int, TrailSettings&, TrailGeometry&, ExpectedPoints&)> at;
    };
    const Case cases[] = {
        {"steady 0.4 s at 50 Hz, many wrap-arounds", 1500,
         [](int, TrailSettings&, TrailGeometry&, ExpectedPoints&) { return Frame{0.02f, 40.0f}; }},
        {"fades in, out and longer than before (growth after wrapping)", 1500,
         [](int f, TrailSettings& s, TrailGeometry&, ExpectedPoints&) {
             if (f < 20) s.time = 0.4f * float(f) / 20.0f;
             else if (f >= 400 && f < 420) s.time = 0.4f - 0.3f * float(f - 400) / 20.0f;
             else if (f == 700) s.time = 1.5f;
             else if (f == 1100) s.time = 0.05f;
             return Frame{0.02f, 40.0f};
         }},
        {"cap of 5 points on a long trail, then the cap is raised and lowered", 900,
         [](int f, TrailSettings& s, TrailGeometry&, ExpectedPoints&) {
             s.time = 3.0f;
             s.maxPoints = f < 300 ? 5 : f < 600 ? 90 : 7;
             return Frame{0.02f, 40.0f};
         }},
        {"uneven steps and a slow object (minimum distance skips points)", 1200,
         [](int f, TrailSettings& s, TrailGeometry&, ExpectedPoints&) {
             s.time = 0.6f;
             s.minVertexDistance = 0.3f;
             float speed = (f / 150) % 2 ? 50.0f : 3.0f;
             return Frame{f % 3 ? 1.0f / 120.0f : 1.0f / 30.0f, speed};
         }},
        {"stops emitting, is cleared and starts again", 1200,
         [](int f, TrailSettings& s, TrailGeometry& trail, ExpectedPoints& expected) {
             s.time = 0.5f;
             s.emitting = !(f >= 300 && f < 340) && !(f >= 700 && f < 720);
             if (f == 900) {
                 trail.Clear();
                 expected.points.clear();
             }
             return Frame{0.02f, 30.0f};
         }},
    };
    for (const Case& c : cases) {
        TrailGeometry trail;
        trail.Settings().time = 0.4f;
        ExpectedPoints expected;
        float now = 0.0f;
        for (int f = 0; f < c.frames; ++f) {
            const Frame fr = c.at(f, trail.Settings(), trail, expected);
            now += fr.step;
            const glm::vec3 head = On(now, fr.speed);
            expected.Update(trail.Settings(), now, head);
            trail.Update(now, head, f % 4 != 0);  // every fourth frame undrawn, as headless frames are
            ASSERT_EQ(trail.PointCount(), static_cast<int>(expected.points.size())) << c.name << ", frame " << f;
            if (f % 4 == 0) {
                EXPECT_TRUE(trail.Strip().empty()) << c.name;
                continue;
            }
            const auto& strip = trail.Strip();
            if (expected.points.size() < 2) continue;
            // Two vertices per point, oldest first; the head follows when it has
            // moved past the last recorded point.
            ASSERT_GE(strip.size(), 2 * expected.points.size()) << c.name << ", frame " << f;
            for (std::size_t i = 0; i < expected.points.size(); ++i) {
                ASSERT_EQ(strip[2 * i].position, expected.points[i].position) << c.name << ", frame " << f << ", point " << i;
                ASSERT_EQ(strip[2 * i + 1].position, expected.points[i].position) << c.name << ", frame " << f;
            }
            for (std::size_t v = 2; v < strip.size(); v += 2)
                ASSERT_GE(strip[v].uv.x, strip[v - 2].uv.x) << c.name << ": newer points are younger";
        }
    }
}

TEST(TrailGeometry, SteadyTrailAllocatesNothingDrawnOrNot) {
    struct Case {
        const char* name;
        float time, step;
    };
    for (Case c : {Case{"0.4 s at 50 Hz", 0.4f, 0.02f}, Case{"5 s at 120 Hz (past the cap)", 5.0f, 1.0f / 120.0f},
                   Case{"2 s at 60 Hz", 2.0f, 1.0f / 60.0f}}) {
        TrailGeometry trail;
        trail.Settings().time = c.time;
        float now = 0.0f;
        auto run = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                now += c.step;
                trail.Update(now, On(now, 40.0f), f % 2 == 0);
            }
        };
        run(static_cast<int>(2.0f * c.time / c.step) + 10);  // past the first wrap-around
        const int capacity = trail.PointCapacity();
        const long long before = HeapAllocations();
        run(2000);
        EXPECT_EQ(HeapAllocations() - before, 0) << c.name;
        EXPECT_EQ(trail.PointCapacity(), capacity) << c.name;
        EXPECT_LE(trail.PointCapacity(), trail.Settings().maxPoints + 1) << c.name;
        trail.Clear();  // keeps its buffers
        const long long beforeRestart = HeapAllocations();
        run(200);
        EXPECT_EQ(HeapAllocations() - beforeRestart, 0) << c.name << " after Clear";
    }
}

TEST(Gradient, KeysStayOrderedUpToTheLimitAndAssigningAllocatesNothing) {
    ColorGradient g({0, 0, 0, 1});
    EXPECT_TRUE(g.AddKey(1.0f, {1, 1, 1, 1}));
    EXPECT_TRUE(g.AddKey(0.5f, {1, 0, 0, 1}));   // between the two
    EXPECT_TRUE(g.AddKey(0.5f, {0, 1, 0, 1}));   // same time: replaces
    EXPECT_TRUE(g.AddKey(-3.0f, {0, 0, 1, 1}));  // clamped to 0: replaces the first
    EXPECT_EQ(g.KeyCount(), 3u);
    struct Probe {
        float t;
        glm::vec4 colour;
    };
    for (Probe p : {Probe{-1.0f, {0, 0, 1, 1}}, Probe{0.25f, {0, 0.5f, 0.5f, 1}}, Probe{0.5f, {0, 1, 0, 1}},
                    Probe{0.75f, {0.5f, 1, 0.5f, 1}}, Probe{2.0f, {1, 1, 1, 1}}}) {
        glm::vec4 c = g.Evaluate(p.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], p.colour[i], 1e-6f) << "t " << p.t << " channel " << i;
    }

    FloatCurve full(0.0f);
    for (std::size_t k = 1; k < FloatCurve::kMaxKeys; ++k) EXPECT_TRUE(full.AddKey(float(k) / 10.0f, float(k)));
    LogCapture log;
    EXPECT_FALSE(full.AddKey(0.95f, 99.0f));
    EXPECT_TRUE(full.AddKey(0.7f, 70.0f));  // an existing time still takes a new value
    EXPECT_EQ(full.KeyCount(), FloatCurve::kMaxKeys);
    EXPECT_FLOAT_EQ(full.Evaluate(0.95f), 70.0f);  // past the last key: its value, not the refused one
    EXPECT_FLOAT_EQ(full.Evaluate(0.35f), 3.5f);
    EXPECT_TRUE(log.contains("left out", LogLevel::Warning));

    TrailSettings s;
    const long long before = HeapAllocations();
    for (int i = 0; i < 100; ++i) s.color = ColorGradient::Linear({1, 1, 1, 1}, {1, 1, 1, float(i) / 100.0f});
    TrailSettings copy = s;
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_FLOAT_EQ(copy.color.Evaluate(1.0f).a, 0.99f);
}

}  // namespace nova::test
