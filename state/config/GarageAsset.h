#pragma once
// The ship catalogue with the garage's display scales.
#include "state/config/SpaceShips.h"

#include <vector>

namespace nova {

struct GarageAsset {
    float speedManipulator = 7.8f;
    float durabilityManipulator = 1.0f;
    float strikeManipulator = 20.0f;
    float weaponTimeManipulator = 20.0f;
    float maxShipSpeed = 46.0f;
    float maxShipDurability = 873.0f;
    float maxShipStrike = 5.0f;
    float maxShipWeaponTime = 10.0f;
    std::vector<SpaceShips> spaceShips;  // position 0 is owned from the start
};

}  // namespace nova
