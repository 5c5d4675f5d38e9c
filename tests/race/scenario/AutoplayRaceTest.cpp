// On every track, the autoplay bot drives the player's ship through a classic
// race of the level's laps in a headless run of the real game, on two seeds,
// and the run's report is checked.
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

struct TrackLevel {
    std::string track;
    int world = 0, level = 0, computerShips = 0, laps = 0, seed = 1;
};

void PrintTo(const TrackLevel& t, std::ostream* os) {
    *os << t.track << " (" << t.world << ":" << t.level << ", seed " << t.seed << ")";
}

// The first classic career level raced on each track, on seeds 1 and 2.
std::vector<TrackLevel> LevelsPerTrack() {
    std::ifstream in(std::string(NOVA_SOURCE_DIR) + "/content/config/LevelAsset.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    std::vector<TrackLevel> out;
    std::set<std::string> seen;
    for (std::size_t w = 0; w < j["worlds"].size(); ++w) {
        const auto& levels = j["worlds"][w]["levels"];
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::string track = levels[l]["trackName"];
            if (levels[l].value("raceType", "") != "Classic") continue;
            if (!seen.insert(track).second) continue;
            for (int seed : {1, 2})
                out.push_back({track, int(w), int(l), int(levels[l]["levelEnemies"].size()),
                               int(levels[l].value("levelLapNumber", 3)), seed});
        }
    }
    return out;
}

class AutoplayRace : public ::testing::TestWithParam<TrackLevel> {};

}  // namespace

TEST(AutoplayRaceLevels, EveryTrackHasAClassicLevel) {
    std::set<std::string> tracks, raced;
    for (const auto& e : fs::directory_iterator(std::string(NOVA_SOURCE_DIR) + "/content/tracks"))
        if (e.path().extension() == ".json") tracks.insert(e.path().stem().string());
    for (const TrackLevel& t : LevelsPerTrack()) raced.insert(t.track);
    EXPECT_EQ(raced, tracks);
    EXPECT_EQ(tracks.size(), 6u);
}

TEST_P(AutoplayRace, AllLapsWithoutStallsOrNaNAndRanksInLapOrder) {
    const TrackLevel& t = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("nova-autoplay-" + t.track + "-" + std::to_string(t.seed) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    const std::string race = std::to_string(t.world) + ":" + std::to_string(t.level);
    const std::string laps = std::to_string(t.laps);
    const RunResult r = RunGame({"--race", race, "--headless", "--autoplay", "--quit-after-laps", laps, "--seed",
                                 std::to_string(t.seed),
                                 "--seconds", "900", "--data-dir", (dir / "data").string(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report\n" << r.output;
    const nlohmann::json j = nlohmann::json::parse(in);
    SCOPED_TRACE(t.track + " " + race + ":\n" + j.dump(1));

    EXPECT_EQ(j["track"], t.track);
    // The level's last lap: the run stops on the lap count or on the race's end, whichever it sees first.
    const std::string stop = j["stopReason"];
    EXPECT_TRUE(stop == "laps" || stop == "finished") << stop;
    EXPECT_EQ(j["playerLapsCompleted"], t.laps);
    EXPECT_TRUE(j["raceStarted"]);
    // All laps at no less than 60 % of the player's top speed on average.
    const double length = j["trackLength"], speed = j["playerTargetSpeed"];
    ASSERT_GT(length, 100);
    ASSERT_GT(speed, 1);
    EXPECT_LE(double(j["raceSeconds"]), t.laps * length / (0.6 * speed));
    EXPECT_FALSE(j["nonFiniteSeen"]);
    EXPECT_LT(double(j["longestPlayerStallSeconds"]), 5.0);
    // The bot steers round the meteors on the road (one is always fatal).
    EXPECT_LE(j["playerDamageTaken"].value("Meteor", 0.0), 5000.0) << "flew into meteors more than once";

    const auto& ships = j["ships"];
    EXPECT_EQ(int(j["numberOfShips"]), t.computerShips + 1);
    ASSERT_EQ(int(ships.size()), t.computerShips + 1);
    int players = 0;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        EXPECT_EQ(int(ships[i]["rank"]), int(i)) << "listed in rank order";
        players += ships[i]["isPlayer"] ? 1 : 0;
        if (i == 0) continue;
        const int lapBefore = ships[i - 1]["currentLap"], lap = ships[i]["currentLap"];
        const int cpBefore = ships[i - 1]["lastCheckPoint"], cp = ships[i]["lastCheckPoint"];
        EXPECT_TRUE(lapBefore > lap || (lapBefore == lap && cpBefore >= cp))
            << "rank " << i - 1 << " (lap " << lapBefore << ", checkpoint " << cpBefore << ") before rank " << i
            << " (lap " << lap << ", checkpoint " << cp << ")";
    }
    EXPECT_EQ(players, 1);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, AutoplayRace, ::testing::ValuesIn(LevelsPerTrack()),
                         [](const ::testing::TestParamInfo<TrackLevel>& info) {
                             return info.param.track + "_seed" + std::to_string(info.param.seed);
                         });
