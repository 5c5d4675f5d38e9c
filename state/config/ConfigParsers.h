#pragma once
// Turn the parsed JSON of each configuration file into its records. Each
// function throws ConfigError with the entry path on a wrong type, a missing
// required field or an unknown field; invariants are checked by ConfigValidator.
#include "state/config/EnemyNamesAsset.h"
#include "state/config/GarageAsset.h"
#include "state/config/LevelAsset.h"
#include "state/config/MedalAsset.h"
#include "state/config/TrackImages.h"
#include "state/config/TrackSettingsAsset.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace nova {

LevelAsset ParseLevelAsset(const nlohmann::json& root);
GarageAsset ParseGarageAsset(const nlohmann::json& root);
MedalAsset ParseMedalAsset(const nlohmann::json& root);
TrackSettingsAsset ParseTrackSettingsAsset(const nlohmann::json& root);
std::vector<TrackImages> ParseTrackImages(const nlohmann::json& root);
EnemyNamesAsset ParseEnemyNamesAsset(const nlohmann::json& root);

}  // namespace nova
