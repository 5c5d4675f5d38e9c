#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/paths/ClosedSpline.h"
#include "engine/paths/PathComponents.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/paths/WaypointPathAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;

namespace {

constexpr float kDt = 0.02f;

// A long, narrow loop: two 200 m straights only 10 m apart joined by hairpins,
// so a careless nearest-point search jumps to the other straight.
std::vector<Vec3> Hairpins() {
    std::vector<Vec3> pts;
    for (int i = 0; i <= 8; ++i) pts.push_back({0, 0, 25.0f * i});        // up the left straight
    pts.push_back({5, 0, 207});                                            // hairpin
    for (int i = 8; i >= 0; --i) pts.push_back({10, 0, 25.0f * i});       // down the right straight
    pts.push_back({5, 0, -7});
    return pts;
}

class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPathComponents();
        pathObject = engine.CreateObject("Path_0");
        path = pathObject->AddComponent<WaypointPath>();
        follower = pathObject->AddComponent<PathFollower>();
        animator = pathObject->AddComponent<WaypointPathAnimator>();
        ship = engine.CreateObject("Enemy");
        targetAI = engine.CreateObject("Target_AI", &ship->GetTransform());
        follower->target = ship;
        animator->target = targetAI;
        Use(Hairpins());
    }
    void Use(const std::vector<Vec3>& pts) {
        path->points = pts;
        reference = ClosedSpline(pts);
        follower->Reset();
    }
    // Moves the ship to a distance along the reference curve, `side` metres to its right.
    void Put(float distance, float side = 0) {
        const Vec3 t = reference.TangentAt(distance);
        const Vec3 right = Vector::Normalized(glm::cross(Axis::Up, t));
        ship->GetTransform().SetPosition(reference.PositionAt(distance) + right * side);
    }
    void StepAll() {
        path->SetSampling(animator->isPreSampledPath, animator->numberOfSamples);
        follower->Step(kDt);
        animator->PlaceTarget();
    }
    // Drives the ship along the curve at `speed` for `seconds`.
    float Drive(float from, float speed, float seconds, float side = 0) {
        float d = from;
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            d += speed * kDt;
            Put(d, side);
            StepAll();
        }
        return d;
    }

    Engine engine;
    GameObject* pathObject = nullptr;
    GameObject* ship = nullptr;
    GameObject* targetAI = nullptr;
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    WaypointPathAnimator* animator = nullptr;
    ClosedSpline reference;
};

TEST_F(PathFollowerTest, FindsTheNearestPlaceOnTheRightStraight) {
    // Ships beside the path, 4 m towards the other straight, on either straight.
    const float L = reference.Length();
    for (float d : {10.0f, 100.0f, 190.0f, L * 0.5f + 30, L * 0.5f + 150, L - 20}) {
        follower->Reset();
        Put(d, 4.0f);
        StepAll();
        ASSERT_TRUE(follower->Acquired());
        // The true nearest place, by brute force over the curve.
        const Vec3 p = ship->GetTransform().Position();
        float best = 0, bestDist = 1e9f;
        for (float x = 0; x < L; x += 0.02f) {
            const float dist = glm::length(reference.PositionAt(x) - p);
            if (dist < bestDist) bestDist = dist, best = x;
        }
        // Where the curve bends round the ship the minimum is flat: judge by distance.
        EXPECT_LT(glm::length(reference.PositionAt(follower->Distance()) - p) - bestDist, 0.01f) << d;
        EXPECT_NEAR(reference.Delta(best, follower->Distance()), 0.0f, 0.5f) << d;
    }
}

TEST_F(PathFollowerTest, FollowsASteadyShipWithoutLagAndStaysOnItsStraight) {
    for (bool preSampled : {false, true}) {
        animator->isPreSampledPath = preSampled;
        animator->numberOfSamples = 300;
        follower->Reset();
        Put(0, 4.0f);
        StepAll();
        // 40 m/s with a 4 m offset towards the other straight, three laps' worth of hairpins.
        const float end = Drive(0, 40, 40, 4.0f);
        EXPECT_NEAR(reference.Delta(end, follower->Distance()), 0.0f, 1.5f) << "pre-sampled " << preSampled;
        EXPECT_EQ(follower->ReacquireCount(), 0);
        EXPECT_NEAR(follower->Speed(), 40, 1);
    }
}

TEST_F(PathFollowerTest, NeverRunsBackwards) {
    Put(50);
    StepAll();
    Drive(50, 30, 1);
    const float reached = follower->Distance();
    // The ship turns round and drives back 25 m, then stops.
    float last = reached;
    float d = 80;
    for (int i = 0; i < 50; ++i) {
        d -= 0.5f;
        Put(d);
        StepAll();
        EXPECT_GE(reference.Delta(last, follower->Distance()), 0.0f) << i;
        last = follower->Distance();
    }
    EXPECT_GE(reference.Delta(reached, follower->Distance()), 0.0f);
    // Driving on again picks the ship up from where it is.
    Drive(d, 30, 2);
    EXPECT_NEAR(reference.Delta(d + 60, follower->Distance()), 0.0f, 1.5f);
}

TEST_F(PathFollowerTest, ReacquiresAfterTheShipIsPutBack) {
    struct Case {
        float from, to;
    } cases[] = {{300, 180}, {150, 360}, {30, 400}};  // back along the loop, ahead, across the wrap
    for (const auto& c : cases) {
        follower->Reset();
        Put(c.from - 20);
        StepAll();
        Drive(c.from - 20, 20, 1);
        const int before = follower->ReacquireCount();
        Put(c.to);  // re-placed at a checkpoint
        StepAll();
        EXPECT_EQ(follower->ReacquireCount(), before + 1);
        EXPECT_NEAR(reference.Delta(c.to, follower->Distance()), 0.0f, 0.3f) << c.from << " -> " << c.to;
        Drive(c.to, 20, 1);
        EXPECT_NEAR(reference.Delta(c.to + 20, follower->Distance()), 0.0f, 1.0f);
    }
}

TEST_F(PathFollowerTest, LookAheadGrowsWithSpeedAndBias) {
    struct Case {
        float speed, bias;
    } cases[] = {{0, 0.1f}, {10, 0.1f}, {40, 0.1f}, {40, 0.6f}};
    float lastAhead = -1;
    for (const auto& c : cases) {
        animator->velocityBias = c.bias;
        follower->Reset();
        Put(20);
        StepAll();
        Drive(20, c.speed, 1.5f);
        const float ahead = reference.Delta(follower->Distance(), animator->TargetDistance());
        EXPECT_GT(ahead, lastAhead) << c.speed << " " << c.bias;
        EXPECT_NEAR(ahead, animator->minLookAhead + c.speed * (animator->lookAheadTime + c.bias), 1.0f);
        // The steering point is on the path, in world space, ahead of the ship.
        const Vec3 world = targetAI->GetTransform().Position();
        EXPECT_LT(glm::length(world - reference.PositionAt(animator->TargetDistance())), 0.3f);
        EXPECT_GT(glm::dot(world - ship->GetTransform().Position(),
                           reference.TangentAt(follower->Distance())), 0.0f);
        lastAhead = ahead;
    }
}

TEST_F(PathFollowerTest, RunsFromTheEngineStepsAndKeepsTheTargetOnThePath) {
    Put(0);
    engine.Step(0.02);
    for (int i = 0; i < 100; ++i) {
        Put(i * 0.6f);  // 30 m/s
        engine.Step(0.02);
    }
    EXPECT_TRUE(follower->Acquired());
    EXPECT_NEAR(reference.Delta(99 * 0.6f, follower->Distance()), 0.0f, 1.5f);
    // After the frame the target still sits on the path although its parent moved.
    EXPECT_LT(glm::length(targetAI->GetTransform().Position() - path->PointAt(animator->TargetDistance())), 0.05f);
}

// After the frame the steering point goes back to the pose the step gave it
// (its parent, the ship, has moved); a setting changed in between moves it anew.
TEST_F(PathFollowerTest, AfterTheFrameTheTargetIsPlacedAsTheStepPlacedIt) {
    Put(20);
    StepAll();
    Drive(20, 25, 1.0f);
    const Vec3 placed = targetAI->GetTransform().Position();
    const Quat turned = targetAI->GetTransform().Rotation();
    ship->GetTransform().SetPosition(ship->GetTransform().Position() + Vec3(0.7f, 0.2f, 1.1f));
    ASSERT_GT(glm::length(targetAI->GetTransform().Position() - placed), 0.5f);
    animator->LateUpdate();
    EXPECT_LT(glm::length(targetAI->GetTransform().Position() - placed), 1e-4f);
    EXPECT_GT(std::fabs(glm::dot(targetAI->GetTransform().Rotation(), turned)), 1.0f - 1e-6f);

    const float before = animator->TargetDistance();
    animator->velocityBias += 0.5f;  // half a second more of look-ahead
    animator->LateUpdate();
    EXPECT_NEAR(reference.Delta(before, animator->TargetDistance()), 0.5f * follower->Speed(), 0.5f);
    EXPECT_LT(glm::length(targetAI->GetTransform().Position() - path->PointAt(animator->TargetDistance())), 1e-4f);
}

TEST_F(PathFollowerTest, CopiesKeepSettingsAndPoints) {
    animator->velocityBias = 0.237f;
    animator->isPreSampledPath = false;
    animator->numberOfSamples = 222;
    follower->precision = 13;
    follower->lerpFactor = 2.5f;
    GameObject* copy = engine.Instantiate(*pathObject);
    ASSERT_NE(copy, nullptr);
    auto* p = copy->GetComponent<WaypointPath>();
    auto* f = copy->GetComponent<PathFollower>();
    auto* a = copy->GetComponent<WaypointPathAnimator>();
    ASSERT_TRUE(p && f && a);
    EXPECT_EQ(p->points.size(), path->points.size());
    EXPECT_FLOAT_EQ(a->velocityBias, 0.237f);
    EXPECT_FALSE(a->isPreSampledPath);
    EXPECT_EQ(a->numberOfSamples, 222);
    EXPECT_EQ(f->precision, 13);
    EXPECT_FLOAT_EQ(f->lerpFactor, 2.5f);
    // The copy evaluates to the same loop and, rebound to another ship, follows it.
    EXPECT_NEAR(p->Length(), path->Length(), 1e-3);
    GameObject* other = engine.CreateObject("Enemy2");
    f->target = other;
    other->GetTransform().SetPosition(reference.PositionAt(120));
    f->Step(kDt);
    EXPECT_NEAR(reference.Delta(120, f->Distance()), 0.0f, 0.3f);
}

TEST_F(PathFollowerTest, ChildTransformsServeAsPointsAndBadPathsAreHarmless) {
    // Points as children of the path object.
    path->points.clear();
    for (const Vec3& p : Hairpins()) engine.CreateObject("Point", &pathObject->GetTransform())->GetTransform().SetPosition(p);
    Put(100, 2);
    StepAll();
    EXPECT_NEAR(reference.Delta(100, follower->Distance()), 0.0f, 0.3f);

    // Two points: one warning, no movement, no NaN.
    LogCapture log;
    GameObject* bad = engine.CreateObject("BadPath");
    auto* bp = bad->AddComponent<WaypointPath>();
    auto* bf = bad->AddComponent<PathFollower>();
    auto* ba = bad->AddComponent<WaypointPathAnimator>();
    bp->points = {{0, 0, 0}, {0, 0, 10}};
    bf->target = ship;
    ba->target = targetAI;
    const Vec3 before = targetAI->GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
        bf->Step(kDt);
        ba->PlaceTarget();
    }
    EXPECT_FALSE(bf->Acquired());
    EXPECT_EQ(targetAI->GetTransform().Position(), before);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("BadPath"));
}

// The per-step refresh rebuilds only from a real change, and catches every kind
// of change to the points, the children or the poses above them.
TEST(WaypointPathRefresh, RebuildsOnEveryKindOfSourceChange) {
    Engine engine;
    RegisterPathComponents();
    struct Case {
        const char* name;
        bool children;  // points as children of the path object
        void (*edit)(GameObject& holder, GameObject& pathObject, WaypointPath& path);
    };
    const Case cases[] = {
        {"point moved", false, [](GameObject&, GameObject&, WaypointPath& p) { p.points[1].x += 3; }},
        {"last point moved", false, [](GameObject&, GameObject&, WaypointPath& p) { p.points.back().z += 3; }},
        {"point added", false, [](GameObject&, GameObject&, WaypointPath& p) { p.points.push_back({-5, 0, 20}); }},
        {"path object moved", false,
         [](GameObject&, GameObject& o, WaypointPath&) { o.GetTransform().SetPosition({0, 0, 3}); }},
        {"parent rotated", false,
         [](GameObject& h, GameObject&, WaypointPath&) { h.GetTransform().SetEulerAngles({0, 90, 0}); }},
        {"child moved", true,
         [](GameObject&, GameObject& o, WaypointPath&) { o.GetTransform().GetChild(2)->Translate({0, 0, 3}); }},
        {"children reordered", true,
         [](GameObject&, GameObject& o, WaypointPath&) { o.GetTransform().GetChild(0)->SetAsLastSibling(); }},
        {"child removed", true,
         [](GameObject&, GameObject& o, WaypointPath&) { o.GetTransform().GetChild(3)->SetParent(nullptr); }},
        {"path object scaled", true,
         [](GameObject&, GameObject& o, WaypointPath&) { o.GetTransform().SetLocalScale(Vec3(2.0f)); }},
    };
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {5, 0, 15}, {0, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = engine.CreateObject("Holder");
        GameObject* object = engine.CreateObject("Path", &holder->GetTransform());
        auto* path = object->AddComponent<WaypointPath>();
        if (c.children) {
            for (const Vec3& p : square)
                engine.CreateObject("Point", &object->GetTransform())->GetTransform().SetLocalPosition(p);
        } else {
            path->points = square;
        }
        ASSERT_TRUE(path->Refresh());
        const float length = path->Length();
        const Vec3 at = path->PointAt(0.3f * length);
        ASSERT_TRUE(path->Refresh());  // nothing changed: the same curve
        EXPECT_EQ(path->Length(), length);

        c.edit(*holder, *object, *path);
        ASSERT_TRUE(path->Refresh());
        // Compare with a path built from scratch out of the edited source.
        std::vector<Vec3> world;
        if (c.children) {
            for (Transform* child : object->GetTransform().Children()) world.push_back(child->Position());
        } else {
            for (const Vec3& p : path->points) world.push_back(object->GetTransform().TransformPoint(p));
        }
        const ClosedSpline expected(world);
        EXPECT_NEAR(path->Length(), expected.Length(), 1e-3f);
        const Vec3 now = path->PointAt(0.3f * path->Length());
        const Vec3 want = expected.PositionAt(0.3f * expected.Length());
        EXPECT_LT(glm::length(now - want), 1e-3f);
        EXPECT_GT(glm::length(now - at), 1e-3f);
    }
}

}  // namespace
