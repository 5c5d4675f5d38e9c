// The career bot plays three levels of a new career through the menu of the
// built game (headless): its report names each level and the menu states it
// passed, the progress is saved, and the top bar showed the saved stars and
// coins when it came back to the menu.
#include "state/save/SaveFiles.h"
#include "tests/app/GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace nova;
using namespace nova::test;

TEST(CareerBot, PlaysThreeLevelsThroughTheMenuAndSavesTheProgress) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("nova-career-bot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json";
    RunResult r = RunGame({"--autoplay", "--career-levels", "3", "--headless", "--data-dir", (dir / "data").string(),
                           "--report", report.string(), "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    ASSERT_TRUE(in) << r.output;
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["stopReason"], "career") << r.output;
    ASSERT_EQ(j["levels"].size(), 3u) << j.dump(2);

    const auto states = j["menuStates"].get<std::vector<std::string>>();
    for (const char* s : {"NameEntry", "MainMenu", "PlayerInfo", "Medals", "Options", "Garage", "Career", "RaceEvent",
                          "InitialItem", "GoToRace", "Race", "BackInMenu"})
        EXPECT_NE(std::find(states.begin(), states.end(), s), states.end()) << s;
    EXPECT_EQ(j["levels"][0]["world"], 0);
    EXPECT_EQ(j["levels"][0]["level"], 0) << "a new career starts at its first level";

    const SaveFileLoad<PlayerData> saved = SaveFiles::LoadProgress((dir / "data").string());
    ASSERT_TRUE(saved.record) << "the progress file was written";
    const PlayerData& p = *saved.record;
    EXPECT_EQ(p.UserName.value_or(""), "AutoPilot");
    EXPECT_EQ(p.totalGamesPlayed, 3);
    int stars = 0;
    for (const auto& level : j["levels"]) {
        EXPECT_TRUE(level["finished"].get<bool>()) << level.dump();
        stars += level["starsEarned"].get<int>();
    }
    EXPECT_EQ(p.totalWinnedStars, j["levels"][2]["totalStars"].get<int>());
    EXPECT_LE(p.totalWinnedStars, stars) << "a star won again is not counted twice";
    // What the top bar showed back in the menu after the last race is the saved balance.
    EXPECT_EQ(j["levels"][2]["topBarStars"], std::to_string(p.totalWinnedStars));
    const long long coins = static_cast<long long>(p.totalCoins);
    std::string grouped = std::to_string(coins);
    for (int i = static_cast<int>(grouped.size()) - 3; i > 0; i -= 3) grouped.insert(static_cast<std::size_t>(i), ",");
    EXPECT_EQ(j["levels"][2]["topBarCoins"], grouped);
    fs::remove_all(dir);
}
