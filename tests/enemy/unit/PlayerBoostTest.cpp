// The player's ship through a boost region: the kick and the push along the
// nose, the boost trails shown for the push and hidden after, the count of
// boosts used, a second region starting it over, and death cutting it short.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flight/collision/SpaceShipCollision.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

struct BoostFixture {
    BoostFixture() : w(std::vector<LevelEnemies>{}) {
        GameObject& ship = w.Player();
        rb = ship.GetComponent<Rigidbody>();
        col = ship.GetComponent<SpaceShipCollision>();
        // Floating still above the road, nose along +z: only the boost moves it.
        rb->useGravity = false;
        ship.GetTransform().SetPositionAndRotation(Vec3(0, 20, 100), Quat(1, 0, 0, 0));
        rb->SetVelocity(Vec3(0.0f));
        region = w.Region("BoostRegion", Vec3(0, 20, 300), true, Vec3(4, 2, 10));
    }
    float Forward() const { return glm::dot(rb->Velocity(), rb->GetTransform().Forward()); }
    bool TrailsShown() const {
        Transform* t = w.director->playerShip->GetTransform().Find("BoostTrails");
        return t && t->GetGameObject().ActiveSelf();
    }
    void Enter() { col->OnTriggerEnter(*region->GetComponent<Collider>()); }

    EnemyTestWorld w;
    Rigidbody* rb = nullptr;
    SpaceShipCollision* col = nullptr;
    GameObject* region = nullptr;
};

}  // namespace

TEST(PlayerBoost, KickPushAndTrailsThenBackToNormal) {
    BoostFixture f;
    ASSERT_NE(f.col, nullptr);
    ASSERT_EQ(f.col->Boost().TrailCount(), 2) << "the ship's template carries two boost trails";
    EXPECT_FALSE(f.TrailsShown()) << "hidden until a boost";
    const int usedBefore = f.w.director->usingBoost;
    f.Enter();
    EXPECT_TRUE(f.col->Boosting());
    EXPECT_EQ(f.w.director->usingBoost, usedBefore + 1);
    EXPECT_TRUE(f.TrailsShown());
    f.w.Step(25);  // the 0.5 s kick
    const float afterKick = f.Forward();
    EXPECT_GT(afterKick, 1.0f) << "pushed along the nose";
    f.w.Step(100);  // two seconds of the push
    EXPECT_TRUE(f.col->Boosting());
    EXPECT_TRUE(f.TrailsShown());
    EXPECT_GT(f.Forward(), 0.5f);
    f.w.Step(75 + 75 + 10);  // the rest of the push and the fade
    EXPECT_FALSE(f.col->Boosting());
    EXPECT_FALSE(f.TrailsShown());
    EXPECT_EQ(f.col->Boosters(), 0);
    EXPECT_FLOAT_EQ(f.col->Boost().InitialTrailTime(), 0.35f) << "the trails' authored length is kept";
}

TEST(PlayerBoost, ASecondRegionStartsOverAndDeathCutsItShort) {
    BoostFixture f;
    f.Enter();
    f.w.Step(40);
    EXPECT_GE(f.col->BoostKick(), 0.5f);
    f.Enter();
    EXPECT_EQ(f.col->Boosters(), 2);
    EXPECT_LT(f.col->BoostKick(), 0.05f) << "the kick starts over";
    f.w.Step(10);
    EXPECT_TRUE(f.col->Boosting());

    f.w.director->raceState.PlayerDied();
    f.w.Step(2);
    EXPECT_FALSE(f.col->Boosting());
    EXPECT_FALSE(f.TrailsShown());
    EXPECT_EQ(f.col->Boosters(), 0);
    const float speed = f.Forward();
    f.w.Step(25);
    EXPECT_LE(f.Forward(), speed + 1e-3f) << "no more push once dead";
}
