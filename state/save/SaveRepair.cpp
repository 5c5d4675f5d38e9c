/*
 * Edits loaded progress and settings records in place until the checked values lie within the
 * configured or fixed limits, and reports the changes as text. repairProgress passes one Repairs
 * collector through five helpers, which handle worlds, ships, medals, position and single values
 * against a ProgressShape. repairSettings makes its checks in one pass and needs no shape. Within
 * a helper the order matters: lists are cut before they are indexed by configuration, and values
 * that later checks depend on are mended first.
 */
#include "state/save/SaveRepair.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {
namespace {

// Shared by the helpers of one repair run; its lines become the return value of the public
// functions.
class Repairs {
public:
    template <typename... Args>
    void note(fmt::format_string<Args...> f, Args&&... args) {
        std::string line = fmt::format(f, std::forward<Args>(args)...);
        // Logging comes before the push, which moves the text out of line.
        Log::warning("Save repair: {}", line);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> lines;
};

// Shortens a list from its end and leaves a shorter one alone. A negative configured count is
// treated as 0, which empties the list. With 12 entries and 10 configured, entries 10 and 11 are
// dropped.
template <typename T>
void cut(std::vector<T>& list, int configured, const std::string& what, Repairs& r) {
    const std::size_t keep = static_cast<std::size_t>(configured < 0 ? 0 : configured);
    if (list.size() <= keep) return;
    r.note("{} has {} entries, {} configured; the extra ones are dropped", what, list.size(), keep);
    list.resize(keep);
}

void notNegative(std::int32_t& value, const char* name, Repairs& r) {
    if (value >= 0) return;
    // The note comes before the assignment, so that it shows the old value.
    r.note("{} {} is negative; set to 0", name, value);
    value = 0;
}

// Catches NaN and both infinities. Negative finite numbers pass and need a check of their own.
template <typename F>
void finiteOr(F& value, F fallback, const char* name, Repairs& r) {
    if (std::isfinite(value)) return;
    r.note("{} is not a finite number; set to {}", name, fallback);
    value = fallback;
}

// Cuts surplus worlds and levels and adds missing levels, but does not add missing worlds.
void repairWorlds(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    // After this cut every remaining w is a valid index into levelsPerWorld.
    cut(d.worldData, static_cast<int>(shape.levelsPerWorld.size()), "worldData", r);
    for (std::size_t w = 0; w < d.worldData.size(); ++w) {
        WorldData& world = d.worldData[w];
        const int configured = shape.levelsPerWorld[w] < 0 ? 0 : shape.levelsPerWorld[w];
        cut(world.levelData, configured, fmt::format("worldData[{}].levelData", w), r);
        if (world.levelData.size() < static_cast<std::size_t>(configured)) {
            r.note("worldData[{}] has {} levels, {} configured; closed levels are added", w, world.levelData.size(),
                   configured);
            // Starts at the present size, so stored levels keep their place and content: with 8
            // levels and 10 configured, records 8 and 9 are appended.
            for (std::size_t l = world.levelData.size(); l < static_cast<std::size_t>(configured); ++l) {
                NullableString name;
                // The name table may hold fewer worlds or levels than the counts; a level without
                // an entry gets a null name.
                if (w < shape.levelNames.size() && l < shape.levelNames[w].size()) name = shape.levelNames[w][l];
                world.levelData.push_back(SaveRepair::freshLevel(std::move(name)));
            }
        }
        // Levels added above already have three entries, so they cause no note here.
        for (std::size_t l = 0; l < world.levelData.size(); ++l)
            if (SaveRepair::normaliseCompletedMissions(world.levelData[l]))
                r.note("worldData[{}].levelData[{}].CompletedMissions set to {} entries", w, l,
                       SaveRepair::kMissionsPerLevel);
        if (world.WorldTotalWinnedStars < 0) {
            r.note("worldData[{}].WorldTotalWinnedStars {} is negative; set to 0", w, world.WorldTotalWinnedStars);
            world.WorldTotalWinnedStars = 0;
        }
    }
    // Must come after the padding: if the first world had no levels, its first record has just
    // been added closed and is opened here.
    if (!d.worldData.empty() && !d.worldData[0].levelData.empty() &&
        !d.worldData[0].levelData[0].LevelButtonInteractable) {
        r.note("the first level of the first world was closed; opened");
        d.worldData[0].levelData[0].LevelButtonInteractable = true;
    }
}

// Cuts surplus ships without adding missing ones, then settles ownership before the selection is
// judged.
void repairShips(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    cut(d.shipData, shape.shipCount, "shipData", r);
    for (std::size_t i = 0; i < d.shipData.size(); ++i) {
        ShipData& s = d.shipData[i];
        if (s.ShipIndex != static_cast<std::int32_t>(i)) {
            r.note("shipData[{}].ShipIndex {} is not its position; set to {}", i, s.ShipIndex, i);
            s.ShipIndex = static_cast<std::int32_t>(i);
        }
        // Going through pointers lets one check write back to all four upgrade steps.
        for (std::int32_t* step : {&s.SpeedCurrentUpgradeID, &s.DurabilityCurrentUpgradeID, &s.StrikeCurrentUpgradeID,
                                   &s.WeaponTimeCurrentUpgradeID})
            if (*step < 0) {
                r.note("shipData[{}] has a negative upgrade step {}; set to 0", i, *step);
                *step = 0;
            }
    }
    // Done before the selection check below, so that a selection of 0 counts as owned whenever
    // there is a ship record.
    if (!d.shipData.empty() && !d.shipData[0].IsPurchased) {
        r.note("ship 0 was not owned; it always is");
        d.shipData[0].IsPurchased = true;
    }
    if (d.shipsOwned < 1) {
        r.note("shipsOwned {} is below 1; set to 1", d.shipsOwned);
        d.shipsOwned = 1;
    }
    // Both range tests precede the indexing, and the sign test precedes the cast, which would turn
    // a negative ID into a huge index.
    const bool selectable = d.selectedShipID >= 0 && static_cast<std::size_t>(d.selectedShipID) < d.shipData.size() &&
                            d.shipData[static_cast<std::size_t>(d.selectedShipID)].IsPurchased;
    // ID 0 is also the fallback, so it is left alone even when there are no ship records;
    // otherwise each run would report a change that changes nothing.
    if (!selectable && d.selectedShipID != 0) {
        r.note("selectedShipID {} is not an owned ship; set to 0", d.selectedShipID);
        d.selectedShipID = 0;
    }
}

// The outer cut comes first so that i stays within tiersPerMedalCategory. Missing categories and
// tiers are not added.
void repairMedals(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    cut(d.medalsData, static_cast<int>(shape.tiersPerMedalCategory.size()), "medalsData", r);
    for (std::size_t i = 0; i < d.medalsData.size(); ++i)
        cut(d.medalsData[i].medalsAchieved, shape.tiersPerMedalCategory[i],
            fmt::format("medalsData[{}].medalsAchieved", i), r);
}

// Checks the position against the configured counts, not against the lists in the record. With
// worlds of 10 and 8 levels, world 2 becomes world 0, level 0, while world 1 with level 8 keeps
// its world and goes to level 0.
void repairPosition(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    const int worlds = static_cast<int>(shape.levelsPerWorld.size());
    // With no worlds configured the limit is still 1, so world 0 is accepted instead of being
    // reported on each run. The level check below does the same.
    if (d.currentWorldID < 0 || d.currentWorldID >= std::max(worlds, 1)) {
        r.note("currentWorldID {} is outside the {} worlds; set to 0", d.currentWorldID, worlds);
        d.currentWorldID = 0;
        // The stored level belonged to the rejected world, so it is not carried over to world 0.
        d.currentLevelID = 0;
    }
    // At this point the world ID can only equal or exceed the world count when no worlds are
    // configured; the level count is then 0 and the table is not indexed.
    const int levels = d.currentWorldID < worlds ? shape.levelsPerWorld[static_cast<std::size_t>(d.currentWorldID)] : 0;
    if (d.currentLevelID < 0 || d.currentLevelID >= std::max(levels, 1)) {
        r.note("currentLevelID {} is outside the {} levels of world {}; set to 0", d.currentLevelID, levels,
               d.currentWorldID);
        d.currentLevelID = 0;
    }
}

void repairScalars(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    notNegative(d.totalGamesPlayed, "totalGamesPlayed", r);
    notNegative(d.killWithBullet, "killWithBullet", r);
    notNegative(d.killWithMissile, "killWithMissile", r);
    notNegative(d.killWithPlasmaBeam, "killWithPlasmaBeam", r);
    notNegative(d.killWithBomb, "killWithBomb", r);
    notNegative(d.killWithLightningGun, "killWithLightningGun", r);
    notNegative(d.smashing, "smashing", r);
    notNegative(d.totalKill, "totalKill", r);
    notNegative(d.doubleKill, "doubleKill", r);
    notNegative(d.usingBoost, "usingBoost", r);
    notNegative(d.usingShield, "usingShield", r);
    notNegative(d.playerDeath, "playerDeath", r);
    notNegative(d.totalWinnedStars, "totalWinnedStars", r);
    notNegative(d.totalUpgradeNumber, "totalUpgradeNumber", r);
    // The finite test is needed because NaN < 0 is false and would slip through.
    if (!std::isfinite(d.totalPlayTime) || d.totalPlayTime < 0) {
        r.note("totalPlayTime {} is out of range; set to 0", d.totalPlayTime);
        d.totalPlayTime = 0;
    }
    const PlayerData defaults;
    // Runs before the negative checks: negative infinity takes the default here, not 0, and NaN
    // would pass a comparison with 0 unnoticed.
    finiteOr(d.totalCoins, defaults.totalCoins, "totalCoins", r);
    finiteOr(d.totalDiamond, defaults.totalDiamond, "totalDiamond", r);
    if (d.totalCoins < 0) {
        r.note("totalCoins {} is negative; set to 0", d.totalCoins);
        d.totalCoins = 0;
    }
    if (d.totalDiamond < 0) {
        r.note("totalDiamond {} is negative; set to 0", d.totalDiamond);
        d.totalDiamond = 0;
    }
    // Accepted values are -2 and 0 to 5; both -1 and 6 become -2.
    if (d.initialItem != SaveRepair::kNoItem && (d.initialItem < 0 || d.initialItem >= SaveRepair::kWeaponItemCount)) {
        r.note("initialItem {} is not an item; set to {}", d.initialItem, SaveRepair::kNoItem);
        d.initialItem = SaveRepair::kNoItem;
    }
    // The upper limit applies only when the shape gives a positive view count; otherwise only
    // negative indices are reset.
    if (d.lastCameraPosIndex < 0 || (shape.cameraViewCount > 0 && d.lastCameraPosIndex >= shape.cameraViewCount)) {
        r.note("lastCameraPosIndex {} is not a camera view; set to 0", d.lastCameraPosIndex);
        d.lastCameraPosIndex = 0;
    }
}

}  // namespace

// Members not set here keep the defaults of LevelData. The name may be null.
LevelData SaveRepair::freshLevel(NullableString name) {
    LevelData l;
    l.LevelName = std::move(name);
    l.CompletedMissions = std::vector<bool>(kMissionsPerLevel, false);
    l.LevelButtonInteractable = false;
    return l;
}

bool SaveRepair::normaliseCompletedMissions(LevelData& level) {
    if (level.CompletedMissions && level.CompletedMissions->size() == kMissionsPerLevel) return false;
    // A null array has to become an empty one before it can be resized. The resize then pads or
    // cuts: one true entry becomes true, false, false, and five entries keep the first three.
    if (!level.CompletedMissions) level.CompletedMissions.emplace();
    level.CompletedMissions->resize(kMissionsPerLevel, false);
    return true;
}

std::vector<std::string> SaveRepair::repairProgress(PlayerData& data, const ProgressShape& shape) {
    Repairs r;
    // The five helpers change separate fields, so their order here decides only the order of the
    // returned lines.
    repairWorlds(data, shape, r);
    repairShips(data, shape, r);
    repairMedals(data, shape, r);
    repairPosition(data, shape, r);
    repairScalars(data, shape, r);
    // A member of a local object is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(r.lines);
}

std::vector<std::string> SaveRepair::repairSettings(GameSettings& s) {
    Repairs r;
    // A default-constructed record supplies most of the fallback values below.
    const GameSettings defaults;
    if (s.selectedGameControlID < 0 || s.selectedGameControlID > 3) {
        r.note("selectedGameControlID {} is not a control scheme; set to {}", s.selectedGameControlID,
               defaults.selectedGameControlID);
        s.selectedGameControlID = defaults.selectedGameControlID;
    }
    if (s.AutoFireIndex < 0 || s.AutoFireIndex > 1) {
        r.note("AutoFireIndex {} is not a fire mode; set to {}", s.AutoFireIndex, defaults.AutoFireIndex);
        s.AutoFireIndex = defaults.AutoFireIndex;
    }
    // Index, text and factor are replaced together. A leftover factor of 2.24 would pass the range
    // check further down although km/h uses 3.6.
    if (s.speedUnitIndex < 0 || s.speedUnitIndex > 1) {
        r.note("speedUnitIndex {} is not a speed unit; set to km/h", s.speedUnitIndex);
        s.speedUnitIndex = 0;
        s.speedUnitText = "km/h";
        s.speedUnitMultiplier = 3.6f;
    }
    // Chosen after the index repair, so these always belong to unit 0 or 1. With index 1 and a
    // stored factor of 0, the factor becomes 2.24.
    const char* unitText = s.speedUnitIndex == 1 ? "mph" : "km/h";
    const float unitFactor = s.speedUnitIndex == 1 ? 2.24f : 3.6f;
    if (s.speedUnitText != unitText) {
        r.note("speedUnitText does not match speed unit {}; set to {}", s.speedUnitIndex, unitText);
        s.speedUnitText = unitText;
    }
    if (!std::isfinite(s.speedUnitMultiplier) || s.speedUnitMultiplier <= 0) {
        r.note("speedUnitMultiplier {} is out of range; set to {}", s.speedUnitMultiplier, unitFactor);
        s.speedUnitMultiplier = unitFactor;
    }
    // An enum variable can hold a number that names no enumerator, so the known values are tested
    // one by one.
    if (s.graphicsQuality != GraphicsQuality::Normal && s.graphicsQuality != GraphicsQuality::High) {
        r.note("graphicsQuality {} is unknown; set to High", static_cast<std::int32_t>(s.graphicsQuality));
        s.graphicsQuality = defaults.graphicsQuality;
    }
    if (s.visualEffects != VisualEffects::Close && s.visualEffects != VisualEffects::Open) {
        r.note("visualEffects {} is unknown; set to Open", static_cast<std::int32_t>(s.visualEffects));
        s.visualEffects = defaults.visualEffects;
    }
    // Non-finite distances are handled before the clamp, which would turn NaN into 30 and positive
    // infinity into 100. Finite values go to the nearer limit: 12 becomes 30 and 250 becomes 100.
    if (!std::isfinite(s.cameraFar)) {
        r.note("cameraFar is not a finite number; set to {}", defaults.cameraFar);
        s.cameraFar = defaults.cameraFar;
    } else if (s.cameraFar < SaveRepair::kMinDrawDistance || s.cameraFar > SaveRepair::kMaxDrawDistance) {
        const float clamped = std::fmin(std::fmax(s.cameraFar, SaveRepair::kMinDrawDistance), SaveRepair::kMaxDrawDistance);
        r.note("cameraFar {} is outside {}..{}; set to {}", s.cameraFar, SaveRepair::kMinDrawDistance,
               SaveRepair::kMaxDrawDistance, clamped);
        s.cameraFar = clamped;
    }
    // The upper limit is exclusive: 99.5 is kept, 100 is replaced by the default.
    if (!std::isfinite(s.accelerometerSensitivity) || s.accelerometerSensitivity < 0 ||
        s.accelerometerSensitivity >= 100) {
        r.note("accelerometerSensitivity {} leaves no tilt angle; set to {}", s.accelerometerSensitivity,
               defaults.accelerometerSensitivity);
        s.accelerometerSensitivity = defaults.accelerometerSensitivity;
    }
    // Ties a setting's address to its default and name, so one loop can check and write all three
    // volumes.
    struct Volume {
        float* value;
        float fallback;
        const char* name;
    };
    for (const Volume& v : {Volume{&s.soundFXVolume, defaults.soundFXVolume, "soundFXVolume"},
                            Volume{&s.musicVolume, defaults.musicVolume, "musicVolume"},
                            Volume{&s.GeneralVolume, defaults.GeneralVolume, "GeneralVolume"}}) {
        if (std::isfinite(*v.value) && *v.value >= SaveRepair::kMinVolume && *v.value <= SaveRepair::kMaxVolume)
            continue;
        // An out-of-range volume takes its default and is not clamped: 25 dB does not become 20
        // dB.
        r.note("{} {} is outside {}..{} dB; set to {}", v.name, *v.value, SaveRepair::kMinVolume,
               SaveRepair::kMaxVolume, v.fallback);
        *v.value = v.fallback;
    }
    return std::move(r.lines);
}

}  // namespace nova
