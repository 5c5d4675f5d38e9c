/*
 * Holds one process-wide list of enabled keywords and a version number that tells readers when
 * their cached masks are stale.
 */
#include "engine/render/ShaderKeywords.h"

#include <algorithm>

namespace nova {

namespace {
struct State {
    std::vector<std::string> enabled;
    // Starting at 1 makes it differ from a new shader's globalVersion_ of 0, which forces the
    // first mask computation.
    std::uint32_t version = 1;
};
State& GetState() {
    static State s;
    return s;
}
}  // namespace

void ShaderKeywords::EnableKeyword(std::string_view name) {
    State& s = GetState();
    // Refusing duplicates means a single DisableKeyword is enough to switch a name off.
    if (name.empty() || IsKeywordEnabled(name)) return;
    s.enabled.emplace_back(name);
    ++s.version;
}

void ShaderKeywords::DisableKeyword(std::string_view name) {
    State& s = GetState();
    auto it = std::find(s.enabled.begin(), s.enabled.end(), name);
    if (it == s.enabled.end()) return;
    s.enabled.erase(it);
    ++s.version;
}

bool ShaderKeywords::IsKeywordEnabled(std::string_view name) {
    const State& s = GetState();
    return std::find(s.enabled.begin(), s.enabled.end(), name) != s.enabled.end();
}

void ShaderKeywords::DisableAll() {
    State& s = GetState();
    s.enabled.clear();
    // The version rises even when the list was already empty, which costs shaders just one
    // recomputation.
    ++s.version;
}

std::uint32_t ShaderKeywords::Version() { return GetState().version; }
const std::vector<std::string>& ShaderKeywords::Enabled() { return GetState().enabled; }

}  // namespace nova
