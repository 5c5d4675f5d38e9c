#include "enemy/weapons/EnemyWeaponRoutines.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/Time.h"

namespace nova {

namespace {
constexpr double kDeathCheckInterval = 0.15;  // seconds between looks at the ship's health
}

bool EnemyWeaponRoutines::Shooting(int item, float argument) {
    if (item < 0 || item >= static_cast<int>(starts_.size())) return false;
    ++starts_[static_cast<std::size_t>(item)];
    switch (item) {
        case 0:  // bullets
        case 3:  // plasma beam
        case 5:  // lightning gun
            owner_.StartRoutine(TimedWeapon(argument), "Shooting");
            return true;
        default:  // guided missile, shield, bomb: nothing to wait for
            return true;
    }
}

GameObject* EnemyWeaponRoutines::SearchEnemy(GameObject* previous) { return previous; }

int EnemyWeaponRoutines::StartCount(int item) const {
    if (item < 0 || item >= static_cast<int>(starts_.size())) return 0;
    return starts_[static_cast<std::size_t>(item)];
}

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
