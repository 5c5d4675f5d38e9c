#pragma once
// Global shader keywords ("_SmoothAoOn", "_SmoothAoOff"): switches that pick a
// compiled variant of every shader that declares the keyword.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class ShaderKeywords {
public:
    static void EnableKeyword(std::string_view name);
    static void DisableKeyword(std::string_view name);
    static bool IsKeywordEnabled(std::string_view name);
    static void DisableAll();
    // Bumped on every change so shaders re-pick their variant only when needed.
    static std::uint32_t Version();
    static const std::vector<std::string>& Enabled();
};

}  // namespace nova
