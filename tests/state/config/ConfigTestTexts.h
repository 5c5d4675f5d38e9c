/*
 * Reads the six shipped config files into JSON that a test can edit, and writes them back as the
 * texts ParseAll takes. Each ConfigDocuments reads the files anew, so edits stay within one test;
 * they must be made before Texts() is called.
 */
#pragma once
// The shipped configuration as JSON documents that a test can break before loading.
#include "state/config/ConfigLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace nova::test {

// A file that cannot be opened gives an empty string, on which json::parse then throws.
inline std::string ReadContentFile(const std::string& name) {
    std::ifstream in(std::string(NOVA_SOURCE_DIR) + "/content/config/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct ConfigDocuments {
    nlohmann::json level = nlohmann::json::parse(ReadContentFile(ConfigAssets::kLevelFile));
    nlohmann::json garage = nlohmann::json::parse(ReadContentFile(ConfigAssets::kGarageFile));
    nlohmann::json medal = nlohmann::json::parse(ReadContentFile(ConfigAssets::kMedalFile));
    nlohmann::json trackSettings = nlohmann::json::parse(ReadContentFile(ConfigAssets::kTrackSettingsFile));
    nlohmann::json trackImages = nlohmann::json::parse(ReadContentFile(ConfigAssets::kTrackImagesFile));
    nlohmann::json enemyNames = nlohmann::json::parse(ReadContentFile(ConfigAssets::kEnemyNamesFile));

    ConfigTexts Texts() const {
        // Filled by position: the order must match the members of ConfigTexts, and the compiler
        // cannot notice two swapped strings.
        return {level.dump(), garage.dump(), medal.dump(), trackSettings.dump(), trackImages.dump(), enemyNames.dump()};
    }
};

}  // namespace nova::test
