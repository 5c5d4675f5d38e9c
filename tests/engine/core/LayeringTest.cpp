#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    EXPECT_GT(files, 10);
    for (const auto& o : offenders) ADD_FAILURE() << o;
}

// The check itself must catch what it is meant to catch.
TEST(Layering, PatternRecognisesGameIncludes) {
    const std::regex gameInclude(R"(^\s*#\s*include\s*["<](state|race|flight|weapons|enemy|menus|scenery|app)/)");
    EXPECT_TRUE(std::regex_search("#include \"race/HelperScript.h\"", gameInclude));
    EXPECT_TRUE(std::regex_search("  #  include <state/GameController.h>", gameInclude));
    EXPECT_FALSE(std::regex_search("#include \"engine/core/Engine.h\"", gameInclude));
    EXPECT_FALSE(std::regex_search("// #include \"race/x.h\" is forbidden", gameInclude));
}
