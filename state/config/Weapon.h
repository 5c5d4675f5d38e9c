#pragma once
// The six weapons of the game, in catalogue order. Everything that names a
// weapon reads it here: the item catalogue (name, icon, power), the level's
// item type, the damage a hit deals, the words the kill statistics use and
// the kill counters of missions and medals.
#include "state/config/LevelItemType.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nova {

enum class Weapon : int { Bullet = 0, GuidedMissile = 1, Shield = 2, PlasmaBeam = 3, Bomb = 4, LightningGun = 5 };

inline constexpr int kWeaponCount = 6;

struct WeaponInfo {
    Weapon weapon;
    std::string_view name;          // the item's name and the level item type's member
    std::string_view icon;          // sprite resource of the item icon
    float power;                    // base damage of one hit (per physics step for beams)
    std::string_view killWord;      // the weapon of the last kill ("" when it cannot kill)
    std::string_view playerCredit;  // what a kill by the player's shot is saved as
    std::string_view enemyCredit;   // and by a computer ship's
    std::string_view shotTag;       // tag of the shot's collider ("" when it has none)
    std::string_view medalType;     // the medal category counting its kills ("" when none)
};

inline constexpr std::array<WeaponInfo, kWeaponCount> kWeapons{{
    {Weapon::Bullet, "Bullet", "Item Icons/Bullet", 4.0f, "Bullet", "PlayerBullet", "EnemyBullet", "Bullet",
     "BulletKillingMedal"},
    {Weapon::GuidedMissile, "GuidedMissile", "Item Icons/GuidedMissile", 30.0f, "GuidedMissile", "PlayerMissile",
     "EnemyMissile", "GuidedMissile", "MissileKillingMedal"},
    {Weapon::Shield, "Shield", "Item Icons/Shield", 0.0f, "", "", "", "", ""},
    {Weapon::PlasmaBeam, "PlasmaBeam", "Item Icons/PlasmaBeam", 0.84f, "PlasmaBeam", "PlayerPlasmaBeam",
     "EnemyPlasmaBeam", "PlasmaBeam", "PlasmaBeamKillingMedal"},
    {Weapon::Bomb, "Bomb", "Item Icons/Bomb", 50.0f, "Bomb", "PlayerBomb", "EnemyBomb", "", "BombKillingMedal"},
    {Weapon::LightningGun, "LightningGun", "Item Icons/LightningGun", 1.0f, "LightningGun", "PlayerLightningGun",
     "EnemyLightningGun", "LightningGun", "LightningGunKillingMedal"},
}};

constexpr int WeaponIndex(Weapon w) { return static_cast<int>(w); }
constexpr const WeaponInfo& InfoOf(Weapon w) { return kWeapons[static_cast<std::size_t>(w)]; }

// The weapon at a catalogue index; nothing for any other value (no item, random).
constexpr std::optional<Weapon> WeaponAt(int index) {
    if (index < 0 || index >= kWeaponCount) return std::nullopt;
    return static_cast<Weapon>(index);
}
// The weapon a level's item type hands out; nothing for NoItem and Random.
constexpr std::optional<Weapon> WeaponOf(LevelItemType type) { return WeaponAt(static_cast<int>(type)); }

// The weapon whose shot carries this collider tag ("Bullet", "PlasmaBeam", ...).
constexpr std::optional<Weapon> WeaponOfShotTag(std::string_view tag) {
    for (const WeaponInfo& w : kWeapons)
        if (!w.shotTag.empty() && w.shotTag == tag) return w.weapon;
    return std::nullopt;
}
// The weapon whose kill word or player credit this is; nothing for others.
constexpr std::optional<Weapon> WeaponOfKillWord(std::string_view word) {
    for (const WeaponInfo& w : kWeapons)
        if (!w.killWord.empty() && w.killWord == word) return w.weapon;
    return std::nullopt;
}
constexpr std::optional<Weapon> WeaponOfPlayerCredit(std::string_view credit) {
    for (const WeaponInfo& w : kWeapons)
        if (!w.playerCredit.empty() && w.playerCredit == credit) return w.weapon;
    return std::nullopt;
}

// The weapon whose kills a medal category counts ("BulletKillingMedal", ...).
constexpr std::optional<Weapon> WeaponOfMedalType(std::string_view type) {
    for (const WeaponInfo& w : kWeapons)
        if (!w.medalType.empty() && w.medalType == type) return w.weapon;
    return std::nullopt;
}

// What a kill by a shot of `shooterTag` ("Player" or "Enemy") is saved as;
// "" for any other shooter (credits nobody).
constexpr std::string_view KillCredit(std::string_view shooterTag, Weapon w) {
    if (shooterTag == "Player") return InfoOf(w).playerCredit;
    if (shooterTag == "Enemy") return InfoOf(w).enemyCredit;
    return {};
}

namespace weapon_checks {
constexpr bool InOrder() {
    for (int i = 0; i < kWeaponCount; ++i)
        if (WeaponIndex(kWeapons[static_cast<std::size_t>(i)].weapon) != i) return false;
    return true;
}
constexpr bool NamesMatchItemTypes() {
    for (const WeaponInfo& w : kWeapons)
        if (ToStringConstexpr(static_cast<LevelItemType>(WeaponIndex(w.weapon))) != w.name) return false;
    return true;
}
constexpr bool IconsNamed() {
    for (const WeaponInfo& w : kWeapons)
        if (w.icon.substr(0, 11) != "Item Icons/" || w.icon.substr(11) != w.name) return false;
    return true;
}
}  // namespace weapon_checks

static_assert(weapon_checks::InOrder(), "the weapon table is in catalogue order");
static_assert(weapon_checks::NamesMatchItemTypes(), "each weapon's name is its level item type's member");
static_assert(weapon_checks::IconsNamed(), "each icon is \"Item Icons/<name>\"");
static_assert(static_cast<int>(LevelItemType::LightningGun) + 1 == kWeaponCount, "one item type per weapon");

}  // namespace nova
