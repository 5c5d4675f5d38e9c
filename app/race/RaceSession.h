#pragma once
// One race started straight from the command line (`novacircuit --race W:L`):
// the app-wide state and sound objects the start-up scene would have made, the
// level chosen in the GameController, the track's race scene, optionally the
// autoplay bot, the stop rule for a number of laps and the JSON report.
#include "app/race/RaceReport.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "state/config/GraphicsQuality.h"

#include <vector>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace nova {

class AutoplayBot;
class GameController;
class Component;
class Engine;
class InputSystem;

struct RaceRunSettings {
    int world = 0;
    int level = 0;
    bool autoplay = false;
    bool autoplayUsesItems = true;     // the bot fires its items (off: it only drives)
    bool autoplaySteers = true;        // off: the bot never steers nor fires (full throttle straight on)
    std::optional<int> quitAfterLaps;  // stop once the player has completed this many laps
    std::string reportPath;            // empty: no report; "-": standard output
    std::optional<int> computerShips;  // the level's field, repeated or cut to this many
    int restart = 0;                   // autoplay: restart the race this many times from its end screens
    bool quitAfterRace = false;        // stop once the end screens have led to the menu scene
    // With quitAfterRace: a race (each restart counts anew) that has not ended
    // after this much game clock stops the run as failed.
    double raceClockLimit = 1800;
    std::optional<GraphicsQuality> graphicsQuality;  // this run's quality in place of the saved one
    std::optional<double> pauseAt;     // open the pause menu this many seconds after GO, once
    bool pauseOptions = false;         // and its options with it
    std::optional<int> ship;           // fly this ship type (bought for the run)
    bool upgraded = false;             // with every upgrade step of the flown ship bought
    std::optional<int> classicLaps;    // a knockout level raced as a classic race of this many laps
};

class RaceSession {
public:
    explicit RaceSession(RaceRunSettings settings);
    ~RaceSession();

    // Makes the state objects, picks the level and opens its race scene.
    // False (logged) when the level or its scene cannot be opened.
    bool Begin(Engine& engine, InputSystem& input);
    // Follows a race scene the menu has just opened (the career bot's races):
    // the report and, with autoplay, the end-screen taps; the caller's own
    // AutoplayBot drives. False when no race director is there.
    bool Join(Engine& engine);
    // Called after every frame: watches the field and the stop rule.
    void AfterFrame(Engine& engine, long long frames);
    bool ShouldStop() const { return !stopReason_.empty(); }
    // The run stopped because its race could not end (the exit status is then 1).
    bool Failed() const { return stopReason_ == kTimeLimit; }
    static constexpr const char* kTimeLimit = "time limit";
    const std::string& StopReason() const { return stopReason_; }
    // Writes the report (once) with the reason the run stopped.
    void End(Engine& engine, long long frames, const std::string& reason);

    const RaceReport& Report() const { return report_; }

private:
    void Watch();
    void FillWeapons();
    void Fill(Engine& engine, long long frames);
    // Autoplay: taps through the results, rewards and (with restart) the
    // initial item panel, one tap once each screen has settled.
    void TapEndScreens(Engine& engine);
    void CaptureResults(Engine& engine);
    // The flown ship and its upgrades as the run asks (false, logged, for an unknown ship).
    bool ChooseShip(GameController& gc);
    // Counts the player's passes both ways from the ranks of the field.
    void CountOvertakes();

    enum class EndScreen { Racing, Results, Rewards, InitialItem, Leaving };
    EndScreen endScreen_ = EndScreen::Racing;
    double lastTap_ = -1;
    double readySince_ = -1;  // the current screen has been ready to tap since then
    int restartsDone_ = 0;
    double raceOpened_ = 0;  // game clock when the current race scene opened
    bool leftRace_ = false;  // a scene change away from the race was started
    Ref<Component> leavingDirector_;  // the race director of the scene being left

    RaceRunSettings settings_;
    std::unique_ptr<AutoplayBot> bot_;
    RaceReport report_;
    std::string stopReason_;
    bool ended_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    double raceStart_ = -1;
    Vec3 stallPoint_{0.0f};
    double stallSince_ = 0;
    bool pausedOnce_ = false;  // --pause-at has opened the pause menu
    double loopCpuStart_ = 0;
    int lastPlayerRank_ = -1;  // while racing, for the overtakes
};

}  // namespace nova
