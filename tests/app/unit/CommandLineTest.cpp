/*
 * Feeds argument lists straight to CommandLine::Parse, without starting the game, and looks at the
 * Result: ok, error and options. The lists hold options only, with no program name in front, so an
 * empty list is a plain start. Accepted lines are rows with a function that checks the parsed
 * options; refused lines are rows with a piece of the expected error. Each row is parsed on its
 * own, so the order of rows does not matter. The last test ties the help text to the parser by
 * passing the options it looks for in the help back through Parse.
 */
#include "app/game/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace nova;

namespace {

// A command line that must be accepted. The check is a function rather than an expected
// GameOptions, so a row can test just the fields it is about, whatever their types; fields it does
// not name go unchecked.
struct GoodCase {
    std::vector<std::string> args;
    // Runs only after Parse has returned ok, so it may rely on the options being filled in.
    std::function<void(const GameOptions&)> check;
};

// A command line that must be refused. Matching a fragment leaves the rest of the wording free to
// change, yet still tells one reason for refusal from another.
struct BadCase {
    std::vector<std::string> args;
    std::string message;  // a fragment of the error
};

}  // namespace

TEST(CommandLine, DefaultsOpenStartUpInAWindowAndRunUntilQuit) {
    CommandLine::Result r = CommandLine::Parse(std::vector<std::string>{});
    // Stops here on a refusal, because the checks below read the options.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.scene, "StartUp");
    EXPECT_EQ(r.options.display, DisplayMode::Window);
    // Tests that none of the four is set, which is not the same as being zero: "--seed 0" further
    // down is a seed that was given. One that is set fails the whole line.
    EXPECT_FALSE(r.options.frames || r.options.seconds || r.options.fixedFrameTime || r.options.seed);
    EXPECT_TRUE(r.options.screenshotDir.empty());
    EXPECT_TRUE(r.options.dataDir.empty());
    EXPECT_FALSE(r.options.help);
}

TEST(CommandLine, ValidOptionsAreRead) {
    // Many options appear both as two arguments and joined with "=", since both spellings must
    // give the same result. The largest seed accepted, 18446744073709551615, is 2^64 - 1; the
    // refused table holds the number after it.
    const GoodCase cases[] = {
        {{"--scene", "Menu"}, [](const GameOptions& o) { EXPECT_EQ(o.scene, "Menu"); }},
        {{"--scene=Track_01-b"}, [](const GameOptions& o) { EXPECT_EQ(o.scene, "Track_01-b"); }},
        {{"--headless"}, [](const GameOptions& o) { EXPECT_EQ(o.display, DisplayMode::Headless); }},
        {{"--offscreen"}, [](const GameOptions& o) { EXPECT_EQ(o.display, DisplayMode::Offscreen); }},
        {{"--frames", "10"}, [](const GameOptions& o) { EXPECT_EQ(o.frames, 10); }},
        {{"--frames=1"}, [](const GameOptions& o) { EXPECT_EQ(o.frames, 1); }},
        {{"--seconds", "2.5"}, [](const GameOptions& o) { EXPECT_EQ(o.seconds, 2.5); }},
        {{"--frames", "5", "--seconds", "60"},
         [](const GameOptions& o) {
             // The two limits are kept side by side: parsing does not choose between them or drop
             // the earlier one.
             EXPECT_EQ(o.frames, 5);
             EXPECT_EQ(o.seconds, 60.0);
         }},
        {{"--fixed-frame-time", "0.016666"}, [](const GameOptions& o) { EXPECT_DOUBLE_EQ(*o.fixedFrameTime, 0.016666); }},
        {{"--offscreen", "--screenshot-dir", "shots"},
         [](const GameOptions& o) {
             EXPECT_EQ(o.screenshotDir, "shots");
             EXPECT_EQ(o.screenshotEvery, 1.0) << "one a second unless told otherwise";
         }},
        {{"--screenshot-dir", "/tmp/s", "--screenshot-every", "0.5"},
         [](const GameOptions& o) { EXPECT_EQ(o.screenshotEvery, 0.5); }},
        {{"--data-dir", "/tmp/nova data"}, [](const GameOptions& o) { EXPECT_EQ(o.dataDir, "/tmp/nova data"); }},
        {{"--seed", "18446744073709551615"},
         [](const GameOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
        {{"--seed", "0"}, [](const GameOptions& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--size", "320x180"},
         [](const GameOptions& o) {
             // Width comes before the "x" and height after it, and the two differ here so that a
             // swap would show.
             EXPECT_EQ(o.width, 320);
             EXPECT_EQ(o.height, 180);
         }},
        {{"--scene", "A", "--scene", "B"}, [](const GameOptions& o) { EXPECT_EQ(o.scene, "B") << "the last one wins"; }},
        {{"--help"}, [](const GameOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const GameOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--race", "0:2"},
         [](const GameOptions& o) {
             // An ASSERT in a lambda leaves only that lambda, which is enough to keep the lines
             // below from reading through an empty race. "0:2" is world 0, level 2, so 0 is a
             // valid number for a world.
             ASSERT_TRUE(o.race);
             EXPECT_EQ(o.race->world, 0);
             EXPECT_EQ(o.race->level, 2);
             EXPECT_FALSE(o.autoplay);
         }},
        {{"--race=1:0", "--autoplay", "--headless", "--quit-after-laps", "3", "--report", "-", "--seed", "5"},
         [](const GameOptions& o) {
             EXPECT_EQ(o.race->world, 1);
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.quitAfterLaps, 3);
             // A lone "-" is taken as the option's value and stored unchanged, although it begins
             // like an option.
             EXPECT_EQ(o.reportPath, "-");
             EXPECT_EQ(o.seed, 5u);
         }},
        {{"--race", "0:0", "--computer-ships", "7"}, [](const GameOptions& o) { EXPECT_EQ(o.computerShips, 7); }},
        {{"--race", "0:0", "--autoplay", "--restart", "--quit-after-race"},
         [](const GameOptions& o) {
             // The value of --restart is optional. Here the next argument is another option, so it
             // must not be swallowed: the count becomes 1 and --quit-after-race is still read. In
             // the next row "99" follows and is taken as the count.
             EXPECT_EQ(o.restart, 1);
             EXPECT_TRUE(o.quitAfterRace);
         }},
        {{"--race", "0:0", "--autoplay", "--restart", "99", "--quit-after-race"},
         [](const GameOptions& o) { EXPECT_EQ(o.restart, 99); }},
        {{"--race", "0:0", "--autoplay", "--restart=3"}, [](const GameOptions& o) { EXPECT_EQ(o.restart, 3); }},
        {{"--race", "0:0", "--quit-after-race"},
         [](const GameOptions& o) {
             EXPECT_FALSE(o.restart);
             EXPECT_TRUE(o.quitAfterRace) << "a player in the window ends the run by leaving the results";
         }},
        {{"--race", "0:0", "--report", "/tmp/race report.json"},
         [](const GameOptions& o) { EXPECT_EQ(o.reportPath, "/tmp/race report.json"); }},
        {{"--autoplay", "--career-levels", "3", "--headless", "--report", "-"},
         [](const GameOptions& o) {
             // --autoplay drives either a given race or the career. Without --race the race stays
             // unset, and that is the form --career-levels requires.
             EXPECT_FALSE(o.race) << "the career bot starts at the start-up";
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.careerLevels, 3);
             EXPECT_EQ(o.reportPath, "-");
             EXPECT_FALSE(o.garageBuy);
         }},
        {{"--autoplay", "--career-levels", "2", "--garage-buy"},
         [](const GameOptions& o) { EXPECT_TRUE(o.garageBuy) << "the career bot shops between levels"; }},
        {{"--headless", "--screenshot-dir", "x", "--help"},
         [](const GameOptions& o) { EXPECT_TRUE(o.help) << "help is shown even with a conflict after it"; }},
        {{"--race", "0:0", "--graphics-quality", "Normal"}, [](const GameOptions& o) { EXPECT_EQ(o.graphicsQuality, 0); }},
        {{"--race", "0:0", "--graphics-quality=High"}, [](const GameOptions& o) { EXPECT_EQ(o.graphicsQuality, 1); }},
        {{"--offscreen", "--frame-stats", "600", "--pass-profile", "--count-fragments"},
         [](const GameOptions& o) {
             // The refused table shows that --count-fragments needs --pass-profile, which in turn
             // needs --frame-stats, so this row has to give the whole chain.
             EXPECT_EQ(o.frameStatsFrom, 600);
             EXPECT_TRUE(o.passProfile);
             EXPECT_TRUE(o.countFragments);
         }},
    };
    for (const GoodCase& c : cases) {
        CommandLine::Result r = CommandLine::Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // Ends the whole test at the first refused row, since its check would read options that
        // were never accepted; the rows after it are then not run.
        ASSERT_TRUE(r.ok) << joined << ": " << r.error;
        // Adds the command line to failures raised inside the check, which do not print it
        // themselves. It must stand before the call and lasts until the end of this round of the
        // loop.
        SCOPED_TRACE(joined);
        c.check(r.options);
    }
}

TEST(CommandLine, BadCommandLinesAreRefusedWithAClearMessage) {
    // The rows cover malformed arguments, values out of range and options that need or exclude one
    // another. Several sit just past a limit: 32 computer ships where 31 is the most, or a seed of
    // 2^64. A required value is taken as it comes, so "--frames --headless" complains that
    // '--headless' is not a whole number, not that a value is missing.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"scene"}, "unexpected argument 'scene'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "not a scene name"},
        {{"--scene", "../../etc/passwd"}, "not a scene name"},
        {{"--scene", "a/b"}, "not a scene name"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-3"}, "at least 1"},
        {{"--frames", "ten"}, "'ten' is not a whole number"},
        {{"--frames", "10x"}, "is not a whole number"},
        {{"--frames", "2.5"}, "is not a whole number"},
        {{"--frames", "99999999999999999999999"}, "is not a whole number"},
        {{"--frames", "--headless"}, "'--headless' is not a whole number"},
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "nan"}, "above 0"},
        {{"--seconds", "inf"}, "above 0"},
        {{"--seconds", "1e999"}, "above 0"},
        {{"--fixed-frame-time", "-0.1"}, "above 0"},
        {{"--fixed-frame-time", "11"}, "at most 10"},
        {{"--screenshot-every", "1"}, "--screenshot-every needs --screenshot-dir"},
        {{"--screenshot-dir", "s", "--screenshot-every", "0"}, "above 0"},
        {{"--screenshot-dir", ""}, "empty"},
        {{"--headless", "--screenshot-dir", "s"}, "needs pixels"},
        {{"--headless", "--offscreen"}, "cannot be used together"},
        {{"--offscreen", "--headless"}, "cannot be used together"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data-dir", ""}, "empty"},
        {{"--seed", "-1"}, "--seed: '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "WIDTHxHEIGHT"},
        {{"--race", "0"}, "WORLD:LEVEL"},
        {{"--race", "0:"}, "WORLD:LEVEL"},
        {{"--race", "a:b"}, "WORLD:LEVEL"},
        {{"--race", "-1:0"}, "WORLD:LEVEL"},
        {{"--race", "0:0:0"}, "WORLD:LEVEL"},
        {{"--race"}, "--race needs a value"},
        {{"--report", "r.json"}, "--report needs --race or --autoplay"},
        {{"--career-levels", "3"}, "--career-levels needs --autoplay without --race"},
        {{"--race", "0:0", "--autoplay", "--career-levels", "3"}, "--career-levels needs --autoplay without --race"},
        {{"--autoplay", "--career-levels", "0"}, "from 1 to 999"},
        {{"--garage-buy"}, "--garage-buy needs --autoplay without --race"},
        {{"--race", "0:0", "--autoplay", "--garage-buy"}, "--garage-buy needs --autoplay without --race"},
        {{"--autoplay", "--garage-buy=1"}, "--garage-buy takes no value"},
        {{"--race", "0:0", "--autoplay-fly-only"}, "--autoplay-fly-only needs --race and --autoplay"},
        {{"--autoplay", "--autoplay-fly-only"}, "--autoplay-fly-only needs --race and --autoplay"},
        {{"--race", "0:0", "--autoplay", "--autoplay-fly-only=1"}, "takes no value"},
        {{"--headless", "--virtual-gamepad", "pad"}, "--virtual-gamepad needs a window"},
        {{"--virtual-gamepad", ""}, "the command pipe's name is empty"},
        {{"--quit-after-laps", "2"}, "needs --race"},
        {{"--race", "0:0", "--quit-after-laps", "0"}, "from 1 to 1000"},
        {{"--race", "0:0", "--report", ""}, "empty"},
        {{"--race", "0:0", "--scene", "Menu"}, "cannot be used together"},
        {{"--computer-ships", "7"}, "--computer-ships needs --race"},
        {{"--pause-at", "3"}, "--pause-at needs --race"},
        {{"--race", "0:0", "--pause-at", "-1"}, "from 0 to 3600"},
        {{"--race", "0:0", "--pause-options"}, "--pause-options needs --pause-at"},
        {{"--race", "0:0", "--computer-ships", "32"}, "from 0 to 31"},
        {{"--race", "0:0", "--autoplay=1"}, "takes no value"},
        {{"--restart"}, "--restart needs --race"},
        {{"--quit-after-race"}, "--quit-after-race needs --race"},
        {{"--race", "0:0", "--restart"}, "--restart needs --autoplay"},
        {{"--race", "0:0", "--autoplay", "--restart", "0"}, "--restart: '0' is not a whole number from 1"},
        {{"--race", "0:0", "--autoplay", "--restart=many"}, "--restart: 'many'"},
        {{"--race", "0:0", "--autoplay", "--quit-after-race=1"}, "takes no value"},
        {{"--graphics-quality", "High"}, "--graphics-quality needs --race"},
        {{"--race", "0:0", "--graphics-quality", "high"}, "'high' is neither Normal nor High"},
        {{"--race", "0:0", "--graphics-quality", "1"}, "neither Normal nor High"},
        {{"--offscreen", "--frame-stats", "-1"}, "from 0"},
        {{"--headless", "--frame-stats", "10"}, "needs pixels"},
        {{"--offscreen", "--pass-profile"}, "--pass-profile needs --frame-stats"},
        {{"--offscreen", "--frame-stats", "0", "--count-fragments"}, "--count-fragments needs --pass-profile"},
    };
    for (const BadCase& c : cases) {
        CommandLine::Result r = CommandLine::Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // EXPECT rather than ASSERT, so one run reports each row that goes wrong.
        EXPECT_FALSE(r.ok) << joined;
        // Being refused is not enough, the reason must fit too: "--race 0:0 --restart" has to ask
        // for --autoplay, not for --race.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << joined << " gave: " << r.error;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    // This list is kept by hand, so a new option is covered only once it is added here. The
    // value's placeholder is part of the text searched for: "--frames N" must appear in the help
    // with exactly one space.
    for (const char* option : {"--scene NAME", "--headless", "--offscreen", "--frames N", "--seconds S",
                               "--fixed-frame-time S", "--screenshot-dir DIR", "--screenshot-every S",
                               "--data-dir DIR", "--seed N", "--size WxH", "--race W:L", "--autoplay",
                               "--quit-after-laps N", "--report FILE", "--computer-ships N", "--pause-at S",
                               "--restart", "--quit-after-race", "--career-levels N", "--garage-buy",
                               "--graphics-quality Q", "--frame-stats N", "--pass-profile", "--count-fragments",
                               "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        // Cuts at the first space, so "--size WxH" becomes "--size". Without a space find returns
        // npos and substr keeps the whole text.
        std::string name = std::string(option).substr(0, std::string(option).find(' '));
        std::vector<std::string> args{name};
        // Options that need a value get a dummy "x", so that they are not passed without one. The
        // names listed here work alone; --restart is among them because its value is optional.
        if (name != "--headless" && name != "--offscreen" && name != "--help" && name != "--autoplay" &&
            name != "--restart" && name != "--quit-after-race" && name != "--pass-profile" &&
            name != "--count-fragments")
            args.push_back("x");
        CommandLine::Result r = CommandLine::Parse(args);
        // Most of these lines are still refused, "--frames x" for not being a number, so ok is not
        // tested. Any complaint other than "unknown option" shows that the parser knows the name.
        EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << name << " is documented but not parsed";
    }
}
