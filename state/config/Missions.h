#pragma once
// One mission of a level: a race statistic compared with a target.
#include <string>

namespace nova {

struct Missions {
    std::string missionName;     // a key of LevelAsset::AllMissionStarDescriptions
    int requirement = 0;         // target value
    std::string comparisonType;  // "Equal to", "Equal or Greater Than", "Equal or Less Than"
    float missionReward = 0.0f;  // coins, rounded when paid
};

}  // namespace nova
