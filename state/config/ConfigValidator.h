#pragma once
// The invariants the game relies on: positions equal identifiers, three
// missions per level, four upgrade tracks per ship, known mission keys and
// currencies, non-empty fallback lists, a name pool big enough for every field.
// A broken invariant throws ConfigError("<file>: <entry>: <problem>"); doubtful
// but playable content adds a warning and loads.
#include "state/config/ConfigAssets.h"

#include <string>
#include <vector>

namespace nova {

class ConfigValidator {
public:
    explicit ConfigValidator(std::vector<std::string>& warnings) : warnings_(warnings) {}

    void CheckLevelAsset(const LevelAsset& asset, const std::string& file);
    void CheckGarageAsset(const GarageAsset& asset, const std::string& file);
    void CheckMedalAsset(const MedalAsset& asset, const std::string& file);
    void CheckTrackSettingsAsset(const TrackSettingsAsset& asset, const std::string& file);
    void CheckTrackImages(const std::vector<TrackImages>& images, const std::string& file);
    void CheckEnemyNamesAsset(const EnemyNamesAsset& asset, const std::string& file);
    /// Checks between files (medal world positions, name pool size, track entries).
    void CheckAcrossAssets(const ConfigAssets& assets);

private:
    void CheckLevel(const LevelAsset& asset, const Levels& level, const std::string& path, int position);
    void CheckShip(const GarageAsset& asset, const SpaceShips& ship, const std::string& path, int position);
    void Warn(const std::string& message);

    std::vector<std::string>& warnings_;
    std::string file_;
};

}  // namespace nova
