// The hull effects where the race makes them: each cause (a shield raised, a
// heal, a kill, the player's death, a computer ship's death, an item taken,
// a boost) starts its own effect on the ship it concerns and on no other,
// the effect rides on that ship's hull, ends when its time or its cause is
// over, and is gone once its last particle has faded.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/widgets/Button.h"
#include "flight/collision/SpaceShipCollision.h"
#include "flight/health/PlayerHealth.h"
#include "scenery/effects/MeshEffectScript.h"
#include "state/config/Weapon.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/shield/ShieldScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace nova;
using namespace nova::test;

namespace {

constexpr float kFrame = 0.02f;

// The effects of one template on a ship (its own children only).
std::vector<MeshEffectScript*> EffectsOn(GameObject& ship, const std::string& name) {
    std::vector<MeshEffectScript*> found;
    for (MeshEffectScript* e : ship.GetComponentsInChildren<MeshEffectScript>(true))
        if (e->GetGameObject().Name() == name && e->GetTransform().Parent() == &ship.GetTransform())
            found.push_back(e);
    return found;
}

std::string NameOf(const char* templatePath) {
    const std::string path(templatePath);
    return path.substr(path.rfind('/') + 1);
}

struct Cause {
    const char* what;
    const char* effect;                                 // the template it must start
    std::function<GameObject&(WeaponTestWorld&)> ship;  // the ship that shows it
    std::function<void(WeaponTestWorld&)> start;        // makes it happen
    // When the effect must end: after `seconds`, or once `over` holds.
    float seconds;
    std::function<bool(WeaponTestWorld&)> over;
};

// The HUD's two item gates with their slot buttons, as a race has them, and
// the inventory bound to them.
void SlotGates(WeaponTestWorld& f) {
    Inventory& items = f.Items();
    for (const std::string& path : {items.gate1SlotPath, items.gate2SlotPath}) {
        Transform* at = nullptr;
        std::stringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');) {
            GameObject* root = at ? nullptr : GameObject::Find(name);
            Transform* found = at ? at->Find(name) : root ? &root->GetTransform() : nullptr;
            at = found ? found : &f.w.race.engine->CreateObject(name, at)->GetTransform();
        }
        at->GetGameObject().AddComponent<Button>();
    }
    items.Start();
}

GameObject& PlayerOf(WeaponTestWorld& f) { return f.Player(); }
GameObject& EnemyOf(WeaponTestWorld& f) { return f.Enemy(0); }

}  // namespace

TEST(RaceEffects, EachCauseWrapsTheRightShipAndEndsOnTime) {
    const std::string bulletKill(InfoOf(Weapon::Bullet).playerCredit);
    const std::vector<Cause> causes = {
        {"the player's shield raised", MeshEffectScript::kShieldEffect, PlayerOf,
         [](WeaponTestWorld& f) {
             ASSERT_TRUE(f.Items().TakeItem(WeaponIndex(Weapon::Shield)));
             f.Step(5);
             f.Fire(0, 1);
         },
         0, [](WeaponTestWorld& f) { return !f.w.director->isShieldTaken; }},
        {"a computer ship's shield raised", MeshEffectScript::kShieldEffect, EnemyOf,
         [](WeaponTestWorld& f) {
             WeaponMount* shield = WeaponMount::On(f.Enemy(0), Weapon::Shield);
             ASSERT_NE(shield, nullptr);
             shield->StartShooting(0, 0);
             f.Enemy(0).GetComponent<SpaceShipController>()->input.SetFire(0, true);
         },
         0,
         [](WeaponTestWorld& f) {
             return !static_cast<ShieldScript*>(WeaponMount::On(f.Enemy(0), Weapon::Shield))->Up();
         }},
        {"health given back", MeshEffectScript::kHealEffect, PlayerOf,
         [](WeaponTestWorld& f) {
             PlayerHealth& h = *PlayerHealth::Of(f.Player());
             h.TakeDamage(h.startingHealth * 0.5f, 0.2f, "Test");
             f.Items().GiveExtraHealth(0.25f);
         },
         MeshEffectScript::kHealSeconds, nullptr},
        {"a kill by the player", MeshEffectScript::kKillEffect, PlayerOf,
         [bulletKill](WeaponTestWorld& f) { f.Health().TakeDamage(1e6f, bulletKill); }, MeshEffectScript::kKillSeconds,
         nullptr},
        {"a computer ship's death", MeshEffectScript::kDeathEffect, EnemyOf,
         [bulletKill](WeaponTestWorld& f) { f.Health().TakeDamage(1e6f, bulletKill); }, 0,
         [](WeaponTestWorld& f) { return !f.Health().isDead; }},
        {"the player's death", MeshEffectScript::kDeathEffect, PlayerOf,
         [](WeaponTestWorld& f) {
             PlayerHealth& h = *PlayerHealth::Of(f.Player());
             h.TakeDamage(h.currentHealth, 0.5f, "Test");
         },
         0, [](WeaponTestWorld& f) { return !PlayerHealth::Of(f.Player())->IsDead(); }},
        {"an item taken", MeshEffectScript::kItemEffect, PlayerOf,
         [](WeaponTestWorld& f) {
             SlotGates(f);
             ASSERT_TRUE(f.Items().TakeItem(WeaponIndex(Weapon::Bomb)));
         },
         MeshEffectScript::kItemSeconds + kFrame, nullptr},  // it starts a frame after the sound
        {"a boost region", MeshEffectScript::kBoostEffect, PlayerOf,
         [](WeaponTestWorld& f) {
             GameObject* region = f.Box("BoostRegion", Vec3(0, 0, 30), Vec3(4, 2, 10), true);
             f.Player().GetComponent<SpaceShipCollision>()->OnTriggerEnter(*region->GetComponent<Collider>());
         },
         0, [](WeaponTestWorld& f) { return !f.Player().GetComponent<SpaceShipCollision>()->Boosting(); }},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.what);
        WeaponTestWorld f;
        GameObject& ship = c.ship(f);
        GameObject& other = &ship == &f.Player() ? f.Enemy(0) : f.Player();
        const std::string name = NameOf(c.effect);
        ASSERT_TRUE(EffectsOn(ship, name).empty());
        c.start(f);
        if (::testing::Test::HasFatalFailure()) return;
        f.Step();
        std::vector<MeshEffectScript*> started = EffectsOn(ship, name);
        ASSERT_EQ(started.size(), 1u) << "one " << name << " on the ship";
        EXPECT_TRUE(EffectsOn(other, name).empty()) << "and none on the other ship";
        Ref<MeshEffectScript> effect = started[0];
        EXPECT_EQ(effect->Target(), MeshEffectScript::HullOf(ship)) << "emitting from the ship's own hull";
        ASSERT_NE(effect->Target(), nullptr);

        // Frame by frame until it ends (stops emitting, or is gone when no
        // particle is left): when its time is up, or as its cause is over.
        float elapsed = kFrame, endedAt = -1, overAt = -1;
        for (int i = 0; i < 600 && endedAt < 0; ++i) {
            if (c.over && overAt < 0 && c.over(f)) overAt = elapsed;
            if (!effect || effect->Ending()) endedAt = elapsed;
            if (endedAt >= 0) break;
            f.Step();
            elapsed += kFrame;
        }
        ASSERT_GE(endedAt, 0) << "it never ended";
        if (c.over) {
            ASSERT_GE(overAt, 0);
            EXPECT_NEAR(endedAt, overAt, 2.5f * kFrame) << "it ends with its cause";
        } else {
            EXPECT_NEAR(endedAt, c.seconds, 2.5f * kFrame) << "it ends on time";
        }
        f.Step(100);
        EXPECT_FALSE(effect) << "gone two seconds after it ended";
    }
}
