// Trigger and contact events: per collider pair, enter / stay / exit, order of
// delivery, silent ends, and handlers that destroy things.
#include "tests/engine/physics/PhysicsRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nova::test {
namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Counts trigger events and writes "<label>.<event>:<other object>" to the log.
class TriggerCounter : public Component, public TriggerHandler {
public:
    std::string label;
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider& other) override { Note(++enters, "enter", other); }
    void OnTriggerStay(Collider& other) override { Note(++stays, "stay", other); }
    void OnTriggerExit(Collider& other) override { Note(++exits, "exit", other); }

private:
    void Note(int, const char* what, Collider& other) {
        Log().push_back(label + "." + what + ":" + other.GetGameObject().Name());
    }
};

class ContactCounter : public Component, public CollisionHandler {
public:
    int enters = 0, stays = 0, exits = 0;
    Collision last;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        last = c;
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        last = c;
    }
    void OnCollisionExit(const Collision& c) override {
        ++exits;
        last = c;
    }
};

// Records where its body was when the components' physics step ran (the pose
// the step's contact detection sees).
class PoseRecorder : public Component {
public:
    std::vector<Vec3> positions;
    void FixedUpdate() override { positions.push_back(GetTransform().Position()); }
};

float SphereBoxDistance(const Vec3& c, float r, const Vec3& half) {
    Vec3 q = glm::clamp(c, -half, half);
    return glm::length(c - q) - r;
}

// A sphere crossing a box volume: one enter, a stay for every further step it
// overlaps, one exit; the volume's own object hears of it before the body.
TEST(PhysicsEvents, CrossingATriggerGivesOneEnterStaysAndOneExit) {
    Log().clear();
    Rig rig;
    GameObject* gate = rig.StaticBox("Gate", Vec3(0), Vec3(2, 2, 2), 0, true);
    auto* gateCounter = gate->AddComponent<TriggerCounter>();
    gateCounter->label = "gate";
    Rigidbody* rb = rig.SphereBody("Ball", Vec3(-3, 0, 0), 0.25f);
    rb->useGravity = false;
    rb->SetVelocity(Vec3(5, 0, 0));
    auto* ballCounter = rb->GetGameObject().AddComponent<TriggerCounter>();
    ballCounter->label = "ball";
    auto* poses = rb->GetGameObject().AddComponent<PoseRecorder>();
    rig.Step(60);

    int overlapping = 0;
    for (const Vec3& p : poses->positions)
        if (SphereBoxDistance(p, 0.25f, Vec3(1)) <= 0) ++overlapping;
    ASSERT_GT(overlapping, 10);
    for (TriggerCounter* c : {gateCounter, ballCounter}) {
        EXPECT_EQ(c->enters, 1) << c->label;
        EXPECT_EQ(c->stays, overlapping - 1) << c->label;
        EXPECT_EQ(c->exits, 1) << c->label;
    }
    ASSERT_GE(Log().size(), 2u);
    EXPECT_EQ(Log()[0], "gate.enter:Ball");
    EXPECT_EQ(Log()[1], "ball.enter:Gate");
}

// Events are per collider pair: a body with two colliders gets one event per
// collider, delivered to each collider's object and to the body's object.
TEST(PhysicsEvents, TwoCollidersOfOneBodyMakeTwoPairs) {
    Log().clear();
    Rig rig;
    GameObject* gate = rig.StaticBox("Gate", Vec3(0), Vec3(2, 4, 4), 0, true);
    auto* gateCounter = gate->AddComponent<TriggerCounter>();
    gateCounter->label = "gate";
    GameObject* root = rig.engine.CreateObject("Ship");
    root->GetTransform().SetPosition(Vec3(-3, 0, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* rootCounter = root->AddComponent<TriggerCounter>();
    rootCounter->label = "root";
    TriggerCounter* partCounters[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* part = rig.engine.CreateObject(i == 0 ? "Left" : "Right", &root->GetTransform());
        part->GetTransform().SetLocalPosition(Vec3(0, 0, i == 0 ? -0.6f : 0.6f));
        part->AddComponent<SphereCollider>()->radius = 0.3f;
        partCounters[i] = part->AddComponent<TriggerCounter>();
        partCounters[i]->label = part->Name();
    }
    rb->SetVelocity(Vec3(5, 0, 0));
    rig.Step(60);
    EXPECT_EQ(gateCounter->enters, 2);
    EXPECT_EQ(gateCounter->exits, 2);
    EXPECT_EQ(rootCounter->enters, 2);
    EXPECT_EQ(rootCounter->exits, 2);
    for (TriggerCounter* c : partCounters) {
        EXPECT_EQ(c->enters, 1) << c->label;
        EXPECT_EQ(c->exits, 1) << c->label;
    }
    EXPECT_EQ(gateCounter->stays, rootCounter->stays);
}

// Disabling or deactivating a collider inside a volume ends its pair without an
// exit; enabling it inside the volume again starts a new pair with an enter.
TEST(PhysicsEvents, DisabledCollidersLeaveSilentlyAndReenterOnEnable) {
    Rig rig;
    GameObject* gate = rig.StaticBox("Gate", Vec3(0), Vec3(4), 0, true);
    auto* gateCounter = gate->AddComponent<TriggerCounter>();
    Rigidbody* rb = rig.SphereBody("Ball", Vec3(0), 0.5f);
    rb->useGravity = false;
    auto* sphere = rb->GetComponent<SphereCollider>();
    rig.Step(5);
    EXPECT_EQ(gateCounter->enters, 1);
    EXPECT_EQ(gateCounter->stays, 4);

    sphere->SetEnabled(false);
    rig.Step(5);
    EXPECT_EQ(gateCounter->exits, 0);
    EXPECT_EQ(gateCounter->stays, 4);
    sphere->SetEnabled(true);
    rig.Step(3);
    EXPECT_EQ(gateCounter->enters, 2);
    EXPECT_EQ(gateCounter->stays, 6);

    rb->GetGameObject().SetActive(false);
    rig.Step(3);
    EXPECT_EQ(gateCounter->exits, 0);
    rb->GetGameObject().SetActive(true);
    rig.Step(2);
    EXPECT_EQ(gateCounter->enters, 3);

    // Destroyed: no exit either.
    rig.engine.Destroy(&rb->GetGameObject());
    rig.Step(3);
    EXPECT_EQ(gateCounter->exits, 0);
    EXPECT_EQ(rig.world.ColliderCount(), 1u);
}

// A handler that destroys its own object in the enter event: the other side
// still receives the event and can read the destroyed collider; afterwards
// neither side hears anything more.
TEST(PhysicsEvents, ObjectsDestroyedInAHandlerStayReadableForTheOtherSide) {
    struct Destroyer : Component, TriggerHandler {
        void OnTriggerEnter(Collider&) override { Engine::Get().Destroy(&GetGameObject()); }
    };
    struct Reader : Component, TriggerHandler {
        std::string seen;
        Vec3 boundsSize{0.0f};
        int events = 0;
        void OnTriggerEnter(Collider& other) override {
            ++events;
            seen = other.GetGameObject().Name();
            boundsSize = other.GetBounds().Size();
        }
        void OnTriggerStay(Collider&) override { ++events; }
        void OnTriggerExit(Collider&) override { ++events; }
    };
    Rig rig;
    GameObject* gate = rig.StaticBox("Pickup", Vec3(0), Vec3(1, 2, 3), 0, true);
    gate->AddComponent<Destroyer>();
    Rigidbody* rb = rig.SphereBody("Ship", Vec3(0), 0.5f);
    rb->useGravity = false;
    auto* reader = rb->GetGameObject().AddComponent<Reader>();
    rig.Step(4);
    EXPECT_EQ(reader->seen, "Pickup");
    EXPECT_NEAR(reader->boundsSize.z, 3.0f, 1e-3f);
    EXPECT_EQ(reader->events, 1);
}

// Bullet keeps manifold points a little apart; only touching or penetrating
// points are contacts. The contact reports the other side and points whose
// normal pushes this collider out of the other.
TEST(PhysicsEvents, ContactsCountOnlyWhenTouching) {
    Rig rig;
    rig.world.SetGravity(Vec3(0));
    rig.StaticBox("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    Rigidbody* rb = rig.BoxBody("Crate", Vec3(0, 0.51f, 0), Vec3(1));  // 1 cm above the floor
    auto* counter = rb->GetGameObject().AddComponent<ContactCounter>();
    rig.Step(5);
    EXPECT_EQ(counter->enters, 0);

    rb->GetTransform().SetPosition(Vec3(0, 0.495f, 0));  // 5 mm into it
    rig.Step();
    ASSERT_EQ(counter->enters, 1);
    const Collision& c = counter->last;
    EXPECT_EQ(c.gameObject->Name(), "Floor");
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount, 0);
    for (const ContactPoint& p : c.Contacts()) {
        EXPECT_LE(p.separation, 0.0f);
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    }
    rig.Step(3);
    EXPECT_GE(counter->stays, 1);
    rb->GetTransform().SetPosition(Vec3(0, 3, 0));
    rig.Step(2);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(counter->last.contactCount, 0);
}

// More touching pairs at once than Bullet's own pools hold (they are sized
// for a race): the pairs beyond them still touch and report every contact.
TEST(PhysicsEvents, MorePairsThanBulletsPoolsHoldAllReportContacts) {
    Rig rig;
    rig.world.SetGravity(Vec3(0));
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < 600; ++i) {  // pools: 256 manifolds, 512 collision algorithms
        const Vec3 at(static_cast<float>(i % 25) * 4.0f, 0.0f, static_cast<float>(i / 25) * 4.0f);
        rig.StaticBox("Floor" + std::to_string(i), at - Vec3(0, 0.5f, 0), Vec3(2, 1, 2));
        Rigidbody* rb = rig.BoxBody("Crate" + std::to_string(i), at + Vec3(0, 0.495f, 0), Vec3(1));
        counters.push_back(rb->GetGameObject().AddComponent<ContactCounter>());
    }
    rig.Step(3);
    int touching = 0;
    for (ContactCounter* c : counters) touching += c->enters == 1 && c->stays >= 1 && c->last.contactCount > 0;
    EXPECT_EQ(touching, 600);
}

// Layers that do not meet in the matrix send no events and do not block;
// a change of an object's layer takes effect at the next step.
TEST(PhysicsEvents, LayerMatrixSeparatesLayers) {
    Rig rig;
    rig.world.SetLayerCollision(kItemsLayer, kObstaclesLayer, false);
    GameObject* gate = rig.StaticBox("Region", Vec3(0), Vec3(4), kItemsLayer, true);
    auto* counter = gate->AddComponent<TriggerCounter>();
    Rigidbody* rb = rig.SphereBody("Rock", Vec3(0), 0.5f, kObstaclesLayer);
    rb->useGravity = false;
    rig.Step(3);
    EXPECT_EQ(counter->enters, 0);
    rb->GetGameObject().SetLayer(kCheckColliderLayer);
    rig.Step(2);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->stays, 1);
    rig.world.SetLayerCollision(kItemsLayer, kCheckColliderLayer, false);
    rig.Step(2);
    EXPECT_EQ(counter->exits, 1);  // the pair really ended
    EXPECT_EQ(counter->stays, 1);

    // Solid bodies on layers that do not meet pass through each other.
    rig.world.SetLayerCollision(kRoadLayer, kObstaclesLayer, false);
    rig.StaticBox("Floor", Vec3(0, -10.5f, 0), Vec3(20, 1, 20), kRoadLayer);
    Rigidbody* falling = rig.SphereBody("Falling", Vec3(3, -8, 3), 0.5f, kObstaclesLayer);
    rig.Step(100);
    EXPECT_LT(falling->GetTransform().Position().y, -12.0f);
}

}  // namespace
}  // namespace nova::test
