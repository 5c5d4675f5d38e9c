// Passing over the pairs of a track mesh and the objects far from it changes
// nothing: the same race of bodies runs with and without it, to the bit, with
// landings on the road and scrapes along the walls in it.
#include "engine/physics/MeshContactGate.h"
#include "engine/physics/TriangleGrid.h"
#include "tests/engine/physics/PhysicsRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace nova::test {
namespace {

struct Touches : Component, CollisionHandler {
    int road = 0, walls = 0;
    void OnCollisionEnter(const Collision& c) override {
        const int layer = c.collider->GetGameObject().Layer();
        road += layer == kRoadLayer;
        walls += layer == kSideWallsLayer;
    }
};

struct RaceRun {
    std::vector<float> poses;  // every body's position and rotation after every step
    int roadTouches = 0, wallTouches = 0;
    unsigned long long passedOver = 0;
};

RaceRun Race(bool gate) {
    Rig rig;
    rig.world.SetMeshContactGate(gate);
    const TrackMesh track = MakeRingTrack(48, 4, 40.0f, 10.0f, 2.0f);
    AddMesh(rig, "Road", kRoadLayer, track.roadVertices, track.roadTriangles);
    AddMesh(rig, "Walls", kSideWallsLayer, track.wallVertices, track.wallTriangles);
    // A ship driving at the outer wall, a crate dropped onto the road, a ball
    // thrown across the track into the inner wall.
    HoverShip* ship = MakeShip(rig, "Ship", RingPoint(40.0f, 0.0f, 1.0f), 60.0f);
    ship->push = 1500.0f;
    std::vector<Rigidbody*> bodies = {ship->body,
                                      rig.BoxBody("Crate", RingPoint(40.0f, 1.5f, 4.0f), Vec3(1.0f, 0.6f, 1.4f)),
                                      rig.SphereBody("Ball", RingPoint(42.0f, 3.0f, 1.5f), 0.4f)};
    bodies[0]->useGravity = true;
    bodies[2]->SetVelocity(Vec3(-6.0f, 2.0f, -3.0f));
    std::vector<Touches*> touches;
    for (Rigidbody* b : bodies) touches.push_back(b->GetGameObject().AddComponent<Touches>());
    RaceRun run;
    const unsigned long long before = MeshContactGate::PassedOver();
    for (int step = 0; step < 400; ++step) {
        rig.Step();
        for (Rigidbody* b : bodies) {
            const Transform& t = b->GetTransform();
            const Vec3 p = t.Position();
            const Quat q = t.Rotation();
            run.poses.insert(run.poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    run.passedOver = MeshContactGate::PassedOver() - before;
    for (Touches* t : touches) {
        run.roadTouches += t->road;
        run.wallTouches += t->walls;
    }
    return run;
}

TEST(MeshContactGate, BodiesMoveExactlyAsWithBulletAlone) {
    const RaceRun gated = Race(true);
    const RaceRun plain = Race(false);
    EXPECT_EQ(plain.passedOver, 0u);
    EXPECT_GT(gated.passedOver, 0u) << "nothing was far from the track";
    EXPECT_GT(plain.roadTouches, 0) << "the crate did not land";
    EXPECT_GT(plain.wallTouches, 0) << "nothing met a wall";
    EXPECT_EQ(gated.roadTouches, plain.roadTouches);
    EXPECT_EQ(gated.wallTouches, plain.wallTouches);
    ASSERT_EQ(gated.poses.size(), plain.poses.size());
    for (std::size_t i = 0; i < plain.poses.size(); ++i)
        ASSERT_EQ(gated.poses[i], plain.poses[i]) << "body value " << i % 21 << " after step " << i / 21 + 1;
}

// The grid's nearness answer: a box is near when a triangle has a point in it;
// far when it meets no triangle's bounds (a box inside a triangle's bounds but
// clear of the triangle may count as near: the answer may err only that way).
TEST(MeshContactGate, GridFindsTrianglesWithAPointInTheBox) {
    // One triangle in the plane y = 0 and a steep one standing at x = 10.
    const std::vector<float> vertices = {0, 0, 0, 4, 0, 0, 0, 0, 4, 10, 0, 0, 10, 5, 0, 10, 0, 3};
    const TriangleGrid grid(vertices, {0, 1, 2, 3, 4, 5}, 4.0f);
    struct Case {
        btVector3 lo, hi;
        bool near;
    };
    const Case cases[] = {
        {{1, -0.1f, 1}, {2, 0.1f, 2}, true},      // through the flat triangle
        {{1, 0.05f, 1}, {2, 1, 2}, false},        // just above it
        {{3.5f, -1, 3.5f}, {4, 1, 4}, true},      // beside its long edge, inside its bounds
        {{9.9f, 4.9f, -0.1f}, {11, 6, 0.1f}, true},  // at the standing triangle's tip
        {{20, 0, 20}, {21, 1, 21}, false},        // in no cell at all
        {{-100, -1, -100}, {100, 1, 100}, true},  // over everything
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.AnyNear(c.lo, c.hi), c.near)
            << c.lo.x() << "," << c.lo.y() << "," << c.lo.z() << " .. " << c.hi.x() << "," << c.hi.y() << "," << c.hi.z();
}

}  // namespace
}  // namespace nova::test
