// Name tables of the configuration enumerations.
#include "state/config/EnemyDifficulty.h"
#include "state/config/GameControls.h"
#include "state/config/GraphicsQuality.h"
#include "state/config/LevelItemType.h"
#include "state/config/VisualEffects.h"

#include <array>
#include <utility>

namespace nova {
namespace {

// Searches the table from the front and returns the first name for the value. A value without an
// entry, such as a number cast to the enum, gives "?" instead of failing.
template <typename E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return name;
    return "?";
}

// The reverse search over the same table. The match is exact and case-sensitive: "High" gives
// GraphicsQuality::High, while "high" or the "?" of NameOf gives no value, and the caller decides
// on a fallback.
template <typename E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name) {
    for (const auto& [member, memberName] : table)
        if (memberName == name) return member;
    return std::nullopt;
}

// A reference to the table declared with the enum, not a copy, so both directions follow any
// change made there.
constexpr const auto& kLevelItemTypes = kLevelItemTypeNames;

// The size must equal the number of entries. A spare slot would be filled with enum value 0 and an
// empty name, and parsing an empty text would then succeed.
constexpr std::array<std::pair<GraphicsQuality, std::string_view>, 2> kGraphicsQualities{{
    {GraphicsQuality::Normal, "Normal"},
    {GraphicsQuality::High, "High"},
}};

constexpr std::array<std::pair<VisualEffects, std::string_view>, 2> kVisualEffects{{
    {VisualEffects::Close, "Close"},
    {VisualEffects::Open, "Open"},
}};

constexpr std::array<std::pair<GameControls, std::string_view>, 4> kGameControls{{
    {GameControls::Tilt, "Tilt"},
    {GameControls::SteeringWheel, "SteeringWheel"},
    {GameControls::RightLeftYawAndAutoAcceleration, "RightLeftYawAndAutoAcceleration"},
    {GameControls::GasPedal, "GasPedal"},
}};

// "Normal" is also a graphics quality; the two never mix, because each parser searches only its
// own table.
constexpr std::array<std::pair<EnemyDifficulty, std::string_view>, 3> kEnemyDifficulties{{
    {EnemyDifficulty::Easy, "Easy"},
    {EnemyDifficulty::Normal, "Normal"},
    {EnemyDifficulty::Hard, "Hard"},
}};

}  // namespace

std::string_view ToString(LevelItemType value) { return NameOf(kLevelItemTypes, value); }
std::optional<LevelItemType> ParseLevelItemType(std::string_view name) { return ValueOf(kLevelItemTypes, name); }

std::string_view ToString(GraphicsQuality value) { return NameOf(kGraphicsQualities, value); }
// The parsers carry the enum in their name because overloads cannot differ by return type alone,
// whereas ToString is chosen by its argument.
std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view name) {
    return ValueOf(kGraphicsQualities, name);
}

std::string_view ToString(VisualEffects value) { return NameOf(kVisualEffects, value); }
std::optional<VisualEffects> ParseVisualEffects(std::string_view name) { return ValueOf(kVisualEffects, name); }

std::string_view ToString(GameControls value) { return NameOf(kGameControls, value); }
std::optional<GameControls> ParseGameControls(std::string_view name) { return ValueOf(kGameControls, name); }

std::string_view ToString(EnemyDifficulty value) { return NameOf(kEnemyDifficulties, value); }
std::optional<EnemyDifficulty> ParseEnemyDifficulty(std::string_view name) {
    return ValueOf(kEnemyDifficulties, name);
}

}  // namespace nova
