/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether layers a and b meet. Set
 * writes a pair into both rows, and the JSON path gets the same symmetry by merging the lists in
 * both directions. LoadFromFile only opens and parses, then hands over to LoadFromJson, which
 * collects everything in a local table and touches rows_ last.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace nova {

bool LayerMatrix::Meets(int a, int b) const {
    // The range check also keeps the shift below 32, past which it would be undefined.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool meets) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (meets) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
}

void LayerMatrix::SetAll(bool meets) { rows_.fill(meets ? 0xffffffffu : 0u); }

bool LayerMatrix::LoadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::error("{}: cannot open the layer collision table", path);
        return false;
    }
    // With exceptions switched off, bad syntax comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        Log::error("{}: not valid JSON", path);
        return false;
    }
    return LoadFromJson(document, path);
}

bool LayerMatrix::LoadFromJson(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object() || !document.contains("meets") || !document["meets"].is_object()) {
        Log::error("{}: expected an object \"meets\" mapping layer names to lists of layer names", source);
        return false;
    }
    // allowed[a] = layers that a's own list lets it meet.
    std::array<std::uint32_t, 32> allowed;
    // All bits set stands for "no list given", so an unlisted layer leaves the decision to the
    // other layer's list.
    allowed.fill(0xffffffffu);
    for (const auto& [name, list] : document["meets"].items()) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::error("{}: \"meets\": unknown layer \"{}\"", source, name);
            return false;
        }
        if (!list.is_array()) {
            Log::error("{}: \"meets\".\"{}\": expected a list of layer names", source, name);
            return false;
        }
        std::uint32_t row = 0;
        for (const auto& other : list) {
            // A non-string entry becomes -1 here, so get<std::string>() is not called on it and
            // cannot throw.
            int o = other.is_string() ? Layers::NameToLayer(other.get<std::string>()) : -1;
            if (o < 0) {
                Log::error("{}: \"meets\".\"{}\": unknown layer {}", source, name, other.dump());
                return false;
            }
            // Naming a layer twice sets the same bit again; an empty list leaves 0, so that layer
            // meets nothing, itself included.
            row |= 1u << o;
        }
        allowed[static_cast<std::size_t>(layer)] = row;
    }
    // If layer 2 lists only 5 and layer 5 has no list, row 2 becomes 1 << 5 = 32, and layer 7
    // loses bit 2 although it has no list either.
    for (int a = 0; a < 32; ++a) {
        std::uint32_t row = 0;
        for (int b = 0; b < 32; ++b)
            if (((allowed[static_cast<std::size_t>(a)] >> b) & 1u) && ((allowed[static_cast<std::size_t>(b)] >> a) & 1u))
                row |= 1u << b;
        rows_[static_cast<std::size_t>(a)] = row;
    }
    return true;
}

}  // namespace nova
