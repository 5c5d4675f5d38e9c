// The player's ship held at full throttle without steering on level 1
// (NebulaRing), as a player who lets go of the controls: it meets the wall
// at the end of the first straight and scrapes along, never leaving the
// road for more than moments. It once flew over the wall top into space and
// came back only by the boundary reset some 20 s later.
#include "tests/app/GameRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace nova::test;
namespace fs = std::filesystem;

TEST(MissedBendRace, HandsOffAtFullThrottleTheShipStaysOnTheRoad) {
    const fs::path dir = fs::temp_directory_path() / ("nova-missed-bend-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    const RunResult r = RunGame({"--race", "0:0", "--headless", "--autoplay", "--no-steering", "--seconds", "60", "--seed",
                                 "1", "--data-dir", (dir / "data").string(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report\n" << r.output;
    const nlohmann::json j = nlohmann::json::parse(in);
    SCOPED_TRACE(j.dump(1));
    EXPECT_TRUE(j["raceStarted"]);
    EXPECT_GT(double(j["raceSeconds"]), 40.0);
    EXPECT_FALSE(j["nonFiniteSeen"]);
    EXPECT_LE(double(j["longestPlayerOffRoadSeconds"]), 3.0);
    EXPECT_EQ(int(j["playerRecoveries"]), 0) << "put back on the road";
    fs::remove_all(dir);
}
