#pragma once
// Brings loaded records back within what the game can use. Kept apart from
// loading, which returns the records as stored.
//
// Progress (call on the loaded record before it is merged into the live lists):
// - lists longer than configured are cut (worlds, ships, categories, and the
//   levels of a world and tiers of a category);
// - a world with fewer levels than configured gets fresh closed level records;
// - every CompletedMissions becomes three entries (null or short: padded with
//   false; long: cut);
// - the first level of the first world is open, ship 0 is owned;
// - out-of-range values fall back to their defaults: currentWorldID and
//   currentLevelID outside the career, selectedShipID outside the ships or not
//   owned, initialItem other than -2 or a weapon 0..5, a camera index outside the
//   views, negative counters, a negative or non-finite play time or balance, a
//   ShipIndex other than its position, negative upgrade steps.
// Settings: control scheme outside 0..3, fire mode outside 0..1, speed unit
// outside 0..1 (with its text and factor kept consistent), unknown graphics
// quality or effects value, non-finite floats, draw distance outside 30..100
// (clamped), tilt sensitivity outside 0 to below 100, volumes outside -80..20 dB.
// The language is left to start-up, which also saves its fix.
//
// Each function returns one line per repair and logs it as a warning.
#include "state/save/GameSettings.h"
#include "state/save/PlayerData.h"
#include "state/save/ProgressShape.h"

#include <string>
#include <vector>

namespace nova {

class SaveRepair {
public:
    static constexpr int kMissionsPerLevel = 3;
    static constexpr int kNoItem = -2;
    static constexpr int kWeaponItemCount = 6;
    static constexpr float kMinDrawDistance = 30;
    static constexpr float kMaxDrawDistance = 100;
    static constexpr float kMinVolume = -80;
    static constexpr float kMaxVolume = 20;

    static std::vector<std::string> RepairProgress(PlayerData& data, const ProgressShape& shape);
    static std::vector<std::string> RepairSettings(GameSettings& settings);

    // A new, closed level record with three open missions.
    static LevelData FreshLevel(NullableString name);
    // Makes CompletedMissions three entries; true when it changed.
    static bool NormaliseCompletedMissions(LevelData& level);
};

}  // namespace nova
