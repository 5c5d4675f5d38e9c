#pragma once
// One running game's hold on its data folder: loads and saves the two files,
// and decides when a save must not happen.
//
// The folder lock: the first game on a data folder takes an exclusive lock on
// its lock file for as long as it runs (the system drops it when the process
// ends, however it ends). A second game on the same folder plays on but saves
// nothing, and says so once; its saves would race the first game's.
//
// A save file that exists but cannot be read (no permission, a folder, a FIFO
// or device, a symlink loop) is not known to be damaged, so it is neither moved
// nor replaced: the game plays on defaults and does not write that file this
// session. Once the file is readable again, the next start loads the career.
//
// Each problem gives one line for the log (Notices) and one localization key
// for the player (NoticeKeys), the first of which the menu shows once.
#include "state/save/PlayerData.h"
#include "state/save/PlayerGameSettings.h"
#include "state/save/SaveFiles.h"

#include <string>
#include <vector>

namespace nova {

class SaveSession {
public:
    static constexpr const char* kLockFileName = "/novacircuit.lock";

    explicit SaveSession(std::string dataFolder);
    ~SaveSession();
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    const std::string& Folder() const { return folder_; }
    // False when another running game holds the folder: nothing is saved.
    bool OwnsFolder() const { return lockFd_ >= 0; }

    SaveFileLoad<PlayerData> LoadProgress();
    SaveFileLoad<PlayerGameSettings> LoadSettings();
    // False when nothing was written (refused or failed; both logged).
    bool SaveProgress(const PlayerData& data);
    bool SaveSettings(const PlayerGameSettings& settings);
    bool SettingsFileExists() const;

    const std::vector<std::string>& Notices() const { return notices_; }
    const std::vector<std::string>& NoticeKeys() const { return noticeKeys_; }
    // Whether the player has a notice still to be told (the first one, once a game).
    bool PlayerNoticePending() const { return !noticeTaken_ && !noticeKeys_.empty(); }
    // The first notice's key, once per game: "" when there is none or it was taken.
    std::string TakePlayerNotice() {
        if (noticeTaken_ || noticeKeys_.empty()) return {};
        noticeTaken_ = true;
        return noticeKeys_.front();
    }

private:
    struct FileState {
        const char* what;
        bool held = false;      // exists but could not be read: never written this session
        bool refusalLogged = false;
    };
    template <typename Record>
    void NoteLoad(FileState& file, const SaveFileLoad<Record>& load);
    bool MaySave(FileState& file);
    void Notice(const std::string& line, const char* key);

    std::string folder_;
    int lockFd_ = -1;
    bool busyLogged_ = false;
    FileState progress_{"progress"};
    FileState settings_{"settings"};
    std::vector<std::string> notices_;
    std::vector<std::string> noticeKeys_;
    bool noticeTaken_ = false;
};

}  // namespace nova
