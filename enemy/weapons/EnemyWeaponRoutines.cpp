#include "enemy/weapons/EnemyWeaponRoutines.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/Time.h"

namespace nova {

namespace {
constexpr double kDeathCheckInterval = 0.15;  // seconds between looks at the ship's health
}

void EnemyWeaponRoutines::Shooting(Weapon weapon, float argument) {
    ++starts_[static_cast<std::size_t>(WeaponIndex(weapon))];
    switch (weapon) {
        case Weapon::Bullet:
        case Weapon::PlasmaBeam:
        case Weapon::LightningGun: owner_.StartRoutine(TimedWeapon(argument), "Shooting"); break;
        case Weapon::GuidedMissile:
        case Weapon::Shield:
        case Weapon::Bomb: break;  // nothing to wait for
    }
}

GameObject* EnemyWeaponRoutines::SearchEnemy(GameObject* previous) { return previous; }

int EnemyWeaponRoutines::StartCount(Weapon weapon) const { return starts_[static_cast<std::size_t>(WeaponIndex(weapon))]; }

// Ends when the weapon's time has passed or the ship has died (then reports
// itemTimeOver), or silently with the ship.
Routine EnemyWeaponRoutines::TimedWeapon(float weaponTime) {
    const double end = Time::GameTime() + static_cast<double>(weaponTime);
    while (Time::GameTime() < end && !owner_.IsDead()) {
        const double left = end - Time::GameTime();
        co_await WaitSeconds(left < kDeathCheckInterval ? left : kDeathCheckInterval);
    }
    owner_.itemTimeOver = true;
}

}  // namespace nova
