/*
 * Supplies the words for three text enums as plain arrays. They carry no values, so a word is tied
 * to its enumerator by position alone and the order here matters.
 */
#pragma once
// Names of the UI enums in scene files.
#include "engine/core/Reflector.h"
#include "engine/ui/text/TextAnchor.h"

namespace nova {

template <>
struct EnumNames<TextAnchor> {
    static std::span<const char* const> Get() {
        // Static storage keeps the array alive after the call, so the returned span stays valid.
        static constexpr const char* n[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
        return n;
    }
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Wrap", "Overflow"};
        return n;
    }
};
template <>
struct EnumNames<VerticalWrapMode> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Truncate", "Overflow"};
        return n;
    }
};

}  // namespace nova
