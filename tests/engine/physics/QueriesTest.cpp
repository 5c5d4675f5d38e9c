// Ray casts, sphere casts and overlaps: masks, triggers, the caster's own
// body, shapes around the start, nearest hits and what a hit reports.
#include "tests/engine/physics/PhysicsRig.h"

#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace nova::test {
namespace {

// Along +z from the origin: the caster's own body (a nose reaching to z = 2),
// a trigger region at z 4.5..5.5, a wall at 9.5..10.5, a road block at 14.5..15.5.
struct Course : Rig {
    Rigidbody* caster;
    Course() {
        // The caster has a Rigidbody and would otherwise fall during the step below, moving the
        // nose out of line with the casts.
        world.SetGravity(Vec3(0));
        GameObject* ship = engine.CreateObject("Caster");
        caster = ship->AddComponent<Rigidbody>();
        GameObject* nose = engine.CreateObject("Nose", &ship->GetTransform());
        nose->SetLayer(kCheckColliderLayer);
        // With radius 0.5 the nose covers z 1.5 to 2.5. It sits on a child object, so hits on it
        // must still report the root's Rigidbody.
        nose->GetTransform().SetLocalPosition(Vec3(0, 0, 2));
        nose->AddComponent<SphereCollider>()->radius = 0.5f;
        StaticBox("Region", Vec3(0, 0, 5), Vec3(4, 4, 1), kItemsLayer, true);
        StaticBox("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1), kSideWallsLayer);
        StaticBox("Block", Vec3(0, 0, 15), Vec3(4, 4, 1), kRoadLayer);
        // The nose got its radius without a RebuildCollider call, so one step runs before the
        // first query.
        Step();
    }
};

// Runs one table of casts down the course, each row changing the mask, the trigger rule or the
// ignored body and naming the first collider that should then be met.
TEST(PhysicsQueries, CastsHonourMasksTriggersAndTheCaster) {
    Course course;
    const std::uint32_t all = kAllLayers, road = 1u << kRoadLayer;
    struct Case {
        const char* name;
        float radius;  // 0: ray
        std::uint32_t mask;
        QueryTriggers triggers;
        bool ignoreCaster;
        const char* expected;
        float distance;
    };
    // The distance is how far the ray's tip or the sphere's centre travels. A sphere of radius 0.5
    // therefore stops half a metre earlier: the wall's face at 9.5 gives 9.0. A null name means
    // that no hit is expected.
    const Case cases[] = {
        {"ray, everything", 0, all, QueryTriggers::Collide, false, "Nose", 1.5f},
        {"ray, own body ignored", 0, all, QueryTriggers::Collide, true, "Region", 4.5f},
        {"ray, triggers ignored", 0, all, QueryTriggers::Ignore, true, "Wall", 9.5f},
        {"ray, road only", 0, road, QueryTriggers::Collide, false, "Block", 14.5f},
        {"ray, nothing in the mask", 0, 1u << kObstaclesLayer, QueryTriggers::Collide, false, nullptr, 0},
        {"sphere, everything", 0.5f, all, QueryTriggers::Collide, false, "Nose", 1.0f},
        {"sphere, own body ignored", 0.5f, all, QueryTriggers::Collide, true, "Region", 4.0f},
        {"sphere, triggers ignored", 0.5f, all, QueryTriggers::Ignore, true, "Wall", 9.0f},
        {"sphere, road only", 0.5f, road, QueryTriggers::Collide, false, "Block", 14.0f},
    };
    PhysicsWorld& w = course.world;
    for (const Case& c : cases) {
        RaycastHit hit;
        const Rigidbody* ignore = c.ignoreCaster ? course.caster : nullptr;
        // The direction has length 3 on purpose: distances must come back in world units, so the
        // nose is at 1.5 and not at 0.5.
        bool found = c.radius > 0 ? w.SphereCast(Vec3(0), c.radius, Vec3(0, 0, 3), 100, hit, c.mask, c.triggers, ignore)
                                  : w.Raycast(Vec3(0), Vec3(0, 0, 3), 100, hit, c.mask, c.triggers, ignore);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        // The row that expects nothing has a null name and no hit to read, so it must leave before
        // the checks below.
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.02f) << c.name;
        // For a sphere the contact point lies one radius ahead of the centre: 4.0 + 0.5 = 4.5, the
        // front of the region.
        EXPECT_NEAR(hit.point.z, c.radius > 0 ? c.distance + c.radius : c.distance, 0.03f) << c.name;
        // The name is wrapped in a std::string so that the text is compared, not the pointers.
        // Only the nose belongs to a body.
        EXPECT_EQ(hit.rigidbody, std::string(c.expected) == "Nose" ? course.caster : nullptr) << c.name;
    }
    RaycastHit hit;
    // A length of 4 ends short of the region's face at 4.5, and the nose is ignored, so nothing is
    // left to hit.
    EXPECT_FALSE(w.Raycast(Vec3(0), Vec3(0, 0, 1), 4.0f, hit, all, QueryTriggers::Collide, course.caster));
    EXPECT_FALSE(w.Raycast(Vec3(0), Vec3(0), 100, hit));  // zero direction
}

// The returned count must match the entries in hits, sorted by distance. The vector is used again
// for the second call, which has to replace the earlier results and not append to them.
TEST(PhysicsQueries, RaycastAllListsEachColliderOnceNearestFirst) {
    Course course;
    std::vector<RaycastHit> hits;
    hits.reserve(8);
    int n = course.world.RaycastAll(Vec3(0), Vec3(0, 0, 1), 100, hits, kAllLayers, QueryTriggers::Collide,
                                    course.caster);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Region");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "Wall");
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "Block");
    EXPECT_NEAR(hits[2].distance, 14.5f, 0.01f);
    // A closed mesh is hit on two faces but listed once, at the nearer one.
    AddMesh(course, "Tent", kObstaclesLayer, {{-1, -1, 20}, {1, -1, 20}, {0, 2, 20}, {-1, -1, 22}, {1, -1, 22}, {0, 2, 22}},
            {0, 1, 2, 3, 5, 4});
    // No step runs after AddMesh, so the new mesh must be open to queries at once. Its near face
    // is wound with the normal along the ray and still has to count as a hit, at 20 and not at 22.
    n = course.world.RaycastAll(Vec3(0), Vec3(0, 0, 1), 100, hits, 1u << kObstaclesLayer);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(hits[0].distance, 20.0f, 1e-3f);
}

// Shapes that already contain the ray origin, or overlap the start sphere,
// are skipped; what lies beyond them is still found.
TEST(PhysicsQueries, StartOverlapsAreSkipped) {
    Course course;
    // Covers z -1 to 2 and 1.5 to each side, so it holds both the ray's origin and the whole start
    // sphere of radius 0.5.
    course.StaticBox("AroundStart", Vec3(0, 0, 0.5f), Vec3(3, 3, 3), kObstaclesLayer);
    course.StaticBox("Touching", Vec3(0.9f, 0, 0), Vec3(0.5f, 0.5f, 0.5f), kObstaclesLayer);
    course.Step();
    // The mask leaves out the nose, the region and the road block, so the wall is the first thing
    // that may be reported beyond the start.
    const std::uint32_t mask = (1u << kObstaclesLayer) | (1u << kSideWallsLayer);
    RaycastHit hit;
    ASSERT_TRUE(course.world.Raycast(Vec3(0), Vec3(0, 0, 1), 100, hit, mask));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    ASSERT_TRUE(course.world.SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), 100, hit, mask));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
}

// Checks overlaps at the very edge of a capsule, then the box bounds of colliders. Touching counts
// as overlapping here.
TEST(PhysicsQueries, OverlapSphereAndBounds) {
    Course course;
    GameObject* post = course.engine.CreateObject("Post");
    post->SetLayer(kObstaclesLayer);
    post->GetTransform().SetPosition(Vec3(3, 0, 5));
    post->GetTransform().SetRotation(nova::Rotation::Euler(0, 0, 90));  // lying along x
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // The height includes the round caps. Turned along x and centred at x = 3, the capsule covers
    // x 1 to 5, so its bounds are 4 by 1.
    capsule->height = 4;
    course.Step();
    std::vector<Collider*> found;
    found.reserve(8);
    // Sorts the names because the tests assume no order of results. It reads found by reference
    // and so describes the latest query.
    auto names = [&found] {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->GetGameObject().Name());
        std::sort(n.begin(), n.end());
        return n;
    };
    course.world.OverlapSphere(Vec3(0, 0, 5), 1.0f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"Post", "Region"}));  // the capsule's end is 1 m from the centre
    course.world.OverlapSphere(Vec3(0, 0, 5), 1.0f, found, kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(names(), (std::vector<std::string>{"Post"}));
    // The capsule's end is 1 m away, so 0.9 just misses it, and the region is outside this mask.
    course.world.OverlapSphere(Vec3(0, 0, 5), 0.9f, found, 1u << kObstaclesLayer);
    EXPECT_TRUE(found.empty());
    // The sphere lies inside the nose, so ignoring the caster must empty the list; the same query
    // without it finds the nose.
    course.world.OverlapSphere(Vec3(0, 0, 2), 0.1f, found, kAllLayers, QueryTriggers::Collide, course.caster);
    EXPECT_TRUE(found.empty());
    course.world.OverlapSphere(Vec3(0, 0, 2), 0.1f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"Nose"}));

    Collider* wall = GameObject::Find("Wall")->GetComponent<Collider>();
    EXPECT_EQ(wall->ClosestPointOnBounds(Vec3(0.5f, 0.5f, 10)), Vec3(0.5f, 0.5f, 10));  // inside: itself
    // Each coordinate is clamped to the wall's box on its own: x 5 becomes 2, y stays 0 and z 0
    // becomes 9.5.
    Vec3 outside = wall->ClosestPointOnBounds(Vec3(5, 0, 0));
    EXPECT_NEAR(glm::length(outside - Vec3(2, 0, 9.5f)), 0.0f, 1e-4f);
    Bounds b = capsule->GetBounds();
    EXPECT_NEAR(b.Size().x, 4.0f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 1.0f, 1e-3f);
}


// Short rays against a static triangle mesh take a grid of its triangles, long
// ones the mesh's own tree: both must find what a plain test of every triangle
// finds, on a bumpy sheet that is moved and turned out of its own frame.
TEST(PhysicsQueries, RaysAgainstAMeshMatchEveryTriangleTested) {
    Rig rig;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    // 12 by 12 quads of 3 m make 169 vertices and 288 triangles, covering -18 to 18 in the sheet's
    // own frame.
    const int n = 12;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.emplace_back(x * 3.0f - 18, std::sin(x * 1.3f) * std::cos(z * 0.7f) * 1.5f, z * 3.0f - 18);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    // The vectors are copied here, since the reference test below goes on reading them.
    MeshCollider* mesh = AddMesh(rig, "Sheet", kRoadLayer, vertices, triangles);
    Transform& pose = mesh->GetTransform();
    // The pose changes after the mesh was added, so the step below must come before the rays. The
    // reference reads the same transform, which keeps both sides in one frame.
    pose.SetPosition(Vec3(5, 2, -3));
    pose.SetRotation(nova::Rotation::Euler(8, 30, -12));
    rig.Step();

    // Every triangle in world space, tested one by one.
    auto reference = [&](const Vec3& o, const Vec3& dir, float length, Vec3& normal) {
        // Stays -1 when no triangle is hit, and the normal is then left untouched.
        float best = -1;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            const Vec3 a = pose.TransformPoint(vertices[static_cast<std::size_t>(triangles[t])]);
            const Vec3 b = pose.TransformPoint(vertices[static_cast<std::size_t>(triangles[t + 1])]);
            const Vec3 c = pose.TransformPoint(vertices[static_cast<std::size_t>(triangles[t + 2])]);
            // Möller-Trumbore test: u and v are the weights of b and c at the crossing, and at is
            // the distance along the ray, which holds only because dir has unit length.
            const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            // A determinant near zero means the ray runs parallel to the triangle, and the
            // divisions below would blow up.
            if (std::fabs(det) < 1e-9f) continue;
            const Vec3 s = o - a, q = glm::cross(s, e1);
            const float u = glm::dot(s, p) / det, v = glm::dot(dir, q) / det, at = glm::dot(e2, q) / det;
            // Drops crossings outside the triangle, behind the origin, past the ray's end or no
            // nearer than the best so far.
            if (u < 0 || v < 0 || u + v > 1 || at < 0 || at > length || (best >= 0 && at >= best)) continue;
            best = at;
            normal = Vector::Normalized(glm::cross(e1, e2));
            // Faces the normal against the ray whatever the winding, because the world's hit
            // normal is compared with it.
            if (glm::dot(normal, dir) > 0) normal = -normal;
        }
        return best;
    };
    // A fixed seed repeats the same rays on every run, so a failing ray number can be looked up
    // again.
    Random::Seed(7);
    int hits = 0, misses = 0;
    for (int i = 0; i < 400; ++i) {
        // Origins are picked in the sheet's own frame and then moved with it, so they stay close
        // to the surface, some above it and some below.
        const Vec3 origin = pose.TransformPoint(Vec3(Random::Range(-17.0f, 17.0f), Random::Range(-1.0f, 3.5f),
                                                     Random::Range(-17.0f, 17.0f)));
        const Vec3 dir = Vector::Normalized(Vec3(Random::Range(-0.6f, 0.6f), Random::Range(-1.0f, 1.0f),
                                                 Random::Range(-0.6f, 0.6f)));
        // Every fourth ray is long, 100 of the 400, so both ways of searching the mesh are used.
        const float length = i % 4 == 0 ? Random::Range(9.0f, 30.0f) : Random::Range(0.3f, 7.0f);
        Vec3 normal;
        const float expected = reference(origin, dir, length, normal);
        RaycastHit hit;
        const bool found = rig.world.Raycast(origin, dir, length, hit, 1u << kRoadLayer);
        // Rays grazing an edge may go either way: skip the few within a hair of one.
        if (found != (expected >= 0) && (std::fabs(expected - length) < 1e-3f || expected < 0)) {
            Vec3 ignored;
            // Moves the origin 1 mm to either side along x. If the reference then hits on one side
            // only, the ray runs along an edge and either answer is fair; otherwise the
            // disagreement stands and the assertion below fails.
            if ((reference(origin + Vec3(1e-3f, 0, 0), dir, length, ignored) >= 0) !=
                (reference(origin - Vec3(1e-3f, 0, 0), dir, length, ignored) >= 0))
                continue;
        }
        ASSERT_EQ(found, expected >= 0) << "ray " << i << " length " << length;
        if (!found) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_NEAR(hit.distance, expected, 2e-3f) << "ray " << i;
        EXPECT_NEAR(glm::dot(hit.normal, normal), 1.0f, 1e-3f) << "ray " << i;
        EXPECT_EQ(hit.collider, mesh);
    }
    // Keeps the test from passing on rays that nearly all hit or nearly all miss. Skipped rays
    // count as neither.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 50);
}

}  // namespace
}  // namespace nova::test

namespace nova::test {
namespace {

// Reference: march the sphere along the ray and bisect the first step at
// which it touches the collider (exact overlap tests, no sweep code).
float MarchedDistance(const Collider& c, const Vec3& origin, const Vec3& dir, float radius, float maxDistance) {
    const float step = 0.01f;
    for (float t = 0; t <= maxDistance; t += step)
        if (PhysicsQueries::SphereTouches(c, origin + dir * t, radius)) {
            // The sphere was clear at the previous step and touches at t, so the first contact
            // lies between. If it touches at t = 0, both ends are 0 and the result is 0.
            float lo = std::max(0.0f, t - step), hi = t;
            // Thirty halvings shrink the 0.01 interval to about 1e-11, finer than a float can show
            // at these distances. hi is always a touching position, so that is what gets returned.
            for (int i = 0; i < 30; ++i) {
                float mid = 0.5f * (lo + hi);
                (PhysicsQueries::SphereTouches(c, origin + dir * mid, radius) ? hi : lo) = mid;
            }
            return hi;
        }
    // A negative result means no contact within maxDistance; 0 is a real answer.
    return -1;
}

// Sphere casts against faces, edges and corners of boxes, capsules, spheres and
// mesh triangles agree with a marched reference, with the normal pointing back
// at the sphere and the point on the surface.
TEST(PhysicsQueries, SphereCastsMatchAMarchedReference) {
    Rig rig;
    GameObject* box = rig.StaticBox("Box", Vec3(0, 0, 6), Vec3(2, 1, 3), kObstaclesLayer);
    box->GetTransform().SetRotation(nova::Rotation::Euler(20, 35, 10));
    GameObject* post = rig.engine.CreateObject("Post");
    post->SetLayer(kObstaclesLayer);
    post->GetTransform().SetPosition(Vec3(12, 0, 6));
    post->GetTransform().SetRotation(nova::Rotation::Euler(0, 0, 60));
    post->AddComponent<CapsuleCollider>()->height = 3;
    Rigidbody* ball = rig.SphereBody("Ball", Vec3(24, 0, 6), 0.7f, kObstaclesLayer);
    // The ball is the only body in the scene and would drop out of its place during the step.
    ball->useGravity = false;
    // A single triangle without thickness, so casts can meet its face, edges and corners.
    AddMesh(rig, "Fin", kObstaclesLayer, {{34, -1, 5}, {38, -1, 7}, {36, 2, 6}}, {0, 1, 2});
    rig.Step();
    struct Case {
        Vec3 origin, target;
        float radius;
    };
    std::vector<Case> cases;
    // Four shapes, five aiming points and two radii make 40 casts, ten at each shape. The offsets
    // move the aim from the centre out towards edges and past them, so some casts may miss.
    for (const Vec3& centre : {Vec3(0, 0, 6), Vec3(12, 0, 6), Vec3(24, 0, 6), Vec3(36, 0.3f, 6)})
        for (const Vec3& offset : {Vec3(0), Vec3(0.9f, 0.4f, 0), Vec3(1.2f, -1.1f, 0.5f), Vec3(-1.6f, 1.5f, 0.2f),
                                   Vec3(0, 2.1f, 0)})
            for (float radius : {0.1f, 0.5f}) cases.push_back({centre + Vec3(-1, 0.5f, -8), centre + offset, radius});
    std::map<std::string, int> hits;
    for (const Case& c : cases) {
        Vec3 dir = Vector::Normalized(c.target - c.origin);
        RaycastHit hit;
        bool found = rig.world.SphereCast(c.origin, c.radius, dir, 20, hit);
        float expected = -1;
        const Collider* nearest = nullptr;
        // Marches against all four shapes and keeps the nearest, since the world's cast is not
        // told which one it is aimed at.
        for (const char* name : {"Box", "Post", "Ball", "Fin"}) {
            const Collider* col = GameObject::Find(name)->GetComponent<Collider>();
            float d = MarchedDistance(*col, c.origin, dir, c.radius, 20);
            if (d >= 0 && (expected < 0 || d < expected)) {
                expected = d;
                nearest = col;
            }
        }
        ASSERT_EQ(found, expected >= 0) << "to " << c.target.x << "," << c.target.y << " r " << c.radius;
        if (!found) continue;
        ++hits[nearest->GetGameObject().Name()];
        EXPECT_EQ(hit.collider, nearest);
        EXPECT_NEAR(hit.distance, expected, 2e-3f) << nearest->GetGameObject().Name();
        // Where the sphere's centre is at contact; the reported point must lie exactly one radius
        // away from it.
        Vec3 centre = c.origin + dir * hit.distance;
        EXPECT_NEAR(glm::length(hit.point - centre), c.radius, 2e-3f) << nearest->GetGameObject().Name();
        EXPECT_LT(glm::dot(hit.normal, dir), 0.0f);
    }
    // Each shape must have been hit at least three times, or its part of the comparison would
    // prove little. A shape that was never hit reads as 0 and fails by name.
    for (const char* name : {"Box", "Post", "Ball", "Fin"}) EXPECT_GE(hits[name], 3) << name;
}


}  // namespace
}  // namespace nova::test
