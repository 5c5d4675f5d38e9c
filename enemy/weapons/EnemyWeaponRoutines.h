#pragma once
// What a computer ship's state machine fires with: the ship's own weapon
// mounts (the player's shot code, in their AI variants under the ship's
// model). Shooting arms the mount of the weapon for the ship's one item slot
// and presses its fire input; the mount ends the item through the ship's
// EnemyItemSlots, which reports itemTimeOver to the fire state. A ship built
// without mounts lets a timed weapon's time pass and fires nothing.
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

    // Starts `weapon` with its argument (weapon time, or the bomb's power).
    void Shooting(Weapon weapon, float argument);
    // The missile state's target search: the nearest ship ahead within the
    // missile's search reach that is still racing (active, alive, not finished,
    // not out of the race), other than this ship; `previous` when none is better.
    GameObject* SearchEnemy(GameObject* previous);
    // Whether `ship` can be a target at all.
    static bool Racing(const GameObject& ship);

    // How many times each weapon has been started (tests and the race report).
    int StartCount(Weapon weapon) const;

private:
    // A timed weapon without a mount: ends after `weaponTime` seconds of game
    // time or when the ship dies, and then sets itemTimeOver.
    Routine TimedWeapon(float weaponTime);

    EnemyAIControl& owner_;
    std::array<int, kWeaponCount> starts_{};
};

}  // namespace nova
