/*
 * Starts the game as a child process, waits for it and returns its exit status with its combined
 * output. The output passes through a temporary log file that is read after the child ends and
 * then deleted. Calls block, and the log name depends only on the process id, so runs within one
 * process must follow one another.
 */
#pragma once
// Runs the built game binary with arguments; gives its exit status and what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace nova::test {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Inline because several source files may include this header. NOVA_GAME_BINARY must be defined by
// the build.
inline RunResult RunGame(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    const fs::path log = fs::temp_directory_path() / ("novacircuit-test-" + std::to_string(::getpid()) + ".log");
    std::vector<std::string> argv{NOVA_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    // The argument array must end with a null pointer.
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and gives -1.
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

}  // namespace nova::test
