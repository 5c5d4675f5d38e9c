#pragma once
// The player's visual-effects setting (bloom and lights); also selects per-track settings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace nova {

enum class VisualEffects : std::int32_t {
    Close = 0,
    Open = 1,
};

std::string_view ToString(VisualEffects value);
std::optional<VisualEffects> ParseVisualEffects(std::string_view name);

}  // namespace nova
