// A whole classic race of the built game, headless: the autoplay bot drives
// the player against the level's computer ships, taps through the results and
// the rewards back to the menu, and the run's report and the saved progress
// are checked against each other.
#include "tests/app/GameRunner.h"

#include "state/save/SaveFiles.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace nova::test;
namespace fs = std::filesystem;

namespace {

// Counts hits that do not overlap: the search resumes behind each one, so "aa" is found twice in
// "aaaa". `what` must not be empty, or the position never advances and the loop never ends.
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

TEST(ClassicRaceEnd, FromTheStartToTheMenuWithResultsRewardsAndTheNextLevelOpen) {
    // The process id keeps runs at the same time apart. Anything left under the same name is
    // cleared first, because old progress would upset the counts of one race and the 1000 starting
    // coins checked below.
    const fs::path dir = fs::temp_directory_path() / ("nova-classic-end-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    const std::string data = (dir / "data").string();
    const RunResult r = RunGame({"--race", "0:0", "--headless", "--autoplay", "--quit-after-race", "--seed", "3",
                                 "--seconds", "900", "--data-dir", data, "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report\n" << r.output;
    const nlohmann::json j = nlohmann::json::parse(in);
    SCOPED_TRACE(j.dump(1));

    EXPECT_EQ(j["stopReason"], "menu");
    EXPECT_TRUE(j["menuReached"]);
    EXPECT_EQ(j["endScreenTaps"], nlohmann::json::array({"next", "next"}));
    EXPECT_EQ(j["racesFinished"], 1);
    EXPECT_EQ(CountOf(r.output, "race end ran a second time"), 0) << "the race end settles once";

    const auto& res = j["results"];
    ASSERT_TRUE(res["available"]);
    const auto& list = res["finishing"];
    ASSERT_EQ(int(list.size()), int(j["numberOfShips"])) << "every ship is in the finishing list";
    int players = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(int(list[i]["rank"]), int(i));
        EXPECT_FALSE(std::string(list[i]["name"]).empty());
        EXPECT_FALSE(std::string(list[i]["model"]).empty());
        EXPECT_GT(double(list[i]["time"]), 0.0);
        if (i > 0) {
            // Strictly greater: two ships with an equal time fail here.
            EXPECT_GT(double(list[i]["time"]), double(list[i - 1]["time"])) << "times rise down the list";
        }
        if (list[i]["isPlayer"]) {
            ++players;
            EXPECT_EQ(int(res["playerRank"]), int(i)) << "the player's rank is its place in the list";
        }
    }
    // Without this count, a list with no player entry would pass, since the rank check inside the
    // loop would then not run.
    EXPECT_EQ(players, 1);

    // Coins: the missions' and the kills' rewards, credited once to the lifetime total.
    const double earned = res["coinsEarned"];
    EXPECT_NEAR(earned, double(res["missionCoins"]) + double(res["killCoins"]), 0.5);
    if (int(res["kills"]) == 0) {
        EXPECT_EQ(double(res["killCoins"]), 0.0);
    }
    const auto& life = res["lifetime"];
    // The data directory started empty, so the lifetime figures must equal this single race's.
    EXPECT_EQ(int(life["totalGamesPlayed"]), 1);
    EXPECT_EQ(int(life["totalKill"]), int(res["kills"]));
    EXPECT_GE(int(res["starsEarned"]), 0);
    EXPECT_LE(int(res["starsEarned"]), 3);

    // The saved progress says the same, and the next level is open.
    const auto progress = nova::SaveFiles::LoadProgress(data);
    ASSERT_TRUE(progress.record) << "no progress file in " << data;
    const nova::PlayerData& p = *progress.record;
    EXPECT_EQ(p.totalGamesPlayed, 1);
    EXPECT_EQ(p.totalKill, int(res["kills"]));
    EXPECT_NEAR(p.totalCoins, double(life["totalCoins"]), 0.5);
    // With 250 coins earned the total must be 1250; a reward credited twice would give 1500 and
    // fail.
    EXPECT_NEAR(p.totalCoins, 1000.0 + earned, 0.5) << "a fresh player's 1000 coins plus this race's";
    ASSERT_FALSE(p.worldData.empty());
    // Two levels are needed because levelData[1] is indexed next; the assertion leaves the test
    // before that.
    ASSERT_GE(p.worldData[0].levelData.size(), 2u);
    EXPECT_TRUE(p.worldData[0].levelData[1].LevelButtonInteractable) << "the next level opens";
    int stars = 0;
    // Each completed mission is one star: true, false, true gives 2. With no mission list saved
    // the count stays 0, and the report must then show no stars either.
    if (const auto& done = p.worldData[0].levelData[0].CompletedMissions)
        for (bool b : *done) stars += b ? 1 : 0;
    EXPECT_EQ(stars, int(res["starsEarned"]));
    // Only one level has been raced on this progress, so the world's total is that level's stars.
    EXPECT_EQ(p.worldData[0].WorldTotalWinnedStars, stars);
    fs::remove_all(dir);
}
