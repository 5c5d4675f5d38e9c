/*
 * Turns the program's arguments into a GameOptions or into one error message, without printing or
 * exiting. Parse hands the arguments to a Parser, whose Run walks them from left to right, cuts
 * each into option and value, and passes it to Value or Flag, which check and store it. The first
 * failure ends the walk and is the one reported. Run tests how the options fit together only after
 * the walk, so those tests do not depend on the order in which the options were given.
 */
#include "app/game/CommandLine.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace nova {

namespace {

constexpr double kLongestFrame = 10.0;       // seconds; longer fixed frames are a typo
// Checked while the sides are still long long, so the later narrowing to int cannot change them.
constexpr int kLargestWindowSide = 16384;    // points

// Succeeds only when the number uses up the whole text: "12" passes, "12a", " 12" and "+12" do
// not, and a number too large for long long fails as well. For "12a" `out` already holds 12 when
// false is returned, so callers may use it only after true.
bool ParseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Covers the full 64-bit range, which ParseInteger cannot: 18446744073709551615 passes and one
// more is out of range. Signed text is turned away before parsing.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars ignores the locale, so the decimal point is a dot everywhere, and "1e3" is accepted
// as 1000. It also reads "inf" and "nan", which would slip past or confuse the range checks in
// Value; isfinite stops them here.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Scene names are file names under content/scenes: letters, digits, '_' and '-'.
bool IsSceneName(const std::string& name) {
    // Neither a dot nor a slash gets through, so the name stays a single file name when GameApp
    // builds "scenes/NAME.json" from it.
    if (name.empty() || name.size() > 128) return false;
    // isalnum is undefined for negative values, and a plain char can be negative for bytes above
    // 127; hence the cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// State of one parse, used once. After a failure result.options keeps whatever was stored before
// it, so callers must look at result.ok first.
struct Parser {
    CommandLine::Result result;
    // These two remember that the option itself was typed. The scene and the screenshot interval
    // have defaults, so their stored values cannot tell Run whether the user asked for them.
    bool screenshotEveryGiven = false;
    bool sceneGiven = false;

    // Keeps the first message and ignores later ones. It returns false in every case, so Value and
    // Flag can report and leave with a single return statement.
    bool Fail(std::string message) {
        if (result.ok) {
            result.ok = false;
            result.error = std::move(message);
        }
        return false;
    }

    // Checks and stores an option that has a value. Numbers are parsed into locals and copied to
    // the options only once they pass, so a bad value leaves the option as it was. When an option
    // is repeated, the last value stands. A new branch here also needs its name in TakesValue, or
    // Run will never send the option this way.
    bool Value(const std::string& option, const std::string& value) {
        GameOptions& o = result.options;
        if (option == "--scene") {
            if (!IsSceneName(value))
                return Fail(fmt::format("--scene: '{}' is not a scene name (letters, digits, '_' and '-')", value));
            o.scene = value;
            sceneGiven = true;
        } else if (option == "--frames") {
            // Parsed as long long, the type of GameApp's frame counter it is compared with. Text
            // that overflows gets the same message as text that is no number.
            long long n = 0;
            if (!ParseInteger(value, n) || n < 1)
                return Fail(fmt::format("--frames: '{}' is not a whole number of at least 1", value));
            o.frames = n;
        } else if (option == "--seconds") {
            double s = 0;
            if (!ParseSeconds(value, s) || s <= 0)
                return Fail(fmt::format("--seconds: '{}' is not a number of seconds above 0", value));
            o.seconds = s;
        } else if (option == "--fixed-frame-time") {
            // The upper bound is inclusive: 10 passes and 10.5 fails. Zero is refused because the
            // clock would then stand still in every frame.
            double s = 0;
            if (!ParseSeconds(value, s) || s <= 0 || s > kLongestFrame)
                return Fail(fmt::format("--fixed-frame-time: '{}' is not a number of seconds above 0 and at most {}",
                                        value, kLongestFrame));
            o.fixedFrameTime = s;
        } else if (option == "--screenshot-dir") {
            if (value.empty()) return Fail("--screenshot-dir: the folder name is empty");
            o.screenshotDir = value;
        } else if (option == "--screenshot-every") {
            double s = 0;
            if (!ParseSeconds(value, s) || s <= 0)
                return Fail(fmt::format("--screenshot-every: '{}' is not a number of seconds above 0", value));
            o.screenshotEvery = s;
            screenshotEveryGiven = true;
        } else if (option == "--menu-page") {
            // Compared with case, so "garage" is refused. GameApp passes the name on to the menu
            // unchanged, except for Social, which opens a pop-up instead of a page.
            if (value != "Options" && value != "Garage" && value != "PlayerInfo" && value != "Social")
                return Fail("--menu-page: one of Options, Garage, PlayerInfo, Social");
            o.menuPage = value;
        } else if (option == "--data-dir") {
            if (value.empty()) return Fail("--data-dir: the folder name is empty");
            o.dataDir = value;
        } else if (option == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(value, seed))
                return Fail(fmt::format("--seed: '{}' is not a whole number from 0 to {}", value,
                                        std::numeric_limits<std::uint64_t>::max()));
            o.seed = seed;
        } else if (option == "--size") {
            // Cut at the first 'x': "1280x720" gives "1280" and "720". In "1280x720x2" the second
            // part is "720x2", which ParseInteger refuses because of what follows the number. The
            // npos test has to come first: npos + 1 wraps to 0, so the second substr would return
            // the whole text.
            long long w = 0, h = 0;
            std::size_t x = value.find('x');
            if (x == std::string::npos || !ParseInteger(value.substr(0, x), w) || !ParseInteger(value.substr(x + 1), h) ||
                w < 1 || h < 1 || w > kLargestWindowSide || h > kLargestWindowSide)
                return Fail(fmt::format("--size: '{}' is not WIDTHxHEIGHT (1 to {} each)", value, kLargestWindowSide));
            o.width = int(w);
            o.height = int(h);
        } else if (option == "--race") {
            // Split like --size, but at a colon and counted from 0: "2:5" is world 2, level 5. An
            // empty side, as in "2:", fails in ParseInteger.
            long long w = 0, l = 0;
            std::size_t colon = value.find(':');
            if (colon == std::string::npos || !ParseInteger(value.substr(0, colon), w) ||
                !ParseInteger(value.substr(colon + 1), l) || w < 0 || l < 0 || w > 999 || l > 999)
                return Fail(fmt::format("--race: '{}' is not WORLD:LEVEL (whole numbers from 0, e.g. 0:0)", value));
            o.race = GameOptions::Race{int(w), int(l)};
        } else if (option == "--audio-out") {
            if (value.empty()) return Fail("--audio-out: the file name is empty");
            o.audioOut = value;
        } else if (option == "--report") {
            // A lone "-" is an ordinary non-empty value here and is stored as it is; only an empty
            // name is refused.
            if (value.empty()) return Fail("--report: the file name is empty (use - for standard output)");
            o.reportPath = value;
        } else if (option == "--pause-at") {
            // Zero is allowed here, unlike for --seconds and --screenshot-every, where it is
            // refused.
            double s = 0;
            if (!ParseSeconds(value, s) || s < 0 || s > 3600)
                return Fail(fmt::format("--pause-at: '{}' is not a number of seconds from 0 to 3600", value));
            o.pauseAt = s;
        } else if (option == "--computer-ships") {
            long long n = 0;
            if (!ParseInteger(value, n) || n < 0 || n > 31)
                return Fail(fmt::format("--computer-ships: '{}' is not a whole number from 0 to 31", value));
            o.computerShips = int(n);
        } else if (option == "--career-levels") {
            long long n = 0;
            if (!ParseInteger(value, n) || n < 1 || n > 999)
                return Fail(fmt::format("--career-levels: '{}' is not a whole number from 1 to 999", value));
            o.careerLevels = int(n);
        } else if (option == "--graphics-quality") {
            // GameApp casts this number to GraphicsQuality, so 0 and 1 have to stay in line with
            // that enum.
            if (value == "Normal") o.graphicsQuality = 0;
            else if (value == "High") o.graphicsQuality = 1;
            else return Fail(fmt::format("--graphics-quality: '{}' is neither Normal nor High", value));
        } else if (option == "--frame-stats") {
            // Zero is a real choice and means measuring from the first frame. GameApp passes -1 to
            // FrameStats when the option is absent, which is why negative numbers are refused
            // here.
            long long n = 0;
            if (!ParseInteger(value, n) || n < 0)
                return Fail(fmt::format("--frame-stats: '{}' is not a whole number of frames from 0", value));
            o.frameStatsFrom = n;
        } else if (option == "--ship") {
            long long n = 0;
            if (!ParseInteger(value, n) || n < 0 || n > 99)
                return Fail(fmt::format("--ship: '{}' is not a ship number from 0", value));
            o.ship = int(n);
        } else if (option == "--classic-laps") {
            long long n = 0;
            if (!ParseInteger(value, n) || n < 1 || n > 20)
                return Fail(fmt::format("--classic-laps: '{}' is not a whole number from 1 to 20", value));
            o.classicLaps = int(n);
        } else if (option == "--virtual-gamepad") {
            if (value.empty()) return Fail("--virtual-gamepad: the command pipe's name is empty");
            o.virtualGamepad = value;
        } else if (option == "--quit-after-laps") {
            long long n = 0;
            if (!ParseInteger(value, n) || n < 1 || n > 1000)
                return Fail(fmt::format("--quit-after-laps: '{}' is not a whole number from 1 to 1000", value));
            o.quitAfterLaps = int(n);
        } else {
            // Run calls Value only for names in TakesValue, so this is reached only when that list
            // and the branches above disagree.
            return Fail(fmt::format("unknown option '{}'", option));
        }
        return true;
    }

    // Stores an option that stands alone. Run comes here for everything that is neither in
    // TakesValue nor written with '=', so a mistyped option without '=' ends in the last branch.
    bool Flag(const std::string& option) {
        GameOptions& o = result.options;
        if (option == "--help" || option == "-h") {
            o.help = true;
        } else if (option == "--headless") {
            // Each of the two display options looks for the other, so the clash is found in either
            // order, while repeating the same one does no harm.
            if (o.display == DisplayMode::Offscreen) return Fail("--headless and --offscreen cannot be used together");
            o.display = DisplayMode::Headless;
        } else if (option == "--offscreen") {
            if (o.display == DisplayMode::Headless) return Fail("--headless and --offscreen cannot be used together");
            o.display = DisplayMode::Offscreen;
        } else if (option == "--autoplay") {
            o.autoplay = true;
        } else if (option == "--autoplay-fly-only") {
            o.autoplayFlyOnly = true;
        } else if (option == "--restart") {
            // Plain --restart means once. Run deals with the form that has a number and never gets
            // here with it.
            o.restart = 1;
        } else if (option == "--quit-after-race") {
            o.quitAfterRace = true;
        } else if (option == "--pass-profile") {
            o.passProfile = true;
        } else if (option == "--count-fragments") {
            o.countFragments = true;
        } else if (option == "--profile-draws") {
            o.profileDraws = true;
        } else if (option == "--upgraded") {
            o.upgraded = true;
        } else if (option == "--no-steering") {
            o.noSteering = true;
        } else if (option == "--garage-buy") {
            o.garageBuy = true;
        } else if (option == "--dev-panels") {
            o.devPanels = true;
        } else if (option == "--pause-options") {
            o.pauseOptions = true;
        } else {
            return Fail(fmt::format("unknown option '{}'", option));
        }
        return true;
    }

    // Decides whether Run treats the argument after an option as its value. The names must match
    // the branches of Value: one missing here would go to Flag and be reported as unknown.
    // --restart is left out because its number is optional.
    static bool TakesValue(const std::string& option) {
        static const char* const kValued[] = {"--scene", "--frames", "--seconds", "--fixed-frame-time",
                                              "--screenshot-dir", "--screenshot-every", "--data-dir", "--seed",
                                              "--size", "--race", "--report", "--quit-after-laps",
                                              "--computer-ships", "--ship", "--classic-laps", "--audio-out",
                                              "--career-levels", "--graphics-quality", "--frame-stats", "--pause-at",
                                              "--menu-page", "--virtual-gamepad"};
        for (const char* v : kValued)
            if (option == v) return true;
        return false;
    }

    // Walks the arguments, then checks how the options combine. The loop condition tests
    // result.ok, so nothing after the first bad argument is looked at. The index also moves inside
    // the body, whenever an option takes the next argument as its value.
    void Run(const std::vector<std::string>& args) {
        for (std::size_t i = 0; i < args.size() && result.ok; ++i) {
            const std::string& arg = args[i];
            // rfind with position 0 can match only at the start, so this asks whether the argument
            // begins with "--". The short "-h" is the one exception.
            if (arg.rfind("--", 0) != 0 && arg != "-h") {
                Fail(fmt::format("unexpected argument '{}' (options start with --)", arg));
                break;
            }
            // Only the first '=' separates, so "--data-dir=a=b" gives the value "a=b". Without
            // one, eq is npos and substr returns the whole argument.
            std::size_t eq = arg.find('=');
            std::string option = arg.substr(0, eq);
            long long restarts = 0;
            // The next argument is taken only if it is a whole number. "--restart 3" stores 3,
            // while in "--restart --autoplay" the second word is left for the next turn and Flag
            // stores 1. "--restart 0" does take the 0, so that the range check can refuse it. With
            // '=' this branch is always used, so "--restart=abc" gets the message about the
            // number.
            if (option == "--restart" && (eq != std::string::npos || (i + 1 < args.size() && ParseInteger(args[i + 1], restarts)))) {
                // --restart N: restart N times (plain --restart: once).
                const std::string value = eq != std::string::npos ? arg.substr(eq + 1) : args[++i];
                if (!ParseInteger(value, restarts) || restarts < 1 || restarts > 100000)
                    Fail(fmt::format("--restart: '{}' is not a whole number from 1 to 100000", value));
                else
                    result.options.restart = int(restarts);
            } else if (TakesValue(option)) {
                if (eq != std::string::npos) {
                    // The value may be empty, as in "--report="; Value decides whether that is
                    // acceptable.
                    Value(option, arg.substr(eq + 1));
                } else if (i + 1 < args.size()) {
                    // The next argument is taken whatever it looks like, which lets "--report -"
                    // work. Moving the index keeps the loop from reading the value again as an
                    // option.
                    Value(option, args[++i]);
                } else {
                    Fail(fmt::format("{} needs a value", option));
                }
            } else if (eq != std::string::npos) {
                // The list only chooses the wording of the message; the parse fails either way.
                bool isFlag = option == "--help" || option == "--headless" || option == "--offscreen" ||
                              option == "--autoplay" || option == "--quit-after-race" ||
                              option == "--pass-profile" || option == "--count-fragments" ||
                              option == "--profile-draws" ||
                              option == "--upgraded" || option == "--garage-buy" || option == "--no-steering" ||
                              option == "--dev-panels" || option == "--autoplay-fly-only";
                Fail(isFlag ? fmt::format("{} takes no value", option) : fmt::format("unknown option '{}'", option));
            } else {
                Flag(option);
            }
        }
        // Help skips the combination checks, so "--help --report x" still shows the help instead
        // of complaining about --race. A malformed argument anywhere on the line is still an
        // error.
        if (!result.ok || result.options.help) return;
        // One chain, so at most one complaint is made, and later tests can lean on earlier ones.
        // --pause-options asks only for --pause-at, because a --pause-at without --race has been
        // refused by then. "--count-fragments" alone is told it needs --pass-profile; with that
        // added, the message becomes that --pass-profile needs --frame-stats. Where many options
        // need --race, the nested choice names the first one set in its own order, not the first
        // one typed, and its last entry is what remains once the others are ruled out.
        const GameOptions& o = result.options;
        // Without --race, --autoplay plays the career through the menu (with --report and --career-levels).
        if (o.careerLevels && (!o.autoplay || o.race))
            Fail("--career-levels needs --autoplay without --race (the bot plays the career through the menu)");
        else if (o.garageBuy && (!o.autoplay || o.race))
            Fail("--garage-buy needs --autoplay without --race (the career bot shops between levels)");
        else if (!o.race && !o.autoplay && !o.reportPath.empty())
            Fail("--report needs --race or --autoplay");
        else if (!o.race && (o.quitAfterLaps || o.computerShips || o.restart || o.quitAfterRace || o.ship || o.upgraded ||
                             o.classicLaps || o.graphicsQuality || o.pauseAt))
            Fail(fmt::format("{} needs --race", o.quitAfterLaps         ? "--quit-after-laps"
                                                : o.computerShips         ? "--computer-ships"
                                                : o.restart               ? "--restart"
                                                : o.quitAfterRace         ? "--quit-after-race"
                                                : o.ship                  ? "--ship"
                                                : o.upgraded              ? "--upgraded"
                                                : o.classicLaps           ? "--classic-laps"
                                                : o.pauseAt               ? "--pause-at"
                                                                          : "--graphics-quality"));
        else if (o.pauseOptions && !o.pauseAt)
            Fail("--pause-options needs --pause-at");
        else if (o.passProfile && !o.frameStatsFrom)
            Fail("--pass-profile needs --frame-stats");
        else if (o.countFragments && !o.passProfile)
            Fail("--count-fragments needs --pass-profile");
        else if (o.profileDraws && !o.passProfile)
            Fail("--profile-draws needs --pass-profile");
        else if (o.frameStatsFrom && o.display == DisplayMode::Headless)
            Fail("--frame-stats needs pixels: use --offscreen (or a window) instead of --headless");
        else if (o.noSteering && (!o.race || !o.autoplay))
            Fail("--no-steering needs --race and --autoplay (it holds the race bot's hands off)");
        else if (o.autoplayFlyOnly && (!o.autoplay || !o.race))
            Fail("--autoplay-fly-only needs --race and --autoplay (the bot steers, the player fires)");
        else if (!o.virtualGamepad.empty() && o.display != DisplayMode::Window)
            Fail("--virtual-gamepad needs a window (its buttons arrive as the window's controller events)");
        else if (o.race && o.restart && !o.autoplay)
            Fail("--restart needs --autoplay (it tells the bot which end-screen button to tap)");
        else if (o.race && sceneGiven)
            Fail("--race and --scene cannot be used together");
        else if (screenshotEveryGiven && o.screenshotDir.empty())
            Fail("--screenshot-every needs --screenshot-dir");
        else if (!o.screenshotDir.empty() && o.display == DisplayMode::Headless)
            Fail("--screenshot-dir needs pixels: use --offscreen (or a window) instead of --headless");
    }
};

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Parser p;
    p.Run(args);
    // A member of a local is not moved by itself on return; without std::move the options and
    // strings would be copied.
    return std::move(p.result);
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. With no arguments the list is empty and the result
    // holds the default options with ok set.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// Plain text kept by hand, so it has to be changed together with Value, Flag and the defaults it
// quotes. Some of those are set elsewhere: the 3 career levels and the 0.02 s step both come from
// GameApp.
std::string CommandLine::HelpText() {
    return "Usage: novacircuit [options]\n"
           "\n"
           "Options:\n"
           "  --scene NAME              open the scene content/scenes/NAME.json (default StartUp)\n"
           "  --headless                no window, no graphics, no sound (game logic only)\n"
           "  --offscreen               draw real pixels without showing a window\n"
           "  --frames N                stop after N frames\n"
           "  --seconds S               stop after S seconds of game clock\n"
           "  --fixed-frame-time S      advance the clock by S seconds every frame (repeatable runs)\n"
           "  --screenshot-dir DIR      write numbered PNG screenshots into DIR\n"
           "  --screenshot-every S      seconds of game clock between screenshots (default 1)\n"
           "  --menu-page NAME          once the menu is up, open its page NAME (Options, Garage, PlayerInfo,\n"
           "                            or Social: the main menu's social gifts pop-up)\n"
           "  --data-dir DIR            keep save files in DIR instead of the usual data folder\n"
           "  --seed N                  seed the random numbers for a repeatable run\n"
           "  --audio-out FILE          write the game's sound as a WAV file when the run ends\n"
           "  --size WxH                window size in points (default 1280x720)\n"
           "  --race W:L                start the race of world W, level L (from 0) directly\n"
           "  --autoplay                with --race: a bot drives the player's ship; without: a bot plays the\n"
           "                            career from the start-up through the menu (enter a name, pick the next\n"
           "                            open level, start, race, tap through the end screens, back to the menu)\n"
           "  --autoplay-fly-only       with --race --autoplay: the bot only steers; it never fires the items\n"
           "  --career-levels N         with --autoplay and no --race: play N levels, then quit (default 3)\n"
           "  --garage-buy              with --autoplay and no --race: between levels the bot buys the first\n"
           "                            ship it can pay and upgrades the selected ship in the garage\n"
           "  --quit-after-laps N       with --race: stop once the player has completed N laps\n"
           "  --report FILE             with --race or --autoplay: write a JSON report when the run ends\n"
           "                            (- for stdout; the career bot lists each level and the menu states)\n"
           "  --computer-ships N        with --race: race N computer ships (the level's own, repeated)\n"
           "  --pause-at S              with --race: open the pause menu S seconds after GO (stop with --frames)\n"
           "  --pause-options           with --pause-at: open the pause menu's options as it opens\n"
           "  --restart [N]             with --autoplay: restart the race N times (default once) from its end screens\n"
           "  --ship N                  with --race: fly ship type N (from 0, bought for the run)\n"
           "  --upgraded                with --race: the flown ship with every upgrade bought\n"
           "  --no-steering             with --race and --autoplay: full throttle and no steering (a missed bend)\n"
           "  --classic-laps N          with --race: race a knockout level as a classic race of N laps\n"
           "  --quit-after-race         with --race: stop once the end screens lead to the menu\n"
           "  --graphics-quality Q      with --race: Normal or High for this run (the saved setting stays)\n"
           "  --frame-stats N           print frame rate, CPU per frame and peak memory over the frames after N\n"
           "  --pass-profile            with --frame-stats: the time and CPU of each render pass (waits for each)\n"
           "  --count-fragments         with --pass-profile: also the pixels each pass writes (overdraw)\n"
           "  --profile-draws           with --pass-profile: every draw booked on its own (material / mesh)\n"
           "  --dev-panels              show the developer tuning panels in race scenes\n"
           "  --virtual-gamepad PIPE    (testing) attach a virtual game controller whose buttons follow the\n"
           "                            lines read from PIPE: \"press A\", \"release A\" (A, B, X, Y,\n"
           "                            leftshoulder, rightshoulder)\n"
           "  --help                    show this help and exit\n"
           "\n"
           "Values may also be given as --option=value. A bad command line exits with status 2.\n"
           "With --race and --headless the race runs as fast as the machine allows, in fixed\n"
           "steps of 0.02 s unless --fixed-frame-time says otherwise.\n";
}

}  // namespace nova
