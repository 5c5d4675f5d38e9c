// A shot-sized sphere at 100 m/s moves 2 m per step; a 0.2 m wall lies between
// two of its poses. Continuous bodies are swept along their path and stopped
// where they first touch; discrete bodies are not (the contrast shows the test
// can fail).
#include "tests/engine/physics/PhysicsRig.h"

#include <gtest/gtest.h>

namespace nova::test {
namespace {

struct Hits : Component, TriggerHandler, CollisionHandler {
    int triggers = 0, contacts = 0;
    void OnTriggerEnter(Collider&) override { ++triggers; }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
};

TEST(PhysicsContinuous, FastShotDoesNotPassAThinWall) {
    struct Case {
        const char* name;
        CollisionDetectionMode mode;
        bool trigger;
        bool stopped;
    };
    const Case cases[] = {
        {"continuous solid", CollisionDetectionMode::Continuous, false, true},
        {"continuous trigger", CollisionDetectionMode::Continuous, true, true},
        {"discrete solid", CollisionDetectionMode::Discrete, false, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.world.SetGravity(Vec3(0));
        rig.StaticBox("Wall", Vec3(5, 0, 0), Vec3(0.2f, 4, 4), kSideWallsLayer);
        Rigidbody* shot = rig.SphereBody("Shot", Vec3(0), 0.1f, 0, c.trigger);
        shot->collisionDetectionMode = c.mode;
        shot->SetVelocity(Vec3(100, 0, 0));
        auto* hits = shot->GetGameObject().AddComponent<Hits>();
        float furthest = 0;
        for (int i = 0; i < 6 && (hits->triggers + hits->contacts) == 0; ++i) {
            rig.Step();
            furthest = std::max(furthest, shot->GetTransform().Position().x);
        }
        if (c.stopped) {
            EXPECT_EQ(c.trigger ? hits->triggers : hits->contacts, 1) << c.name;
            EXPECT_LT(furthest, 5.1f) << c.name;
            EXPECT_GT(furthest, 4.7f) << c.name;
        } else {
            EXPECT_EQ(hits->triggers + hits->contacts, 0) << c.name;
            EXPECT_GT(furthest, 5.1f) << c.name;
        }
    }
}

// A shot crossing a ship that moves across its path at 40 m/s.
TEST(PhysicsContinuous, FastShotHitsACrossingBody) {
    Rig rig;
    rig.world.SetGravity(Vec3(0));
    // It crosses the shot's line during the step in which the shot passes x = 9.
    Rigidbody* target = rig.BoxBody("Target", Vec3(9, 0, -4.0f), Vec3(1.0f, 1, 1.0f), kCheckColliderLayer);
    target->SetVelocity(Vec3(0, 0, 40));
    Rigidbody* shot = rig.SphereBody("Shot", Vec3(0), 0.1f, 0, true);
    shot->collisionDetectionMode = CollisionDetectionMode::Continuous;
    shot->SetVelocity(Vec3(100, 0, 0));
    auto* hits = shot->GetGameObject().AddComponent<Hits>();
    rig.Step(8);
    EXPECT_EQ(hits->triggers, 1);
    // Without the sweep the shot never overlaps the target at a step.
    shot->collisionDetectionMode = CollisionDetectionMode::Discrete;
    target->GetTransform().SetPosition(Vec3(9, 0, -4.0f));
    shot->GetTransform().SetPosition(Vec3(0));
    shot->SetVelocity(Vec3(100, 0, 0));
    target->SetVelocity(Vec3(0, 0, 40));
    rig.Step(8);
    EXPECT_EQ(hits->triggers, 1);
}

}  // namespace
}  // namespace nova::test
