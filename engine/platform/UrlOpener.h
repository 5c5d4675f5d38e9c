#pragma once
// Opens a web address in another app. The address must be an absolute http or
// https URL made of plain URL characters; anything else is refused and logged.
// On Linux the opener ("xdg-open") is started with posix_spawnp and an argument
// list, never through a shell, and the child is reaped in the background.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class UrlOpener {
public:
    /// Starts a program from an argument list (argv[0] is looked up on PATH); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr std::size_t kMaximumLength = 2048;

    /// http:// or https:// (any case), a host, at most kMaximumLength characters,
    /// only unreserved, reserved and '%' characters (no spaces, quotes, backslashes,
    /// control characters or non-ASCII bytes).
    static bool IsWebAddress(std::string_view url);

    /// The argument list that opens `url` with `program`.
    static std::vector<std::string> Command(const std::string& program, const std::string& url);

    /// posix_spawnp of argv without a shell; the child is waited for on a detached thread.
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace nova
