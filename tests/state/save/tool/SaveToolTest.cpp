// novacircuit-save run as a program: dumps in the reference shape, writes the
// reference bytes back, leaves damaged files alone, and reports faults through
// its exit status.
#include "tests/state/save/SaveSamples.h"
#include "tests/state/save/SaveTestFiles.h"

#include "engine/serial/NrbfWriter.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SettingsCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace nova {
namespace {

// What one run of the program left behind. The status is the exit code, or -1 if the shell did not
// exit normally.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Single quotes make the shell take the text literally; a quote inside it is written as '\''
// (close, escaped quote, reopen).
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the program through the shell and waits for it to end. Each argument is quoted on its own,
// so an argument list reaches the program as the test wrote it, and an empty list runs it with no
// arguments.
ToolRun tool(const test::TempFolder& folder, const std::vector<std::string>& args) {
    std::string cmd = shellQuote(NOVA_SAVE_TOOL);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    const std::string out = folder.file("stdout.txt");
    const std::string err = folder.file("stderr.txt");
    cmd += " >" + shellQuote(out) + " 2>" + shellQuote(err);
    const int raw = std::system(cmd.c_str());
    // Unpacks the wait status that std::system returns. The two strings stay empty until the
    // redirected files are read below.
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
    auto text = [](const std::string& p) {
        auto b = test::readBytes(p);
        return std::string(b.begin(), b.end());
    };
    // The shell creates both files before it starts the program, so they can be read even when
    // nothing was printed.
    r.out = text(out);
    r.err = text(err);
    // Removes the captures, so that afterwards the folder holds just what the test and the program
    // put there.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

// Walks both values together and extends the path on the way down, so a failure names its place,
// for example progress-played.worldData[0].
void expectSameValues(const nlohmann::json& e, const nlohmann::json& a, const std::string& path) {
    // Numbers come before the type check, because the library gives 1 and 1.0 different types
    // although they are the same value.
    if (e.is_number() && a.is_number()) {
        const double x = e.get<double>(), y = a.get<double>();
        // A float may be printed with short or with full digits. 0.1 and 0.10000000149011612
        // differ as doubles but round to the same float, so they count as equal. The price is that
        // two doubles closer together than a float can tell apart also pass.
        EXPECT_TRUE(x == y || static_cast<float>(x) == static_cast<float>(y)) << path << ": " << x << " vs " << y;
        return;
    }
    ASSERT_EQ(e.type(), a.type()) << path;
    if (e.is_object()) {
        // Equal sizes, together with each expected key being found below, mean that the actual
        // object has no extra keys.
        ASSERT_EQ(e.size(), a.size()) << path;
        for (auto it = e.begin(); it != e.end(); ++it) {
            // Must come before a[it.key()]: on a const json object, operator[] with a missing key
            // is undefined behaviour.
            ASSERT_TRUE(a.contains(it.key())) << path << "." << it.key();
            expectSameValues(it.value(), a[it.key()], path + "." + it.key());
        }
    } else if (e.is_array()) {
        ASSERT_EQ(e.size(), a.size()) << path;
        for (std::size_t i = 0; i < e.size(); ++i) expectSameValues(e[i], a[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(e, a) << path;
    }
}

// Tests the two commands separately against the fixtures: dump turns the .dat into the expected
// values, and write turns the committed JSON, not the dump just made, into the same bytes. An
// error in one direction thus cannot cancel one in the other.
TEST(SaveTool, DumpsAndWritesTheReferenceFiles) {
    test::TempFolder folder;
    for (std::string name : {"progress-default", "progress-played", "settings-default", "settings-custom"}) {
        SCOPED_TRACE(name);
        const ToolRun dump = tool(folder, {"dump", test::referencePath(name + ".dat")});
        ASSERT_EQ(dump.status, 0) << dump.err;
        const auto expected = nlohmann::json::parse(test::saveFixtureText(name + ".json"));
        expectSameValues(expected, nlohmann::json::parse(dump.out), name);

        // The write command has to be told which record the JSON describes; here that follows from
        // the fixture's name.
        const std::string kind = name.starts_with("progress") ? "progress" : "settings";
        const std::string out = folder.file(name + ".dat");
        const ToolRun write = tool(folder, {"write", kind, test::referencePath(name + ".json"), out});
        ASSERT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(test::readBytes(out), test::referenceBytes(name + ".dat"));
    }
}

// Here the program's own dump is fed back to it. The edge values have no committed fixture in this
// test, so the original bytes come from our encoder, and the JSON text must carry enough to
// rebuild them exactly.
TEST(SaveTool, DumpThenWriteGivesTheSameFile) {
    test::TempFolder folder;
    const std::string original = folder.file("edge.dat");
    test::writeBytes(original, ProgressCodec::Encode(test::edgeCareer()));
    const ToolRun dump = tool(folder, {"dump", original});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::string json = folder.file("edge.json");
    test::writeBytes(json, std::vector<std::uint8_t>(dump.out.begin(), dump.out.end()));
    const ToolRun write = tool(folder, {"write", "progress", json, folder.file("again.dat")});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(test::readBytes(folder.file("again.dat")), test::readBytes(original));
}

TEST(SaveTool, DamagedFilesGiveAMessageAndStatus1AndStayWhereTheyAre) {
    test::TempFolder folder;
    auto cut = test::referenceBytes("progress-played.dat");
    // Keeps the first 1500 bytes, so the stream ends before its MessageEnd. The fixture must stay
    // longer than that, since resize would otherwise pad it with zeros.
    cut.resize(1500);
    const std::string damaged = folder.file("cut.dat");
    test::writeBytes(damaged, cut);
    const ToolRun r = tool(folder, {"dump", damaged});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("damaged: stream is cut short"), std::string::npos) << r.err;
    // Nothing may be printed for a file that fails part way, or a caller could take half a dump
    // for a whole one.
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(std::filesystem::exists(damaged));
    // The game's loaders rename a damaged file to this name; the tool must leave it where it is.
    EXPECT_FALSE(std::filesystem::exists(damaged + ".unreadable"));

    // A FIFO is refused at once, not waited on for a writer.
    const std::string fifo = folder.file("fifo.dat");
    // Nobody opens the other end, so a plain blocking open for reading would wait forever and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun special = tool(folder, {"dump", fifo});
    EXPECT_EQ(special.status, 1);
    EXPECT_NE(special.err.find("not a regular file"), std::string::npos) << special.err;

    const ToolRun missing = tool(folder, {"dump", folder.file("none.dat")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos);

    // A well-formed stream of some other object.
    auto other = ProgressCodec::ToGraph(PlayerData{});
    const std::string list = folder.file("list.dat");
    // Makes the object that PlayerData's member 29 refers to the root of the graph. The stream
    // stays well formed, so the refusal has to come from the check of the root's class. The index
    // depends on the order of the members, and that member must hold a reference.
    other.SetRoot(other.Node(other.Root()).members[29].Node());
    test::writeBytes(list, NrbfWriter::Write(other));
    const ToolRun wrongRoot = tool(folder, {"dump", list});
    EXPECT_EQ(wrongRoot.status, 1);
    EXPECT_NE(wrongRoot.err.find("neither a progress nor a settings record"), std::string::npos) << wrongRoot.err;
}

TEST(SaveTool, DumpShowsANullListAsNullAndWritesItBackEmpty) {
    test::TempFolder folder;
    const std::string file = folder.file("null.dat");
    // In this file shipData, medalsData and the second world's levelData are null, while the first
    // world's levelData keeps its elements. The checks below cover both, so a dump that emptied
    // each list would fail too.
    test::writeBytes(file, test::nullListsFile(test::fullCareer()));
    const ToolRun dump = tool(folder, {"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const auto json = nlohmann::json::parse(dump.out);
    EXPECT_TRUE(json.at("shipData").is_null());
    EXPECT_TRUE(json.at("medalsData").is_null());
    EXPECT_TRUE(json.at("worldData").at(1).at("levelData").is_null());
    EXPECT_EQ(json.at("worldData").at(0).at("levelData").size(), test::fullCareer().worldData[0].levelData.size());
    EXPECT_EQ(json.at("totalGamesPlayed"), 57);

    const std::string in = folder.file("null.json");
    test::writeBytes(in, std::vector<std::uint8_t>(dump.out.begin(), dump.out.end()));
    ASSERT_EQ(tool(folder, {"write", "progress", in, folder.file("again.dat")}).status, 0);
    const PlayerData again = ProgressCodec::Decode(test::readBytes(folder.file("again.dat")));
    // The record has no separate state for a null list, so null becomes an empty list on the way
    // back. Null and empty can be told apart in the dump but not after writing.
    EXPECT_TRUE(again.shipData.empty());
    EXPECT_TRUE(again.worldData[1].levelData.empty());
    EXPECT_EQ(again.totalCoins, test::fullCareer().totalCoins);
}

TEST(SaveTool, BadJsonOrTargetGivesStatus1) {
    test::TempFolder folder;
    const std::string bad = folder.file("bad.json");
    test::writeBytes(bad, {'{', 'x'});
    EXPECT_EQ(tool(folder, {"write", "settings", bad, folder.file("o.dat")}).status, 1);

    auto values = nlohmann::json::parse(test::saveFixtureText("settings-custom.json"));
    // The JSON stays valid and lacks a single member. The program has to name that member instead
    // of filling in a default.
    values["gameSettings"].erase("cameraFar");
    const std::string incomplete = folder.file("incomplete.json");
    const std::string text = values.dump();
    test::writeBytes(incomplete, std::vector<std::uint8_t>(text.begin(), text.end()));
    const ToolRun r = tool(folder, {"write", "settings", incomplete, folder.file("o.dat")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cameraFar"), std::string::npos) << r.err;
    // Both failed runs so far were given this target, so neither may have left a file there.
    EXPECT_FALSE(std::filesystem::exists(folder.file("o.dat")));

    // A valid file given under the wrong kind: its members are not those of a progress record.
    const ToolRun settingsAsProgress =
        tool(folder, {"write", "progress", test::referencePath("settings-custom.json"), folder.file("o.dat")});
    EXPECT_EQ(settingsAsProgress.status, 1);

    // The folders no/dir do not exist, and the program is expected to report that rather than
    // create them.
    const ToolRun noFolder =
        tool(folder, {"write", "settings", test::referencePath("settings-custom.json"), folder.file("no/dir/o.dat")});
    EXPECT_EQ(noFolder.status, 1);
}

TEST(SaveTool, BadUsageGivesStatus2) {
    test::TempFolder folder;
    // The cases are no command, dump with too few and too many paths, an unknown kind, write
    // without its target, and an unknown command. Status 2 keeps wrong usage apart from status 1,
    // which stands for a fault with the files; the files a and b need not exist.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"dump"}, {"dump", "a", "b"}, {"write", "career", "a", "b"},
                                               {"write", "progress", "a"}, {"list", "a"}}) {
        const ToolRun r = tool(folder, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace nova
