/*
 * Checks how the text of a track file becomes a TrackDescription and which errors come back when
 * it cannot. Three tests hand JSON built in memory to TrackLoader::Parse, with a file name for the
 * errors to quote. Another writes files below a temporary content root to go through LoadNamed and
 * its logging, and the last loads the authored tracks from the source tree.
 */
#include "TrackTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace nova;
using namespace nova::test;

namespace {

// A minimal valid file, with `extra` spliced into the top object.
std::string Track(const std::string& points, const std::string& extra = "") {
    // `extra` lands between the name and the points, so unless it is empty it must hold whole
    // members and end in a comma, or the result is not JSON.
    return R"({"name": "Mini", )" + extra + R"("points": )" + points + "}";
}
// Four corners, the fewest points a loop may have, so a case built on this list fails through what
// is put around it and not through the points.
const std::string kSquare =
    R"([{"p": [0, 0, 0]}, {"p": [200, 0, 0]}, {"p": [200, 0, 200]}, {"p": [0, 0, 200]}])";

// Point 0 has its own width of 20, which wins over the file's default of 14; point 1 has none and
// takes the 14. Walls are given as a side, as `false` and not at all, which must read as Left,
// None and Both.
TEST(TrackLoader, ReadsAValidFileWithDefaults) {
    auto r = TrackLoader::Parse(Track(R"([{"p": [0, 1, 0], "width": 20, "banking": -5, "walls": "left"},
        {"p": [200, 0, 0]}, {"p": [200, 0, 200], "walls": false}, {"p": [0, 0, 200]}])",
                                      R"("defaults": {"width": 14}, "jumps": [{"at": 0.5, "gap": 8}], )"),
                                "mini.json");
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    const TrackDescription& t = *r.track;
    ASSERT_EQ(t.points.size(), 4u);
    EXPECT_EQ(t.points[0].width, 20);
    EXPECT_EQ(t.points[1].width, 14);
    EXPECT_EQ(*t.points[0].banking, -5);
    EXPECT_FALSE(t.points[1].banking.has_value());
    EXPECT_EQ(t.points[0].walls, WallSides::Left);
    EXPECT_EQ(t.points[1].walls, WallSides::Both);
    EXPECT_EQ(t.points[2].walls, WallSides::None);
    ASSERT_EQ(t.jumps.size(), 1u);
    EXPECT_EQ(t.jumps[0].gap, 8);
    EXPECT_EQ(t.jumps[0].rampLength, 20);  // default
}

TEST(TrackLoader, TunnelsAndCanyonsKeepTheirKindAndSpan) {
    // The tunnel's `from` lies beyond its `to`: it runs from 0.9 across the start line to 0.1, so
    // the two must stay as written and not be sorted.
    auto r = TrackLoader::Parse(Track(kSquare, R"("tunnels": [{"from": 0.9, "to": 0.1, "height": 7, "lightColor": [1, 0, 0]}],
        "canyons": [{"from": 0.4, "to": 0.5}], )"),
                                "mini.json");
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    const auto& e = r.track->enclosures;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kind, EnclosureKind::Tunnel);
    EXPECT_FLOAT_EQ(e[0].from, 0.9f);
    EXPECT_FLOAT_EQ(e[0].to, 0.1f);
    EXPECT_FLOAT_EQ(e[0].height, 7);
    EXPECT_EQ(e[0].lightColor.g, 0);
    EXPECT_EQ(e[1].kind, EnclosureKind::Canyon);
    EXPECT_FLOAT_EQ(e[1].height, 16);  // a canyon's own default
}

TEST(TrackLoader, MalformedFilesNameTheFileAndTheEntry) {
    struct Case {
        std::string text;
        std::string expected;  // fragment of the first error
    } cases[] = {
        {"{\"name\": \"Mini\", \"points\": [", "mini.json: not valid JSON"},
        {"[1, 2]", "mini.json: expected an object at the top"},
        {R"({"points": )" + kSquare + "}", "mini.json: name: missing"},
        {R"({"name": "../etc", "points": )" + kSquare + "}", "mini.json: name: expected a name"},
        {R"({"name": "Mini"})", "mini.json: points: expected a list of control points"},
        {Track(R"([{"p": [0, 0, 0]}, {"p": [200, 0, 0]}, {"p": [0, 0, 200]}])"), "points: a loop needs at least 4"},
        {Track(R"([{"p": [0, 0, 0]}, {"p": [200, 0, 0], "width": 2}, {"p": [200, 0, 200]}, {"p": [0, 0, 200]}])"),
         "mini.json: points[1].width: expected a number from 6 to 60, got 2"},
        {Track(R"([{"p": [0, 0, 0]}, {"p": [200, "x", 0]}, {"p": [200, 0, 200]}, {"p": [0, 0, 200]}])"),
         "points[1].p: expected [x, y, z] of numbers"},
        {Track(R"([{"p": [0, 0, 0]}, {"p": [0.2, 0, 0]}, {"p": [200, 0, 200]}, {"p": [0, 0, 200]}])"),
         "points[1]: lies on points[0]"},
        {Track(R"([{"p": [0, 0, 0], "walls": "up"}, {"p": [200, 0, 0]}, {"p": [200, 0, 200]}, {"p": [0, 0, 200]}])"),
         "points[0].walls: expected"},
        {Track(kSquare, R"("items": [{"at": 0.2, "lateral": [0, 1.5]}], )"), "items[0].lateral: expected a non-empty list"},
        {Track(kSquare, R"("boosts": [{"lateral": 0}], )"), "boosts[0].at: missing"},
        {Track(kSquare, R"("jumps": [{"at": 1.5}], )"), "jumps[0].at: expected a number from 0 to"},
        {Track(kSquare, R"("scenery": {"planets": [{"position": [0, 0, 0], "color": [2, 0, 0]}]}, )"),
         "scenery.planets[0].color: colour components must be numbers from 0 to 1"},
        {Track(kSquare, R"("scenery": {"meteorFields": [{"center": [0, 0, 0], "scaleMin": 5, "scaleMax": 2}]}, )"),
         "scenery.meteorFields[0]: scaleMax is smaller than scaleMin"},
        {Track(kSquare, R"("obstacles": 3, )"), "obstacles: expected a list"},
        {Track(kSquare, R"("tunnels": [{"from": 0.3, "to": 0.3}], )"), "tunnels[0]: from and to are the same place"},
        {Track(kSquare, R"("canyons": [{"from": 0.3}], )"), "canyons[0].to: missing"},
        {Track(kSquare, R"("tunnels": [{"from": 0.1, "to": 0.2, "height": 2}], )"), "tunnels[0].height: expected a number from 4"},
    };
    for (const auto& c : cases) {
        auto r = TrackLoader::Parse(c.text, "mini.json");
        EXPECT_FALSE(r.Ok()) << c.expected;
        ASSERT_FALSE(r.errors.empty()) << c.expected;
        bool found = false;
        // Any of the reported errors may hold the fragment; if none does, the failure message
        // shows the first one.
        for (const auto& e : r.errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\", got \"" << r.errors.front() << "\"";
    }
}

TEST(TrackLoader, FilesAreLoggedAndNamesAreChecked) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("nova-tracks-" + std::to_string(::getpid()));
    fs::create_directories(dir / "tracks");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadNamed opens it.
    std::ofstream(dir / "tracks" / "Mini.json") << Track(kSquare);
    std::ofstream(dir / "tracks" / "Other.json") << Track(kSquare);  // says it is "Mini"
    // The root is shared by the whole process, so it is put back at the end. The checks in between
    // are EXPECTs, which carry on after a failure and so still reach that step.
    const std::string previous = ContentPath::Root();
    ContentPath::SetRoot(dir.string());
    {
        LogCapture log;
        EXPECT_TRUE(TrackLoader::LoadNamed("Mini").Ok());
        // This count has to come before the failing loads below, which log errors into the same
        // capture.
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_FALSE(TrackLoader::LoadNamed("Other").Ok());
        EXPECT_TRUE(log.contains("Other.json: name: \"Mini\" does not match", LogLevel::Error));
        EXPECT_FALSE(TrackLoader::LoadNamed("Missing").Ok());
        EXPECT_TRUE(log.contains("Missing.json: cannot open the track file", LogLevel::Error));
        // A name with dots and slashes gets the message about allowed characters, whereas the
        // well-formed "Missing" gets the one about opening the file.
        EXPECT_FALSE(TrackLoader::LoadNamed("../config/LevelAsset").Ok());
        EXPECT_TRUE(log.contains("expected letters, digits", LogLevel::Error));
    }
    ContentPath::SetRoot(previous);
    fs::remove_all(dir);
}

TEST(TrackLoader, EveryAuthoredTrackLoads) {
    for (const std::string& name : AuthoredTracks()) {
        // LoadAuthored sets the content root itself, so this test does not depend on the root an
        // earlier one left behind.
        const TrackDescription t = LoadAuthored(name);
        EXPECT_EQ(t.name, name);
        EXPECT_GE(t.points.size(), 12u);
    }
}

}  // namespace
