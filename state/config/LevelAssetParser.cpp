// JSON layout of LevelAsset.json: the record fields under their own names.
#include "state/config/ConfigParsers.h"
#include "state/config/JsonObjectReader.h"

namespace nova {
namespace {

using Presence = JsonObjectReader::Presence;
// Serves only as error text: ReadEnum quotes it when a name is rejected, while ParseLevelItemType
// decides which names are accepted. A new item type therefore has to be added in both places, or
// the message lists the wrong choices.
constexpr std::string_view kItemTypes = "NoItem, Random, Bullet, GuidedMissile, Shield, PlasmaBeam, Bomb, LightningGun";
constexpr std::string_view kDifficulties = "Easy, Normal, Hard";

// Called by ReadList for each element of a level's "missions" array, with a path such as
// "worlds[0].levels[2].missions[1]" that prefixes errors. A mission without "missionReward" keeps
// the record's 0 and pays no coins.
Missions ReadMission(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    Missions m;
    r.Read("missionName", m.missionName, Presence::Required);
    r.Read("requirement", m.requirement, Presence::Required);
    r.Read("comparisonType", m.comparisonType, Presence::Required);
    r.Read("missionReward", m.missionReward);
    // Has to come after the last Read, because a key that has not been asked for by then counts as
    // unknown and throws.
    r.Finish();
    return m;
}

// Without "enemyDifficult" the ship stays Easy, the record's default.
LevelEnemies ReadEnemy(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    LevelEnemies e;
    r.Read("enemy", e.enemy, Presence::Required);
    r.ReadEnum("enemyDifficult", e.enemyDifficult, &ParseEnemyDifficulty, kDifficulties);
    r.Finish();
    return e;
}

Levels ReadLevel(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    Levels l;
    r.Read("levelName", l.levelName, Presence::Required);
    r.Read("levelID", l.levelID, Presence::Required);
    r.Read("levelLapNumber", l.levelLapNumber);
    r.Read("levelPlayerNumber", l.levelPlayerNumber, Presence::Required);
    r.Read("levelTotalKillReward", l.levelTotalKillReward);
    // Required although the record defaults to Bullet, so a level that omits the item type is
    // rejected instead of quietly handing out bullets.
    r.ReadEnum("levelItemType", l.levelItemType, &ParseLevelItemType, kItemTypes, Presence::Required);
    r.Read("raceItem", l.raceItem);
    r.Read("trackName", l.trackName, Presence::Required);
    r.Read("raceType", l.raceType, Presence::Required);
    r.Read("extraEnemyStrike", l.extraEnemyStrike);
    r.Read("enemyDurabilityPercentage", l.enemyDurabilityPercentage);
    // Elements keep their order from the JSON, which matters because ships are spawned from the
    // last entry to the first. A level without this key has an empty list.
    r.ReadList("levelEnemies", l.levelEnemies, &ReadEnemy);
    r.ReadList("missions", l.missions, &ReadMission, Presence::Required);
    r.Finish();
    return l;
}

Worlds ReadWorld(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    Worlds w;
    r.Read("worldName", w.worldName, Presence::Required);
    r.Read("worldTitle", w.worldTitle);
    r.Read("worldID", w.worldID, Presence::Required);
    r.Read("worldOpeningRate", w.worldOpeningRate);
    r.Read("completedMissionMoneyMultiplier", w.completedMissionMoneyMultiplier);
    r.ReadList("levels", w.levels, &ReadLevel, Presence::Required);
    r.Finish();
    return w;
}

}  // namespace

// Parses depth first: each world reads its levels, and each level its enemies and missions, before
// the next sibling starts. The first ConfigError leaves through all these calls, so a caller gets
// a complete asset or none.
LevelAsset ParseLevelAsset(const nlohmann::json& root) {
    // The empty path marks the root, so error paths start directly with a key.
    JsonObjectReader r(root, "");
    LevelAsset asset;
    r.Read("AllMissionStarDescriptions", asset.AllMissionStarDescriptions, Presence::Required);
    r.ReadList("worlds", asset.worlds, &ReadWorld, Presence::Required);
    r.Finish();
    return asset;
}

}  // namespace nova
