/*
 * Describes the save records as class layouts: a class name, a library name, and the member names
 * and types in order. Each public layout function builds its table on the first call and
 * afterwards returns the same shared, read-only object. Layouts refer to one another only by class
 * name, so the functions can be called in any order. Progress leads from the player to worlds with
 * their levels, to ships, and to medal categories with their achievements; settings sit inside a
 * wrapper class.
 */
#include "state/save/SaveSchema.h"

#include "engine/serial/NrbfList.h"

#include <initializer_list>
#include <utility>

namespace nova {
namespace {

using P = NrbfPrimitiveType;

NrbfMemberType prim(P p) { return NrbfMemberType::primitive(p); }
NrbfMemberType str() { return NrbfMemberType::string(); }
// For members that hold an object of a class from the save library, the enum classes included.
NrbfMemberType cls(const char* name) { return NrbfMemberType::userClass(name, SaveSchema::kLibraryName); }

// Turns a table of name and type pairs into class info. The order of the table becomes the member
// order, so moving a row changes the layout.
std::shared_ptr<const NrbfClassInfo> layout(const char* name,
                                            std::initializer_list<std::pair<const char*, NrbfMemberType>> members) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = name;
    info->libraryName = SaveSchema::kLibraryName;
    // Name and type are appended together, which keeps the two lists parallel: index i means the
    // same member in both.
    for (const auto& [member, type] : members) {
        info->memberNames.emplace_back(member);
        info->memberTypes.push_back(type);
    }
    return info;
}

}  // namespace

// The list itself is a system class, while its element belongs to the save library; that is why
// the library name goes into building the list's class name and is not attached to the member
// type.
NrbfMemberType SaveSchema::listOf(const char* element) {
    return NrbfMemberType::systemClass(NrbfList::className(element, kLibraryName));
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::playerData() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. Later calls only copy the shared pointer.
    static const auto info = layout(kPlayerData, {
        {"UserName", str()},
        {"totalGamesPlayed", prim(P::Int32)},
        {"killWithBullet", prim(P::Int32)},
        {"killWithMissile", prim(P::Int32)},
        {"killWithPlasmaBeam", prim(P::Int32)},
        {"killWithBomb", prim(P::Int32)},
        {"killWithLightningGun", prim(P::Int32)},
        {"smashing", prim(P::Int32)},
        {"totalKill", prim(P::Int32)},
        {"doubleKill", prim(P::Int32)},
        {"currentWorldID", prim(P::Int32)},
        {"currentLevelID", prim(P::Int32)},
        {"usingBoost", prim(P::Int32)},
        {"usingShield", prim(P::Int32)},
        {"totalPlayTime", prim(P::Single)},
        {"playerDeath", prim(P::Int32)},
        {"shipsOwned", prim(P::Int32)},
        {"totalWinnedStars", prim(P::Int32)},
        {"selectedShipID", prim(P::Int32)},
        {"totalCoins", prim(P::Double)},
        {"totalDiamond", prim(P::Double)},
        {"totalUpgradeNumber", prim(P::Int32)},
        {"initialItem", prim(P::Int32)},
        {"isRateUsClicked", prim(P::Boolean)},
        {"isFacebookLikeClicked", prim(P::Boolean)},
        {"isTwitterFollowClicked", prim(P::Boolean)},
        {"isInstagramFollowClicked", prim(P::Boolean)},
        {"isYouTubeSubscribeClicked", prim(P::Boolean)},
        {"lastCameraPosIndex", prim(P::Int32)},
        {"worldData", listOf(kWorldData)},
        {"shipData", listOf(kShipData)},
        {"medalsData", listOf(kMedalsData)},
    });
    return info;
}

// Only the list's element class is named here; the members of a level are laid out in levelData().
std::shared_ptr<const NrbfClassInfo> SaveSchema::worldData() {
    static const auto info = layout(kWorldData, {
        {"WorldName", str()},
        {"WorldTotalWinnedStars", prim(P::Int32)},
        {"levelData", listOf(kLevelData)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::levelData() {
    static const auto info = layout(kLevelData, {
        {"LevelName", str()},
        {"CompletedMissions", NrbfMemberType::primitiveArray(P::Boolean)},
        {"LevelButtonInteractable", prim(P::Boolean)},
    });
    return info;
}

// The four ship values are Single and their upgrade steps Int32, so the two groups are not
// interchangeable when read.
std::shared_ptr<const NrbfClassInfo> SaveSchema::shipData() {
    static const auto info = layout(kShipData, {
        {"ShipMeshModelName", str()},
        {"ShipIndex", prim(P::Int32)},
        {"IsPurchased", prim(P::Boolean)},
        {"ShipDesiredSpeed", prim(P::Single)},
        {"ShipDurability", prim(P::Single)},
        {"ShipStrike", prim(P::Single)},
        {"ShipWeaponTime", prim(P::Single)},
        {"SpeedCurrentUpgradeID", prim(P::Int32)},
        {"DurabilityCurrentUpgradeID", prim(P::Int32)},
        {"StrikeCurrentUpgradeID", prim(P::Int32)},
        {"WeaponTimeCurrentUpgradeID", prim(P::Int32)},
    });
    return info;
}

// Lists nest here: playerData() holds a list of these records, and each of them holds its own list
// of achievements.
std::shared_ptr<const NrbfClassInfo> SaveSchema::medalsData() {
    static const auto info = layout(kMedalsData, {
        {"medalType", str()},
        {"medalsAchieved", listOf(kMedalAchievements)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::medalAchievements() {
    static const auto info = layout(kMedalAchievements, {
        {"MedalName", str()},
        {"IsMedalAchieved", prim(P::Boolean)},
    });
    return info;
}

// A wrapper whose single member is the settings object, so a reader has to step through
// gameSettings to reach the values.
std::shared_ptr<const NrbfClassInfo> SaveSchema::playerGameSettings() {
    static const auto info = layout(kPlayerGameSettings, {
        {"gameSettings", cls(kGameSettings)},
    });
    return info;
}

std::shared_ptr<const NrbfClassInfo> SaveSchema::gameSettings() {
    static const auto info = layout(kGameSettings, {
        {"selectedGameControlID", prim(P::Int32)},
        {"isAutoAcceleration", prim(P::Boolean)},
        {"AutoFireIndex", prim(P::Int32)},
        {"speedUnitIndex", prim(P::Int32)},
        {"speedUnitMultiplier", prim(P::Single)},
        {"speedUnitText", str()},
        {"graphicsQuality", cls(kGraphicsQuality)},
        {"visualEffects", cls(kVisualEffects)},
        {"cameraFar", prim(P::Single)},
        {"accelerometerSensitivity", prim(P::Single)},
        {"soundFXVolume", prim(P::Single)},
        {"musicVolume", prim(P::Single)},
        {"GeneralVolume", prim(P::Single)},
        {"gameLanguage", str()},
    });
    return info;
}

}  // namespace nova
