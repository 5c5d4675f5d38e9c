/*
 * Carries out the state machine's decision to fire and picks targets for the missile state.
 * Shooting hands the weapon to a mount if the ship has one; otherwise a coroutine stands in for
 * the timed forward weapons, so the fire state still gets its itemTimeOver. Racing is the shared
 * test for who may be targeted.
 */
#include "enemy/weapons/EnemyWeaponRoutines.h"

#include "enemy/control/EnemyAIControl.h"
#include "enemy/control/EnemyHealthState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flight/health/PlayerHealth.h"
#include "flight/model/SpaceShipController.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "weapons/mounts/WeaponMount.h"

namespace nova {

namespace {
constexpr double kDeathCheckInterval = 0.15;  // seconds between looks at the ship's health
constexpr float kSearchRadius = 50.0f;        // the missile's own lock-on reach
}  // namespace

void EnemyWeaponRoutines::Shooting(Weapon weapon, float argument) {
    // Counted before the mount is looked up, so a start on a ship without mounts counts too.
    ++starts_[static_cast<std::size_t>(WeaponIndex(weapon))];
    if (WeaponMount* mount = WeaponMount::On(owner_.GetGameObject(), weapon)) {
        mount->StartShooting(0, argument);
        if (SpaceShipController* flight = owner_.g_SpaceShipController) flight->input.SetFire(0, true);
        return;
    }
    switch (weapon) {
        case Weapon::Bullet:
        case Weapon::PlasmaBeam:
        case Weapon::LightningGun: owner_.StartRoutine(TimedWeapon(argument), "Shooting"); break;
        case Weapon::GuidedMissile:
        case Weapon::Shield:
        case Weapon::Bomb: break;  // nothing to wait for
    }
}

bool EnemyWeaponRoutines::Racing(const GameObject& ship) {
    if (!ship.ActiveInHierarchy()) return false;  // out of a knockout race
    if (const auto* enemy = ship.GetComponent<EnemyHealthState>()) return !enemy->IsDead() && !enemy->HasFinished();
    // The player's race state is checked before the health component, so a player without
    // PlayerHealth can still be a target while racing.
    if (ship.CompareTag("Player")) {
        const RaceState& race = RaceState::Current();
        if (race.PlayerDead() || race.Finished()) return false;
        if (const auto* health = ship.GetComponent<PlayerHealth>()) return !health->IsDead();
        return true;
    }
    return false;
}

GameObject* EnemyWeaponRoutines::SearchEnemy(GameObject* previous) {
    HelperScript* director = HelperScript::Instance();
    if (!director) return previous && Racing(*previous) ? previous : nullptr;
    const Transform& self = owner_.GetTransform();
    const Vec3 from = self.Position();
    float best = kSearchRadius * kSearchRadius;
    GameObject* found = nullptr;
    director->ForEachShip([&](GameObject& ship) {
        if (&ship == &owner_.GetGameObject() || !Racing(ship)) return;
        const Vec3 d = ship.GetTransform().Position() - from;
        const float d2 = glm::dot(d, d);
        // Distances are compared squared, starting from 50 * 50 = 2500: a ship 30 ahead (900) is
        // taken, and one at 40 (1600) then loses to it. A positive dot product means anywhere in
        // the half-space in front.
        if (d2 < best && glm::dot(d, self.Forward()) > 0) {
            best = d2;
            found = &ship;
        }
    });
    if (found) return found;
    // The previous target only has to be still racing; it is kept even when it is now behind or
    // out of reach.
    return previous && Racing(*previous) ? previous : nullptr;
}

int EnemyWeaponRoutines::StartCount(Weapon weapon) const { return starts_[static_cast<std::size_t>(WeaponIndex(weapon))]; }

Routine EnemyWeaponRoutines::TimedWeapon(float weaponTime) {
    const double end = Time::GameTime() + static_cast<double>(weaponTime);
    while (Time::GameTime() < end && !owner_.IsDead()) {
        const double left = end - Time::GameTime();
        // Waiting in slices lets a death end the routine within about 0.15 s. A weapon time of 0.4
        // waits 0.15, 0.15 and then the remaining 0.1, so the slices do not stretch the total.
        co_await WaitSeconds(left < kDeathCheckInterval ? left : kDeathCheckInterval);
    }
    owner_.itemTimeOver = true;
}

}  // namespace nova
