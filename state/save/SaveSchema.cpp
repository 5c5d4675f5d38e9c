/*
 * Builds the tables that tell the serializer which members a saved class has, in what order and of
 * what type. Each layout function fills a function-local static on its first call and hands the
 * same immutable object to later callers. The layouts refer to one another by class name only, so
 * they can be requested in any order. Values are matched to members by position when a record is
 * written, so moving a row here means moving the value in the codec that writes that class.
 */
#include "state/save/SaveSchema.h"

#include "engine/serial/NrbfList.h"

#include <initializer_list>
#include <utility>

namespace nova {
namespace {

using P = NrbfPrimitiveType;

// Short names for the member kinds, so that each table below reads as one row per member.
NrbfMemberType Prim(P p) { return NrbfMemberType::Primitive(p); }
NrbfMemberType Str() { return NrbfMemberType::String(); }
// A member whose type is one of the game's own classes needs the library name beside the class
// name, since the class name alone does not say where the type lives.
NrbfMemberType Cls(const char* name) { return NrbfMemberType::UserClass(name, SaveSchema::kLibraryName); }

// Splits the rows into two parallel vectors: entry i of memberNames belongs to entry i of
// memberTypes. Both are filled in the same pass, which keeps them equal in length and in the order
// of the rows.
std::shared_ptr<const NrbfClassInfo> Layout(const char* name,
                                            std::initializer_list<std::pair<const char*, NrbfMemberType>> members) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = name;
    info->libraryName = SaveSchema::kLibraryName;
    for (const auto& [member, type] : members) {
        info->memberNames.emplace_back(member);
        info->memberTypes.push_back(type);
    }
    return info;
}

}  // namespace

// The list itself is a system type, so SystemClass takes no library argument; the game's library
// goes into the list's class name instead, where it qualifies the element type.
NrbfMemberType SaveSchema::ListOf(const char* element) {
    return NrbfMemberType::SystemClass(NrbfList::ClassName(element, kLibraryName));
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::PlayerDataLayout() {
    // The initializer of a local static runs once, even when several threads make the first call.
    // The widths matter as much as the order: totalPlayTime is a 4-byte Single while totalCoins
    // and totalDiamond are 8-byte Doubles, so each must agree with the value the codec supplies.
    static const auto info = Layout(kPlayerData, {
        {"UserName", Str()},
        {"totalGamesPlayed", Prim(P::Int32)},
        {"killWithBullet", Prim(P::Int32)},
        {"killWithMissile", Prim(P::Int32)},
        {"killWithPlasmaBeam", Prim(P::Int32)},
        {"killWithBomb", Prim(P::Int32)},
        {"killWithLightningGun", Prim(P::Int32)},
        {"smashing", Prim(P::Int32)},
        {"totalKill", Prim(P::Int32)},
        {"doubleKill", Prim(P::Int32)},
        {"currentWorldID", Prim(P::Int32)},
        {"currentLevelID", Prim(P::Int32)},
        {"usingBoost", Prim(P::Int32)},
        {"usingShield", Prim(P::Int32)},
        {"totalPlayTime", Prim(P::Single)},
        {"playerDeath", Prim(P::Int32)},
        {"shipsOwned", Prim(P::Int32)},
        {"totalWinnedStars", Prim(P::Int32)},
        {"selectedShipID", Prim(P::Int32)},
        {"totalCoins", Prim(P::Double)},
        {"totalDiamond", Prim(P::Double)},
        {"totalUpgradeNumber", Prim(P::Int32)},
        {"initialItem", Prim(P::Int32)},
        {"isRateUsClicked", Prim(P::Boolean)},
        {"isFacebookLikeClicked", Prim(P::Boolean)},
        {"isTwitterFollowClicked", Prim(P::Boolean)},
        {"isInstagramFollowClicked", Prim(P::Boolean)},
        {"isYouTubeSubscribeClicked", Prim(P::Boolean)},
        {"lastCameraPosIndex", Prim(P::Int32)},
        {"worldData", ListOf(kWorldData)},
        {"shipData", ListOf(kShipData)},
        {"medalsData", ListOf(kMedalsData)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::WorldDataLayout() {
    // The levels hang off the world as a list, so their number is part of the data and not of this
    // layout.
    static const auto info = Layout(kWorldData, {
        {"WorldName", Str()},
        {"WorldTotalWinnedStars", Prim(P::Int32)},
        {"levelData", ListOf(kLevelData)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::LevelDataLayout() {
    // CompletedMissions is a plain Boolean array, not a List as levelData is, so it takes a
    // different member type. Its length is not fixed here; SaveRepair brings it to three entries.
    static const auto info = Layout(kLevelData, {
        {"LevelName", Str()},
        {"CompletedMissions", NrbfMemberType::PrimitiveArray(P::Boolean)},
        {"LevelButtonInteractable", Prim(P::Boolean)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::ShipDataLayout() {
    static const auto info = Layout(kShipData, {
        {"ShipMeshModelName", Str()},
        {"ShipIndex", Prim(P::Int32)},
        {"IsPurchased", Prim(P::Boolean)},
        {"ShipDesiredSpeed", Prim(P::Single)},
        {"ShipDurability", Prim(P::Single)},
        {"ShipStrike", Prim(P::Single)},
        {"ShipWeaponTime", Prim(P::Single)},
        {"SpeedCurrentUpgradeID", Prim(P::Int32)},
        {"DurabilityCurrentUpgradeID", Prim(P::Int32)},
        {"StrikeCurrentUpgradeID", Prim(P::Int32)},
        {"WeaponTimeCurrentUpgradeID", Prim(P::Int32)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::MedalsDataLayout() {
    // The element is a nested class, so its name is "MedalsData+MedalAchievements", and the same
    // constant names the layout of the elements. Both uses must stay the same for the list and its
    // items to agree.
    static const auto info = Layout(kMedalsData, {
        {"medalType", Str()},
        {"medalsAchieved", ListOf(kMedalAchievements)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::MedalAchievementsLayout() {
    static const auto info = Layout(kMedalAchievements, {
        {"MedalName", Str()},
        {"IsMedalAchieved", Prim(P::Boolean)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::PlayerGameSettingsLayout() {
    // The settings file's root is a wrapper with a single member, the GameSettings record that
    // holds the values.
    static const auto info = Layout(kPlayerGameSettings, {
        {"gameSettings", Cls(kGameSettings)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::GameSettingsLayout() {
    // Fourteen members, in the order in which SettingsCodec::ToGraph lists its fourteen values.
    // The two enumerations are declared as classes of the game and not as Int32, because an enum
    // value is stored under its own type name.
    static const auto info = Layout(kGameSettings, {
        {"selectedGameControlID", Prim(P::Int32)},
        {"isAutoAcceleration", Prim(P::Boolean)},
        {"AutoFireIndex", Prim(P::Int32)},
        {"speedUnitIndex", Prim(P::Int32)},
        {"speedUnitMultiplier", Prim(P::Single)},
        {"speedUnitText", Str()},
        {"graphicsQuality", Cls(kGraphicsQuality)},
        {"visualEffects", Cls(kVisualEffects)},
        {"cameraFar", Prim(P::Single)},
        {"accelerometerSensitivity", Prim(P::Single)},
        {"soundFXVolume", Prim(P::Single)},
        {"musicVolume", Prim(P::Single)},
        {"GeneralVolume", Prim(P::Single)},
        {"gameLanguage", Str()},
    });
    return info;
}

}  // namespace nova
