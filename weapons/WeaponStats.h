#pragma once
// What the weapons did in this process, for the race report and tests: shots
// fired and hits on ships by the player's weapons, and hits the player's ship
// took, per weapon. Counted where the shots are fired and where they land.
#include "state/config/Weapon.h"

#include <array>

namespace nova {

class GameObject;

struct WeaponStats {
    std::array<int, kWeaponCount> playerShots{};
    std::array<int, kWeaponCount> playerHits{};
    std::array<int, kWeaponCount> playerHitsTaken{};
    std::array<int, kWeaponCount> enemyShots{};

    static WeaponStats& Current();
    void Reset() { *this = WeaponStats{}; }

    // A shot (volley, launch, beam opening, drop, shield raise) fired by `ship`.
    void Fired(const GameObject& ship, Weapon weapon);
    // A shot of `shooter` reached the ship `target`.
    void Hit(const GameObject* shooter, const GameObject& target, Weapon weapon);
};

}  // namespace nova
