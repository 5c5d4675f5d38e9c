#pragma once
// One upgrade track of a ship type (speed, durability, strike or weapon time).
#include "state/config/UpgradeFeatures.h"

#include <string>
#include <vector>

namespace nova {

struct Upgrades {
    std::string upgradeName;  // label for authors
    std::vector<UpgradeFeatures> upgradeFeatures;  // steps in order
};

}  // namespace nova
