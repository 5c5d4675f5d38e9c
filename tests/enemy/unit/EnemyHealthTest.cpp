// A computer ship's health: what damage is ignored, what kills and who gets
// the credit, and the death, wreck, respawn and blink with the race ending or
// pausing on the way.
#include "enemy/health/EnemyAIHealth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

const Vec3 kShipAt(0, 1.0f, 100);

struct HealthFixture {
    HealthFixture() : w({{"EnemyShips/Comet", EnemyDifficulty::Normal}}) {
        EnemyTestWorld::Hold(ship(), kShipAt);
        w.Step();
    }
    GameObject& ship() { return w.Enemy().GetGameObject(); }
    EnemyAIHealth& h() { return *ship().GetComponent<EnemyAIHealth>(); }
    GameObject* Colliders() { return &ship().GetTransform().Find("Colliders")->GetGameObject(); }
    void Seconds(float s) { w.Step(static_cast<int>(s / 0.02f + 0.5f)); }
    // Dies, drifts, lies as a wreck and respawns: 0.2 + 0.3 + 1.5 s.
    void KillAndRespawn() {
        h().TakeDamage(h().currentHealth, "");
        Seconds(2.1f);
    }
    EnemyTestWorld w;
};

}  // namespace

TEST(EnemyHealth, StartsFullWithTheDirectorsValueAndFillsTheBar) {
    HealthFixture f;
    EXPECT_GT(f.h().startingHealth, 0.0f);
    EXPECT_FLOAT_EQ(f.h().startingHealth, f.w.Enemy().ShipData().startingHealth);
    EXPECT_FLOAT_EQ(f.h().currentHealth, f.h().startingHealth);
    ASSERT_NE(f.h().healthBar, nullptr);
    ASSERT_NE(f.h().canvas, nullptr);
    f.h().TakeDamage(f.h().startingHealth * 0.25f, "");
    EXPECT_NEAR(f.h().healthBar->FillAmount(), 0.75f, 1e-5f);
}

// Damage with the shield up, while dead or while blinking changes nothing.
TEST(EnemyHealth, ShieldDeathAndBlinkIgnoreDamage) {
    struct Case {
        const char* name;
        void (*arrange)(HealthFixture&);
    } cases[] = {
        {"shield up", [](HealthFixture& f) { f.h().SetShieldTaken(true); }},
        {"dead", [](HealthFixture& f) { f.h().TakeDamage(f.h().currentHealth, ""); }},
        {"blinking after respawn", [](HealthFixture& f) { f.KillAndRespawn(); }},
    };
    for (const Case& c : cases) {
        HealthFixture f;
        c.arrange(f);
        const float before = f.h().currentHealth;
        const bool dead = f.h().isDead;
        f.h().TakeDamage(1e6f, "PlayerBullet");
        EXPECT_FLOAT_EQ(f.h().currentHealth, before) << c.name;
        EXPECT_EQ(f.h().isDead, dead) << c.name;
        EXPECT_EQ(f.w.director->killWithBullet, 0) << c.name;
    }
}

// Exactly zero kills; the kill is credited by the text the damage carries.
TEST(EnemyHealth, KillsAtZeroAndCreditsOnlyThePlayersWeapons) {
    struct Case {
        const char* whoKill;
        float overshoot;  // damage beyond the remaining health
        int bulletKills, totalKills;
    } cases[] = {
        {"PlayerBullet", 0.0f, 1, 1}, {"PlayerBullet", 5.0f, 1, 1}, {"EnemyBullet", 0.0f, 0, 0},
        {"", 0.0f, 0, 0},             {"EnemyShip", 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        HealthFixture f;
        f.h().TakeDamage(f.h().currentHealth - 1.0f, "PlayerBullet");
        EXPECT_FALSE(f.h().isDead) << c.whoKill;
        f.h().TakeDamage(1.0f + c.overshoot, c.whoKill);
        EXPECT_TRUE(f.h().isDead) << c.whoKill;
        EXPECT_TRUE(f.w.Enemy().IsDead()) << "the control sees the death: " << c.whoKill;
        EXPECT_EQ(f.w.director->killWithBullet, c.bulletKills) << c.whoKill;
        EXPECT_EQ(f.w.director->totalKill, c.totalKills) << c.whoKill;
    }
}

// Death to respawn: burnt look, wreck frozen without colliders, then back
// with full health, colliders and a blink, and invulnerable for 4 s.
TEST(EnemyHealth, DeathWreckRespawnAndBlink) {
    HealthFixture f;
    MeshRenderer* model = f.h().meshRenderers.at(0);
    const auto original = model->SharedMaterials();
    f.h().TakeDamage(f.h().currentHealth, "");
    EXPECT_EQ(model->SharedMaterial(), f.w.director->deathMat);
    EXPECT_FALSE(f.h().canvas->Enabled());
    f.Seconds(0.7f);
    Rigidbody* rb = f.ship().GetComponent<Rigidbody>();
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(f.Colliders()->ActiveSelf());
    f.Seconds(1.4f);
    EXPECT_FALSE(f.h().isDead);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::None);
    EXPECT_TRUE(f.Colliders()->ActiveSelf());
    EXPECT_TRUE(f.h().canvas->Enabled());
    EXPECT_FLOAT_EQ(f.h().currentHealth, f.h().startingHealth);
    EXPECT_TRUE(f.h().IsDeathBlinkOn());
    ASSERT_EQ(f.h().VisibleMeshRenderer(), model);
    // The blink runs on the renderer's own blink material, alpha between 0.2 and 1.
    Material* blink = model->SharedMaterial().get();
    EXPECT_NE(blink, f.h().deathBlinkMat.get()) << "each ship blinks on its own copy";
    float lowest = 1;
    for (int i = 0; i < 20; ++i) {
        f.w.Step();
        lowest = std::min(lowest, blink->GetFloat("_MainAlpha"));
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GE(lowest, 0.2f - 1e-3f);
    f.Seconds(3.0f);
    EXPECT_TRUE(f.h().IsDeathBlinkOn());
    f.Seconds(0.8f);
    EXPECT_FALSE(f.h().IsDeathBlinkOn());
    EXPECT_EQ(model->SharedMaterials(), original);
    f.h().TakeDamage(1.0f, "");
    EXPECT_FLOAT_EQ(f.h().currentHealth, f.h().startingHealth - 1.0f);
}

// A ship whose race is marked over while it dies stays a frozen wreck.
TEST(EnemyHealth, RaceOverWhileDyingLeavesAFrozenWreck) {
    for (float markedAfter : {0.1f, 0.6f, 1.9f}) {
        HealthFixture f;
        f.h().TakeDamage(f.h().currentHealth, "");
        f.Seconds(markedAfter);
        static_cast<RaceModeShip&>(f.h()).MarkFinished();
        f.Seconds(6.0f);
        EXPECT_TRUE(f.h().isDead) << markedAfter;
        EXPECT_TRUE(f.h().isEnemyFinishedGame) << markedAfter;
        EXPECT_EQ(f.ship().GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll) << markedAfter;
        EXPECT_FALSE(f.Colliders()->ActiveSelf()) << markedAfter;
        EXPECT_FALSE(f.h().IsDeathBlinkOn()) << markedAfter;
        EXPECT_EQ(f.w.Enemy().currentState, &f.w.Enemy().patrolState) << markedAfter;
    }
}

// Pausing during the blink extends the invulnerability by the paused time.
TEST(EnemyHealth, PauseDuringTheBlinkExtendsInvulnerability) {
    HealthFixture f;
    f.KillAndRespawn();
    ASSERT_TRUE(f.h().IsDeathBlinkOn());
    f.Seconds(1.0f);
    f.w.director->raceState.Pause();
    f.Seconds(2.5f);
    f.w.director->raceState.Resume();
    f.Seconds(2.5f);  // 3.5 s unpaused, 6 s since the respawn
    EXPECT_TRUE(f.h().IsDeathBlinkOn());
    f.h().TakeDamage(1.0f, "");
    EXPECT_FLOAT_EQ(f.h().currentHealth, f.h().startingHealth);
    f.Seconds(0.6f);
    EXPECT_FALSE(f.h().IsDeathBlinkOn());
}

// The blink stops at once when the race ends, with the ship's own look back.
TEST(EnemyHealth, BlinkStopsWhenTheRaceEnds) {
    HealthFixture f;
    MeshRenderer* model = f.h().meshRenderers.at(0);
    const auto original = model->SharedMaterials();
    f.KillAndRespawn();
    ASSERT_TRUE(f.h().IsDeathBlinkOn());
    f.w.director->raceState.PlayerFinished();
    f.w.Step(2);
    EXPECT_FALSE(f.h().IsDeathBlinkOn());
    EXPECT_EQ(model->SharedMaterials(), original);
    EXPECT_EQ(f.h().VisibleMeshRenderer(), nullptr);
}
