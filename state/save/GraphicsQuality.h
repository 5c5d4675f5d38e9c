#pragma once
#include <cstdint>

namespace nova {

// The player's graphics quality setting; stored as its integer value.
enum class GraphicsQuality : std::int32_t { Normal = 0, High = 1 };

}  // namespace nova
