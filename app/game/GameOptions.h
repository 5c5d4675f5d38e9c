#pragma once
// What the game's command line asks for.
#include <cstdint>
#include <optional>
#include <string>

namespace nova {

enum class DisplayMode { Window, Offscreen, Headless };

struct GameOptions {
    std::string scene = "StartUp";
    DisplayMode display = DisplayMode::Window;
    std::optional<long long> frames;           // stop after this many frames
    std::optional<double> seconds;             // stop after this much game-clock time
    std::optional<double> fixedFrameTime;      // seconds added to the clock per frame
    std::string screenshotDir;                 // empty: no screenshots
    double screenshotEvery = 1.0;              // seconds of clock time between screenshots
    std::string dataDir;                       // empty: the default persistent data folder
    std::optional<std::uint64_t> seed;         // seeds Random
    std::string audioOut;                      // empty: sound to the device (none headless)
    int width = 1280, height = 720;            // window size in points
    // A race started directly (--race W:L) instead of the start scene.
    struct Race {
        int world = 0;
        int level = 0;
    };
    std::optional<Race> race;
    bool autoplay = false;                     // a bot drives the player's ship (without --race: plays the career)
    bool autoplayFlyOnly = false;              // ...and only steers: every shot comes from the player's input
    std::string virtualGamepad;                // testing: a virtual controller fed from this pipe
    std::string menuPage;                      // --menu-page: "Options", "Garage", "PlayerInfo" or "Social"
    bool garageBuy = false;                    // the career bot buys and upgrades ships between levels
    std::optional<int> careerLevels;           // autoplay through the menu: levels to play before quitting
    std::string reportPath;                    // JSON report of the race ("-": standard output)
    std::optional<int> quitAfterLaps;          // stop once the player has completed N laps
    std::optional<int> computerShips;          // field size for this run instead of the level's
    int restart = 0;                           // autoplay: restart the race this many times from its end screens
    bool quitAfterRace = false;                // stop once the end screens have led to the menu scene
    std::optional<int> graphicsQuality;        // this run's graphics quality: 0 "Normal", 1 "High" (not saved)
    std::optional<long long> frameStatsFrom;   // print frame rate and costs over the frames after this one
    bool passProfile = false;                  // with frame statistics: the cost of each render pass
    bool countFragments = false;               // with the pass profile: the pixels each pass writes
    bool profileDraws = false;                 // with the pass profile: each draw on its own
    std::optional<double> pauseAt;             // open the pause menu this many seconds after GO
    bool pauseOptions = false;                 // ... and its options
    std::optional<int> ship;                   // fly this ship type (bought) instead of the saved choice
    bool upgraded = false;                     // the flown ship with every upgrade step bought
    bool noSteering = false;                   // the race bot keeps its hands off: full throttle, no steering
    std::optional<int> classicLaps;            // race a knockout level as a classic race of this many laps
    bool devPanels = false;                    // the developer tuning panels in race scenes
    bool help = false;
};

}  // namespace nova
