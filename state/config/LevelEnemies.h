#pragma once
// One computer ship of a level.
#include "state/config/EnemyDifficulty.h"

#include <string>

namespace nova {

struct LevelEnemies {
    std::string enemy;  // object template of the computer ship
    EnemyDifficulty enemyDifficult = EnemyDifficulty::Easy;
};

}  // namespace nova
