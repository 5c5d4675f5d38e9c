#pragma once
// The weapon routines a computer ship's state machine starts ("Shooting" of
// each weapon). Until the ship's weapons are built these fire nothing: a timed
// weapon (bullets, plasma beam, lightning gun) lets its time pass and then
// reports its end through the ship's itemTimeOver, so the fire state returns
// to patrol; the guided missile, shield and bomb routines end at once, since
// their states leave for patrol as they start them. The launcher finds no
// target. The ship's real weapon components replace this class.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "state/config/Weapon.h"

#include <array>

namespace nova {

class EnemyAIControl;
class GameObject;

class EnemyWeaponRoutines {
public:
    explicit EnemyWeaponRoutines(EnemyAIControl& owner) : owner_(owner) {}

    // Starts the routine of `weapon` with its argument (weapon time, or the
    // bomb's power).
    void Shooting(Weapon weapon, float argument);
    // The guided-missile launcher's target search: the launcher's earlier
    // target when there is no better one (none without a launcher).
    GameObject* SearchEnemy(GameObject* previous);

    // How many times each weapon has been started (tests and the race report).
    int StartCount(Weapon weapon) const;

private:
    // A timed weapon without shots: ends after `weaponTime` seconds of game
    // time or when the ship dies, and then sets itemTimeOver.
    Routine TimedWeapon(float weaponTime);

    EnemyAIControl& owner_;
    std::array<int, kWeaponCount> starts_{};
};

}  // namespace nova
