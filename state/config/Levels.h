#pragma once
// One level of the career: track, race type, field of computer ships and missions.
#include "state/config/LevelEnemies.h"
#include "state/config/LevelItemType.h"
#include "state/config/Missions.h"

#include <string>
#include <vector>

namespace nova {

struct Levels {
    static constexpr int kMissionCount = 3;  // stars, panel rows and saved flags per level

    std::string levelName;
    int levelID = 0;  // position in the world's level list
    int levelLapNumber = 0;
    int levelPlayerNumber = 0;
    float levelTotalKillReward = 0.0f;  // coins per kill
    LevelItemType levelItemType = LevelItemType::Bullet;
    std::string raceItem;   // sprite of the level's item
    std::string trackName;  // race scene; selects TrackSettings and TrackImages
    std::string raceType;   // "Classic", anything else is a knockout race; also a text key
    float extraEnemyStrike = 1.25f;
    float enemyDurabilityPercentage = 0.55f;
    std::vector<LevelEnemies> levelEnemies;  // spawned from the last entry to the first
    std::vector<Missions> missions;          // exactly kMissionCount

    bool IsClassicRace() const { return raceType == "Classic"; }
};

}  // namespace nova
