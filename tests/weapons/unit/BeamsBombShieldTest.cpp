// The beams (damage per physics step while on target, stopped by walls, the
// lightning bolt's points), the bomb's blast by distance and the shield's time.
#include "engine/physics/Rigidbody.h"
#include "state/GameController.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/beams/LightningGunScript.h"
#include "weapons/beams/PlasmaBeamScript.h"
#include "weapons/bomb/Bomb.h"
#include "weapons/shield/ShieldScript.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {
constexpr float kHealth = 1000;
}

// Both beams on a ship 20 m ahead: 0.84 × strike per beam and physics step
// (the first frame spawns the beams and the first step of contact is their
// enter), nothing once the button is let go.
TEST(Beams, PlasmaHurtsEveryStepOnTargetAndStopsWhenClosed) {
    WeaponTestWorld f;
    f.Place(0, Vec3(0, 0, 20));
    f.Health().currentHealth = kHealth;
    ASSERT_TRUE(f.Items().TakeItem(3));
    constexpr int kSteps = 50;
    f.Fire(0, kSteps);
    PlasmaBeamScript& beam = f.Mount<PlasmaBeamScript>();
    const float perStep = beam.BeamCount() * 0.84f * f.Strike();
    const float lost = kHealth - f.Health().currentHealth;
    EXPECT_GE(lost, (kSteps - 3) * perStep - 1e-3f);
    EXPECT_LE(lost, kSteps * perStep + 1e-3f);
    f.Step();
    EXPECT_FALSE(beam.Open());
    const float afterClose = f.Health().currentHealth;
    f.Step(20);
    EXPECT_FLOAT_EQ(f.Health().currentHealth, afterClose);
}

TEST(Beams, AWallShieldsTheShipBehindIt) {
    for (const bool lightning : {false, true}) {
        SCOPED_TRACE(lightning ? "lightning gun" : "plasma beam");
        WeaponTestWorld f;
        f.Place(0, Vec3(0, 0, 20));
        f.Health().currentHealth = kHealth;
        f.Box("SideWalls", Vec3(0, 0, 10), Vec3(8, 4, 0.5f), false);
        ASSERT_TRUE(f.Items().TakeItem(lightning ? 5 : 3));
        f.Fire(0, 30);
        EXPECT_FLOAT_EQ(f.Health().currentHealth, kHealth);
        BeamBattery& b = lightning ? static_cast<BeamBattery&>(f.Mount<LightningGunScript>())
                                   : static_cast<BeamBattery&>(f.Mount<PlasmaBeamScript>());
        ASSERT_GT(b.BeamCount(), 0);
        EXPECT_LT(b.BeamLength(0), 10.0f);
    }
}

// A beam that meets nothing is drawn 50 m but hurts to 100 m.
TEST(Beams, AMissReachesTwiceAsFarAsItIsDrawn) {
    WeaponTestWorld f;
    f.Place(0, Vec3(0, 0, 80));
    f.Health().currentHealth = kHealth;
    ASSERT_TRUE(f.Items().TakeItem(3));
    f.Fire(0, 10);
    EXPECT_LT(f.Health().currentHealth, kHealth);
}

TEST(Beams, TheLightningBoltHasItsPointsPerTenMetres) {
    struct Case {
        float length;
        int perTen;
        std::size_t points;
    } cases[] = {{1.5f, 3, 2}, {6.0f, 3, 2}, {10.0f, 3, 3}, {30.0f, 3, 9}, {50.0f, 6, 30}};
    std::vector<Vec3> out;
    for (const Case& c : cases) {
        LightningGunScript::OnOscillate(out, c.length, c.perTen, 0.1f);
        ASSERT_EQ(out.size(), c.points) << c.length;
        EXPECT_EQ(out.front(), Vec3(0.0f));
        EXPECT_EQ(out.back(), Vec3(0, 0, c.length));
        for (const Vec3& p : out) EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 0.1f);
    }
}

// The blast hurts by the distance to each collider's nearest surface: full at
// 0, half at 6 m, nothing from 12 m; its dropper's ship too; the player's bomb
// credits "PlayerBomb".
TEST(Bombs, HurtByDistanceTheirOwnShipIncludedAndCreditTheKill) {
    auto blast = [](WeaponTestWorld& f, GameObject& dropper, const Vec3& at, float power) {
        GameObject* o = ShotPool::Scene().Take("Weapons/Bomb", at, Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        o->GetComponent<Rigidbody>()->isKinematic = true;  // it goes off where it was dropped
        o->GetComponent<Bomb>()->Drop(dropper, power, 12, 6.5f, "Weapons/BombBlast");
        f.Step(30);
    };
    for (const float gap : {0.0f, 6.0f, 12.0f, 13.0f}) {
        SCOPED_TRACE(gap);
        WeaponTestWorld f;
        f.Place(0, Vec3(0, 0, 40));
        f.Health().currentHealth = kHealth;
        // The ship's trigger box reaches 1.0 m to the left of its centre.
        const Vec3 at = f.Enemy().GetTransform().Position() - Vec3(1.0f + gap, 0, 0);
        blast(f, f.Player(), at, 50);
        EXPECT_NEAR(kHealth - f.Health().currentHealth, (1.0f - std::min(gap / 12.0f, 1.0f)) * 50 * f.Strike(), 0.05f);
    }
    WeaponTestWorld f;
    f.Place(0, Vec3(0, 0, 40));
    f.Health().currentHealth = kHealth;
    blast(f, f.Enemy(), f.Enemy().GetTransform().Position(), 50);
    EXPECT_NEAR(kHealth - f.Health().currentHealth, 50 * f.w.director->CheckShipDamageFactor("Comet", "Enemy"), 0.05f)
        << "its own bomb";
    blast(f, f.Player(), f.Player().GetTransform().Position(), 50);
    EXPECT_EQ(WeaponStats::Current().playerHitsTaken[4], 1) << "the player's own bomb reaches the player";
    f.Health().currentHealth = 1;
    blast(f, f.Player(), f.Enemy().GetTransform().Position(), 50);
    EXPECT_TRUE(f.Health().isDead);
    EXPECT_EQ(f.w.director->killWithBomb, 1);
}

// Raised by one press, up for the weapon time whether the button is held or
// not, paused time not counted; then down and the slot free.
TEST(Shields, StayUpForTheWeaponTimeAndThenDrop) {
    WeaponTestWorld f;
    const float weaponTime = f.w.director->weaponTime;
    ASSERT_GT(weaponTime, 0.5f);
    const int before = GameController::Instance()->usingShield;
    ASSERT_TRUE(f.Items().TakeItem(2));
    f.Step(10);
    EXPECT_FALSE(f.w.director->isShieldTaken) << "armed, not up";
    f.Fire(0, 1);
    EXPECT_TRUE(f.w.director->isShieldTaken);
    EXPECT_TRUE(f.Mount<ShieldScript>().bubble->ActiveInHierarchy());
    EXPECT_EQ(GameController::Instance()->usingShield, before + 1);
    f.Step(static_cast<int>((weaponTime - 0.3f) / 0.02f));
    f.w.director->raceState.Pause();
    f.Step(100);
    EXPECT_TRUE(f.w.director->isShieldTaken) << "a pause holds the time";
    f.w.director->raceState.Resume();
    f.Step(30);
    EXPECT_FALSE(f.w.director->isShieldTaken);
    EXPECT_FALSE(f.Mount<ShieldScript>().bubble->ActiveInHierarchy());
    EXPECT_TRUE(f.Items().SlotEmpty(0));
}
