// Steady-state physics steps allocate nothing. Every operator new of this
// executable is counted; Bullet's memory comes from BulletAllocator, whose pool
// takes new blocks through operator new, so Bullet is counted as well.
#include "tests/engine/physics/PhysicsRig.h"

#include "engine/physics/BulletAllocator.h"

#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

namespace nova::test {
namespace {

// Swings its body back and forth through a trigger volume.
class Shuttle : public Component {
public:
    Rigidbody* body = nullptr;
    void FixedUpdate() override {
        float x = GetTransform().Position().x;
        if (x > 4) body->SetVelocity(Vec3(-6, 0, 0));
        if (x < -4) body->SetVelocity(Vec3(6, 0, 0));
    }
};

struct Counter : Component, TriggerHandler, CollisionHandler {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    void OnCollisionStay(const Collision&) override { ++events; }
};

TEST(PhysicsAllocation, SteadyStepsAllocateNothing) {
    Rig rig;
    ASSERT_TRUE(BulletAllocator::Installed());
    TrackMesh track = MakeRingTrack(200, 8, 60, 14, 2);
    AddMesh(rig, "Road", kRoadLayer, track.roadVertices, track.roadTriangles);
    AddMesh(rig, "Walls", kSideWallsLayer, track.wallVertices, track.wallTriangles);
    std::vector<HoverShip*> ships;
    for (int i = 0; i < 16; ++i) {
        float a = 0.2f + 0.35f * static_cast<float>(i);
        ships.push_back(MakeShip(rig, "Ship" + std::to_string(i), RingPoint(60, a, 0.6f), 0));
    }
    // A shuttle through a region, and a crate resting on a box.
    GameObject* region = rig.StaticBox("Region", Vec3(0, 20, 0), Vec3(2, 2, 2), kItemsLayer, true);
    auto* counter = region->AddComponent<Counter>();
    Rigidbody* ball = rig.SphereBody("Ball", Vec3(-3, 20, 0), 0.4f, kCheckColliderLayer);
    ball->useGravity = false;
    ball->GetGameObject().AddComponent<Shuttle>()->body = ball;
    ball->SetVelocity(Vec3(6, 0, 0));
    rig.StaticBox("Shelf", Vec3(0, 29.5f, 20), Vec3(4, 1, 4), kObstaclesLayer);
    Rigidbody* crate = rig.BoxBody("Crate", Vec3(0, 30.6f, 20), Vec3(1), kObstaclesLayer);
    crate->GetGameObject().AddComponent<Counter>();

    rig.Step(300);  // warm up: pools, pair caches, event buffers
    const int eventsBefore = counter->events;
    int hitsBefore = 0;
    for (HoverShip* s : ships) hitsBefore += s->centreHits;
    const long long news = nova::test::HeapAllocations();
    const std::size_t bullet = BulletAllocator::HeapBlocks();
    rig.Step(300);
    const long long newsDuring = nova::test::HeapAllocations() - news;
    const std::size_t bulletDuring = BulletAllocator::HeapBlocks() - bullet;
    int hitsAfter = 0;
    for (HoverShip* s : ships) hitsAfter += s->centreHits;
    ASSERT_GT(news, 0);  // the counter is live: building the scene allocated
    EXPECT_EQ(newsDuring, 0);
    EXPECT_EQ(bulletDuring, 0u);
    // The measured steps did real work.
    EXPECT_GT(counter->events - eventsBefore, 50);
    EXPECT_EQ(hitsAfter - hitsBefore, 16 * 300);
}

// A computer ship's fire trigger: a sphere trigger riding on a moving body,
// switched on and off every few steps. Once each way has happened, switching
// allocates nothing (Bullet's objects come back from its pool); it still meets
// what it reaches when back on, and a size changed while it was off is the
// size it comes back with.
TEST(PhysicsAllocation, ATriggerOrABodySwitchedOffAndOnAllocatesNothing) {
    Rig rig;
    rig.StaticBox("Target", Vec3(0, 0, 0), Vec3(2, 2, 2), kObstaclesLayer);
    Rigidbody* body = rig.SphereBody("Carrier", Vec3(-10, 0, 0), 0.3f, kCheckColliderLayer);
    body->useGravity = false;
    body->GetGameObject().AddComponent<Shuttle>()->body = body;
    body->SetVelocity(Vec3(6, 0, 0));
    GameObject* sight = rig.engine.CreateObject("Sight", &body->GetTransform());
    sight->SetLayer(kItemsLayer);
    auto* sphere = sight->AddComponent<SphereCollider>();
    sphere->radius = 1.5f;
    sphere->isTrigger = true;
    rig.world.RebuildCollider(*sphere);
    auto* counter = sight->AddComponent<Counter>();

    // Switches a component off for `off` steps and on for `on`, `cycles` times.
    auto toggle = [&](Component& c, int cycles, int off, int on) {
        for (int i = 0; i < cycles; ++i) {
            c.SetEnabled(false);
            rig.Step(off);
            c.SetEnabled(true);
            rig.Step(on);
        }
    };
    toggle(*sphere, 20, 7, 13);  // warm up
    const int eventsBefore = counter->events;
    const long long news = nova::test::HeapAllocations();
    const std::size_t bullet = BulletAllocator::HeapBlocks();
    toggle(*sphere, 40, 7, 13);
    EXPECT_EQ(nova::test::HeapAllocations() - news, 0);
    EXPECT_EQ(BulletAllocator::HeapBlocks() - bullet, 0u);
    EXPECT_GT(counter->events - eventsBefore, 40);  // it kept meeting the target

    // A pooled shot puts its whole body away and takes it out again.
    toggle(*body, 10, 3, 3);  // warm up
    const long long bodyNews = nova::test::HeapAllocations();
    const std::size_t bodyBullet = BulletAllocator::HeapBlocks();
    toggle(*body, 20, 3, 3);
    EXPECT_EQ(nova::test::HeapAllocations() - bodyNews, 0) << "a body leaving and joining the world";
    EXPECT_EQ(BulletAllocator::HeapBlocks() - bodyBullet, 0u);

    sphere->SetEnabled(false);
    sphere->radius = 4.0f;
    sphere->SetEnabled(true);
    const Bounds b = sphere->GetBounds();
    EXPECT_NEAR(b.max.x - b.min.x, 8.0f, 0.2f);
}

}  // namespace
}  // namespace nova::test
