// The player's ship through a boost region: the kick and the push along the
// nose, the boost trails and the hull's glow shown for the push and gone
// after, the count of boosts used, a second region starting it over, and
// death cutting it short. And a meteor hitting the ship through its health.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "flight/health/PlayerHealth.h"
#include "flight/collision/SpaceShipCollision.h"
#include "scenery/effects/MeshEffectScript.h"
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
    MeshEffectScript* HullEffect() const {
        return w.director->playerShip->GetComponentInChildren<MeshEffectScript>(true);
    }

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
    MeshEffectScript* glow = f.HullEffect();
    ASSERT_NE(glow, nullptr) << "the hull glows while boosting";
    EXPECT_EQ(glow->Target(), MeshEffectScript::HullOf(*f.w.director->playerShip));
    EXPECT_NE(glow->Target(), nullptr);
    Ref<GameObject> glowObject = &glow->GetGameObject();
    f.w.Step(25);  // the 0.5 s kick
    const float afterKick = f.Forward();
    EXPECT_GT(afterKick, 1.0f) << "pushed along the nose";
    f.w.Step(100);  // two seconds of the push
    EXPECT_TRUE(f.col->Boosting());
    EXPECT_TRUE(f.TrailsShown());
    EXPECT_GT(f.Forward(), 0.5f);
    ASSERT_TRUE(glowObject);
    EXPECT_FALSE(glow->Ending()) << "the glow lasts as long as the push";
    f.w.Step(75 + 75 + 10);  // the rest of the push and the fade
    EXPECT_FALSE(f.col->Boosting());
    EXPECT_FALSE(f.TrailsShown());
    f.w.Step(60);
    EXPECT_FALSE(glowObject) << "the glow faded with the boost";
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
    int glowing = 0;
    for (MeshEffectScript* e : f.w.director->playerShip->GetComponentsInChildren<MeshEffectScript>(true))
        glowing += e->Ending() ? 0 : 1;
    EXPECT_EQ(glowing, 1) << "the first glow makes way for the second";
    f.w.Step(10);
    EXPECT_TRUE(f.col->Boosting());

    f.w.director->raceState.PlayerDied();
    f.w.Step(2);
    EXPECT_FALSE(f.col->Boosting());
    EXPECT_FALSE(f.TrailsShown());
    f.w.Step(60);
    EXPECT_EQ(f.HullEffect(), nullptr) << "no glow is left behind";
    EXPECT_EQ(f.col->Boosters(), 0);
    const float speed = f.Forward();
    f.w.Step(25);
    EXPECT_LE(f.Forward(), speed + 1e-3f) << "no more push once dead";
}

// A meteor hits the ship once per contact for 5000 with a half flash through
// its health: more than any ship's durability, so it kills.
TEST(PlayerMeteor, HitsThroughTheShipsHealth) {
    BoostFixture f;
    GameObject* meteor = f.w.Region("Meteor", Vec3(0, 20, 400), true, Vec3(2, 2, 2));
    Collider& rock = *meteor->GetComponent<Collider>();
    auto* health = f.w.director->playerShip->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    RaceState& race = f.w.director->raceState;
    race.FlyOverEnded();
    race.CountedDown();
    f.col->OnTriggerEnter(rock);
    EXPECT_EQ(f.col->MeteorHits(), 1);
    EXPECT_TRUE(health->IsDead());
    EXPECT_FLOAT_EQ(health->flashColour.a, 0.5f);
    EXPECT_FLOAT_EQ(health->DamageByCause().at("Meteor"), 5000.0f);
    EXPECT_FALSE(f.col->Boosting()) << "a meteor is not a boost region";
}
