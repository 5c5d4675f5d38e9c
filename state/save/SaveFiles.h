#pragma once
// The progress and settings files in the persistent data folder.
//
// Loading: a missing file is no error (defaults stay). A file that cannot be
// decoded (cut short, corrupt, another root record, bad references, a cycle) is
// moved aside as NAME.unreadable (or .unreadable.1, .2, ... when that exists),
// the fault is logged and defaults are used. A file that exists but cannot be
// opened (or is no regular file) is logged and left in place; SaveSession then
// keeps it from being written. Loading applies no repairs: SaveRepair does.
//
// Saving: the record is written to a temporary file beside the target, flushed
// and renamed over the old file; a write error is logged and the old file stays.
#include "state/save/PlayerData.h"
#include "state/save/PlayerGameSettings.h"

#include <optional>
#include <string>

namespace nova {

enum class SaveFileStatus { Missing, Loaded, Unreadable };

template <typename Record>
struct SaveFileLoad {
    SaveFileStatus status = SaveFileStatus::Missing;
    std::optional<Record> record;  // set when Loaded
    std::string error;             // why the file could not be used
    std::string movedTo;           // where a damaged file went, if it was moved
    bool notRead = false;          // Unreadable because it could not be opened or read (left in place)
};

class SaveFiles {
public:
    static constexpr const char* kProgressFileName = "/g7H3b5XYCu49agH.dat";
    static constexpr const char* kSettingsFileName = "/TYu43k5Ad29F7er.dat";
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // Larger files are taken as damaged without being read (a full career is ~10 KB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // The folder path and the file name joined by plain concatenation.
    static std::string ProgressPath(const std::string& dataFolder);
    static std::string SettingsPath(const std::string& dataFolder);
    static bool ProgressFileExists(const std::string& dataFolder);
    static bool SettingsFileExists(const std::string& dataFolder);

    static SaveFileLoad<PlayerData> LoadProgress(const std::string& dataFolder);
    static SaveFileLoad<PlayerGameSettings> LoadSettings(const std::string& dataFolder);
    static bool SaveProgress(const std::string& dataFolder, const PlayerData& data);
    static bool SaveSettings(const std::string& dataFolder, const PlayerGameSettings& settings);
};

}  // namespace nova
