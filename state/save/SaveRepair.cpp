/*
 * Brings loaded progress and settings back within the limits the game is configured for, changing
 * the records in place. Lists are cut to the configured lengths, missing levels are added, and
 * out-of-range values are replaced by zero, a default or the nearest limit. Each change goes
 * through a Repairs collector, which logs it and keeps the line for the caller, so an empty result
 * means that nothing was changed. Some steps build on earlier ones, notably the cuts that make
 * later indexing into the shape valid.
 */
#include "state/save/SaveRepair.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {
namespace {

// Collects the messages of one repair run. The helpers take it by reference, so the lines appear
// in the order the repairs were made.
class Repairs {
public:
    template <typename... Args>
    void Note(fmt::format_string<Args...> f, Args&&... args) {
        // The line is logged before it is moved into the list; after the move its text could no
        // longer be relied on.
        std::string line = fmt::format(f, std::forward<Args>(args)...);
        Log::warning("Save repair: {}", line);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> lines;
};

// Only shortens, never pads: with 7 entries and 5 configured the last 2 go, with 3 entries nothing
// happens. A negative configured count is treated as 0 and empties the list, where a direct
// conversion to size_t would give a huge limit.
template <typename T>
void Cut(std::vector<T>& list, int configured, const std::string& what, Repairs& r) {
    const std::size_t keep = static_cast<std::size_t>(configured < 0 ? 0 : configured);
    if (list.size() <= keep) return;
    r.Note("{} has {} entries, {} configured; the extra ones are dropped", what, list.size(), keep);
    list.resize(keep);
}

// The note is written before the assignment so that it shows the old value.
void NotNegative(std::int32_t& value, const char* name, Repairs& r) {
    if (value >= 0) return;
    r.Note("{} {} is negative; set to 0", name, value);
    value = 0;
}

// Catches NaN and both infinities. Finite values pass whatever their sign, so a lower limit needs
// a separate check.
template <typename F>
void FiniteOr(F& value, F fallback, const char* name, Repairs& r) {
    if (std::isfinite(value)) return;
    r.Note("{} is not a finite number; set to {}", name, fallback);
    value = fallback;
}

// Cutting the world list first guarantees that each w in the loop is a valid index into
// levelsPerWorld. Surplus worlds are dropped, but missing ones are not added here; only levels
// are.
void RepairWorlds(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    Cut(d.worldData, static_cast<int>(shape.levelsPerWorld.size()), "worldData", r);
    for (std::size_t w = 0; w < d.worldData.size(); ++w) {
        WorldData& world = d.worldData[w];
        // Treats a negative count as 0, as Cut does, which keeps the conversions to size_t below
        // meaningful.
        const int configured = shape.levelsPerWorld[w] < 0 ? 0 : shape.levelsPerWorld[w];
        Cut(world.levelData, configured, fmt::format("worldData[{}].levelData", w), r);
        if (world.levelData.size() < static_cast<std::size_t>(configured)) {
            r.Note("worldData[{}] has {} levels, {} configured; closed levels are added", w, world.levelData.size(),
                   configured);
            // Continues at the first missing index and leaves the saved levels alone: with 3 saved
            // and 5 configured, levels 3 and 4 are appended.
            for (std::size_t l = world.levelData.size(); l < static_cast<std::size_t>(configured); ++l) {
                NullableString name;
                // The name table may be shorter than the level counts; a level it doesn't cover
                // keeps a null name.
                if (w < shape.levelNames.size() && l < shape.levelNames[w].size()) name = shape.levelNames[w][l];
                world.levelData.push_back(SaveRepair::FreshLevel(std::move(name)));
            }
        }
        // Runs over added levels too, but those come from FreshLevel with the right length and so
        // cause no note.
        for (std::size_t l = 0; l < world.levelData.size(); ++l)
            if (SaveRepair::NormaliseCompletedMissions(world.levelData[l]))
                r.Note("worldData[{}].levelData[{}].CompletedMissions set to {} entries", w, l,
                       SaveRepair::kMissionsPerLevel);
        if (world.WorldTotalWinnedStars < 0) {
            r.Note("worldData[{}].WorldTotalWinnedStars {} is negative; set to 0", w, world.WorldTotalWinnedStars);
            world.WorldTotalWinnedStars = 0;
        }
    }
    // Has to follow the padding, which adds closed levels: if the first world was saved without
    // levels, its level 0 has just been created closed and is opened here.
    if (!d.worldData.empty() && !d.worldData[0].levelData.empty() &&
        !d.worldData[0].levelData[0].LevelButtonInteractable) {
        r.Note("the first level of the first world was closed; opened");
        d.worldData[0].levelData[0].LevelButtonInteractable = true;
    }
}

// Surplus ships are cut, while a list shorter than shipCount is left short.
void RepairShips(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    Cut(d.shipData, shape.shipCount, "shipData", r);
    for (std::size_t i = 0; i < d.shipData.size(); ++i) {
        ShipData& s = d.shipData[i];
        // Makes each ship's index equal to its place in the list, so the two can be used
        // interchangeably afterwards.
        if (s.ShipIndex != static_cast<std::int32_t>(i)) {
            r.Note("shipData[{}].ShipIndex {} is not its position; set to {}", i, s.ShipIndex, i);
            s.ShipIndex = static_cast<std::int32_t>(i);
        }
        // Loops over pointers to the four upgrade members, so that writing through step changes
        // the ship itself.
        for (std::int32_t* step : {&s.SpeedCurrentUpgradeID, &s.DurabilityCurrentUpgradeID, &s.StrikeCurrentUpgradeID,
                                   &s.WeaponTimeCurrentUpgradeID})
            if (*step < 0) {
                r.Note("shipData[{}] has a negative upgrade step {}; set to 0", i, *step);
                *step = 0;
            }
    }
    // Comes before the selection check below, so falling back to ship 0 selects an owned ship
    // whenever the list has any.
    if (!d.shipData.empty() && !d.shipData[0].IsPurchased) {
        r.Note("ship 0 was not owned; it always is");
        d.shipData[0].IsPurchased = true;
    }
    // Raises the counter to its minimum of 1; it is not recounted from the IsPurchased flags.
    if (d.shipsOwned < 1) {
        r.Note("shipsOwned {} is below 1; set to 1", d.shipsOwned);
        d.shipsOwned = 1;
    }
    // The range tests must stand before the lookup, as && stops at the first false one. The second
    // condition below leaves an ID of 0 alone, so an empty ship list causes no pointless note.
    const bool selectable = d.selectedShipID >= 0 && static_cast<std::size_t>(d.selectedShipID) < d.shipData.size() &&
                            d.shipData[static_cast<std::size_t>(d.selectedShipID)].IsPurchased;
    if (!selectable && d.selectedShipID != 0) {
        r.Note("selectedShipID {} is not an owned ship; set to 0", d.selectedShipID);
        d.selectedShipID = 0;
    }
}

// Only removes surplus categories and tiers. As with the worlds, the first cut keeps i within
// tiersPerMedalCategory.
void RepairMedals(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    Cut(d.medalsData, static_cast<int>(shape.tiersPerMedalCategory.size()), "medalsData", r);
    for (std::size_t i = 0; i < d.medalsData.size(); ++i)
        Cut(d.medalsData[i].medalsAchieved, shape.tiersPerMedalCategory[i],
            fmt::format("medalsData[{}].medalsAchieved", i), r);
}

// The limits come from the configured shape, not from the lengths of the saved lists.
void RepairPosition(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    const int worlds = static_cast<int>(shape.levelsPerWorld.size());
    // max(worlds, 1) lets ID 0 pass even when no worlds are configured; otherwise 0 would be
    // reported and replaced by 0 on every load. With 3 worlds, 0 to 2 are accepted.
    if (d.currentWorldID < 0 || d.currentWorldID >= std::max(worlds, 1)) {
        r.Note("currentWorldID {} is outside the {} worlds; set to 0", d.currentWorldID, worlds);
        d.currentWorldID = 0;
        // The saved level belonged to the world just given up, so it is reset along with it.
        d.currentLevelID = 0;
    }
    // Uses the world ID after its repair, which is why the world is checked first. The comparison
    // guards the lookup when no worlds are configured and the ID is 0.
    const int levels = d.currentWorldID < worlds ? shape.levelsPerWorld[static_cast<std::size_t>(d.currentWorldID)] : 0;
    if (d.currentLevelID < 0 || d.currentLevelID >= std::max(levels, 1)) {
        r.Note("currentLevelID {} is outside the {} levels of world {}; set to 0", d.currentLevelID, levels,
               d.currentWorldID);
        d.currentLevelID = 0;
    }
}

void RepairScalars(PlayerData& d, const ProgressShape& shape, Repairs& r) {
    NotNegative(d.totalGamesPlayed, "totalGamesPlayed", r);
    NotNegative(d.killWithBullet, "killWithBullet", r);
    NotNegative(d.killWithMissile, "killWithMissile", r);
    NotNegative(d.killWithPlasmaBeam, "killWithPlasmaBeam", r);
    NotNegative(d.killWithBomb, "killWithBomb", r);
    NotNegative(d.killWithLightningGun, "killWithLightningGun", r);
    NotNegative(d.smashing, "smashing", r);
    NotNegative(d.totalKill, "totalKill", r);
    NotNegative(d.doubleKill, "doubleKill", r);
    NotNegative(d.usingBoost, "usingBoost", r);
    NotNegative(d.usingShield, "usingShield", r);
    NotNegative(d.playerDeath, "playerDeath", r);
    NotNegative(d.totalWinnedStars, "totalWinnedStars", r);
    NotNegative(d.totalUpgradeNumber, "totalUpgradeNumber", r);
    // The finiteness test is needed beside the comparison, because NaN < 0 is false and NaN would
    // slip through.
    if (!std::isfinite(d.totalPlayTime) || d.totalPlayTime < 0) {
        r.Note("totalPlayTime {} is out of range; set to 0", d.totalPlayTime);
        d.totalPlayTime = 0;
    }
    const PlayerData defaults;
    // Runs before the sign checks, so negative infinity gets the default of a new record, while a
    // finite negative amount such as -5 becomes 0.
    FiniteOr(d.totalCoins, defaults.totalCoins, "totalCoins", r);
    FiniteOr(d.totalDiamond, defaults.totalDiamond, "totalDiamond", r);
    if (d.totalCoins < 0) {
        r.Note("totalCoins {} is negative; set to 0", d.totalCoins);
        d.totalCoins = 0;
    }
    if (d.totalDiamond < 0) {
        r.Note("totalDiamond {} is negative; set to 0", d.totalDiamond);
        d.totalDiamond = 0;
    }
    // kNoItem is tested on its own, so it is accepted wherever it lies relative to the item range.
    if (d.initialItem != SaveRepair::kNoItem && (d.initialItem < 0 || d.initialItem >= SaveRepair::kWeaponItemCount)) {
        r.Note("initialItem {} is not an item; set to {}", d.initialItem, SaveRepair::kNoItem);
        d.initialItem = SaveRepair::kNoItem;
    }
    // A view count of 0 or less switches the upper limit off; then only negative indices are
    // corrected.
    if (d.lastCameraPosIndex < 0 || (shape.cameraViewCount > 0 && d.lastCameraPosIndex >= shape.cameraViewCount)) {
        r.Note("lastCameraPosIndex {} is not a camera view; set to 0", d.lastCameraPosIndex);
        d.lastCameraPosIndex = 0;
    }
}

}  // namespace

// Builds a closed level with all mission flags false and already at the length
// NormaliseCompletedMissions demands.
LevelData SaveRepair::FreshLevel(NullableString name) {
    LevelData l;
    l.LevelName = std::move(name);
    l.CompletedMissions = std::vector<bool>(kMissionsPerLevel, false);
    l.LevelButtonInteractable = false;
    return l;
}

// Returns true only if the level was changed, which tells RepairWorlds whether to write a note.
bool SaveRepair::NormaliseCompletedMissions(LevelData& level) {
    if (level.CompletedMissions && level.CompletedMissions->size() == kMissionsPerLevel) return false;
    if (!level.CompletedMissions) level.CompletedMissions.emplace();
    // Existing flags keep their positions: a short list is filled up with false, a long one loses
    // its tail, and a null one, made empty above, becomes all false.
    level.CompletedMissions->resize(kMissionsPerLevel, false);
    return true;
}

// The passes run in a fixed order, which is also the order of the returned lines.
std::vector<std::string> SaveRepair::RepairProgress(PlayerData& data, const ProgressShape& shape) {
    Repairs r;
    RepairWorlds(data, shape, r);
    RepairShips(data, shape, r);
    RepairMedals(data, shape, r);
    RepairPosition(data, shape, r);
    RepairScalars(data, shape, r);
    // The explicit move is needed because lines is a member of a local object, which a plain
    // return would copy.
    return std::move(r.lines);
}

std::vector<std::string> SaveRepair::RepairSettings(GameSettings& s) {
    Repairs r;
    const GameSettings defaults;
    if (s.selectedGameControlID < 0 || s.selectedGameControlID > 3) {
        r.Note("selectedGameControlID {} is not a control scheme; set to {}", s.selectedGameControlID,
               defaults.selectedGameControlID);
        s.selectedGameControlID = defaults.selectedGameControlID;
    }
    if (s.AutoFireIndex < 0 || s.AutoFireIndex > 1) {
        r.Note("AutoFireIndex {} is not a fire mode; set to {}", s.AutoFireIndex, defaults.AutoFireIndex);
        s.AutoFireIndex = defaults.AutoFireIndex;
    }
    // Sets index, text and multiplier together, so the two checks that follow find a consistent
    // set and add no further notes.
    if (s.speedUnitIndex < 0 || s.speedUnitIndex > 1) {
        r.Note("speedUnitIndex {} is not a speed unit; set to km/h", s.speedUnitIndex);
        s.speedUnitIndex = 0;
        s.speedUnitText = "km/h";
        s.speedUnitMultiplier = 3.6f;
    }
    // Chosen after the index has been repaired, so 1 means mph and the only other possible value,
    // 0, means km/h.
    const char* unitText = s.speedUnitIndex == 1 ? "mph" : "km/h";
    const float unitFactor = s.speedUnitIndex == 1 ? 2.24f : 3.6f;
    if (s.speedUnitText != unitText) {
        r.Note("speedUnitText does not match speed unit {}; set to {}", s.speedUnitIndex, unitText);
        s.speedUnitText = unitText;
    }
    // Any finite positive multiplier is kept, even if it differs from unitFactor, which serves
    // only as the replacement.
    if (!std::isfinite(s.speedUnitMultiplier) || s.speedUnitMultiplier <= 0) {
        r.Note("speedUnitMultiplier {} is out of range; set to {}", s.speedUnitMultiplier, unitFactor);
        s.speedUnitMultiplier = unitFactor;
    }
    // An enum read from a number can hold values outside its enumerators, hence the comparison
    // with each known one.
    if (s.graphicsQuality != GraphicsQuality::Normal && s.graphicsQuality != GraphicsQuality::High) {
        r.Note("graphicsQuality {} is unknown; set to High", static_cast<std::int32_t>(s.graphicsQuality));
        s.graphicsQuality = defaults.graphicsQuality;
    }
    if (s.visualEffects != VisualEffects::Close && s.visualEffects != VisualEffects::Open) {
        r.Note("visualEffects {} is unknown; set to Open", static_cast<std::int32_t>(s.visualEffects));
        s.visualEffects = defaults.visualEffects;
    }
    // Separates non-finite values, which get the default, from finite ones out of range, which
    // move to the nearer limit. Without this first test, NaN would fail both comparisons and be
    // kept.
    if (!std::isfinite(s.cameraFar)) {
        r.Note("cameraFar is not a finite number; set to {}", defaults.cameraFar);
        s.cameraFar = defaults.cameraFar;
    } else if (s.cameraFar < SaveRepair::kMinDrawDistance || s.cameraFar > SaveRepair::kMaxDrawDistance) {
        const float clamped = std::fmin(std::fmax(s.cameraFar, SaveRepair::kMinDrawDistance), SaveRepair::kMaxDrawDistance);
        r.Note("cameraFar {} is outside {}..{}; set to {}", s.cameraFar, SaveRepair::kMinDrawDistance,
               SaveRepair::kMaxDrawDistance, clamped);
        s.cameraFar = clamped;
    }
    // 0 is allowed but 100 is not: the valid range includes its lower end and excludes its upper
    // one.
    if (!std::isfinite(s.accelerometerSensitivity) || s.accelerometerSensitivity < 0 ||
        s.accelerometerSensitivity >= 100) {
        r.Note("accelerometerSensitivity {} leaves no tilt angle; set to {}", s.accelerometerSensitivity,
               defaults.accelerometerSensitivity);
        s.accelerometerSensitivity = defaults.accelerometerSensitivity;
    }
    // Pairs each volume with its default and name so that one loop can check all three; the
    // pointer makes the correction reach the settings.
    struct Volume {
        float* value;
        float fallback;
        const char* name;
    };
    for (const Volume& v : {Volume{&s.soundFXVolume, defaults.soundFXVolume, "soundFXVolume"},
                            Volume{&s.musicVolume, defaults.musicVolume, "musicVolume"},
                            Volume{&s.GeneralVolume, defaults.GeneralVolume, "GeneralVolume"}}) {
        // Both limits are inclusive. Unlike cameraFar, a volume outside them returns to its
        // default and is not clamped.
        if (std::isfinite(*v.value) && *v.value >= SaveRepair::kMinVolume && *v.value <= SaveRepair::kMaxVolume)
            continue;
        r.Note("{} {} is outside {}..{} dB; set to {}", v.name, *v.value, SaveRepair::kMinVolume,
               SaveRepair::kMaxVolume, v.fallback);
        *v.value = v.fallback;
    }
    return std::move(r.lines);
}

}  // namespace nova
