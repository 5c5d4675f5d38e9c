// Integration rule, hovering, gravity changes, constraints, centre of mass and
// teleports.
#include "tests/engine/physics/PhysicsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nova::test {
namespace {

// Pushes its body along the body's own forward axis every physics step.
class Pusher : public Component {
public:
    Rigidbody* body = nullptr;
    float force = 0;
    void FixedUpdate() override { body->AddRelativeForce(Vec3(0, 0, force)); }
};

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// F = v m d / (1 - d dt) settles at v when each step applies the force first
// and then scales the velocity by (1 - d dt); any other drag form misses it.
TEST(PhysicsDynamics, TerminalSpeedFollowsTheDragRule) {
    struct Case {
        float dt, drag, forceDrag;  // forceDrag: the drag the force was computed for
    };
    const Case cases[] = {{0.02f, 0.5f, 0.5f}, {0.02f, 1.0f, 0.5f}, {0.01f, 2.0f, 2.0f}, {0.01f, 4.0f, 2.0f}};
    const float mass = 40, target = 30;
    for (const Case& c : cases) {
        Rig rig;
        rig.engine.Clock().fixedDeltaTime = c.dt;
        Rigidbody* rb = rig.BoxBody("Ship", Vec3(0), Vec3(1));
        rb->useGravity = false;
        rb->mass = mass;
        rb->drag = c.drag;
        rb->GetTransform().SetRotation(nova::Rotation::Euler(0, 30, 0));
        auto* pusher = rb->GetGameObject().AddComponent<Pusher>();
        pusher->body = rb;
        pusher->force = target * mass * c.forceDrag / (1 - c.forceDrag * c.dt);
        rig.Step(static_cast<int>(20.0f / c.dt));
        const float expected = pusher->force * (1 - c.drag * c.dt) / (mass * c.drag);
        const Vec3 v = rb->Velocity();
        EXPECT_NEAR(glm::length(v), expected, expected * 0.005f) << "dt " << c.dt << " drag " << c.drag;
        EXPECT_NEAR(glm::dot(Vector::Normalized(v), rb->GetTransform().Forward()), 1.0f, 1e-4f);
        if (c.drag == c.forceDrag) EXPECT_NEAR(glm::length(v), target, target * 0.005f);
        else EXPECT_LT(glm::length(v), target * 0.6f);
    }
}

// Four thrusters pushing with 250 (1 - d / 0.8) over a triangle-mesh road
// carry the ship at 0.8 (1 - m g / 1000), level and without NaN.
TEST(PhysicsDynamics, HoverSettlesAtTheSpringHeight) {
    Rig rig;
    AddMesh(rig, "Road", kRoadLayer, {{-50, 0, -50}, {50, 0, -50}, {-50, 0, 50}, {50, 0, 50}}, {0, 2, 1, 1, 2, 3});
    HoverShip* ship = MakeShip(rig, "Ship", Vec3(3, 1.0f, -2), 20);
    int contacts = 0;
    struct Touch : Component, CollisionHandler {
        int* n = nullptr;
        void OnCollisionEnter(const Collision&) override { ++*n; }
    };
    ship->GetGameObject().AddComponent<Touch>()->n = &contacts;
    Rigidbody* rb = ship->body;
    float lowest = 10;
    for (int i = 0; i < 500; ++i) {
        rig.Step();
        const Vec3 p = rb->GetTransform().Position();
        ASSERT_TRUE(Finite(p) && Finite(rb->Velocity()) && Finite(rb->AngularVelocity())) << "step " << i;
        lowest = std::min(lowest, p.y);
    }
    const float expected = 0.8f * (1 - 50 * 9.81f / 1000);
    EXPECT_NEAR(rb->GetTransform().Position().y, expected, 0.01f);
    EXPECT_LT(std::fabs(rb->Velocity().y), 0.01f);
    EXPECT_LT(Vector::Angle(rb->GetTransform().Up(), Axis::Up), 1.0f);
    EXPECT_GT(lowest, 0.2f);  // never dropped onto the road
    EXPECT_EQ(contacts, 0);
    EXPECT_EQ(ship->centreHits, 500);  // the centre ray never loses the road
}

// Bodies never sleep: after seconds at rest without gravity, restoring it
// makes a body fall in the very next step.
TEST(PhysicsDynamics, GravityRestoredMovesARestingBodyAtOnce) {
    Rig rig;
    rig.world.SetGravity(Vec3(0));
    Rigidbody* rb = rig.SphereBody("Ball", Vec3(0, 5, 0), 0.5f);
    rig.Step(300);
    ASSERT_EQ(rb->GetTransform().Position().y, 5.0f);
    rig.world.SetGravity(Vec3(0, -9.81f, 0));
    rig.Step();
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_LT(rb->GetTransform().Position().y, 5.0f);
    rb->useGravity = false;
    const float vy = rb->Velocity().y;
    rig.Step(10);
    EXPECT_FLOAT_EQ(rb->Velocity().y, vy);
}

TEST(PhysicsDynamics, ConstraintsHoldTheirAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        Vec3 torque, force;
        bool useGravity;
        bool rotationKept, heightKept, xMoves;
    };
    using C = RigidbodyConstraints;
    const Case cases[] = {
        {"free", C::None, {0, 5, 0}, {0, 0, 0}, false, false, true, false},
        {"rotation frozen", C::FreezeRotation, {5, 5, 5}, {0, 0, 0}, false, true, true, false},
        {"yaw frozen, yaw torque", C::FreezeRotationY, {0, 5, 0}, {0, 0, 0}, false, true, true, false},
        {"yaw frozen, pitch torque", C::FreezeRotationY, {5, 0, 0}, {0, 0, 0}, false, false, true, false},
        {"height frozen under gravity", C::FreezePositionY, {0, 0, 0}, {10, 0, 0}, true, true, true, true},
        {"rotation and height frozen", C::FreezeRotation | C::FreezePositionY, {5, 5, 5}, {10, 20, 0}, true, true,
         true, true},
        {"all frozen", C::FreezeAll, {5, 5, 5}, {10, 20, 10}, true, true, true, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        Rigidbody* rb = rig.BoxBody("Body", Vec3(0, 3, 0), Vec3(1, 0.5f, 2));
        rb->useGravity = c.useGravity;
        rb->constraints = c.constraints;
        const Quat start = rb->GetTransform().Rotation();
        for (int i = 0; i < 50; ++i) {
            rb->AddTorque(c.torque);
            rb->AddForce(c.force);
            rig.Step();
        }
        const Transform& t = rb->GetTransform();
        EXPECT_EQ(nova::Rotation::Angle(start, t.Rotation()) < 1e-3f, c.rotationKept) << c.name;
        EXPECT_EQ(std::fabs(t.Position().y - 3.0f) < 1e-4f, c.heightKept) << c.name;
        EXPECT_EQ(t.Position().x > 0.1f, c.xMoves) << c.name;
    }
}

// The object's origin stays where the game reads it; forces at the centre of
// mass do not turn the body, forces at the origin do.
TEST(PhysicsDynamics, CentreOfMassIsOffsetFromTheOrigin) {
    for (bool atCentre : {true, false}) {
        Rig rig;
        Rigidbody* rb = rig.BoxBody("Body", Vec3(1, 2, 3), Vec3(1));
        rb->useGravity = false;
        rb->SetCenterOfMass(Vec3(0, -0.5f, 0));
        rig.Step();
        EXPECT_EQ(rb->GetTransform().Position(), Vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(rb->WorldCenterOfMass() - Vec3(1, 1.5f, 3)), 0.0f, 1e-5f);
        for (int i = 0; i < 10; ++i) {
            rb->AddForceAtPosition(Vec3(5, 0, 0), atCentre ? rb->WorldCenterOfMass() : rb->GetTransform().Position());
            rig.Step();
        }
        EXPECT_EQ(glm::length(rb->AngularVelocity()) > 1e-3f, !atCentre);
        EXPECT_GT(rb->Velocity().x, 0.5f);
    }
}

// Setting the object's pose from game code moves the body (velocity kept);
// MovePosition places it at the next step.
TEST(PhysicsDynamics, TeleportAndMovePosition) {
    Rig rig;
    Rigidbody* rb = rig.SphereBody("Ball", Vec3(0, 5, 0), 0.5f);
    rb->useGravity = false;
    rb->SetVelocity(Vec3(1, 0, 0));
    rig.Step();
    rb->GetTransform().SetPosition(Vec3(10, 5, 0));
    rig.Step();
    EXPECT_NEAR(rb->GetTransform().Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-5f);
    rb->MovePosition(Vec3(-4, 1, 2));
    rig.Step();
    EXPECT_NEAR(glm::length(rb->GetTransform().Position() - Vec3(-3.98f, 1, 2)), 0.0f, 1e-4f);
}

// A kinematic body moved with MovePosition carries the matching velocity and
// pushes a dynamic body out of its way.
TEST(PhysicsDynamics, KinematicBodyPushes) {
    Rig rig;
    Rigidbody* pusher = rig.BoxBody("Pusher", Vec3(0, 0.5f, 0), Vec3(1));
    pusher->isKinematic = true;
    Rigidbody* ball = rig.SphereBody("Ball", Vec3(1.2f, 0.5f, 0), 0.5f);
    ball->useGravity = false;
    for (int i = 1; i <= 25; ++i) {
        pusher->MovePosition(Vec3(0.04f * static_cast<float>(i), 0.5f, 0));
        rig.Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->Velocity().x, 2.0f, 1e-3f);
    EXPECT_GT(ball->GetTransform().Position().x, 1.9f);
}

// A body added (or switched on) above colliders takes those at or below its
// object, the nearest body winning, and leaves the rest of the world alone.
TEST(PhysicsDynamics, ABodySwitchedOnTakesTheCollidersBelowIt) {
    Rig rig;
    GameObject* ship = rig.StaticBox("Ship", Vec3(0, 10, 0), Vec3(1));
    GameObject* hull = rig.StaticBox("Hull", Vec3(0, 10, 2), Vec3(1), 0, false, &ship->GetTransform());
    GameObject* pod = rig.StaticBox("Pod", Vec3(0, 10, 4), Vec3(1), 0, false, &hull->GetTransform());
    auto* podBody = pod->AddComponent<Rigidbody>();
    GameObject* rock = rig.StaticBox("Rock", Vec3(5, 10, 0), Vec3(1));
    auto collider = [](GameObject* o) { return o->GetComponent<BoxCollider>(); };
    ASSERT_EQ(collider(pod)->AttachedRigidbody(), podBody);
    auto* body = ship->AddComponent<Rigidbody>();
    EXPECT_EQ(collider(ship)->AttachedRigidbody(), body);
    EXPECT_EQ(collider(hull)->AttachedRigidbody(), body);
    EXPECT_EQ(collider(pod)->AttachedRigidbody(), podBody) << "the nearer body keeps its own";
    EXPECT_EQ(collider(rock)->AttachedRigidbody(), nullptr);
    body->SetEnabled(false);
    EXPECT_EQ(collider(hull)->AttachedRigidbody(), nullptr);
    body->SetEnabled(true);
    EXPECT_EQ(collider(ship)->AttachedRigidbody(), body);
    EXPECT_EQ(collider(hull)->AttachedRigidbody(), body);
    EXPECT_EQ(collider(rock)->AttachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace nova::test
