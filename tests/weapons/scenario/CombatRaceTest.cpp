// Headless races of the real game in which the autoplay bot picks up and uses
// its items: in a level of random items every weapon is taken and fired, and
// in a bullet level the bot's kills are in the report by weapon, the same
// count the results show.
#include "tests/app/GameRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace nova::test;
namespace fs = std::filesystem;

namespace {

nlohmann::json Race(const std::string& name, const std::vector<std::string>& extra) {
    const fs::path dir = fs::temp_directory_path() / ("nova-combat-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    std::vector<std::string> args{"--headless", "--autoplay", "--seconds", "900", "--data-dir", (dir / "data").string(),
                                  "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = RunGame(args);
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    EXPECT_TRUE(in) << "no report\n" << r.output;
    if (!in) return {};
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(CombatRace, WithRandomItemsEveryWeaponIsTakenAndFired) {
    const nlohmann::json j = Race("random", {"--race", "1:0", "--quit-after-laps", "3", "--seed", "5"});
    SCOPED_TRACE(j.dump(1));
    ASSERT_EQ(j["weapons"].size(), 6u);
    for (const auto& w : j["weapons"]) {
        EXPECT_GE(int(w["picked"]), 1) << w["name"];
        EXPECT_GE(int(w["shots"]), 1) << w["name"];
    }
    EXPECT_FALSE(j["nonFiniteSeen"]);
}

TEST(CombatRace, KillsAreReportedByWeapon) {
    const nlohmann::json j = Race("bullets", {"--race", "0:0", "--quit-after-laps", "2", "--seed", "1"});
    SCOPED_TRACE(j.dump(1));
    ASSERT_EQ(j["weapons"].size(), 6u);
    int kills = 0;
    for (const auto& w : j["weapons"]) {
        kills += int(w["kills"]);
        if (w["name"] != "Bullet") EXPECT_EQ(int(w["picked"]), 0) << "a bullet level hands out bullets only";
    }
    const auto& bullets = j["weapons"][0];
    EXPECT_GE(int(bullets["kills"]), 1);
    EXPECT_GE(int(bullets["hits"]), int(bullets["kills"]));
    EXPECT_GE(int(bullets["shots"]), 1);
    if (j["results"]["available"]) EXPECT_EQ(int(j["results"]["kills"]), kills);
}
