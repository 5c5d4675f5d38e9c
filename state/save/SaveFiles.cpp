/*
 * Loads and saves the two record files by joining AtomicFile with the matching codec. Both loads
 * share one template that sorts the outcome into missing, loaded, not readable from disk, or
 * damaged; only the damaged case moves the file. Saves encode the whole record in memory first, so
 * an encoding error never reaches the disk.
 */
#include "state/save/SaveFiles.h"

#include "engine/core/Log.h"
#include "engine/serial/NrbfError.h"
#include "state/save/AtomicFile.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFormatError.h"
#include "state/save/SettingsCodec.h"

namespace nova {
namespace {

// `decode` turns the bytes into a Record and reports bad content by throwing NrbfError or
// SaveFormatError; other exceptions pass through and leave the file in place. `what` serves only
// the log texts.
template <typename Record, typename Decode>
SaveFileLoad<Record> Load(const std::string& path, const char* what, Decode decode) {
    SaveFileLoad<Record> result;
    AtomicFile::ReadResult file = AtomicFile::Read(path, SaveFiles::kMaxFileBytes);
    if (file.status == AtomicFile::ReadResult::Status::Missing) return result;
    if (file.status == AtomicFile::ReadResult::Status::Failed) {
        // Could not be opened or read: not known to be damaged, so leave it in place.
        result.status = SaveFileStatus::Unreadable;
        result.error = file.error;
        // Sets this case apart from a damaged file, which has the same status.
        result.notRead = true;
        Log::error("Cannot read the {} file {}: {}; using defaults", what, path, file.error);
        return result;
    }
    // Takes the damaged path without decoding, so the file is moved aside below.
    if (file.status == AtomicFile::ReadResult::Status::TooLarge) {
        result.status = SaveFileStatus::Unreadable;
        result.error = file.error;
    } else {
        try {
            // If decode throws, the assignment never happens and `record` stays empty.
            result.record = decode(file.bytes);
            result.status = SaveFileStatus::Loaded;
            return result;
        } catch (const NrbfError& e) {
            result.error = e.what();
        } catch (const SaveFormatError& e) {
            result.error = e.what();
        }
        result.status = SaveFileStatus::Unreadable;
    }
    // Moving the file frees its name, so a later save cannot overwrite the damaged copy. If the
    // move fails, movedTo stays empty and the file remains under its old name.
    const auto moved = AtomicFile::MoveAside(path, SaveFiles::kUnreadableSuffix);
    result.movedTo = moved.value_or("");
    Log::error("The {} file {} is damaged ({}); {}; using defaults", what, path, result.error,
               moved ? "kept as " + *moved : std::string("it could not be moved aside"));
    return result;
}

}  // namespace

// The file name constant brings its own slash, so the folder is passed without one at the end.
std::string SaveFiles::ProgressPath(const std::string& dataFolder) {
    return dataFolder + kProgressFileName;
}

std::string SaveFiles::SettingsPath(const std::string& dataFolder) {
    return dataFolder + kSettingsFileName;
}

bool SaveFiles::ProgressFileExists(const std::string& dataFolder) {
    return AtomicFile::Exists(ProgressPath(dataFolder));
}

bool SaveFiles::SettingsFileExists(const std::string& dataFolder) {
    return AtomicFile::Exists(SettingsPath(dataFolder));
}

SaveFileLoad<PlayerData> SaveFiles::LoadProgress(const std::string& dataFolder) {
    return Load<PlayerData>(ProgressPath(dataFolder), "progress",
                            [](const std::vector<std::uint8_t>& b) { return ProgressCodec::Decode(b); });
}

SaveFileLoad<PlayerGameSettings> SaveFiles::LoadSettings(const std::string& dataFolder) {
    return Load<PlayerGameSettings>(SettingsPath(dataFolder), "settings",
                                    [](const std::vector<std::uint8_t>& b) { return SettingsCodec::Decode(b); });
}

bool SaveFiles::SaveProgress(const std::string& dataFolder, const PlayerData& data) {
    std::vector<std::uint8_t> bytes;
    // Returning here leaves the file on disk as it was, since Write has not run yet.
    try {
        bytes = ProgressCodec::Encode(data);
    } catch (const NrbfError& e) {
        Log::error("Cannot encode the progress record: {}", e.what());
        return false;
    }
    return AtomicFile::Write(ProgressPath(dataFolder), bytes);
}

bool SaveFiles::SaveSettings(const std::string& dataFolder, const PlayerGameSettings& settings) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SettingsCodec::Encode(settings);
    } catch (const NrbfError& e) {
        Log::error("Cannot encode the settings record: {}", e.what());
        return false;
    }
    // False from either step means the settings were not replaced.
    return AtomicFile::Write(SettingsPath(dataFolder), bytes);
}

}  // namespace nova
