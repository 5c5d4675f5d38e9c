/*
 * Keeps one process-wide table that maps layer numbers to names, starting with built-in entries
 * and changed by single calls or a JSON file. Name lookups scan that table, and masks are built
 * from those lookups.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace nova {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // free slot, such as 3 in the initial table.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Returns a reference into the table, so a later SetName on that layer changes what the caller
// sees.
const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the initial table, "Water" and "UI" give 16 + 32 = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool Layers::LoadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::error("{}: cannot open the layer table", path);
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("layers") || !j["layers"].is_object()) {
        Log::error("{}: expected an object \"layers\" mapping numbers to names", path);
        return false;
    }
    for (auto& [key, value] : j["layers"].items()) {
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (...) {
        }
        if (layer < 0 || layer >= kCount || !value.is_string()) {
            Log::error("{}: layer \"{}\": expected a number 0 to 31 and a name", path, key);
            return false;
        }
        // Names are stored as they are read, so entries before a rejected one stay applied.
        SetName(layer, value.get<std::string>());
    }
    return true;
}

}  // namespace nova
