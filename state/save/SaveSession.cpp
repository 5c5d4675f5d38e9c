/*
 * Takes an exclusive lock on the data folder when constructed and lets every later save pass
 * through two checks: that this process holds the lock, and that the file in question was not
 * marked as held by its last load. Loads work without the lock. Load a file before saving it,
 * since the mark starts out false and only a load can set it.
 */
#include "state/save/SaveSession.h"

#include "engine/core/Log.h"
#include "state/save/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nova {

SaveSession::SaveSession(std::string dataFolder) : folder_(std::move(dataFolder)) {
    const std::string lockPath = folder_ + kLockFileName;
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would keep the lock
    // alive after the game has ended. O_NOFOLLOW refuses a symlink in place of the lock file.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        // Without a lock file no save can be written there either; those saves fail and log.
        Log::warning("Cannot create the lock file {}: {}", lockPath, std::strerror(errno));
        Notice("The data folder " + folder_ + " cannot be written: progress will not be saved.",
               "SaveFolderReadOnlyNotice");
        return;
    }
    // LOCK_NB makes a second game fail here at once instead of waiting for the first one to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        Log::error("Another Nova Circuit is running on the data folder {}; this one will not save", folder_);
        Notice("Another copy of the game is using " + folder_ + ": this one will not save your progress.",
               "SaveFolderBusyNotice");
        // The line above has already told the log, so MaySave stays silent about the folder from
        // the start.
        busyLogged_ = true;
        return;
    }
    // From here on OwnsFolder is true; on both early returns lockFd_ keeps its -1.
    lockFd_ = fd;
    // Only the lock holder writes here, so any temporaries are a crashed writer's.
    AtomicFile::RemoveLeftovers(SaveFiles::ProgressPath(folder_));
    AtomicFile::RemoveLeftovers(SaveFiles::SettingsPath(folder_));
}

SaveSession::~SaveSession() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the lock
}

// Both lists grow together, so the line and the key at one index describe the same problem.
void SaveSession::Notice(const std::string& line, const char* key) {
    notices_.push_back(line);
    noticeKeys_.emplace_back(key);
    Log::warning("Notice: {}", line);
}

// The mark is set anew by each load, so a later load that succeeds allows saving again. A file
// that was read but found damaged has notRead false and is not held.
template <typename Record>
void SaveSession::NoteLoad(FileState& file, const SaveFileLoad<Record>& load) {
    // Could not be read at all: the file is still there, as it was.
    file.held = load.status == SaveFileStatus::Unreadable && load.notRead;
    if (file.held) {
        Notice(std::string("Your saved ") + file.what + " could not be read (" + load.error +
               "); playing on defaults, and it will not be overwritten.",
               "SaveFileUnreadableNotice");
    }
}

// The folder is checked first because it rules out both files; its log flag is shared, while each
// file has its own refusalLogged. Repeated saves thus log a refusal once and not every time.
bool SaveSession::MaySave(FileState& file) {
    if (!OwnsFolder()) {
        if (!busyLogged_) Log::warning("Not saving the {} file: the data folder is not this game's", file.what);
        busyLogged_ = true;
        return false;
    }
    if (!file.held) return true;
    if (!file.refusalLogged)
        Log::warning("Not saving the {} file this session: the one on disk could not be read and is kept", file.what);
    file.refusalLogged = true;
    return false;
}

SaveFileLoad<PlayerData> SaveSession::LoadProgress() {
    auto load = SaveFiles::LoadProgress(folder_);
    NoteLoad(progress_, load);
    return load;
}

SaveFileLoad<PlayerGameSettings> SaveSession::LoadSettings() {
    auto load = SaveFiles::LoadSettings(folder_);
    NoteLoad(settings_, load);
    return load;
}

bool SaveSession::SaveProgress(const PlayerData& data) {
    // The && stops at a refusal, so SaveFiles is not called and the file on disk stays untouched.
    return MaySave(progress_) && SaveFiles::SaveProgress(folder_, data);
}

bool SaveSession::SaveSettings(const PlayerGameSettings& settings) {
    return MaySave(settings_) && SaveFiles::SaveSettings(folder_, settings);
}

bool SaveSession::SettingsFileExists() const { return SaveFiles::SettingsFileExists(folder_); }

}  // namespace nova
