#pragma once
// Loads and checks every configuration asset from content/config/.
// Failures never throw: a malformed file or a broken invariant gives an error
// result whose message names the file and the entry, and is logged.
#include "state/config/ConfigAssets.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nova {

struct ConfigLoadResult {
    std::optional<ConfigAssets> assets;  // set when everything loaded and passed the checks
    std::string error;                   // "<file>: <entry>: <problem>" otherwise
    std::vector<std::string> warnings;   // doubtful but playable content

    bool ok() const { return assets.has_value(); }
};

// The text of each file, for loading from memory.
struct ConfigTexts {
    std::string levelAsset;
    std::string garageAsset;
    std::string medalAsset;
    std::string trackSettingsAsset;
    std::string trackImages;
    std::string enemyNamesAsset;
};

class ConfigLoader {
public:
    /// Reads contentDir/config/<asset>.json for every asset (see ConfigAssets).
    static ConfigLoadResult LoadAll(const std::filesystem::path& contentDir);
    /// Parses and checks the six texts; file names in messages are the usual ones.
    static ConfigLoadResult ParseAll(const ConfigTexts& texts);
};

}  // namespace nova
