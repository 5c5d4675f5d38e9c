// A computer ship's contacts: wall scraping and its growing avoidance, ship
// contacts (damage, credit, no avoidance beside a wall), the obstacle timeout
// and the boost restart. The handlers are fed contacts directly, so each case
// is exactly the situation it names.
#include "enemy/collision/EnemyAICollision.h"
#include "enemy/health/EnemyAIHealth.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

const Vec3 kShipAt(0, 1.0f, 100);

struct CollisionFixture {
    explicit CollisionFixture(int enemies = 1)
        : w(std::vector<LevelEnemies>(static_cast<std::size_t>(enemies), LevelEnemies{"EnemyShips/Comet", EnemyDifficulty::Easy})) {
        for (int i = 0; i < enemies; ++i)
            EnemyTestWorld::Hold(w.Enemy(i).GetGameObject(), kShipAt + Vec3(20.0f * static_cast<float>(i), 0, 0));
        w.Step();
    }
    GameObject& Ship(int i = 0) { return w.Enemy(i).GetGameObject(); }
    EnemyAIControl& ai(int i = 0) { return w.Enemy(i); }
    EnemyAICollision& col(int i = 0) { return *Ship(i).GetComponent<EnemyAICollision>(); }
    EnemyAIHealth& health(int i = 0) { return *Ship(i).GetComponent<EnemyAIHealth>(); }

    // A static box below a root tagged `tag`, on the layer of that name when there is one.
    GameObject* Static(const std::string& tag, const Vec3& at, Vec3 size = Vec3(1, 2, 1)) {
        GameObject* root = w.race.engine->CreateObject(tag + "Root");
        root->SetTag(tag);
        GameObject* o = w.race.engine->CreateObject(tag, &root->GetTransform());
        if (Layers::NameToLayer(tag) >= 0) o->SetLayer(Layers::NameToLayer(tag));
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    static Collision Contact(GameObject& other, const Vec3& point) {
        Collision c;
        c.collider = other.GetComponentInChildren<Collider>(true);
        c.gameObject = &other;
        c.contactCount = 1;
        c.contacts[0].point = point;
        return c;
    }

    EnemyTestWorld w;
};

}  // namespace

// Scraping a wall: the ship turns away from the contact point with
// sensitivity 4, growing by 2 per second of contact, and 4 again once it
// leaves; rotation is frozen (direct yaw) while it scrapes and free after.
TEST(EnemyCollision, SideWallAvoidanceGrowsWhileScrapingAndResetsOnLeaving) {
    struct Case {
        const char* name;
        float side;   // wall on the ship's right (+1) or left (-1)
        int steps;    // physics steps of contact
    } cases[] = {{"right, first touch", 1, 1}, {"left, first touch", -1, 1}, {"right, one second", 1, 50},
                 {"left, two seconds", -1, 100}};
    for (const Case& c : cases) {
        CollisionFixture f;
        GameObject* wall = f.Static("SideWalls", kShipAt + Vec3(c.side * 3, 0, 0));
        const Vec3 point = kShipAt + Vec3(c.side * 1.2f, 0, 0);
        const float dt = Time::DeltaTime();
        ASSERT_GT(dt, 0.0f);
        f.col().OnCollisionEnter(CollisionFixture::Contact(*wall, point));
        EXPECT_TRUE(f.col().RotationFrozen()) << c.name;
        EXPECT_FALSE(f.ai().g_SpaceShipController->usePhysicsForYawRot) << c.name;
        for (int i = 0; i < c.steps; ++i) f.col().OnCollisionStay(CollisionFixture::Contact(*wall, point));
        // The offset of the last step used the sensitivity before that step's growth.
        const float expected = 4.0f + 2.0f * dt * static_cast<float>(c.steps - 1);
        EXPECT_NEAR(f.ai().avoidPathOffset, -c.side * expected, 1e-3f) << c.name;
        EXPECT_NEAR(f.ai().avoidTime, Time::GameTime() + 1.0, 1e-3) << c.name;
        EXPECT_NEAR(f.col().SideWallsAvoidSens(), 4.0f + 2.0f * dt * static_cast<float>(c.steps), 1e-3f) << c.name;
        EXPECT_NEAR(f.health().currentHealth, f.health().startingHealth * (1.0f - c.steps / 250.0f), 1e-2f) << c.name;
        f.col().OnCollisionExit(CollisionFixture::Contact(*wall, point));
        EXPECT_FALSE(f.col().RotationFrozen()) << c.name;
        EXPECT_TRUE(f.ai().g_SpaceShipController->usePhysicsForYawRot) << c.name;
        EXPECT_FLOAT_EQ(f.col().SideWallsAvoidSens(), 4.0f) << c.name;
    }
}

// Rubbing against another ship: the player costs a full wall unit per step and
// a kill credits "PlayerShip" (a smash); another computer ship costs half and
// credits nobody. Beside a wall the ship does not steer away from the other.
TEST(EnemyCollision, ShipContactDamageCreditAndAvoidance) {
    struct Case {
        const char* name;
        bool player;       // the other ship is the player's
        bool wallBeside;   // a side wall within the sideways ray
        float unitShare;   // of the wall unit per step
        int smashes;       // player's smash count after a kill
        bool avoids;
    } cases[] = {
        {"player ship, open road", true, false, 1.0f, 1, true},
        {"computer ship, open road", false, false, 0.5f, 0, true},
        {"player ship beside a wall", true, true, 1.0f, 1, false},
        {"computer ship beside a wall", false, true, 0.5f, 0, false},
    };
    for (const Case& c : cases) {
        CollisionFixture f(2);
        // The sideways ray reaches half a metre either side of the ship's centre.
        if (c.wallBeside) f.Static("SideWalls", kShipAt + Vec3(0.6f, 0, 0), Vec3(0.6f, 3, 8));
        f.w.Step();  // the wall joins the physics world
        GameObject& other = c.player ? f.w.Player() : f.Ship(1);
        other.GetTransform().SetPosition(kShipAt + Vec3(-2, 0, 1));
        f.ai().avoidTime = 0;
        const float unit = f.col().SideWallsDamage();
        ASSERT_GT(unit, 0.0f);
        const float before = f.health().currentHealth;
        f.col().OnCollisionEnter(CollisionFixture::Contact(other, kShipAt));
        f.col().OnCollisionStay(CollisionFixture::Contact(other, kShipAt));
        EXPECT_NEAR(before - f.health().currentHealth, unit * c.unitShare, 1e-4f) << c.name;
        EXPECT_TRUE(f.col().RotationFrozen()) << c.name;
        if (c.avoids) {
            EXPECT_GT(f.ai().avoidTime, Time::GameTime()) << c.name;
            EXPECT_FLOAT_EQ(f.ai().avoidPathOffset, 3.0f) << c.name << ": the other is on the left, so steer right";
        } else {
            EXPECT_EQ(f.ai().avoidTime, 0.0f) << c.name;
        }
        // Grind on until the ship dies: the credit goes by who rubbed.
        for (int i = 0; i < 1000 && !f.health().isDead; ++i) f.col().OnCollisionStay(CollisionFixture::Contact(other, kShipAt));
        ASSERT_TRUE(f.health().isDead) << c.name;
        EXPECT_EQ(f.w.director->smashing, c.smashes) << c.name;
        EXPECT_EQ(f.w.director->totalKill, c.smashes) << c.name;
    }
}

// Pinned on an obstacle for 15 s the ship is put back on the track; leaving
// the obstacle earlier starts the count again.
TEST(EnemyCollision, ObstacleTimeoutPutsTheShipBackAndLeavingResetsIt) {
    struct Case {
        const char* name;
        std::vector<float> spells;  // seconds of contact, separated by leaving
        int recoveries;
    } cases[] = {{"one spell of 15 s", {15.05f}, 1},
                 {"14 s, leave, 14 s", {14.0f, 14.0f}, 0},
                 {"10 s, leave, 15 s", {10.0f, 15.05f}, 1},
                 {"31 s", {30.1f}, 2}};
    for (const Case& c : cases) {
        CollisionFixture f;
        f.health().isShieldTaken = true;  // obstacles hurt a lot; this is about the clock
        GameObject* obstacle = f.Static("Obstacles", kShipAt + Vec3(0, 0, 3));
        const float dt = Time::DeltaTime();
        for (float seconds : c.spells) {
            f.col().OnCollisionEnter(CollisionFixture::Contact(*obstacle, kShipAt));
            for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i)
                f.col().OnCollisionStay(CollisionFixture::Contact(*obstacle, kShipAt));
            EXPECT_NEAR(std::fabs(f.ai().avoidPathOffset), 30.0f, 1e-4f) << c.name;
            f.col().OnCollisionExit(CollisionFixture::Contact(*obstacle, kShipAt));
            EXPECT_EQ(f.col().ResetCounter(), 0.0f) << c.name;
        }
        EXPECT_EQ(f.col().Recoveries(), c.recoveries) << c.name;
    }
}

// Leaving the track through two boundary volumes where they overlap enters
// both in one step: the ship is put back once; a later exit puts it back again.
TEST(EnemyCollision, OneFallThroughOverlappingBoundariesIsOneReturn) {
    CollisionFixture f;
    GameObject* a = f.Static("TrackBoundary", kShipAt + Vec3(0, -20, 0));
    GameObject* b = f.Static("TrackBoundary", kShipAt + Vec3(0, -20, 1));
    f.col().OnTriggerEnter(*a->GetComponent<Collider>());
    f.col().OnTriggerEnter(*b->GetComponent<Collider>());
    EXPECT_EQ(f.col().Recoveries(), 1);
    f.w.Step();
    f.col().OnTriggerEnter(*a->GetComponent<Collider>());
    EXPECT_EQ(f.col().Recoveries(), 2);
}

// A second boost region during a boost starts the boost again from its kick.
TEST(EnemyCollision, SecondBoostRegionRestartsTheBoostFromTheKick) {
    CollisionFixture f;
    GameObject* region = f.Static("BoostRegion", kShipAt + Vec3(0, 0, 40), Vec3(4, 2, 10));
    Collider& boost = *region->GetComponent<Collider>();
    f.w.director->raceState.CountedDown();
    f.col().OnTriggerEnter(boost);
    EXPECT_TRUE(f.col().Boosting());
    EXPECT_EQ(f.col().Boosters(), 1);
    f.w.Step(40);  // past the 0.5 s kick, into the main boost
    EXPECT_GE(f.col().BoostKick(), 0.5f);
    EXPECT_TRUE(f.col().Boosting());
    f.col().OnTriggerEnter(boost);
    EXPECT_EQ(f.col().Boosters(), 2);
    EXPECT_LT(f.col().BoostKick(), 0.05f) << "the kick starts over";
    f.w.Step(10);
    EXPECT_GT(f.col().BoostKick(), 0.1f);
    EXPECT_LT(f.col().BoostKick(), 0.5f);
    // 0.5 s kick + 3.5 s main + 1.5 s fade after the restart, then it ends.
    f.w.Step(5 * 50 + 20);
    EXPECT_FALSE(f.col().Boosting());
    EXPECT_EQ(f.col().Boosters(), 0);
}

// Shots and meteors that reach the ship: damage by the shooter's strike and
// the item's power, credited by the shooter; the ship's own shots never count.
TEST(EnemyCollision, ShotsAndMeteorsDamageTheShip) {
    struct Case {
        const char* name;
        const char* shooterTag;  // root of the shot; "" = this very ship
        const char* shotTag;
        bool stay;               // beams hurt every step of contact
        float power;
        bool meteor;
    } cases[] = {
        {"player bullet", "Player", "Bullet", false, 4.0f, false},
        {"enemy bullet", "Enemy", "Bullet", false, 4.0f, false},
        {"own bullet", "", "Bullet", false, 0.0f, false},
        {"player plasma beam", "Player", "PlasmaBeam", true, 0.84f, false},
        {"enemy lightning", "Enemy", "LightningGun", true, 1.0f, false},
        {"meteor", "Meteor", "Untagged", false, 0.0f, true},
    };
    for (const Case& c : cases) {
        CollisionFixture f;
        Engine& e = *f.w.race.engine;
        // shooter root / model named "Comet" / (beam object) / shot
        GameObject* root = std::string(c.shooterTag).empty() ? &f.Ship() : e.CreateObject("Shooter");
        if (!std::string(c.shooterTag).empty()) root->SetTag(c.shooterTag);
        GameObject* model = e.CreateObject("Comet", &root->GetTransform());
        GameObject* holder = c.stay ? e.CreateObject("Beam", &model->GetTransform()) : model;
        GameObject* shot = e.CreateObject("Shot", &holder->GetTransform());
        shot->SetTag(c.shotTag);
        auto* box = shot->AddComponent<BoxCollider>();
        box->isTrigger = true;
        const float before = f.health().currentHealth;
        if (c.stay) f.col().OnTriggerStay(*box);
        else f.col().OnTriggerEnter(*box);
        const float lost = before - f.health().currentHealth;
        if (c.meteor) {
            EXPECT_TRUE(f.health().isDead) << c.name;
            EXPECT_EQ(f.w.director->totalKill, 0) << c.name;
            continue;
        }
        const float factor = std::string(c.shooterTag).empty()
                                 ? 0.0f
                                 : f.w.director->CheckShipDamageFactor("Comet", c.shooterTag);
        EXPECT_NEAR(lost, factor * c.power, 1e-4f) << c.name;
        if (!std::string(c.shooterTag).empty()) {
            EXPECT_GT(lost, 0.0f) << c.name;
        }
    }
}
