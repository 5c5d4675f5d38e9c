// A save file the game cannot read is never replaced, and two games on one
// data folder never cost the career: the second one does not save.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "state/GameController.h"
#include "state/save/AtomicFile.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFiles.h"
#include "state/save/SaveSession.h"
#include "tests/state/save/SaveTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nova;
namespace fs = std::filesystem;

namespace {

// The values make a wrongly accepted save visible: one race on top of this career would give 58
// games and 12595 coins.
PlayerData Career() {
    PlayerData p;
    p.UserName = std::string("Ada");
    p.totalGamesPlayed = 57;
    p.totalCoins = 12345;
    return p;
}

// Reads in binary so that no byte is translated. A file that is missing or cannot be opened gives
// an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Holds the folder and the fakes but no engine, because the game is started by PlayOneRace, which
// may run on another thread or in a child process.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("nova-folder-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);  // a child running as another user writes here too
        AppServices::SetPersistentDataPath(dir.string());
        AppServices::FakeSystemLanguage("English");
        AppServices::FakeApiLevel(std::nullopt);
    }
    void TearDown() override {
        AppServices::ResetForTests();
        fs::remove_all(dir);
    }
    std::string Progress() const { return SaveFiles::ProgressPath(dir.string()); }
    std::string Settings() const { return SaveFiles::SettingsPath(dir.string()); }

    // Starts the game on the folder, plays a race's worth of saving and quits.
    // False when the game did not come up.
    static bool PlayOneRace() {
        // The engine is local, so the game is shut down on every return path before the caller
        // looks at the folder.
        auto engine = std::make_unique<Engine>();
        auto* gc = engine->CreateObject("GameController")->AddComponent<GameController>();
        engine->Step(0.02);
        if (GameController::Instance() != gc) return false;
        // Changed values make a save that goes through differ from the file that was there before.
        gc->totalGamesPlayed += 1;
        gc->totalCoins += 250;
        // The results of both saves are left unchecked, because callers expect one of them to be
        // refused and judge by the folder and the log.
        gc->Save();
        gc->SaveGameSettings();
        return true;
    }

    fs::path dir;
};

// A named way to put something other than a regular file at a path. `make` expects that nothing
// exists there yet.
struct SpecialFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

const std::vector<SpecialFile>& SpecialFiles() {
    // Each entry fails a plain read in its own way: a directory has no byte stream, opening a FIFO
    // can wait for a writer, the link names itself and never resolves, and /dev/zero never reaches
    // an end.
    static const std::vector<SpecialFile> table{
        {"directory", [](const std::string& p) { fs::create_directory(p); }},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
        {"symlink loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    return table;
}

// What the entry at `path` is, to compare before and after.
std::string Describe(const std::string& path) {
    // lstat looks at the entry itself. stat would follow links, so the loop would count as missing
    // and the device link would no longer be recognised as a link.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISDIR(st.st_mode)) return "directory";
    return "file of " + std::to_string(st.st_size) + " bytes";
}

}  // namespace

TEST_F(SaveFolderTest, SpecialFilesNeitherHangNorGetReplaced) {
    for (const SpecialFile& c : SpecialFiles()) {
        // Both roles are tried for each kind, since progress and settings are loaded and guarded
        // separately.
        for (const bool progress : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (progress ? " as the progress file" : " as the settings file"));
            fs::remove_all(dir);
            fs::create_directories(dir);
            const std::string path = progress ? Progress() : Settings();
            c.make(path);
            const std::string before = Describe(path);
            LogCapture log;
            // A FIFO or device that blocked the read would hang here: the run is bounded.
            auto played = std::async(std::launch::async, [] { return PlayOneRace(); });
            ASSERT_EQ(played.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the game hung";
            // get also rethrows an exception from the game's thread, which would otherwise go
            // unnoticed.
            EXPECT_TRUE(played.get());
            EXPECT_EQ(Describe(path), before) << "the file is left as it was";
            EXPECT_TRUE(log.contains("Cannot read", LogLevel::Error));
            EXPECT_TRUE(log.contains("will not be overwritten", LogLevel::Warning));
            // The other file is saved as usual.
            EXPECT_TRUE(fs::is_regular_file(progress ? Settings() : Progress()));
        }
    }
}

TEST_F(SaveFolderTest, AnUnreadableCareerIsKeptAndComesBackWhenReadable) {
    ASSERT_TRUE(SaveFiles::SaveProgress(dir.string(), Career()));
    // Has to be read before the permissions are taken away, or an ordinary user would get an empty
    // string to compare with.
    const std::string before = Bytes(Progress());
    fs::permissions(Progress(), fs::perms::none);
    // The body runs in a forked child whose memory the parent does not see. The log is therefore
    // captured and checked inside, and only the exit code comes back: 1 when the game did not
    // start, 2 when the error was not logged.
    const int result = nova::test::runAsNobody([this] {
        LogCapture log;
        if (!PlayOneRace()) return 1;
        if (!log.contains("Permission denied", LogLevel::Error)) return 2;
        return 0;
    });
    ASSERT_NE(result, 90) << "cannot run as the unprivileged user";
    EXPECT_EQ(result, 0);
    // The owner needs the rights back before the comparison and the load below.
    fs::permissions(Progress(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Bytes(Progress()), before) << "the unreadable career was not replaced";
    auto loaded = SaveFiles::LoadProgress(dir.string());
    ASSERT_TRUE(loaded.record);
    EXPECT_EQ(loaded.record->totalCoins, 12345);
    EXPECT_EQ(loaded.record->totalGamesPlayed, 57);
    EXPECT_EQ(loaded.record->UserName, std::optional<std::string>("Ada"));
}

TEST_F(SaveFolderTest, ASecondGameOnTheFolderDoesNotSave) {
    // Stays alive to the end of the test, so both later sessions meet a folder that is already
    // held.
    SaveSession first(dir.string());
    ASSERT_TRUE(first.OwnsFolder());
    ASSERT_TRUE(first.SaveProgress(Career()));
    const std::string before = Bytes(Progress());
    // Another process, as a second game would be.
    const pid_t pid = ::fork();
    // The child must leave through _exit. A normal return would run the rest of the test and the
    // fixture's teardown there too, deleting the folder under the parent.
    if (pid == 0) {
        SaveSession second(dir.string());
        PlayerData other;
        // Being refused is not enough: the second session must also leave a notice, so that the
        // game can tell the player.
        const bool refused = !second.OwnsFolder() && !second.SaveProgress(other) && !second.Notices().empty();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second game saved or did not say so";
    EXPECT_EQ(Bytes(Progress()), before);
    // POSIX record locks belong to a process and would let this one through, so the refusal within
    // one process needs its own check.
    SaveSession again(dir.string());
    EXPECT_FALSE(again.OwnsFolder()) << "a second hold in the same process is refused too";
}

TEST_F(SaveFolderTest, TheLockGoesWithTheGameThatHeldIt) {
    {
        // The inner block ends the first session, and its destructor has to give up the folder
        // before `next` asks for it.
        SaveSession first(dir.string());
        ASSERT_TRUE(first.OwnsFolder());
    }
    SaveSession next(dir.string());
    EXPECT_TRUE(next.OwnsFolder());
    EXPECT_TRUE(next.SaveProgress(Career()));
}

TEST_F(SaveFolderTest, TwoWritersAtOnceNeverLeaveAnEmptyOrTornFile) {
    // Two processes replacing the same file as fast as they can, without the lock.
    const auto bytesA = ProgressCodec::Encode(Career());
    PlayerData other = Career();
    // The longer name gives the two encodings different lengths, so a cut or mixed file matches
    // neither.
    other.UserName = std::string("Grace, who plays a lot longer");
    const auto bytesB = ProgressCodec::Encode(other);
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int i = 0; i < 300; ++i)
            if (!AtomicFile::Write(Progress(), bytesB)) ::_exit(1);
        ::_exit(0);
    }
    int bad = 0;
    for (int i = 0; i < 300; ++i) {
        EXPECT_TRUE(AtomicFile::Write(Progress(), bytesA));
        const std::string now = Bytes(Progress());
        // Either whole file is right here, because the child may replace the file between this
        // write and the read. An empty or partial read matches neither and is counted.
        if (now != std::string(bytesA.begin(), bytesA.end()) && now != std::string(bytesB.begin(), bytesB.end())) ++bad;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(bad, 0) << "a read saw a file that is neither writer's whole file";
    // Looked at only after the child has ended, when no writer can still have a temporary in use.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(AtomicFile::kTemporarySuffix), std::string::npos) << e.path();
}

TEST_F(SaveFolderTest, ACrashedWritersTemporariesAreClearedByTheNextGame) {
    ASSERT_TRUE(SaveFiles::SaveProgress(dir.string(), Career()));
    // The temporary holds an empty career, so the coins checked at the end would expose it if it
    // were taken for the real progress.
    const auto temporary = AtomicFile::WriteTemporary(Progress(), ProgressCodec::Encode(PlayerData{}));
    ASSERT_TRUE(temporary);  // ... and then the writer dies before its rename
    // Clearing happens while the session is constructed; nothing else is called before the check.
    SaveSession next(dir.string());
    EXPECT_FALSE(fs::exists(*temporary));
    EXPECT_EQ(SaveFiles::LoadProgress(dir.string()).record->totalCoins, 12345);
}
