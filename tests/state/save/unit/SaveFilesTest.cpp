// Saving replaces the file only through a flushed temporary and a rename, so a
// crash or a write error never costs the last good file.
#include "tests/state/save/SaveSamples.h"
#include "tests/state/save/SaveTestFiles.h"

#include "engine/core/Log.h"
#include "state/save/AtomicFile.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFiles.h"
#include "state/save/SaveSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nova {
namespace {

TEST(SaveFiles, NamesAreJoinedToTheFolderAsTheyAre) {
    EXPECT_EQ(SaveFiles::ProgressPath("/data/app"), "/data/app/g7H3b5XYCu49agH.dat");
    EXPECT_EQ(SaveFiles::SettingsPath("/data/app"), "/data/app/TYu43k5Ad29F7er.dat");
}

TEST(SaveFiles, MissingFilesAreNoErrorAndCreateNothing) {
    test::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(SaveFiles::LoadProgress(folder.path()).status, SaveFileStatus::Missing);
    EXPECT_EQ(SaveFiles::LoadSettings(folder.path()).status, SaveFileStatus::Missing);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(SaveFiles, SaveThenLoadGivesTheSameRecords) {
    test::TempFolder folder;
    ASSERT_TRUE(SaveFiles::SaveProgress(folder.path(), test::fullCareer()));
    ASSERT_TRUE(SaveFiles::SaveSettings(folder.path(), test::customSettings()));
    const auto progress = SaveFiles::LoadProgress(folder.path());
    ASSERT_EQ(progress.status, SaveFileStatus::Loaded);
    EXPECT_EQ(*progress.record, test::fullCareer());
    const auto settings = SaveFiles::LoadSettings(folder.path());
    ASSERT_EQ(settings.status, SaveFileStatus::Loaded);
    EXPECT_EQ(*settings.record, test::customSettings());
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"TYu43k5Ad29F7er.dat", "g7H3b5XYCu49agH.dat"}))
        << "no temporary file is left behind";
}

TEST(SaveFiles, ACrashBeforeTheRenameLeavesTheOldFileReadable) {
    test::TempFolder folder;
    const std::string path = SaveFiles::ProgressPath(folder.path());
    PlayerData before = test::fullCareer();
    ASSERT_TRUE(SaveFiles::SaveProgress(folder.path(), before));

    // The next save gets as far as a complete, flushed temporary file and then
    // the process dies: no rename happens.
    PlayerData after = before;
    after.totalCoins = 1;
    ASSERT_TRUE(AtomicFile::WriteTemporary(path, ProgressCodec::Encode(after)).has_value());
    auto loaded = SaveFiles::LoadProgress(folder.path());
    ASSERT_EQ(loaded.status, SaveFileStatus::Loaded);
    EXPECT_EQ(*loaded.record, before);

    // A crash in the middle of writing the temporary: a torn temporary file.
    const auto full = ProgressCodec::Encode(after);
    test::writeBytes(path + AtomicFile::kTemporarySuffix, std::vector<std::uint8_t>(full.begin(), full.begin() + 100));
    loaded = SaveFiles::LoadProgress(folder.path());
    ASSERT_EQ(loaded.status, SaveFileStatus::Loaded);
    EXPECT_EQ(*loaded.record, before);

    // The game started after the crash clears the leftover, and its save goes through.
    SaveSession restarted(folder.path());
    EXPECT_FALSE(std::filesystem::exists(path + AtomicFile::kTemporarySuffix));
    ASSERT_TRUE(restarted.SaveProgress(after));
    EXPECT_EQ(*SaveFiles::LoadProgress(folder.path()).record, after);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"g7H3b5XYCu49agH.dat", "novacircuit.lock"}));
}

TEST(SaveFiles, AWriteErrorIsLoggedAndKeepsTheOldFile) {
    test::TempFolder folder;
    const std::string path = SaveFiles::ProgressPath(folder.path());
    ASSERT_TRUE(SaveFiles::SaveProgress(folder.path(), test::fullCareer()));
    const auto oldBytes = test::readBytes(path);
    // The folder takes no new file from this user, so no temporary can be created.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    const int result = test::runAsNobody([&] {
        LogCapture log;
        if (SaveFiles::SaveProgress(folder.path(), PlayerData{})) return 1;
        return log.contains("is left as it was", LogLevel::Error) ? 0 : 2;
    });
    ASSERT_NE(result, 90) << "cannot run as the unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::readBytes(path), oldBytes);
    EXPECT_EQ(*SaveFiles::LoadProgress(folder.path()).record, test::fullCareer());
}

TEST(SaveFiles, AMissingFolderFailsTheSaveWithALog) {
    test::TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(SaveFiles::SaveSettings(folder.file("no/such/folder"), PlayerGameSettings{}));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST(SaveFiles, AFileThatCannotBeOpenedIsLoggedAndLeftInPlace) {
    test::TempFolder folder;
    const std::string path = SaveFiles::SettingsPath(folder.path());
    std::filesystem::create_directory(path);  // not a regular file
    LogCapture log;
    const auto r = SaveFiles::LoadSettings(folder.path());
    EXPECT_EQ(r.status, SaveFileStatus::Unreadable);
    EXPECT_TRUE(r.movedTo.empty());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(log.contains("Cannot read", LogLevel::Error));
}

}  // namespace
}  // namespace nova
