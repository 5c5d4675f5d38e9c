/*
 * Walks the parsed configuration records and stops at the first broken rule by throwing
 * ConfigError, while doubtful content is logged, added to the caller's warning list and passed
 * over. The check for a single file first stores the file name in file_, because the nested level
 * and ship checks take only an entry path and read the name from there. Entry paths grow step by
 * step on the way down, so a message points at the exact list element. The check between files
 * works on the complete set of assets and relies on the single-file checks for limits it does not
 * repeat, such as negative medal values.
 */
#include "state/config/ConfigValidator.h"

#include "engine/core/Log.h"
#include "state/config/ConfigError.h"

#include <algorithm>
#include <set>

namespace nova {
namespace {

// The match is exact, capitals included: "Equal or greater than" is not found here and so draws
// the warning in CheckLevel.
constexpr std::string_view kComparisons[] = {"Equal to", "Equal or Greater Than", "Equal or Less Than"};

// Builds the path of one list element. An empty path means the list sits at the top level, so ("",
// "worlds", 1) gives "worlds[1]", and ("worlds[1]", "levels", 4) gives "worlds[1].levels[4]".
std::string Indexed(const std::string& path, const char* list, std::size_t i) {
    return (path.empty() ? std::string(list) : path + "." + list) + "[" + std::to_string(i) + "]";
}

// Does not return, so code after a failed test can rely on the tested condition, for instance on a
// list having the right length before it is indexed.
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& problem) {
    throw ConfigError(file + ": " + path + ": " + problem);
}

// Requires an identifier to equal its zero-based place in the list, so the entry with ID n can be
// found at index n. An entry with ID 3 at position 2 fails, which also rules out gaps, duplicates
// and reordering.
void CheckPosition(const std::string& file, const std::string& path, const char* field, int id, std::size_t position) {
    if (id != static_cast<int>(position))
        Fail(file, path + "." + field,
             std::to_string(id) + " does not match its position " + std::to_string(position) + " in the list");
}

// Works for the built-in array kComparisons as well as for vectors, since std::begin and std::end
// accept both, and std::string elements compare directly with a string_view.
template <typename T>
bool Contains(const T& list, std::string_view value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

// warnings_ refers to the caller's vector, so warnings gathered before a later Fail are still
// there after the exception. That vector must outlive the validator.
void ConfigValidator::Warn(const std::string& message) {
    Log::warning("{}", message);
    warnings_.push_back(message);
}

// Checks the mission keys before the worlds, because CheckLevel looks up each mission name in that
// list.
void ConfigValidator::CheckLevelAsset(const LevelAsset& asset, const std::string& file) {
    file_ = file;
    const auto& keys = asset.AllMissionStarDescriptions;
    if (keys.size() != LevelAsset::kMissionKeyCount)
        Fail(file, "AllMissionStarDescriptions",
             "holds " + std::to_string(keys.size()) + " keys, needs " + std::to_string(LevelAsset::kMissionKeyCount));
    // Only the leading keys, as many as kFixedMissionKeys holds, are tied to a position and a
    // spelling. The keys after them may be any text that is not empty and not repeated.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string path = Indexed("", "AllMissionStarDescriptions", i);
        if (i < LevelAsset::kFixedMissionKeys.size() && keys[i] != LevelAsset::kFixedMissionKeys[i])
            Fail(file, path, "must be \"" + std::string(LevelAsset::kFixedMissionKeys[i]) + "\"");
        // Tested before the duplicate count, so two empty keys are reported as empty and not as a
        // repeated "".
        if (keys[i].empty()) Fail(file, path, "is empty");
        // The count includes the key itself, so 1 is the normal result. With a repeated key the
        // error names its first position, because the loop reaches that one first.
        if (std::count(keys.begin(), keys.end(), keys[i]) > 1) Fail(file, path, "\"" + keys[i] + "\" appears twice");
    }
    if (asset.worlds.empty()) Fail(file, "worlds", "needs at least one world");
    for (std::size_t w = 0; w < asset.worlds.size(); ++w) {
        const Worlds& world = asset.worlds[w];
        std::string path = Indexed("", "worlds", w);
        CheckPosition(file, path, "worldID", world.worldID, w);
        // Both ends are allowed: 0 and 1 pass, 1.01 fails.
        if (world.worldOpeningRate < 0.0f || world.worldOpeningRate > 1.0f)
            Fail(file, path + ".worldOpeningRate", "must lie between 0 and 1");
        if (world.completedMissionMoneyMultiplier < 0.0f)
            Fail(file, path + ".completedMissionMoneyMultiplier", "must not be negative");
        if (world.levels.empty()) Fail(file, path + ".levels", "needs at least one level");
        // The index goes along as the expected levelID, so level IDs start again at 0 in every
        // world.
        for (std::size_t l = 0; l < world.levels.size(); ++l)
            CheckLevel(asset, world.levels[l], Indexed(path, "levels", l), static_cast<int>(l));
    }
}

// Needs file_ to be set already, which CheckLevelAsset does before its loop. The whole asset is
// passed in only for its list of mission keys.
void ConfigValidator::CheckLevel(const LevelAsset& asset, const Levels& level, const std::string& path, int position) {
    const std::string& file = file_;
    CheckPosition(file, path, "levelID", level.levelID, static_cast<std::size_t>(position));
    if (level.trackName.empty()) Fail(file, path + ".trackName", "is empty");
    if (level.raceType.empty()) Fail(file, path + ".raceType", "is empty");
    if (level.levelPlayerNumber < 1) Fail(file, path + ".levelPlayerNumber", "must be at least 1");
    // The lap rule applies to classic races only; other race types may leave the lap number at 0.
    if (level.IsClassicRace() && level.levelLapNumber < 1)
        Fail(file, path + ".levelLapNumber", "a classic race needs at least one lap");
    if (level.levelTotalKillReward < 0.0f) Fail(file, path + ".levelTotalKillReward", "must not be negative");
    if (level.extraEnemyStrike < 0.0f) Fail(file, path + ".extraEnemyStrike", "must not be negative");
    // Stricter than the two limits above: a reward or strike of 0 is accepted, a durability
    // percentage of 0 is not.
    if (level.enemyDurabilityPercentage <= 0.0f)
        Fail(file, path + ".enemyDurabilityPercentage", "must be above 0");
    // The count must match exactly; both a missing and a surplus mission are errors.
    if (level.missions.size() != Levels::kMissionCount)
        Fail(file, path + ".missions",
             "holds " + std::to_string(level.missions.size()) + " missions, needs exactly " +
                 std::to_string(Levels::kMissionCount));
    for (std::size_t m = 0; m < level.missions.size(); ++m) {
        const Missions& mission = level.missions[m];
        std::string mpath = Indexed(path, "missions", m);
        // The name must repeat a key character for character, otherwise the mission would refer to
        // a description that does not exist.
        if (!Contains(asset.AllMissionStarDescriptions, mission.missionName))
            Fail(file, mpath + ".missionName", "\"" + mission.missionName + "\" is not a key of AllMissionStarDescriptions");
        if (mission.requirement < 0) Fail(file, mpath + ".requirement", "must not be negative");
        if (mission.missionReward < 0.0f) Fail(file, mpath + ".missionReward", "must not be negative");
        // Only a warning, since the level can still be raced when one of its missions cannot be
        // completed.
        if (!Contains(kComparisons, mission.comparisonType))
            Warn(file + ": " + mpath + ".comparisonType: \"" + mission.comparisonType +
                 "\" is not a known comparison; the mission can never be completed");
    }
    // The player is not part of levelEnemies, hence the 1 added. Five enemies fit a
    // levelPlayerNumber of 6; with 5 or 7 the level still loads, with a warning.
    if (static_cast<int>(level.levelEnemies.size()) + 1 != level.levelPlayerNumber)
        Warn(file + ": " + path + ": levelPlayerNumber is " + std::to_string(level.levelPlayerNumber) + " but " +
             std::to_string(level.levelEnemies.size()) + " computer ships race with the player");
}

// Checks the display scales first, then the ships in list order, so an error names the earliest
// ship that breaks a rule.
void ConfigValidator::CheckGarageAsset(const GarageAsset& asset, const std::string& file) {
    file_ = file;
    // Pairs each scale with its JSON field name, so one loop can test all four and still name the
    // right field.
    const std::pair<const char*, float> maxima[] = {{"maxShipSpeed", asset.maxShipSpeed},
                                                    {"maxShipDurability", asset.maxShipDurability},
                                                    {"maxShipStrike", asset.maxShipStrike},
                                                    {"maxShipWeaponTime", asset.maxShipWeaponTime}};
    for (const auto& [name, value] : maxima)
        if (value <= 0.0f) Fail(file, name, "must be above 0 (it is the full scale of a bar)");
    if (asset.spaceShips.empty()) Fail(file, "spaceShips", "needs at least one ship (ship 0 is owned from the start)");
    std::set<std::string> models;
    for (std::size_t i = 0; i < asset.spaceShips.size(); ++i) {
        const SpaceShips& ship = asset.spaceShips[i];
        std::string path = Indexed("", "spaceShips", i);
        // insert reports false when the name is already in the set, so the error lands on the
        // later of two ships sharing a model. An empty name gets through here the first time and
        // is then refused by CheckShip.
        if (!models.insert(ship.shipMeshModelName).second)
            Fail(file, path + ".shipMeshModelName", "\"" + ship.shipMeshModelName + "\" is used by an earlier ship");
        CheckShip(asset, ship, path, static_cast<int>(i));
    }
}

// Relies on file_ being set by CheckGarageAsset. The asset is passed along for its four maxima,
// against which the fully upgraded stats are compared.
void ConfigValidator::CheckShip(const GarageAsset& asset, const SpaceShips& ship, const std::string& path,
                                int position) {
    const std::string& file = file_;
    CheckPosition(file, path, "shipIndex", ship.shipIndex, static_cast<std::size_t>(position));
    if (ship.shipMeshModelName.empty()) Fail(file, path + ".shipMeshModelName", "is empty");
    if (ship.shipDesiredSpeed <= 0.0f) Fail(file, path + ".shipDesiredSpeed", "must be above 0");
    if (ship.shipDurability <= 0.0f) Fail(file, path + ".shipDurability", "must be above 0");
    if (ship.shipStrike < 0.0f) Fail(file, path + ".shipStrike", "must not be negative");
    if (ship.shipWeaponTime < 0.0f) Fail(file, path + ".shipWeaponTime", "must not be negative");
    // Several prices per ship are allowed, and the same currency may occur more than once. A price
    // of 0 passes.
    for (std::size_t p = 0; p < ship.shipPrice.size(); ++p) {
        const ShipPrice& price = ship.shipPrice[p];
        std::string ppath = Indexed(path, "shipPrice", p);
        if (price.Currency != "Coins" && price.Currency != "Diamond")
            Fail(file, ppath + ".Currency", "\"" + price.Currency + "\" is neither \"Coins\" nor \"Diamond\"");
        if (price.Price < 0.0f) Fail(file, ppath + ".Price", "must not be negative");
    }
    // Ship 0 is exempt because it is owned from the start and never has to be bought.
    if (position > 0 && ship.shipPrice.empty()) Warn(file + ": " + path + ".shipPrice: the ship has no price and cannot be bought");
    // Must come before the loop over the tracks: base and maxima below have four slots each, and a
    // further track would index past their ends.
    if (ship.upGrades.size() != SpaceShips::kUpgradeTrackCount)
        Fail(file, path + ".upGrades",
             "holds " + std::to_string(ship.upGrades.size()) + " tracks, needs " +
                 std::to_string(SpaceShips::kUpgradeTrackCount) + " (speed, durability, strike, weapon time)");
    // Both arrays follow the track order speed, durability, strike, weapon time. Index t picks the
    // same stat in base, maxima and upGrades, so changing the order in one place means changing
    // all three.
    const float base[] = {ship.shipDesiredSpeed, ship.shipDurability, ship.shipStrike, ship.shipWeaponTime};
    const float maxima[] = {asset.maxShipSpeed, asset.maxShipDurability, asset.maxShipStrike, asset.maxShipWeaponTime};
    for (std::size_t t = 0; t < ship.upGrades.size(); ++t) {
        std::string tpath = Indexed(path, "upGrades", t);
        const auto& steps = ship.upGrades[t].upgradeFeatures;
        if (steps.empty()) Warn(file + ": " + tpath + ".upgradeFeatures: the track has no steps");
        // Starts from the unupgraded stat and adds every step. With a maximum of 46, a base speed
        // of 40 and steps of 2, 2 and 3 give 47 and a warning, while 2, 2 and 2 give exactly 46
        // and pass.
        float total = base[t];
        for (std::size_t s = 0; s < steps.size(); ++s) {
            std::string spath = Indexed(tpath, "upgradeFeatures", s);
            if (steps[s].upgradePrice < 0.0f) Fail(file, spath + ".upgradePrice", "must not be negative");
            if (steps[s].upgradeAmount < 0.0f) Fail(file, spath + ".upgradeAmount", "must not be negative");
            total += steps[s].upgradeAmount;
        }
        // Runs for a track without steps too, where total is just the base value, so a ship that
        // starts above the scale is also noticed.
        if (total > maxima[t])
            Warn(file + ": " + tpath + ": the fully upgraded stat " + std::to_string(total) +
                 " passes the garage bar's full scale " + std::to_string(maxima[t]));
    }
}

// An empty medal list passes. Whether "OpenUniverse" tiers name existing worlds needs the level
// file and is tested in CheckAcrossAssets.
void ConfigValidator::CheckMedalAsset(const MedalAsset& asset, const std::string& file) {
    file_ = file;
    if (asset.medalReward < 0.0f) Fail(file, "medalReward", "must not be negative");
    std::set<std::string> types;
    for (std::size_t i = 0; i < asset.medals.size(); ++i) {
        const Medals& medal = asset.medals[i];
        std::string path = Indexed("", "medals", i);
        if (medal.medalType.empty()) Fail(file, path + ".medalType", "is empty");
        // An unknown or repeated category does not stop loading; its tiers are still checked
        // below.
        if (!Contains(Medals::kKnownTypes, medal.medalType))
            Warn(file + ": " + path + ".medalType: \"" + medal.medalType + "\" is not a known category and is never achieved");
        if (!types.insert(medal.medalType).second)
            Warn(file + ": " + path + ".medalType: \"" + medal.medalType + "\" appears twice");
        if (medal.medalFeatures.empty()) Warn(file + ": " + path + ".medalFeatures: the category has no tiers");
        for (std::size_t t = 0; t < medal.medalFeatures.size(); ++t) {
            std::string tpath = Indexed(path, "medalFeatures", t);
            int required = medal.medalFeatures[t].requiredMedalCompletion;
            if (required < 0) Fail(file, tpath + ".requiredMedalCompletion", "must not be negative");
            // Compares with the tier before, so the first tier is skipped. Equal values count as
            // not rising: 1, 5, 10 passes, 5, 5 warns.
            if (t > 0 && required <= medal.medalFeatures[t - 1].requiredMedalCompletion)
                Warn(file + ": " + tpath + ".requiredMedalCompletion: tiers should rise");
        }
    }
}

// Empty lists are errors here, because entry 0 of each one is what gets used when no better match
// exists.
void ConfigValidator::CheckTrackSettingsAsset(const TrackSettingsAsset& asset, const std::string& file) {
    file_ = file;
    if (asset.trackSettings.empty())
        Fail(file, "trackSettings", "needs at least one entry (entry 0 serves tracks without their own)");
    std::set<std::string> names;
    for (std::size_t i = 0; i < asset.trackSettings.size(); ++i) {
        const TrackSettings& track = asset.trackSettings[i];
        std::string path = Indexed("", "trackSettings", i);
        if (track.trackName.empty()) Fail(file, path + ".trackName", "is empty");
        // A repeated track name is only a warning, and the repeated entry is still checked in
        // full.
        if (!names.insert(track.trackName).second)
            Warn(file + ": " + path + ".trackName: \"" + track.trackName + "\" appears twice; the last entry is used");
        if (track.graphicQualitySettings.empty())
            Fail(file, path + ".graphicQualitySettings", "needs at least one entry (entry 0 is the fallback)");
        if (track.visualEffectSettings.empty())
            Fail(file, path + ".visualEffectSettings", "needs at least one entry (entry 0 is the fallback)");
        // The far distance must be above 0, but sample count and precision may be 0.
        for (std::size_t g = 0; g < track.graphicQualitySettings.size(); ++g) {
            const auto& q = track.graphicQualitySettings[g];
            std::string gpath = Indexed(path, "graphicQualitySettings", g);
            if (q.cameraDefaultFar <= 0.0f) Fail(file, gpath + ".cameraDefaultFar", "must be above 0");
            if (q.numberOfSamples < 0) Fail(file, gpath + ".numberOfSamples", "must not be negative");
            if (q.precision < 0) Fail(file, gpath + ".precision", "must not be negative");
        }
        for (std::size_t v = 0; v < track.visualEffectSettings.size(); ++v) {
            const auto& e = track.visualEffectSettings[v];
            std::string vpath = Indexed(path, "visualEffectSettings", v);
            // The upper end is included: 180 passes, 0 does not.
            if (e.spotLightAngle <= 0.0f || e.spotLightAngle > 180.0f)
                Fail(file, vpath + ".spotLightAngle", "must lie above 0 and at most 180 degrees");
            if (e.spotLightRange < 0.0f) Fail(file, vpath + ".spotLightRange", "must not be negative");
        }
    }
}

void ConfigValidator::CheckTrackImages(const std::vector<TrackImages>& images, const std::string& file) {
    file_ = file;
    std::set<std::string> names;
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::string path = Indexed("", "trackImages", i);
        if (images[i].trackName.empty()) Fail(file, path + ".trackName", "is empty");
        if (!names.insert(images[i].trackName).second)
            Warn(file + ": " + path + ".trackName: \"" + images[i].trackName + "\" appears twice; the first entry is used");
    }
}

// An empty pool passes here. Whether there are enough names depends on the levels and is decided
// in CheckAcrossAssets.
void ConfigValidator::CheckEnemyNamesAsset(const EnemyNamesAsset& asset, const std::string& file) {
    file_ = file;
    std::set<std::string> names;
    for (std::size_t i = 0; i < asset.EnemyNames.size(); ++i) {
        std::string path = Indexed("", "EnemyNames", i);
        if (asset.EnemyNames[i].empty()) Fail(file, path, "is empty");
        if (!names.insert(asset.EnemyNames[i]).second)
            Warn(file + ": " + path + ": \"" + asset.EnemyNames[i] + "\" appears twice");
    }
}

// Takes file names from the ConfigAssets constants rather than file_, since one rule here involves
// two files.
void ConfigValidator::CheckAcrossAssets(const ConfigAssets& assets) {
    const auto& worlds = assets.levelAsset.worlds;
    const auto& medals = assets.medalAsset.medals;
    for (std::size_t i = 0; i < medals.size(); ++i) {
        // For this category the tier value is a world position and not a number of completions, so
        // only its tiers are compared with the world list.
        if (medals[i].medalType != "OpenUniverse") continue;
        for (std::size_t t = 0; t < medals[i].medalFeatures.size(); ++t) {
            int world = medals[i].medalFeatures[t].requiredMedalCompletion;
            // Positions start at 0: with three worlds a value of 2 passes and 3 fails.
            if (world >= static_cast<int>(worlds.size()))
                Fail(ConfigAssets::kMedalFile, Indexed(Indexed("", "medals", i), "medalFeatures", t) + ".requiredMedalCompletion",
                     "world position " + std::to_string(world) + " does not exist; " + ConfigAssets::kLevelFile +
                         " has " + std::to_string(worlds.size()) + " worlds");
        }
    }

    // Repeated names only warn in CheckEnemyNamesAsset, so they are dropped here before counting.
    // Six entries with one repeated give five usable names: enough for a level with five enemies,
    // too few for six.
    std::set<std::string> distinctNames(assets.enemyNamesAsset.EnemyNames.begin(),
                                        assets.enemyNamesAsset.EnemyNames.end());
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t l = 0; l < worlds[w].levels.size(); ++l) {
            const Levels& level = worlds[w].levels[l];
            std::string path = Indexed(Indexed("", "worlds", w), "levels", l);
            // Compares with the enemies actually listed and not with levelPlayerNumber, which may
            // differ from them after a mere warning.
            if (level.levelEnemies.size() > distinctNames.size())
                Fail(ConfigAssets::kEnemyNamesFile, "EnemyNames",
                     "holds " + std::to_string(distinctNames.size()) + " distinct names but " +
                         ConfigAssets::kLevelFile + " " + path + " races " + std::to_string(level.levelEnemies.size()) +
                         " computer ships");
            const auto& tracks = assets.trackSettingsAsset.trackSettings;
            // A linear search per level, matching the track name exactly. A missing entry only
            // warns, because entry 0 stands in for it.
            if (std::none_of(tracks.begin(), tracks.end(),
                             [&](const TrackSettings& t) { return t.trackName == level.trackName; }))
                Warn(std::string(ConfigAssets::kLevelFile) + ": " + path + ".trackName: \"" + level.trackName +
                     "\" has no entry in " + ConfigAssets::kTrackSettingsFile + "; entry 0 is used");
            const auto& images = assets.trackImages;
            if (std::none_of(images.begin(), images.end(),
                             [&](const TrackImages& t) { return t.trackName == level.trackName; }))
                Warn(std::string(ConfigAssets::kLevelFile) + ": " + path + ".trackName: \"" + level.trackName +
                     "\" has no entry in " + ConfigAssets::kTrackImagesFile + "; entry 0 is used");
        }
    }
}

}  // namespace nova
