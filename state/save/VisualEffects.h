#pragma once
#include <cstdint>

namespace nova {

// Visual effects (bloom and related) on or off; stored as its integer value.
enum class VisualEffects : std::int32_t { Close = 0, Open = 1 };

}  // namespace nova
