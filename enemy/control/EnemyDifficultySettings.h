#pragma once
// The tuning that a computer ship's difficulty selects: how wide it looks for
// a ship to shoot, how long it holds a loaded weapon, how hard it aims, its
// threat spheres, the wander of its patrol point, what its obstacle sensors
// see and how close to its model's top speed it flies.
#include "state/config/EnemyDifficulty.h"

#include <cstdint>
#include <optional>

namespace nova {

struct EnemyDifficultySettings {
    float fieldOfViewAngle = 0;   // degrees, full opening
    float searchingDuration = 0;  // seconds
    float aimSensivity = 0;
    float bombColRadius = 0;
    float shieldColRadius = 0;
    float lateralWanderDistance = 0;
    float lateralWanderSpeed = 0;
    float lateralWanderAmount = 0;
    std::uint32_t sensorMask = 0;
    std::uint32_t avoidShipMask = 0;
    float pace = 1;  // share of the ship model's top speed it races at

    // The settings of a difficulty (layer masks from the current layer
    // names); empty for a value outside Easy, Normal and Hard.
    static std::optional<EnemyDifficultySettings> For(EnemyDifficulty difficulty);
};

}  // namespace nova
