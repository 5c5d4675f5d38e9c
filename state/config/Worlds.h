#pragma once
// One world of the career.
#include "state/config/Levels.h"

#include <string>
#include <vector>

namespace nova {

struct Worlds {
    std::string worldName;   // copied into the world's progress record
    std::string worldTitle;  // text key of the world pager's title
    int worldID = 0;         // position in LevelAsset::worlds
    float worldOpeningRate = 0.0f;  // share of earlier mission slots that must be starred
    float completedMissionMoneyMultiplier = 0.0f;  // reward factor for a mission fulfilled again
    std::vector<Levels> levels;
};

}  // namespace nova
