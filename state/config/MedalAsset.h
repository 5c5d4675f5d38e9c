#pragma once
// The medal table.
#include "state/config/Medals.h"

#include <vector>

namespace nova {

struct MedalAsset {
    float medalReward = 0.0f;  // diamonds per achieved tier
    std::vector<Medals> medals;
};

}  // namespace nova
