/*
 * Builds the tuning for one difficulty from fixed numbers: first the values the levels share, then
 * those that differ. Layer masks are looked up by name on each call.
 */
#include "enemy/control/EnemyDifficultySettings.h"

#include "engine/core/Layers.h"

namespace nova {

std::optional<EnemyDifficultySettings> EnemyDifficultySettings::For(EnemyDifficulty difficulty) {
    EnemyDifficultySettings s;
    s.lateralWanderDistance = 0.5f;
    s.lateralWanderSpeed = 0.1f;
    s.lateralWanderAmount = 1.2f;
    s.avoidShipMask = Layers::GetMask({"ChildColliders"});
    switch (difficulty) {
        case EnemyDifficulty::Easy:
            s.fieldOfViewAngle = 40;
            s.searchingDuration = 5;
            s.aimSensivity = 1.7f;
            s.bombColRadius = 7;
            s.shieldColRadius = 0.25f;
            // At a model speed of 200 this ship races at 200 × 0.93 = 186.
            s.pace = 0.93f;
            // An easy ship only steers round obstacles; it takes the items it happens to cross.
            s.sensorMask = Layers::GetMask({"Obstacles"});
            return s;
        case EnemyDifficulty::Normal:
            s.fieldOfViewAngle = 65;
            s.searchingDuration = 6;
            s.aimSensivity = 2.3f;
            s.bombColRadius = 8;
            s.shieldColRadius = 1;
            s.sensorMask = Layers::GetMask({"Obstacles", "Items", "BoostRegion"});
            s.pace = 0.97f;
            return s;
        // Sets no pace, so the default of 1 stands and the ship races at its model's full top
        // speed.
        case EnemyDifficulty::Hard:
            s.fieldOfViewAngle = 110;
            s.searchingDuration = 7;
            s.aimSensivity = 3;
            s.bombColRadius = 9;
            s.shieldColRadius = 1;
            s.sensorMask = Layers::GetMask({"Obstacles", "Items", "BoostRegion"});
            return s;
    }
    // Reached by a value outside the enumerators, such as a bad cast; SetDifficultyProperties then
    // changes nothing.
    return std::nullopt;
}

}  // namespace nova
