#pragma once
// One ship type of the garage.
#include "state/config/ShipPrice.h"
#include "state/config/Upgrades.h"

#include <string>
#include <vector>

namespace nova {

struct SpaceShips {
    // Order of the upgrade tracks in upGrades.
    static constexpr int kSpeedTrack = 0;
    static constexpr int kDurabilityTrack = 1;
    static constexpr int kStrikeTrack = 2;
    static constexpr int kWeaponTimeTrack = 3;
    static constexpr int kUpgradeTrackCount = 4;

    std::string shipMeshModelName;  // identifies the type; unique
    int shipIndex = 0;              // position in GarageAsset::spaceShips
    float shipHandling = 0.0f;
    float shipDesiredSpeed = 0.0f;
    float shipDurability = 0.0f;
    std::string shipPrefab;  // the player's ship template
    float shipStrike = 0.0f;
    float shipWeaponTime = 0.0f;
    float lightIntensityWithBloom = 0.0f;
    float lightIntensityWithoutBloom = 0.0f;
    float bottomLightIntensityWithBloom = 0.0f;
    float bottomLightIntensityWithoutBloom = 0.0f;
    std::vector<ShipPrice> shipPrice;
    std::vector<Upgrades> upGrades;  // kUpgradeTrackCount tracks
};

}  // namespace nova
