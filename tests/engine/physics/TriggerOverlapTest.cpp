// Trigger pairs decided by our own overlap test: the same answers as Bullet's
// own contact tests away from the surface, and exits on the step the shapes
// part.
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriangleGrid.h"
#include "tests/engine/physics/PhysicsRig.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace nova::test {
namespace {

// The deepest point of the contacts Bullet's dispatcher makes for the pair in
// a step (the algorithms the physics world runs: a box against a box is
// Bullet's box-box test, the rest its convex tests); 1e9 without contacts.
float DeepestContact(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info, const btCollisionObject& oa,
                     const btCollisionObject& ob) {
    btCollisionObjectWrapper wa(nullptr, oa.getCollisionShape(), &oa, oa.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, ob.getCollisionShape(), &ob, ob.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    float deepest = 1e9f;
    for (int m = 0; m < manifolds.size(); ++m)
        for (int k = 0; k < manifolds[m]->getNumContacts(); ++k)
            deepest = std::min(deepest, manifolds[m]->getContactPoint(k).getDistance());
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return deepest;
}

std::unique_ptr<btCollisionShape> RandomShape(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    switch (kind) {
        case 0: return std::make_unique<btSphereShape>(size(rng));
        case 1: return std::make_unique<btCapsuleShape>(size(rng) * 0.5f, size(rng));
        default: {
            btVector3 half(size(rng), size(rng) * 0.3f, size(rng));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));  // as BoxCollider sets it
            return box;
        }
    }
}

btTransform RandomPose(std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-3.0f, 3.0f), unit(-1.0f, 1.0f);
    btQuaternion q(unit(rng), unit(rng), unit(rng), unit(rng) + 1.5f);
    q.normalize();
    return btTransform(q, btVector3(at(rng), at(rng), at(rng)));
}

}  // namespace

// Random spheres, capsules and boxes in random poses: wherever Bullet's own
// test is clearly inside or clearly apart, ours says the same.
TEST(ShapeOverlap, AgreesWithBulletsOwnTestAwayFromTheSurface) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    std::mt19937 rng(7);
    int compared[3][3] = {}, overlapping = 0;
    for (int i = 0; i < 6000; ++i) {
        const int ka = i % 3, kb = (i / 3) % 3;
        auto a = RandomShape(rng, ka), b = RandomShape(rng, kb);
        btCollisionObject oa, ob;
        oa.setCollisionShape(a.get());
        ob.setCollisionShape(b.get());
        oa.setWorldTransform(RandomPose(rng));
        ob.setWorldTransform(RandomPose(rng));
        const ShapeOverlap::Result ours = ShapeOverlap::Test(*a, oa.getWorldTransform(), *b, ob.getWorldTransform());
        const float deepest = DeepestContact(dispatcher, world.getDispatchInfo(), oa, ob);
        if (std::fabs(deepest) < 1e-3f) continue;  // at the surface, within Bullet's tolerance
        const bool inside = deepest < 0;
        EXPECT_EQ(ours, inside ? ShapeOverlap::Result::Overlapping : ShapeOverlap::Result::Apart)
            << "shapes " << ka << " and " << kb << ", Bullet's deepest point " << deepest;
        ++compared[ka][kb];
        overlapping += inside;
    }
    for (int ka = 0; ka < 3; ++ka)
        for (int kb = 0; kb < 3; ++kb) EXPECT_GT(compared[ka][kb], 300) << ka << " " << kb;
    EXPECT_GT(overlapping, 500);
}

// Spheres against a bumpy triangle mesh: the mesh's triangle grid finds a
// touch exactly where Bullet's own sphere-mesh contacts do, away from the
// surface.
TEST(ShapeOverlap, SpheresAgainstAMeshAgreeWithBullet) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> bump(-0.6f, 0.6f);
    std::vector<float> vertices;
    std::vector<int> triangles;
    constexpr int kSide = 24;  // vertices per side, 1 m apart
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) vertices.insert(vertices.end(), {float(x), bump(rng), float(z)});
    for (int z = 0; z + 1 < kSide; ++z)
        for (int x = 0; x + 1 < kSide; ++x) {
            const int i = z * kSide + x;
            triangles.insert(triangles.end(), {i, i + kSide, i + 1, i + 1, i + kSide, i + kSide + 1});
        }
    const TriangleGrid grid(vertices, triangles, 4.0f);
    btTriangleIndexVertexArray mesh(static_cast<int>(triangles.size() / 3), triangles.data(), 3 * sizeof(int),
                                    static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape meshShape(&mesh, true);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCollisionObject meshObject;
    meshObject.setCollisionShape(&meshShape);
    std::uniform_real_distribution<float> across(1.0f, kSide - 2.0f), height(-1.5f, 1.5f), radius(0.05f, 1.2f);
    int compared = 0, touching = 0;
    for (int i = 0; i < 3000; ++i) {
        btSphereShape sphere(radius(rng));
        btCollisionObject ball;
        ball.setCollisionShape(&sphere);
        const btVector3 at(across(rng), height(rng), across(rng));
        ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        const float deepest = DeepestContact(dispatcher, world.getDispatchInfo(), ball, meshObject);
        if (std::fabs(deepest) < 1e-3f) continue;
        const bool inside = deepest < 0;
        EXPECT_EQ(grid.SphereTouches(at, sphere.getRadius()), inside) << "Bullet's deepest point " << deepest;
        ++compared;
        touching += inside;
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(touching, 500);
    EXPECT_LT(touching, compared - 500);
}

// A ship-like body carrying a trigger box drives through a thin box volume:
// it stays inside exactly while the boxes overlap and leaves on the first
// step they are clear (Bullet's kept box contacts used to report it inside
// for metres after it had left).
TEST(PhysicsEvents, ABoxLeavesABoxVolumeOnTheStepTheyPart) {
    struct Stays : Component, TriggerHandler {
        int enters = 0, stays = 0, exits = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
        void OnTriggerStay(Collider&) override { ++stays; }
        void OnTriggerExit(Collider&) override { ++exits; }
    };
    Rig rig;
    GameObject* gate = rig.StaticBox("Gate", Vec3(0), Vec3(20, 12, 2), 0, true);
    auto* heard = gate->AddComponent<Stays>();
    GameObject* ship = rig.engine.CreateObject("Ship");
    ship->GetTransform().SetPosition(Vec3(0.3f, 0.2f, -6));
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* check = rig.engine.CreateObject("Check", &ship->GetTransform());
    auto* box = check->AddComponent<BoxCollider>();
    box->size = Vec3(2, 0.4f, 3.6f);
    box->isTrigger = true;
    rb->SetVelocity(Vec3(0, 0, 30));
    int overlapping = 0, lastOverlap = -1, firstClear = -1;
    for (int step = 0; step < 40; ++step) {
        const float z = ship->GetTransform().Position().z;  // the pose this step's detection sees
        const bool overlaps = std::fabs(z) <= 1.0f + 1.8f;
        rig.Step();
        if (overlaps) {
            ++overlapping;
            lastOverlap = step;
        } else if (lastOverlap >= 0 && firstClear < 0) {
            firstClear = step;
            EXPECT_EQ(heard->exits, 1) << "the exit comes on the first clear step";
        }
    }
    ASSERT_GT(overlapping, 5);
    EXPECT_EQ(heard->enters, 1);
    EXPECT_EQ(heard->stays, overlapping - 1);
    EXPECT_EQ(heard->exits, 1);
}

// A placed collider is synced only when its pose can have changed: moving its
// parent or its centre moves it for the next step's queries, and nothing else.
TEST(PhysicsQueries, PlacedCollidersFollowTheirParentAndCentre) {
    Rig rig;
    GameObject* holder = rig.engine.CreateObject("Holder");
    GameObject* wall = rig.StaticBox("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1), 0, false, &holder->GetTransform());
    auto hitAt = [&rig]() {
        RaycastHit hit;
        return rig.world.Raycast(Vec3(0), Vec3(0, 0, 1), 100, hit) ? hit.distance : -1.0f;
    };
    rig.Step();
    EXPECT_NEAR(hitAt(), 9.5f, 1e-4f);
    holder->GetTransform().SetPosition(Vec3(0, 0, 5));
    rig.Step();
    EXPECT_NEAR(hitAt(), 14.5f, 1e-4f) << "the parent moved";
    wall->GetComponent<BoxCollider>()->center = Vec3(0, 0, -2);
    rig.Step();
    EXPECT_NEAR(hitAt(), 12.5f, 1e-4f) << "the centre moved";
    rig.Step(3);
    EXPECT_NEAR(hitAt(), 12.5f, 1e-4f);
    holder->GetTransform().SetLocalScale(Vec3(1, 1, 2));
    rig.Step();
    EXPECT_NEAR(hitAt(), 20.0f, 1e-4f) << "scaled with its parent: at 25, centre -4, half depth 1";
}

}  // namespace nova::test
