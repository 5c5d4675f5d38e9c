// novacircuit: the game. `novacircuit --help` lists the options.
#include "app/game/CommandLine.h"
#include "app/game/GameApp.h"

#include <cstdio>

// Checks the command line before the game is built: a parse error goes to stderr and returns
// kUsageError, help returns 0, and otherwise Run's result is the exit code.
int main(int argc, char** argv) {
    nova::CommandLine::Result parsed = nova::CommandLine::Parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "novacircuit: %s\nTry 'novacircuit --help' for the options.\n", parsed.error.c_str());
        return nova::CommandLine::kUsageError;
    }
    if (parsed.options.help) {
        std::fputs(nova::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    return nova::GameApp(parsed.options).Run();
}
