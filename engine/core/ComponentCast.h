#pragma once
// dynamic_cast<T*> for components, with the answer kept per class. For one
// complete class the cast always lands at the same offset in the object (or
// fails), so after the first cast of a class it is a typeid and a look-up in
// a small table instead of a walk through the class hierarchy (which, on a
// miss, compares type names). The components' lookups by type (GetComponent,
// FindObjectsOfType...) run every frame, mostly missing.
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace nova {

namespace detail {

// Cast offsets by complete class, for one target type and thread.
struct CastOffsets {
    static constexpr std::size_t kSize = 64;  // open addressing; when full, casts are made each time
    static constexpr std::intptr_t kNone = INTPTR_MIN;
    std::array<const std::type_info*, kSize> types{};
    std::array<std::intptr_t, kSize> offsets{};

    static std::size_t Slot(const std::type_info* type) {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSize - 1);
    }
    // The kept offset, or false when the class has not been cast yet.
    bool Find(const std::type_info* type, std::intptr_t& offset) const {
        for (std::size_t i = Slot(type), n = 0; n < kSize; i = (i + 1) & (kSize - 1), ++n) {
            if (types[i] == type) {
                offset = offsets[i];
                return true;
            }
            if (!types[i]) return false;
        }
        return false;
    }
    void Keep(const std::type_info* type, std::intptr_t offset) {
        for (std::size_t i = Slot(type), n = 0; n < kSize; i = (i + 1) & (kSize - 1), ++n)
            if (!types[i]) {
                types[i] = type;
                offsets[i] = offset;
                return;
            }
    }
};

}  // namespace detail

template <typename T, typename From>
T* ComponentCast(From* c) {
    if constexpr (std::is_base_of_v<T, From>) {
        return c;
    } else {
        if (!c) return nullptr;
        thread_local detail::CastOffsets kept;
        const std::type_info* type = &typeid(*c);
        std::intptr_t offset = 0;
        if (!kept.Find(type, offset)) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(t) -
                                                    reinterpret_cast<std::uintptr_t>(c))
                       : detail::CastOffsets::kNone;
            kept.Keep(type, offset);
        }
        if (offset == detail::CastOffsets::kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(c) + static_cast<std::uintptr_t>(offset));
    }
}

}  // namespace nova
