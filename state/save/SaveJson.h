#pragma once
// The saved records as JSON, in the shape of the reference dumps: member names as
// in the files, in their order; floats in their shortest round-trip form; enums
// as integers; null for null; lists as arrays of their elements. Non-finite
// floats are the strings "NaN", "Infinity" and "-Infinity".
//
// Reading is strict: every member must be present with the right type, unknown
// members are refused, and a fault throws SaveFormatError naming the path.
#include "state/save/PlayerData.h"
#include "state/save/PlayerGameSettings.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nova {

class SaveJson {
public:
    static nlohmann::ordered_json ToJson(const PlayerData& data);
    static nlohmann::ordered_json ToJson(const PlayerGameSettings& settings);
    static PlayerData ProgressFromJson(const nlohmann::json& json);
    static PlayerGameSettings SettingsFromJson(const nlohmann::json& json);
    // Two-space indented text; invalid UTF-8 in strings is replaced, not thrown on.
    static std::string Dump(const nlohmann::ordered_json& json);
};

}  // namespace nova
