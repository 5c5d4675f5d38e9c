/*
 * Maps a weapon to its counter in PlayerData, in one switch that serves both the writable and the
 * read-only overload.
 */
#pragma once
// The player's lifetime kill counter of each weapon (the shield has none).
#include "state/config/Weapon.h"
#include "state/save/PlayerData.h"

#include <cstdint>

namespace nova {

inline std::int32_t* LifetimeKills(PlayerData& p, Weapon weapon) {
    switch (weapon) {
        case Weapon::Bullet: return &p.killWithBullet;
        case Weapon::GuidedMissile: return &p.killWithMissile;
        case Weapon::PlasmaBeam: return &p.killWithPlasmaBeam;
        case Weapon::Bomb: return &p.killWithBomb;
        case Weapon::LightningGun: return &p.killWithLightningGun;
        case Weapon::Shield: return nullptr;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

inline std::int32_t LifetimeKills(const PlayerData& p, Weapon weapon) {
    // The cast just reuses the switch above; the counter is read, never written. No counter reads
    // as 0.
    const std::int32_t* counter = LifetimeKills(const_cast<PlayerData&>(p), weapon);
    return counter ? *counter : 0;
}

}  // namespace nova
