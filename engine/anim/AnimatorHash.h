#pragma once
// Precomputed parameter and state names: the same string always gives the
// same number (32-bit FNV-1a), so callers may hash once and keep the value.
#include <cstdint>
#include <string_view>

namespace nova {

constexpr int AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace nova
