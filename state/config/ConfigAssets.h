#pragma once
// Every configuration asset of the game, as loaded from content/config/.
#include "state/config/EnemyNamesAsset.h"
#include "state/config/GarageAsset.h"
#include "state/config/LevelAsset.h"
#include "state/config/MedalAsset.h"
#include "state/config/TrackImages.h"
#include "state/config/TrackSettingsAsset.h"

#include <vector>

namespace nova {

struct ConfigAssets {
    // File names below content/config/.
    static constexpr const char* kLevelFile = "LevelAsset.json";
    static constexpr const char* kGarageFile = "GarageAsset.json";
    static constexpr const char* kMedalFile = "MedalAsset.json";
    static constexpr const char* kTrackSettingsFile = "TrackSettingsAsset.json";
    static constexpr const char* kTrackImagesFile = "TrackImages.json";
    static constexpr const char* kEnemyNamesFile = "EnemyNamesAsset.json";

    LevelAsset levelAsset;
    GarageAsset garageAsset;
    MedalAsset medalAsset;
    TrackSettingsAsset trackSettingsAsset;
    EnemyNamesAsset enemyNamesAsset;
    std::vector<TrackImages> trackImages;  // held by the career screen
};

}  // namespace nova
