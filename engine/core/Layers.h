#pragma once
// The 32 named layers. Unnamed layers have an empty name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nova {

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Reads {"layers": {"8": "Road", ...}} from a JSON file; false with a logged error.
    static bool LoadFromFile(const std::string& path);
};

}  // namespace nova
