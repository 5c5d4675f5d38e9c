// The player's ship's health on the game's own ship template: what each
// contact and shot costs, death at zero with the director counting it, the
// respawn on the road with the blink (no damage meanwhile), and healing.
#include "enemy/collision/PlayerShotHits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/core/RectTransform.h"
#include "race/hud/HudBurst.h"
#include "flight/collision/SpaceShipCollision.h"
#include "flight/health/PlayerHealth.h"
#include "tests/enemy/unit/EnemyTestWorld.h"
#include "weapons/shots/Shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace nova;
using namespace nova::test;

namespace {

struct HealthFixture {
    HealthFixture() : w(std::vector<LevelEnemies>{{"EnemyShips/Viper", EnemyDifficulty::Normal}}) {
        RaceState& race = w.director->raceState;
        race.FlyOverEnded();
        race.CountedDown();
        ship = &w.Player();
        health = ship->GetComponent<PlayerHealth>();
        col = ship->GetComponent<SpaceShipCollision>();
        shots = ship->GetComponent<PlayerShotHits>();
        EnemyTestWorld::Hold(*ship, Vec3(0, 3, 200));
    }
    float H() const { return health->startingHealth; }
    Collision Touch(GameObject& other) {
        Collision c;
        c.collider = other.GetComponent<Collider>();
        c.gameObject = &other;
        return c;
    }
    // A shot of `tag` fired by `shooter`, its collider one level below the shot's record.
    Collider& ShotFrom(GameObject& shooter, const std::string& tag, Weapon weapon) {
        GameObject* rec = w.race.engine->CreateObject("Shot");
        rec->AddComponent<Shot>()->weapon = weapon;
        rec->GetComponent<Shot>()->SetOwner(shooter);
        GameObject* body = w.race.engine->CreateObject(tag, &rec->GetTransform());
        body->SetTag(tag);
        auto* sphere = body->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        return *sphere;
    }
    EnemyTestWorld w;
    GameObject* ship = nullptr;
    PlayerHealth* health = nullptr;
    SpaceShipCollision* col = nullptr;
    PlayerShotHits* shots = nullptr;
};

}  // namespace

TEST(PlayerHealth, EveryContactCostsItsShareOfTheFullHealth) {
    HealthFixture f;
    ASSERT_NE(f.health, nullptr);
    ASSERT_NE(f.col, nullptr);
    ASSERT_GT(f.H(), 0);
    GameObject* wall = f.w.Region("SideWalls", Vec3(30, 3, 0), false);
    GameObject* obstacle = f.w.Region("Obstacles", Vec3(-30, 3, 0), false);
    GameObject& enemy = *f.w.director->enemyShips[0].Get();
    struct Case {
        const char* what;
        std::function<void()> touch;
        float expected;  // in units of the full health
        float flash;
        const char* cause;
    } cases[] = {
        {"a wall, per step", [&] { f.col->OnCollisionStay(f.Touch(*wall)); }, 1 / 250.0f, 0.2f, "Wall"},
        {"an obstacle", [&] { f.col->OnCollisionEnter(f.Touch(*obstacle)); }, 1 / 5.0f, 0.5f, "Obstacle"},
        {"a computer ship, per step", [&] { Collision c = f.Touch(enemy); c.collider = enemy.GetComponentInChildren<Collider>(); f.col->OnCollisionStay(c); }, 1 / 500.0f, 0.2f, "Ship"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = f.health->currentHealth;
        c.touch();
        EXPECT_NEAR(before - f.health->currentHealth, c.expected * f.H(), 1e-3f);
        EXPECT_FLOAT_EQ(f.health->flashColour.a, c.flash);
        EXPECT_NEAR(f.health->DamageByCause().at(c.cause), c.expected * f.H(), 1e-3f);
        EXPECT_NEAR(f.health->BarFill(), f.health->currentHealth / f.H(), 1e-5f);
    }
    f.w.Step();
    EXPECT_GT(f.health->FlashColour().a, 0.0f) << "the red flash shows";
    f.w.Step(50);
    EXPECT_LT(f.health->FlashColour().a, 0.01f) << "...and fades";
}

TEST(PlayerHealth, ShotsOfOthersHurtAndTheShipsOwnPass) {
    HealthFixture f;
    ASSERT_NE(f.shots, nullptr);
    GameObject& enemy = *f.w.director->enemyShips[0].Get();
    struct Case {
        const char* tag;
        Weapon weapon;
        bool stays;
    } cases[] = {{"Bullet", Weapon::Bullet, false},
                 {"GuidedMissile", Weapon::GuidedMissile, false},
                 {"PlasmaBeam", Weapon::PlasmaBeam, true},
                 {"LightningGun", Weapon::LightningGun, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Collider& own = f.ShotFrom(*f.ship, c.tag, c.weapon);
        Collider& theirs = f.ShotFrom(enemy, c.tag, c.weapon);
        const float before = f.health->currentHealth;
        if (c.stays) f.shots->OnTriggerStay(own); else f.shots->OnTriggerEnter(own);
        EXPECT_FLOAT_EQ(f.health->currentHealth, before) << "its own shot";
        if (c.stays) f.shots->OnTriggerStay(theirs); else f.shots->OnTriggerEnter(theirs);
        const float expected = f.w.director->CheckShipDamageFactor(Shot::ModelNameOf(enemy), "Enemy") * InfoOf(c.weapon).power;
        EXPECT_GT(expected, 0);
        EXPECT_NEAR(before - f.health->currentHealth, expected, 1e-3f);
        EXPECT_FLOAT_EQ(f.health->flashColour.a, PlayerShotHits::kShotFlash);
        if (f.health->IsDead()) break;
    }
    // A bomb's blast (the ship's own too) comes through the damage receiver.
    const float before = f.health->currentHealth;
    if (!f.health->IsDead()) {
        ShipDamageReceiver::Of(*f.ship)->TakeDamage(1, "PlayerBomb");
        EXPECT_FLOAT_EQ(before - f.health->currentHealth, 1);
    }
}

TEST(PlayerHealth, DiesAtZeroAndComesBackBlinkingOnTheRoad) {
    HealthFixture f;
    // One checkpoint on the road at z 150; the ship is blown high above the road.
    GameObject* gate = f.w.Region("CheckPoint", Vec3(0, 1, 150), true, Vec3(20, 6, 1));
    RaceManager::checkPoints.assign(1, Ref<Collider>(gate->GetComponent<Collider>()));
    f.ship->GetComponent<CheckPointScript>()->lastCheckPoint = 0;
    f.ship->GetTransform().SetPosition(Vec3(0, 40, 200));
    const int childrenBefore = f.ship->GetTransform().ChildCount();
    f.health->TakeDamage(f.health->currentHealth, 0.2f, "Test");  // exactly to zero
    EXPECT_TRUE(f.health->IsDead());
    EXPECT_TRUE(RaceState::Current().PlayerDead());
    EXPECT_EQ(f.w.director->playerDeath, 1) << "the death missions count it";
    EXPECT_EQ(f.ship->GetTransform().ChildCount(), childrenBefore + 2) << "the explosion and the death glow ride on the wreck";
    f.health->TakeDamage(10, 0.2f, "Test");
    f.health->GiveExtraHealth(0.5f);
    EXPECT_EQ(f.w.director->playerDeath, 1) << "the dead are not hurt again";
    f.w.Step(90);  // 1.8 s: still a wreck
    EXPECT_TRUE(f.health->IsDead());
    f.w.Step(20);
    ASSERT_FALSE(f.health->IsDead()) << "back after about 2 s";
    EXPECT_FALSE(RaceState::Current().PlayerDead());
    EXPECT_FLOAT_EQ(f.health->currentHealth, f.H());
    EXPECT_FLOAT_EQ(f.health->BarFill(), 1);
    EXPECT_TRUE(f.health->IsDeathBlinkOn());
    EXPECT_LT(Vector::Distance(f.ship->GetTransform().Position(), Vec3(0, 1.5f, 150)), 8.0f)
        << "back on the road at its last checkpoint";
    f.health->TakeDamage(50, 0.2f, "Test");
    EXPECT_FLOAT_EQ(f.health->currentHealth, f.H()) << "invulnerable while blinking";
    RaceManager::checkPoints.clear();
    f.w.Step(210);
    EXPECT_FALSE(f.health->IsDeathBlinkOn()) << "four seconds of blinking";
    f.health->TakeDamage(50, 0.2f, "Test");
    EXPECT_FLOAT_EQ(f.health->currentHealth, f.H() - 50);
}

TEST(PlayerHealth, FinishWhileDeadLeavesAWreck) {
    HealthFixture f;
    f.health->TakeDamage(f.H() * 2, 0.5f, "Test");
    ASSERT_TRUE(f.health->IsDead());
    f.w.director->raceState.PlayerFinished();
    f.w.Step(150);
    EXPECT_TRUE(f.health->IsDead());
    EXPECT_FALSE(f.health->IsDeathBlinkOn());
}

TEST(PlayerHealth, HealsByAShareUpToFullAndNotAtFull) {
    HealthFixture f;
    f.health->GiveExtraHealth(0.3f);
    EXPECT_FLOAT_EQ(f.health->currentHealth, f.H());
    f.health->TakeDamage(f.H() * 0.5f, 0.2f, "Test");
    f.health->GiveExtraHealth(0.15f);
    EXPECT_NEAR(f.health->currentHealth, f.H() * 0.65f, 1e-3f);
    EXPECT_NEAR(f.health->BarFill(), 0.5f, 1e-3f) << "the bar refills over time";
    f.w.Step(70);
    EXPECT_NEAR(f.health->BarFill(), 0.65f, 1e-3f);
    f.health->GiveExtraHealth(1.0f);
    EXPECT_FLOAT_EQ(f.health->currentHealth, f.H()) << "never beyond full";
}

// A heal refills the HUD's bar over 1.2 s with a sparkle riding on the end
// of the fill; the sparkle stops once the bar is refilled.
TEST(PlayerHealth, TheBarSparklesAtItsEndWhileAHealRefillsIt) {
    HealthFixture f;
    ASSERT_EQ(f.health->BarSparkle(), nullptr) << "no HUD, no sparkle";
    f.w.race.engine->Instantiate(*Template::Load("HUDCanvas"));
    f.health->Start();  // set up again, now with the game's HUD in the scene
    HudBurst* sparkle = f.health->BarSparkle();
    ASSERT_NE(sparkle, nullptr);
    auto* rect = sparkle->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    f.health->TakeDamage(f.H() * 0.5f, 0.2f, "Test");
    EXPECT_FALSE(sparkle->IsPlaying()) << "only a heal sparkles";
    f.health->GiveExtraHealth(0.3f);
    f.w.Step(30);
    EXPECT_TRUE(sparkle->IsPlaying());
    EXPECT_GT(sparkle->LiveSparks(), 0);
    EXPECT_GT(f.health->BarFill(), 0.55f);
    EXPECT_LT(f.health->BarFill(), 0.75f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, f.health->BarFill()) << "at the end of the fill";
    f.w.Step(40);
    EXPECT_NEAR(f.health->BarFill(), 0.8f, 1e-4f);
    EXPECT_FALSE(sparkle->IsPlaying()) << "stops with the refill";
}

// The same costs through the real physics: the ship is driven into each thing
// and the contact events of the simulation do the rest. Along a wall (the
// ship turned 20° into it and kept pushing) and against a computer ship it
// pays one unit (H/250, H/500) per physics step in contact, never more; an
// obstacle costs a fifth once, on the impact; a meteor kills.
TEST(PlayerHealth, ContactsThroughThePhysicsCostTheirShare) {
    struct Case {
        const char* what;
        const char* cause;
        float unit;        // in units of the full health
        Vec3 thing;        // where it stands, relative to the ship
        Vec3 size;
        float yaw;         // the ship's heading, degrees to the right
        bool keepPushing;  // after the first contact (else it is held still)
        int minUnits, maxUnits;
    } cases[] = {
        {"a side wall, scraped along", "Wall", 1 / 250.0f, {3.0f, 0, 20}, {1, 3, 60}, 20, true, 8, 40},
        {"an obstacle, hit", "Obstacle", 1 / 5.0f, {0, 0, 6}, {2, 3, 1}, 0, false, 1, 1},
        {"a computer ship, pushed against", "Ship", 1 / 500.0f, {0, 0, 5}, {}, 0, true, 8, 40},
        {"a meteor", "Meteor", 0, {0, 0, 6}, {}, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HealthFixture f;
        auto* rb = f.ship->GetComponent<Rigidbody>();
        const Vec3 at(0, 1.2f, 300);
        f.ship->GetTransform().SetPositionAndRotation(at, Rotation::Euler(Vec3(0, c.yaw, 0)));
        rb->isKinematic = false;
        const std::string cause = c.cause;
        if (cause == "Ship") {
            EnemyTestWorld::Hold(*f.w.director->enemyShips[0].Get(), at + c.thing);
        } else if (cause == "Meteor") {
            GameObject* root = f.w.race.engine->CreateObject("Meteors");
            root->SetTag("Meteor");
            GameObject* rock = f.w.race.engine->CreateObject("Meteor_0", &root->GetTransform());
            rock->SetLayer(Layers::NameToLayer("Obstacles"));
            rock->GetTransform().SetPosition(at + c.thing);
            auto* sphere = rock->AddComponent<SphereCollider>();
            sphere->radius = 1.5f;
            sphere->isTrigger = true;
        } else {
            f.w.Region(cause == "Wall" ? "SideWalls" : "Obstacles", at + c.thing, false, c.size);
        }
        const auto& taken = f.health->DamageByCause();
        bool scraped = false;
        int afterContact = 0;
        for (int step = 0; step < 120 && !f.health->IsDead() && afterContact < 25; ++step) {
            const bool touched = taken.count(c.cause) > 0;
            if (!touched || c.keepPushing) rb->SetVelocity(f.ship->GetTransform().Forward() * 12.0f);
            else rb->isKinematic = true;  // held where it bounced: no second impact
            f.w.Step();
            scraped = scraped || f.col->Scraping();
            if (touched) ++afterContact;
        }
        const auto it = taken.find(c.cause);
        if (it == taken.end()) {
            ADD_FAILURE() << "no damage from the contact";
            continue;
        }
        if (cause == "Meteor") {
            EXPECT_FLOAT_EQ(it->second, SpaceShipCollision::kMeteorDamage);
            EXPECT_TRUE(f.health->IsDead());
            EXPECT_EQ(f.col->MeteorHits(), 1);
            continue;
        }
        const float units = it->second / (c.unit * f.H());
        EXPECT_NEAR(units, std::round(units), 1e-3f) << "whole units only";
        EXPECT_GE(units, c.minUnits);
        EXPECT_LE(units, c.maxUnits) << "at most one unit per physics step";
        EXPECT_TRUE(scraped) << "it slid along in scraping mode";
    }
}
