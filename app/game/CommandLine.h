#pragma once
// The game's command line: `novacircuit [options]`. Parse never exits; the
// caller prints the message and returns the exit status (0 for --help, 2 for
// a bad command line).
#include "app/game/GameOptions.h"

#include <string>
#include <vector>

namespace nova {

class CommandLine {
public:
    static constexpr int kUsageError = 2;

    struct Result {
        GameOptions options;
        bool ok = true;
        std::string error;  // set when !ok
    };

    static Result Parse(const std::vector<std::string>& args);  // args without the program name
    static Result Parse(int argc, const char* const* argv);
    static std::string HelpText();
};

}  // namespace nova
