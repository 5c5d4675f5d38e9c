// Runs the built game binary and checks its exit status and what it printed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; the child is given the test's own environment
// through it.
extern char** environ;

namespace {

struct RunResult {
    // Stays -1 when the game could not be started or did not end by a normal exit, such as after a
    // signal. An exit status is never negative, so the two cannot be confused.
    int status = -1;
    std::string output;  // stdout and stderr
};

RunResult RunGame(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from sharing a log. Runs within
    // one process reuse the name, which works because each waits for its child and removes the
    // file.
    const fs::path log = fs::temp_directory_path() / ("novacircuit-test-" + std::to_string(::getpid()) + ".log");
    std::vector<std::string> argv{NOVA_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into the strings of argv, so argv must not change until the spawn is
    // done.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: descriptor 2 becomes a copy of descriptor 1, which by then is the log.
    // Sharing one file offset also keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult r;
    // The path is used as given, without a PATH search. The call reports failure through its
    // return value, not through errno.
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        // Waiting comes before reading, so the log holds all that the child wrote.
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    fs::remove(log);
    return r;
}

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
    // Expected statuses are 0 for a finished run, 2 for refused arguments and 1 for a scene that
    // cannot be opened. In the timed case, 0.5 seconds at 0.1 per frame makes 5 frames.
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
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure; the joined arguments
    // show which case failed.
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << joined << "\n" << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << joined << "\n" << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataDir())) << "--data-dir is where the game keeps its files";
}
