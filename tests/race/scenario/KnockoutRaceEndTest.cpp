// Knockout races of the built game, headless: the autoplay bot drives the
// player until it is eliminated or is the last ship left, the end screens
// lead back to the menu, and the report's eliminations, results and the saved
// progress are checked against the race's rules.
#include "tests/app/GameRunner.h"

#include "state/save/SaveFiles.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace nova::test;
namespace fs = std::filesystem;

namespace {

struct KnockoutRun {
    nlohmann::json report;
    std::string output;
    std::string data;
    fs::path dir;
};

KnockoutRun RunKnockout(const std::string& level, std::vector<std::string> extra = {}) {
    KnockoutRun run;
    run.dir = fs::temp_directory_path() / ("nova-knockout-" + std::to_string(::getpid()) + "-" + level.substr(2));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    const std::string report = (run.dir / "report.json").string();
    run.data = (run.dir / "data").string();
    std::vector<std::string> args = {"--race", level, "--headless", "--autoplay", "--quit-after-race", "--seed", "3",
                                     "--seconds", "900", "--data-dir", run.data, "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = RunGame(args);
    run.output = r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    if (in) run.report = nlohmann::json::parse(in);
    return run;
}

// The saved progress: the race counted once, the stars of the level, the next level open.
void ExpectSaved(const KnockoutRun& run, int level) {
    const auto& res = run.report["results"];
    const auto progress = nova::SaveFiles::LoadProgress(run.data);
    ASSERT_TRUE(progress.record) << "no progress file in " << run.data;
    const nova::PlayerData& p = *progress.record;
    EXPECT_EQ(p.totalGamesPlayed, 1);
    EXPECT_NEAR(p.totalCoins, 1000.0 + double(res["coinsEarned"]), 0.5) << "a fresh player's 1000 coins plus the race's";
    ASSERT_GT(p.worldData[0].levelData.size(), std::size_t(level + 1));
    EXPECT_TRUE(p.worldData[0].levelData[level + 1].LevelButtonInteractable)
        << "every finished knockout opens the next level, an elimination included";
    int stars = 0;
    if (const auto& done = p.worldData[0].levelData[level].CompletedMissions)
        for (bool b : *done) stars += b ? 1 : 0;
    EXPECT_EQ(stars, int(res["starsEarned"]));
}

}  // namespace

TEST(KnockoutRaceEnd, TheLastShipGoesEveryTwentySecondsAndTheResultsFollowTheEliminations) {
    const KnockoutRun run = RunKnockout("0:4");
    const nlohmann::json& j = run.report;
    ASSERT_TRUE(j.contains("results")) << run.output;
    SCOPED_TRACE(j.dump(1));
    EXPECT_EQ(j["raceType"], "Knockout");
    EXPECT_EQ(j["stopReason"], "menu");
    EXPECT_EQ(j["racesFinished"], 1);

    const auto& res = j["results"];
    const auto& list = res["finishing"];
    const auto& out = res["eliminations"];
    const int ships = int(list.size());
    ASSERT_GE(ships, 2);
    ASSERT_GE(out.size(), 1u);
    EXPECT_EQ(ships, int(j["numberOfShips"]));

    // Every computer ship eliminated before the player's end left in last place,
    // the n-th at 20 n seconds of the race clock.
    const auto& last = out.back();
    EXPECT_TRUE(last["isPlayer"]) << "the eliminations end with the player's own end";
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        EXPECT_FALSE(out[k]["isPlayer"]);
        EXPECT_EQ(int(out[k]["rank"]), ships - 1 - int(k)) << "the ship in last place goes";
        EXPECT_NEAR(double(out[k]["time"]), 20.0 * double(k + 1), 0.05);
    }
    const int playerRank = int(res["playerRank"]);
    EXPECT_EQ(int(last["rank"]), playerRank);
    if (playerRank > 0) {
        EXPECT_EQ(playerRank, ships - int(out.size())) << "the player was last when eliminated";
        EXPECT_NEAR(double(last["time"]), 20.0 * double(out.size()), 0.05);
    }

    // The results: one line per ship in rank order; those ahead of an
    // eliminated player finish a countdown after the place behind them, the
    // winner with the runner-up's time.
    int players = 0;
    for (int i = 0; i < ships; ++i) {
        EXPECT_EQ(int(list[i]["rank"]), i);
        EXPECT_FALSE(std::string(list[i]["name"]).empty());
        if (list[i]["isPlayer"]) {
            ++players;
            EXPECT_EQ(i, playerRank);
        }
        if (i > 0 && i < playerRank) {
            EXPECT_NEAR(double(list[i]["time"]), double(list[i + 1]["time"]) + 20.0, 0.05);
        }
        if (i > playerRank) {
            EXPECT_NEAR(double(list[i]["time"]), 20.0 * double(ships - i), 0.05) << "eliminated at its countdown";
        }
    }
    EXPECT_EQ(players, 1);
    if (playerRank > 0) {
        EXPECT_EQ(double(list[0]["time"]), double(list[1]["time"]));
    }
    EXPECT_NEAR(double(res["coinsEarned"]), double(res["missionCoins"]) + double(res["killCoins"]), 0.5);
    ExpectSaved(run, 4);
    fs::remove_all(run.dir);
}

TEST(KnockoutRaceEnd, APlayerWithNobodyToBeatWinsAtTheFirstElimination) {
    const KnockoutRun run = RunKnockout("0:2", {"--computer-ships", "0"});
    const nlohmann::json& j = run.report;
    ASSERT_TRUE(j.contains("results")) << run.output;
    SCOPED_TRACE(j.dump(1));
    const auto& res = j["results"];
    EXPECT_EQ(j["stopReason"], "menu");
    EXPECT_EQ(int(res["playerRank"]), 0) << "a lone player is not eliminated";
    ASSERT_EQ(res["finishing"].size(), 1u);
    EXPECT_TRUE(res["finishing"][0]["isPlayer"]);
    EXPECT_NEAR(double(res["finishing"][0]["time"]), 20.0, 0.05);
    ASSERT_EQ(res["eliminations"].size(), 1u);
    EXPECT_NE(run.output.find("'Player' wins in place 1"), std::string::npos);
    ExpectSaved(run, 2);
    fs::remove_all(run.dir);
}
