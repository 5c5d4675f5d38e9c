/*
 * Guards the direction of dependencies by reading source files as text, line by line, and matching
 * include directives with regular expressions. The first test walks the engine tree and reports
 * lines that reach into a game folder, the second tries the same pattern on fixed strings, and the
 * third checks the game folders against a table of permitted targets. Nothing is compiled or
 * resolved, so only the first path segment of an include counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The engine layer never includes a game header: dependencies point from the
// game to the engine, never back.
TEST(Layering, EngineIncludesNoGameHeader) {
    const std::regex gameInclude(R"(^\s*#\s*include\s*["<](state|race|flight|weapons|enemy|menus|scenery|app)/)");
    fs::path engine = fs::path(NOVA_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engine));
    int files = 0;
    std::vector<std::string> offenders;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        // Other files under the engine folder are neither scanned nor counted in the total below.
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_search(line, gameInclude))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    // With a wrong root or a broken extension filter there would be no offenders either, so at
    // least eleven scanned files are required.
    EXPECT_GT(files, 10);
    for (const auto& o : offenders) ADD_FAILURE() << o;
}

// The check itself must catch what it is meant to catch.
TEST(Layering, PatternRecognisesGameIncludes) {
    // This is a second copy of the pattern in the test above; change both together, or this test
    // no longer vouches for the one in use.
    const std::regex gameInclude(R"(^\s*#\s*include\s*["<](state|race|flight|weapons|enemy|menus|scenery|app)/)");
    EXPECT_TRUE(std::regex_search("#include \"race/HelperScript.h\"", gameInclude));
    EXPECT_TRUE(std::regex_search("  #  include <state/GameController.h>", gameInclude));
    EXPECT_FALSE(std::regex_search("#include \"engine/core/Engine.h\"", gameInclude));
    // The anchor allows only blanks before the hash sign, so an include inside a line comment does
    // not match.
    EXPECT_FALSE(std::regex_search("// #include \"race/x.h\" is forbidden", gameInclude));
}

// Inside the game, dependencies point one way too: each folder may include
// only the folders listed for it (docs/architecture.md, "Game folders").
TEST(Layering, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    // The rows form layers: state at the bottom, then scenery and menus, which may not include
    // each other, then race, flight, weapons and enemy.
    const std::map<std::string, std::set<std::string>> allowed = {
        {"state", {}},
        {"scenery", {"state"}},
        {"menus", {"state"}},
        {"race", {"state", "scenery", "menus"}},
        {"flight", {"state", "scenery", "menus", "race"}},
        {"weapons", {"state", "scenery", "menus", "race", "flight"}},
        {"enemy", {"state", "scenery", "menus", "race", "flight", "weapons"}},
    };
    const std::regex include(R"(^\s*#\s*include\s*["<](state|race|flight|weapons|enemy|menus|scenery)/)");
    std::vector<std::string> offenders;
    for (const auto& [folder, may] : allowed) {
        fs::path root = fs::path(NOVA_SOURCE_DIR) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            // The match refers into the text of line, so it has to be read before the next
            // getline. An include of enemy/ from weapons yields "enemy", which is missing from the
            // weapons row and is reported.
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, include) && m[1] != folder && !may.count(m[1]))
                    offenders.push_back(entry.path().string() + ": " + line);
        }
    }
    for (const auto& o : offenders) ADD_FAILURE() << o;
}
