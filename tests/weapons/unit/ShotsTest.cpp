// Bullets and missiles through the real physics: what one hit is worth and
// whom it credits, what a bullet flies through, tunnelling at 100 m/s, and a
// missile's lock, turn limit, impact, lifetime and guidance per launch.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/bullets/BulletScript.h"
#include "weapons/bullets/DontGoThroughThings.h"
#include "weapons/missiles/DestroyGuidedMissile.h"
#include "weapons/missiles/GuidedMissile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nova;
using namespace nova::test;

namespace {

constexpr float kHealth = 1000;

// The guns with one barrel, so one volley is one bullet.
BulletScript& OneGun(WeaponTestWorld& f, float speed = 0) {
    BulletScript& guns = f.Mount<BulletScript>();
    guns.bulletSpawnPoints.resize(1);
    guns.bulletMuzzlePoints.resize(1);
    if (speed > 0) guns.minBulletSpeed = speed;
    return guns;
}

int BulletsFlying(WeaponTestWorld& f) {
    int n = 0;
    for (DontGoThroughThings* b : f.w.race.engine->FindObjectsOfType<DontGoThroughThings>())
        n += b->GetGameObject().ActiveInHierarchy() ? 1 : 0;
    return n;
}

}  // namespace

TEST(Bullets, OneHitIsOneStrikeTimesFourAndTheKillCreditsPlayerBullet) {
    WeaponTestWorld f;
    f.Place(0, Vec3(-0.6f, 0, 25));
    f.Health().currentHealth = kHealth;
    OneGun(f).FireBullet();
    f.Step(40);
    EXPECT_NEAR(kHealth - f.Health().currentHealth, f.Strike() * 4.0f, 1e-3f);
    EXPECT_EQ(WeaponStats::Current().playerHits[0], 1);
    EXPECT_EQ(BulletsFlying(f), 0) << "the bullet ends on the ship";

    f.Health().currentHealth = 1.0f;
    OneGun(f).FireBullet();
    f.Step(40);
    EXPECT_TRUE(f.Health().isDead);
    EXPECT_EQ(f.w.director->killWithBullet, 1);
    EXPECT_EQ(f.w.director->totalKill, 1);
}

// Checkpoints, item and boost regions do not stop a bullet; the bullet leaves
// from inside its own ship's trigger box and never hurts or stops on it.
TEST(Bullets, FlyThroughRaceVolumesAndNeverTouchTheirShip) {
    WeaponTestWorld f;
    f.Place(0, Vec3(-0.6f, 0, 30));
    f.Health().currentHealth = kHealth;
    for (const auto& [kind, z] : {std::pair{"Checkpoints", 8.0f}, {"Items", 14.0f}, {"BoostRegion", 20.0f}})
        f.Box(kind, Vec3(0, 0, z), Vec3(8, 4, 1), true);
    OneGun(f).FireBullet();
    f.Step(40);
    EXPECT_NEAR(kHealth - f.Health().currentHealth, f.Strike() * 4.0f, 1e-3f);
    EXPECT_EQ(WeaponStats::Current().playerHitsTaken[0], 0);
    EXPECT_TRUE(f.Items().SlotEmpty(0)) << "a bullet in an item region picks nothing";
}

// At 100 m/s a bullet moves 2 m per physics step: it still stops at a 0.2 m
// wall (the ship behind is safe) and still meets a ship crossing at 40 m/s.
TEST(Bullets, DoNotTunnelThroughThinWallsOrCrossingShips) {
    {
        WeaponTestWorld f;
        f.Place(0, Vec3(-0.6f, 0, 30));
        f.Health().currentHealth = kHealth;
        f.Box("SideWalls", Vec3(0, 0, 15), Vec3(8, 4, 0.2f), false);
        OneGun(f, 100).FireBullet();
        f.Step(40);
        EXPECT_FLOAT_EQ(f.Health().currentHealth, kHealth) << "wall";
        EXPECT_EQ(BulletsFlying(f), 0) << "wall";
    }
    {
        WeaponTestWorld f;
        f.Health().currentHealth = kHealth;
        Rigidbody& body = *f.Enemy().GetComponent<Rigidbody>();
        // Crossing the line of fire at z = 30 when the bullet gets there (about 0.29 s).
        Vec3 at = kPlayerAt + Vec3(-0.6f - 40.0f * 0.29f, 0, 30);
        f.Enemy().GetTransform().SetPosition(at);
        f.Step();
        OneGun(f, 100).FireBullet();
        for (int i = 0; i < 40; ++i) {
            at.x += 40.0f * 0.02f;
            body.MovePosition(at);
            f.Step();
        }
        EXPECT_NEAR(kHealth - f.Health().currentHealth, f.Strike() * 4.0f, 1e-3f) << "crossing ship";
    }
}

TEST(Missiles, LockOnAShipAheadAndHitItForStrikeTimesThirty) {
    WeaponTestWorld f;
    f.Place(0, Vec3(6, 0, 30));
    f.Health().currentHealth = kHealth;
    ASSERT_TRUE(f.Items().TakeItem(1));
    f.Fire(0, 1);
    EXPECT_TRUE(f.Items().SlotEmpty(0)) << "the press frees the slot";
    DestroyGuidedMissile* m = f.w.race.engine->FindObjectOfType<DestroyGuidedMissile>();
    ASSERT_NE(m, nullptr);
    f.Step(20);
    EXPECT_EQ(m->Target(), &f.Enemy());
    // Listed while it flies (what the autoplay bot asks instead of walking the scene).
    auto listed = [m] {
        const auto& on = DestroyGuidedMissile::Enabled();
        return std::any_of(on.begin(), on.end(), [m](const Ref<DestroyGuidedMissile>& r) { return r.Get() == m; });
    };
    EXPECT_TRUE(listed());
    int steps = 0;
    while (m->Flying() && steps < 150) {
        f.Step();
        ++steps;
    }
    EXPECT_LT(steps, 150) << "hit within 3 s";
    f.Step(150);  // the blast and the smoke over, the missile waits in the pool, switched off
    EXPECT_FALSE(m->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(listed());
    EXPECT_NEAR(kHealth - f.Health().currentHealth, f.Strike() * 30.0f, 1e-3f);

    f.Health().currentHealth = 1.0f;
    ASSERT_TRUE(f.Items().TakeItem(1));
    f.Fire(0, 1);
    f.Step(150);
    EXPECT_TRUE(f.Health().isDead);
    EXPECT_EQ(f.w.director->killWithMissile, 1);
}

// A target behind the ship at lock-on: the missile turns at most 30° a step
// (until it is within √5 m) and still gets it.
TEST(Missiles, TurnNoFasterThanTheLimitTowardsATargetBehind) {
    WeaponTestWorld f;
    f.Place(0, Vec3(0, 0, -20));
    f.Health().currentHealth = kHealth;
    GuidedMissile& launcher = f.Mount<GuidedMissile>();
    DestroyGuidedMissile* m = launcher.FireGuidedMissile();
    ASSERT_NE(m, nullptr);
    const Transform& point = launcher.missilePoint->GetTransform();
    m->StartHoming(point.Position(), point.Forward());
    m->Arm();
    EXPECT_TRUE(m->TargetBack());
    Quat last = m->GetTransform().Rotation();
    float largest = 0;
    for (int i = 0; i < 150 && m->Flying(); ++i) {
        f.Step();
        const Vec3 to = f.Enemy().GetTransform().Position() - m->GetTransform().Position();
        const Quat now = m->GetTransform().Rotation();
        if (glm::dot(to, to) > 5.0f) largest = std::max(largest, Rotation::Angle(last, now));
        last = now;
    }
    EXPECT_LE(largest, 30.0f + 1e-3f);
    EXPECT_GT(largest, 5.0f) << "it did turn";
    EXPECT_NEAR(kHealth - f.Health().currentHealth, f.Strike() * 30.0f, 1e-3f);
}

// With nothing in reach the missile flies straight, speeding up twice as fast,
// to at most 55 m/s, and goes off by itself after 10 s.
TEST(Missiles, WithoutATargetFlyStraightAndEndAfterTheirLifetime) {
    WeaponTestWorld f;
    GuidedMissile& launcher = f.Mount<GuidedMissile>();
    DestroyGuidedMissile* m = launcher.FireGuidedMissile();
    ASSERT_NE(m, nullptr);
    const Transform& point = launcher.missilePoint->GetTransform();
    m->StartHoming(point.Position(), point.Forward());
    EXPECT_EQ(m->Target(), nullptr);
    const float start = m->Speed();
    f.Step(50);
    EXPECT_NEAR(m->Speed(), std::min(55.0f, start + 20.0f), 0.5f);
    f.Step(420);  // 9.4 s in all
    EXPECT_TRUE(m->Flying());
    f.Step(40);
    EXPECT_FALSE(m->Flying());
}

// Two missiles from one launcher, the second fired while the first flies:
// each keeps its own guidance and both reach the ship off to the side.
TEST(Missiles, TwoLaunchesEachKeepTheirOwnGuidance) {
    WeaponTestWorld f;
    f.Place(0, Vec3(14, 0, 24));
    f.Health().currentHealth = kHealth;
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_TRUE(f.Items().TakeItem(1));
        f.Fire(0, 1);
        f.Step(5);
    }
    EXPECT_EQ(f.Mount<GuidedMissile>().Launches(), 2);
    f.Step(200);
    EXPECT_NEAR(kHealth - f.Health().currentHealth, 2 * f.Strike() * 30.0f, 1e-3f);
    EXPECT_EQ(WeaponStats::Current().playerHits[1], 2);
}

// A volley waiting for its moment when the ship dies is not fired, and the
// item is gone.
TEST(Bullets, NoVolleyAfterDeath) {
    WeaponTestWorld f;
    ASSERT_TRUE(f.Items().TakeItem(0));
    f.buttons[0]->Press();
    f.Step(2);  // the first volley waits its 0.13 s
    f.w.director->raceState.PlayerDied();
    f.Step(20);
    EXPECT_EQ(f.Mount<BulletScript>().Volleys(), 0);
    EXPECT_EQ(BulletsFlying(f), 0);
    EXPECT_TRUE(f.Items().SlotEmpty(0));
}

// A computer ship's missiles homing on the player's ship count once each in the
// missile warning, and each gives its count back once when it is done: on a
// hit, and when the player's ship goes down under it and it turns away.
TEST(Missiles, EachMissileHomingOnThePlayerCountsOnceInTheWarning) {
    WeaponTestWorld f;
    f.Place(0, Vec3(0, 0, -25));
    GuidedMissile* launcher = nullptr;
    for (WeaponMount* m : f.Enemy().GetComponentsInChildren<WeaponMount>(true))
        if (auto* g = dynamic_cast<GuidedMissile*>(m)) launcher = g;
    ASSERT_NE(launcher, nullptr) << "computer ships carry a missile launcher";
    int& warning = f.w.director->playerAlertCounter;
    auto launch = [&] {
        DestroyGuidedMissile* m = launcher->FireGuidedMissile();
        const Transform& ship = f.Enemy().GetTransform();
        if (m) m->StartHoming(ship.Position(), ship.Forward());
        return m;
    };
    DestroyGuidedMissile* first = launch();
    DestroyGuidedMissile* second = launch();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Target(), &f.Player());
    EXPECT_EQ(warning, 2);
    f.Step(3);
    EXPECT_EQ(warning, 2) << "counted once per missile, not per step";
    first->DestroyMissile(nullptr);
    first->DestroyMissile(nullptr);
    EXPECT_EQ(warning, 1) << "a blast gives its count back once";
    // The player's ship goes down under the second: it turns to another ship.
    for (Collider* c : f.Player().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
    f.Step(2);
    EXPECT_NE(second->Target(), &f.Player());
    EXPECT_EQ(warning, 0);
}

// The player's volleys count for the input that pressed the slot's button;
// a computer ship's shots count for none.
TEST(Bullets, EachVolleyCountsForTheInputThatPressedItsSlot) {
    WeaponTestWorld f;
    FireInputs::Current().Reset();
    ASSERT_TRUE(f.Items().TakeItem(0));
    f.buttons[0]->Press(FireSource::Gamepad);
    f.Step(30);
    f.buttons[0]->Release();
    const int volleys = f.Mount<BulletScript>().Volleys();
    ASSERT_GT(volleys, 0);
    const FireInputs& counted = FireInputs::Current();
    EXPECT_EQ(counted.shots[static_cast<std::size_t>(FireSource::Gamepad)], volleys);
    EXPECT_EQ(counted.shots[static_cast<std::size_t>(FireSource::Keyboard)], 0);
    EXPECT_EQ(counted.presses[static_cast<std::size_t>(FireSource::Gamepad)], 1);
    for (WeaponMount* m : f.Enemy().GetComponentsInChildren<WeaponMount>(true))
        if (auto* guns = dynamic_cast<BulletScript*>(m)) guns->FireBullet();
    EXPECT_EQ(counted.shots[static_cast<std::size_t>(FireSource::Gamepad)], volleys) << "a computer ship's volley";
}
