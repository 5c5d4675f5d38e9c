#pragma once
// What the race director sets on a computer ship it has spawned, without
// knowing the enemy code: the ship's enemy control implements this.
#include "state/config/EnemyDifficulty.h"

namespace nova {

class EnemyDifficultyReceiver {
public:
    virtual ~EnemyDifficultyReceiver() = default;
    virtual void SetEnemyDifficultType(EnemyDifficulty difficulty) = 0;
};

}  // namespace nova
