#pragma once
// The player's graphics quality setting; also selects per-track settings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace nova {

enum class GraphicsQuality : std::int32_t {
    Normal = 0,
    High = 1,
};

std::string_view ToString(GraphicsQuality value);
std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view name);

}  // namespace nova
