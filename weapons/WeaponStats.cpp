/*
 * Tallies shots and hits per weapon in one shared instance, choosing the counter by the "Player"
 * tag.
 */
#include "weapons/WeaponStats.h"

#include "engine/core/GameObject.h"

namespace nova {

WeaponStats& WeaponStats::Current() {
    static WeaponStats stats;
    return stats;
}

void WeaponStats::Fired(const GameObject& ship, Weapon weapon) {
    const auto i = static_cast<std::size_t>(WeaponIndex(weapon));
    if (ship.CompareTag("Player"))
        ++playerShots[i];
    else
        ++enemyShots[i];
}

void WeaponStats::Hit(const GameObject* shooter, const GameObject& target, Weapon weapon) {
    const auto i = static_cast<std::size_t>(WeaponIndex(weapon));
    if (target.CompareTag("Player")) ++playerHitsTaken[i];
    // The shooter may be null. A player's shot on the player's own ship counts as taken, not
    // scored.
    if (shooter && shooter->CompareTag("Player") && shooter != &target) ++playerHits[i];
}

}  // namespace nova
