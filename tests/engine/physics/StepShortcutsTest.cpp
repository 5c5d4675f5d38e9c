// The physics step's shortcuts leave the simulation as Bullet's own step
// leaves it: steps without contact points skip the islands and the solver,
// predictive contacts are made only for Bullet's motion threshold, and sphere
// bodies far from a triangle mesh are not handed to Bullet's mesh test.
#include "PhysicsRig.h"

#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/TriangleGrid.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>

using namespace nova;
using namespace nova::test;

namespace {

// One Bullet world with its own parts, stepped as PhysicsWorld steps it.
struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(50, 1, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.2f, 1.5f)};
    btSphereShape sphereShape{0.5f};
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BulletScene(bool ours) {
        if (ours)
            world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
        world->setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        world->addCollisionObject(ground.get());
        // A flat box spinning freely high up (its turn precesses: the
        // gyroscopic term), a ball falling onto the ground and a box that
        // starts still and is turned by a torque.
        Add(boxShape, 2.0f, btVector3(0, 40, 0), btVector3(1.5f, 3.0f, 0.4f), false);
        Add(sphereShape, 1.0f, btVector3(4, 3, 0), btVector3(0, 0, 0), true);
        Add(boxShape, 3.0f, btVector3(-4, 60, 0), btVector3(0, 0, 0), false);
    }

    void Add(btCollisionShape& shape, float mass, const btVector3& at, const btVector3& spin, bool falls) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(body.get());
        if (!falls) body->setGravity(btVector3(0, 0, 0));
        body->setAngularVelocity(spin);
        bodies.push_back(std::move(body));
    }

    void Step() {
        bodies[2]->applyTorque(btVector3(0.3f, 0.1f, -0.2f));
        world->stepSimulation(0.02f, 0, 0.02f);
    }
};

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

}  // namespace

TEST(StepShortcuts, FreeAndTouchingBodiesMoveExactlyAsInBulletsOwnWorld) {
    BulletScene reference(false), ours(true);
    for (int step = 0; step < 300; ++step) {
        reference.Step();
        ours.Step();
        for (std::size_t i = 0; i < reference.bodies.size(); ++i) {
            const btRigidBody& r = *reference.bodies[i];
            const btRigidBody& o = *ours.bodies[i];
            ASSERT_TRUE(SameBits(r.getWorldTransform().getOrigin(), o.getWorldTransform().getOrigin()))
                << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(r.getWorldTransform().getBasis()[0], o.getWorldTransform().getBasis()[0]) &&
                        SameBits(r.getWorldTransform().getBasis()[1], o.getWorldTransform().getBasis()[1]) &&
                        SameBits(r.getWorldTransform().getBasis()[2], o.getWorldTransform().getBasis()[2]))
                << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(r.getLinearVelocity(), o.getLinearVelocity())) << "body " << i << " step " << step;
            ASSERT_TRUE(SameBits(r.getAngularVelocity(), o.getAngularVelocity())) << "body " << i << " step " << step;
        }
    }
    // The scene did what it is for: the ball rests on the ground (the solver
    // ran), the spinning box's turn moved off its start (the gyroscopic term).
    EXPECT_NEAR(ours.bodies[1]->getWorldTransform().getOrigin().y(), 0.5f, 0.05f);
    EXPECT_GT((ours.bodies[0]->getAngularVelocity() - btVector3(1.5f, 3.0f, 0.4f)).length(), 0.1f);
    EXPECT_GT(ours.bodies[2]->getAngularVelocity().length(), 0.1f);
}

namespace {

class TouchLog : public Component, public CollisionHandler {
public:
    int firstEnter = -1;
    int* step = nullptr;
    void OnCollisionEnter(const Collision&) override {
        if (firstEnter < 0) firstEnter = *step;
    }
};

float DistanceToMesh(const Vec3& p, const std::vector<Vec3>& v, const std::vector<int>& t) {
    float best = 1e9f;
    const btVector3 q(p.x, p.y, p.z);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto at = [&](int k) { return btVector3(v[t[i + k]].x, v[t[i + k]].y, v[t[i + k]].z); };
        best = std::min(best, (TriangleGrid::ClosestPoint(q, at(0), at(1), at(2)) - q).length());
    }
    return best;
}

}  // namespace

// A ball body (its sphere on a child, like a ship's hull) thrown across the
// hilly ring road from different heights and speeds: it is reported touching
// on the step after it first reaches the road, never before it comes near,
// and it stays on the road rather than sinking into it.
TEST(StepShortcuts, SphereBodyMeetsTheMeshWhenItReachesIt) {
    struct Throw {
        float height, speed, radius;
    };
    const Throw throws[] = {{3.0f, 5.0f, 0.55f}, {1.2f, 12.0f, 0.3f}, {6.0f, 15.0f, 1.0f}};
    for (const Throw& th : throws) {
        Rig rig;
        TrackMesh track = MakeRingTrack(96, 4, 60.0f, 12.0f, 0.0f);
        AddMesh(rig, "Road", kRoadLayer, track.roadVertices, track.roadTriangles);
        GameObject* root = rig.engine.CreateObject("Ball");
        const Vec3 start = RingPoint(60.0f, 0.0f, th.height);
        root->GetTransform().SetPosition(start);
        auto* body = root->AddComponent<Rigidbody>();
        body->angularDrag = 0;
        GameObject* hull = rig.engine.CreateObject("Hull", &root->GetTransform());
        hull->SetLayer(kChildCollidersLayer);
        hull->GetTransform().SetLocalPosition(Vec3(0, 0.1f, 0));
        auto* sphere = hull->AddComponent<SphereCollider>();
        sphere->radius = th.radius;
        rig.world.RebuildCollider(*sphere);
        int step = 0;
        auto* log = root->AddComponent<TouchLog>();
        log->step = &step;
        body->SetVelocity(Vec3(0, 0, th.speed));  // along the ring at its start

        int firstReach = -1;
        float lowest = 1e9f, previousGap = 1e9f;
        for (step = 1; step <= 100; ++step) {
            rig.Step();
            const Vec3 centre = hull->GetTransform().Position();
            const float gap = DistanceToMesh(centre, track.roadVertices, track.roadTriangles) - th.radius;
            // A touch found this step was found on last step's poses.
            if (log->firstEnter == step) EXPECT_LT(previousGap, 0.05f) << "touching reported while apart";
            if (firstReach < 0 && gap <= 0) firstReach = step;
            if (firstReach > 0 && step > firstReach + 5) lowest = std::min(lowest, gap);
            previousGap = gap;
        }
        ASSERT_GT(firstReach, 0) << "the ball never reached the road";
        EXPECT_GE(log->firstEnter, 0) << "no contact reported";
        EXPECT_LE(log->firstEnter, firstReach + 1);
        EXPECT_GT(lowest, -0.1f) << "the ball sank into the road";
    }
}
