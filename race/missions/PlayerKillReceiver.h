#pragma once
// What a kill by the player does to the player's ship, without the race
// director knowing the ship's health or inventory code: a component on the
// player's ship implements this (the health and the inventory, when built).
#include <string>

namespace nova {

class PlayerKillReceiver {
public:
    virtual ~PlayerKillReceiver() = default;
    // Health bonus of a kill, as a share of the ship's full health.
    virtual void GiveExtraHealth(float multiplier) = 0;
    // The short glow on the ship after a kill.
    virtual void KillingMeshEffect() = 0;
    // A double kill: more weapon time or a new item, by the weapon of the last kill.
    virtual void DoubleKillReward(const std::string& weaponUsedLastKilling) = 0;
};

}  // namespace nova
