#pragma once
// Control schemes, numbered by the position of their panel under the race
// scene's control object. The gas pedal panel (3) is also shown whenever
// automatic acceleration is off.
#include <cstdint>
#include <optional>
#include <string_view>

namespace nova {

enum class GameControls : std::int32_t {
    Tilt = 0,
    SteeringWheel = 1,
    RightLeftYawAndAutoAcceleration = 2,
    GasPedal = 3,
};

std::string_view ToString(GameControls value);
std::optional<GameControls> ParseGameControls(std::string_view name);

}  // namespace nova
