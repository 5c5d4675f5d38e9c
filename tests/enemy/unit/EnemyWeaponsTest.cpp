// The computer ships' own weapons on their game templates, through the real
// physics: a missile dropping a target that finishes or is knocked out (and
// never taking it back), and the beams hurting as far as they reach, 23 m,
// not beyond.
#include "enemy/weapons/EnemyWeaponMounts.h"
#include "engine/physics/CapsuleCollider.h"
#include "flight/health/PlayerHealth.h"
#include "race/modes/ClassicEndingGame.h"
#include "race/modes/KnockoutEndingGame.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/missiles/DestroyGuidedMissile.h"
#include "weapons/shots/Shot.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

template <typename T>
T* MountOn(GameObject& ship) {
    for (WeaponMount* m : ship.GetComponentsInChildren<WeaponMount>(true))
        if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
}

}  // namespace

// Computer ship 0 launches at ship 1 just ahead; ship 1 leaves the race (it
// finishes a classic race, or is knocked out), so the missile turns to ship 2;
// ship 2 leaves too, and the missile takes the player's ship, never one of
// the two that are out. The missile state's own search skips them as well.
TEST(EnemyMissiles, DropATargetThatFinishesOrIsKnockedOut) {
    struct Case {
        const char* what;
        bool knockout;
    } cases[] = {{"classic finish", false}, {"knockout elimination", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponTestWorld f(3);
        f.Place(0, Vec3(20, 0, -10));
        f.Place(1, Vec3(20, 0, 2));
        f.Place(2, Vec3(24, 0, 8));
        GameObject* ending = f.w.race.engine->CreateObject("EndingGame");
        AbstractRaceType* mode = c.knockout ? static_cast<AbstractRaceType*>(ending->AddComponent<KnockoutEndingGame>())
                                            : static_cast<AbstractRaceType*>(ending->AddComponent<ClassicEndingGame>());
        f.Step();
        auto* launcher = MountOn<GuidedMissileAI>(f.Enemy(0));
        ASSERT_NE(launcher, nullptr);
        DestroyGuidedMissile* m = launcher->FireGuidedMissile();
        ASSERT_NE(m, nullptr);
        const Transform& point = launcher->missilePoint->GetTransform();
        m->StartHoming(point.Position(), point.Forward());
        ASSERT_EQ(m->Target(), &f.Enemy(1));
        EnemyWeaponRoutines& search = f.w.Enemy(0).weaponRoutines;
        EXPECT_EQ(search.SearchEnemy(nullptr), &f.Enemy(1));

        mode->FinishRace(*f.Enemy(1).GetComponent<CheckPointScript>());
        f.Step(2);
        EXPECT_EQ(m->Target(), &f.Enemy(2)) << "the next nearest ship";
        EXPECT_EQ(search.SearchEnemy(nullptr), &f.Enemy(2));

        mode->FinishRace(*f.Enemy(2).GetComponent<CheckPointScript>());
        f.Step(2);
        EXPECT_EQ(m->Target(), &f.Player()) << "not a ship that is out of the race";
        EXPECT_EQ(f.w.director->playerAlertCounter, 1) << "the player is warned of it";
        GameObject* stateTarget = search.SearchEnemy(nullptr);
        EXPECT_TRUE(stateTarget != &f.Enemy(1) && stateTarget != &f.Enemy(2));
        f.Step(10);
        EXPECT_EQ(m->Target(), &f.Player());
    }
}

// A computer ship behind the player's ship fires each beam: from 19 m it
// hurts (the beam stops on the ship), from 30 m it falls short, drawn to its
// 23 m, and does no harm (the player's own beams would reach that far).
TEST(EnemyBeams, HurtAtTheirReachAndNotBeyond) {
    struct Case {
        const char* what;
        Weapon weapon;
        float behind;  // metres between the two ships' centres
        bool hurts;
    } cases[] = {
        {"plasma beam in reach", Weapon::PlasmaBeam, 19, true},
        {"plasma beam beyond its reach", Weapon::PlasmaBeam, 30, false},
        {"lightning in reach", Weapon::LightningGun, 19, true},
        {"lightning beyond its reach", Weapon::LightningGun, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponTestWorld f(1);
        f.Place(0, Vec3(0, 0, -c.behind));
        PlayerHealth& health = *f.Player().GetComponent<PlayerHealth>();
        const float before = health.currentHealth;
        EnemyAIControl& enemy = f.w.Enemy(0);
        enemy.weaponTime = 5;
        enemy.weaponRoutines.Shooting(c.weapon, enemy.weaponTime);
        f.Step(25);
        BeamBattery* beams = c.weapon == Weapon::PlasmaBeam ? static_cast<BeamBattery*>(MountOn<PlasmaBeamAIScript>(f.Enemy()))
                                                            : static_cast<BeamBattery*>(MountOn<LightningGunAIScript>(f.Enemy()));
        ASSERT_NE(beams, nullptr);
        ASSERT_TRUE(beams->Open()) << "the beams are on";
        ASSERT_GT(beams->BeamCount(), 0);
        const float lost = before - health.currentHealth;
        for (int i = 0; i < beams->BeamCount(); ++i) {
            if (c.hurts) {
                EXPECT_LT(beams->BeamLength(i), c.behind) << "stopped on the ship";
            } else {
                EXPECT_FLOAT_EQ(beams->BeamLength(i), kEnemyBeamReach);
                ASSERT_NE(beams->Capsule(i), nullptr);
                EXPECT_FLOAT_EQ(beams->Capsule(i)->height, kEnemyBeamReach) << "it hurts only as far as it is drawn";
            }
        }
        if (c.hurts) {
            const float perStep = f.w.director->CheckShipDamageFactor(Shot::ModelNameOf(f.Enemy()), "Enemy") * InfoOf(c.weapon).power;
            EXPECT_GT(lost, 10 * perStep) << "every step in the beam";
        } else {
            EXPECT_FLOAT_EQ(lost, 0.0f);
        }
    }
}
