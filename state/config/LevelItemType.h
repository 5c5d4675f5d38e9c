#pragma once
// Which weapons the item regions of a level hand out; values 0..5 are the
// positions of the weapons in the item catalogue.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace nova {

enum class LevelItemType : std::int32_t {
    NoItem = -2,
    Random = -1,
    Bullet = 0,
    GuidedMissile = 1,
    Shield = 2,
    PlasmaBeam = 3,
    Bomb = 4,
    LightningGun = 5,
};

/// Member name as written in the configuration files ("Bullet", "Random", ...).
std::string_view ToString(LevelItemType value);
/// Every member with its name, in value order.
inline constexpr std::array<std::pair<LevelItemType, std::string_view>, 8> kLevelItemTypeNames{{
    {LevelItemType::NoItem, "NoItem"},
    {LevelItemType::Random, "Random"},
    {LevelItemType::Bullet, "Bullet"},
    {LevelItemType::GuidedMissile, "GuidedMissile"},
    {LevelItemType::Shield, "Shield"},
    {LevelItemType::PlasmaBeam, "PlasmaBeam"},
    {LevelItemType::Bomb, "Bomb"},
    {LevelItemType::LightningGun, "LightningGun"},
}};
/// The member name at compile time ("?" for a value of no member).
constexpr std::string_view ToStringConstexpr(LevelItemType value) {
    for (const auto& [member, name] : kLevelItemTypeNames)
        if (member == value) return name;
    return "?";
}
/// Parses a member name; nullopt for anything else.
std::optional<LevelItemType> ParseLevelItemType(std::string_view name);

}  // namespace nova
