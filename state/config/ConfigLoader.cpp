/*
 * Turns six JSON texts into one checked set of assets, or into a result holding an error message.
 * LoadAll fills the texts from disk and hands them to ParseAll, which parses and validates them
 * one after another. Helpers signal trouble by throwing, and ParseAll converts that into a result,
 * so the first broken file ends the run. Warnings gathered up to that point are returned in either
 * case.
 */
#include "state/config/ConfigLoader.h"

#include "engine/core/Log.h"
#include "state/config/ConfigError.h"
#include "state/config/ConfigParsers.h"
#include "state/config/ConfigValidator.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace nova {
namespace {

// An empty file yields an empty string rather than nullopt, so it is reported later as invalid
// JSON, not as unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // The stream can open and still fail while being read; this check keeps a truncated text from
    // reaching the parser.
    if (in.bad()) return std::nullopt;
    return out.str();
}

// Parses one file's text; parse and type errors come back with the file name in front.
template <typename Parse>
auto ParseFile(const std::string& text, const char* file, Parse parse) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range (1e999)
        throw ConfigError(std::string(file) + ": not valid JSON: " + e.what());
    }
    try {
        return parse(root);
    } catch (const ConfigError& e) {
        throw ConfigError(std::string(file) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(std::string(file) + ": " + e.what());
    }
}

ConfigLoadResult Failure(std::string message, std::vector<std::string> warnings) {
    // Logging has to come before the move below, which leaves message unspecified.
    Log::error("Configuration not loaded: {}", message);
    ConfigLoadResult result;
    result.error = std::move(message);
    result.warnings = std::move(warnings);
    return result;
}

}  // namespace

ConfigLoadResult ConfigLoader::ParseAll(const ConfigTexts& texts) {
    std::vector<std::string> warnings;
    // The validator keeps a reference to warnings, so the list is declared first and moved out
    // only once no more checks will run.
    ConfigValidator validator(warnings);
    ConfigAssets assets;
    try {
        assets.levelAsset = ParseFile(texts.levelAsset, ConfigAssets::kLevelFile, &ParseLevelAsset);
        validator.CheckLevelAsset(assets.levelAsset, ConfigAssets::kLevelFile);
        assets.garageAsset = ParseFile(texts.garageAsset, ConfigAssets::kGarageFile, &ParseGarageAsset);
        validator.CheckGarageAsset(assets.garageAsset, ConfigAssets::kGarageFile);
        assets.medalAsset = ParseFile(texts.medalAsset, ConfigAssets::kMedalFile, &ParseMedalAsset);
        validator.CheckMedalAsset(assets.medalAsset, ConfigAssets::kMedalFile);
        assets.trackSettingsAsset =
            ParseFile(texts.trackSettingsAsset, ConfigAssets::kTrackSettingsFile, &ParseTrackSettingsAsset);
        validator.CheckTrackSettingsAsset(assets.trackSettingsAsset, ConfigAssets::kTrackSettingsFile);
        assets.trackImages = ParseFile(texts.trackImages, ConfigAssets::kTrackImagesFile, &ParseTrackImages);
        validator.CheckTrackImages(assets.trackImages, ConfigAssets::kTrackImagesFile);
        assets.enemyNamesAsset = ParseFile(texts.enemyNamesAsset, ConfigAssets::kEnemyNamesFile, &ParseEnemyNamesAsset);
        validator.CheckEnemyNamesAsset(assets.enemyNamesAsset, ConfigAssets::kEnemyNamesFile);
        // Runs last because it compares files with each other and needs all six members filled.
        validator.CheckAcrossAssets(assets);
    } catch (const ConfigError& e) {
        // The message already starts with the file name, so no prefix is added here.
        return Failure(e.what(), std::move(warnings));
    } catch (const std::exception& e) {
        // Anything unexpected from the JSON library (e.g. invalid UTF-8 while reading a string).
        return Failure(std::string("unexpected failure: ") + e.what(), std::move(warnings));
    }
    ConfigLoadResult result;
    // Setting assets is what makes ok() true; the failure paths leave it empty, so partly loaded
    // content is never handed out.
    result.assets = std::move(assets);
    result.warnings = std::move(warnings);
    return result;
}

ConfigLoadResult ConfigLoader::LoadAll(const std::filesystem::path& contentDir) {
    const std::filesystem::path dir = contentDir / "config";
    ConfigTexts texts;
    // Pairs each file name with the member of texts that receives its content.
    const std::pair<const char*, std::string*> files[] = {
        {ConfigAssets::kLevelFile, &texts.levelAsset},
        {ConfigAssets::kGarageFile, &texts.garageAsset},
        {ConfigAssets::kMedalFile, &texts.medalAsset},
        {ConfigAssets::kTrackSettingsFile, &texts.trackSettingsAsset},
        {ConfigAssets::kTrackImagesFile, &texts.trackImages},
        {ConfigAssets::kEnemyNamesFile, &texts.enemyNamesAsset},
    };
    for (const auto& [name, text] : files) {
        auto content = ReadFile(dir / name);
        if (!content) return Failure(std::string(name) + ": cannot read " + (dir / name).string(), {});
        *text = std::move(*content);
    }
    return ParseAll(texts);
}

}  // namespace nova
