// Runs the built game binary and checks its exit status and what it printed.
#include "../GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using nova::test::RunGame;
using nova::test::RunResult;

namespace {

std::string DataDir() {
    return (std::filesystem::path(NOVA_BINARY_DIR) / "tests" / "app" / "binary-test-data").string();
}

}  // namespace

TEST(GameBinary, ExitStatusAndMessages) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string output;  // a fragment
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: novacircuit [options]"},
        {{"--bogus"}, 2, "novacircuit: unknown option '--bogus'"},
        {{"--frames", "ten"}, 2, "--frames: 'ten' is not a whole number"},
        {{"--headless", "--screenshot-dir", "x"}, 2, "needs pixels"},
        {{"--scene", "../secret"}, 2, "not a scene name"},
        {{"--headless", "--frames", "3", "--data-dir", DataDir()}, 0, "3 frames"},
        {{"--headless", "--scene", "Menu", "--frames", "2", "--data-dir", DataDir()}, 0, "scene Menu"},
        {{"--headless", "--seconds", "0.5", "--fixed-frame-time", "0.1", "--data-dir", DataDir()}, 0, "5 frames"},
        {{"--headless", "--scene", "NoSuchScene", "--frames", "2", "--data-dir", DataDir()}, 1,
         "the scene 'NoSuchScene' could not be opened"},
        // Nobody drives the player's ship, so the race never ends: the run stops on the game clock.
        {{"--headless", "--race", "0:0", "--quit-after-race", "--data-dir", DataDir()}, 1,
         "the race has not ended after 1800 s of game clock"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << joined << "\n" << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << joined << "\n" << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataDir())) << "--data-dir is where the game keeps its files";
}
