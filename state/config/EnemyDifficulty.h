#pragma once
// Difficulty of a computer ship, copied to its control when it is spawned.
// The enemy control exposes it as EnemyAIControl::EnemyDifficulty.
#include <cstdint>
#include <optional>
#include <string_view>

namespace nova {

enum class EnemyDifficulty : std::int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};

std::string_view ToString(EnemyDifficulty value);
std::optional<EnemyDifficulty> ParseEnemyDifficulty(std::string_view name);

}  // namespace nova
