#pragma once
#include "state/save/NullableString.h"

#include <cstdint>

namespace nova {

// The player's state of one ship type: owned or not, its stats and upgrade steps.
struct ShipData {
    NullableString ShipMeshModelName;
    std::int32_t ShipIndex = 0;
    bool IsPurchased = false;
    float ShipDesiredSpeed = 0;
    float ShipDurability = 0;
    float ShipStrike = 0;
    float ShipWeaponTime = 0;
    std::int32_t SpeedCurrentUpgradeID = 0;
    std::int32_t DurabilityCurrentUpgradeID = 0;
    std::int32_t StrikeCurrentUpgradeID = 0;
    std::int32_t WeaponTimeCurrentUpgradeID = 0;

    bool operator==(const ShipData&) const = default;
};

}  // namespace nova
