#pragma once
// Which weapons the item regions of a level hand out; values 0..5 are the
// positions of the weapons in the item catalogue.
#include <cstdint>
#include <optional>
#include <string_view>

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
/// Parses a member name; nullopt for anything else.
std::optional<LevelItemType> ParseLevelItemType(std::string_view name);

}  // namespace nova
