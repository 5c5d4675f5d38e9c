// Headless races of the real game in which the autoplay bot picks up and uses
// its items: in a level of random items every weapon is taken and fired, and
// in a bullet level the bot's kills are in the report by weapon, the same
// count the results show.
#include "tests/app/GameRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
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

// Which items a race hands out is down to the draws; over a few seeded races
// of a random-item level every weapon is taken and fired.
TEST(CombatRace, WithRandomItemsEveryWeaponIsTakenAndFired) {
    std::set<std::string> taken, fired;
    std::string reports;
    for (int seed = 1; seed <= 8 && fired.size() < 6; ++seed) {
        const nlohmann::json j = Race("random", {"--race", "1:0", "--quit-after-laps", "3", "--seed", std::to_string(seed)});
        ASSERT_EQ(j["weapons"].size(), 6u) << j.dump(1);
        EXPECT_FALSE(j["nonFiniteSeen"]);
        for (const auto& w : j["weapons"]) {
            if (int(w["picked"]) > 0) taken.insert(w["name"]);
            if (int(w["shots"]) > 0) fired.insert(w["name"]);
            EXPECT_LE(int(w["shots"]) > 0 ? 1 : 0, int(w["picked"])) << "fired without being taken: " << w["name"];
        }
        reports += j["weapons"].dump() + "\n";
    }
    EXPECT_EQ(taken.size(), 6u) << reports;
    EXPECT_EQ(fired.size(), 6u) << reports;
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
