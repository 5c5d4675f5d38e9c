#pragma once
// What a race run reports when it ends: the level, the clock figures and the
// field in rank order, as JSON.
#include <map>
#include <string>
#include <vector>

namespace nova {

struct RaceReportShip {
    std::string name;
    std::string model;
    bool isPlayer = false;
    int currentLap = 1;
    int lastCheckPoint = -1;
    int rank = 0;
};

// One line of the race's finishing list.
struct RaceReportFinisher {
    int rank = 0;  // 0-based
    std::string name;
    std::string model;
    float time = 0;  // seconds
    bool isPlayer = false;
};

// A ship leaving a knockout race.
struct RaceReportElimination {
    std::string name;
    int rank = 0;      // its place in the results, 0-based
    float time = 0;    // race clock after the training, seconds
    bool isPlayer = false;
};

// The race's end as the results and reward panels show it, read once the
// results are up (after the save).
struct RaceReportResults {
    bool available = false;
    int playerRank = -1;  // 0-based
    int kills = 0;
    int starsEarned = 0;
    double coinsEarned = 0;
    double missionCoins = 0;  // of coinsEarned, from the missions
    double killCoins = 0;     // of coinsEarned, from the kills
    std::vector<RaceReportFinisher> finishing;
    std::vector<RaceReportElimination> eliminations;  // knockout races: who left when, in order
    double trainingSeconds = 0;  // knockout races: the training before the clock of the times above
    // The player's lifetime figures after the race's save.
    int totalGamesPlayed = 0;
    int totalKill = 0;
    double totalCoins = 0;
    float totalPlayTime = 0;
    int totalWinnedStars = 0;
};

// What one weapon did in the race (the last one when the run raced several):
// items of it the player took, the player's shots (volleys, launches, beam
// openings, drops, shields raised), the hits of those shots on other ships,
// the kills with it and the hits the player's ship took from it.
struct RaceReportWeapon {
    std::string name;
    int picked = 0;
    int shots = 0;
    int hits = 0;
    int kills = 0;
    int hitsTaken = 0;
};

// One input that pressed the item slots' fire buttons ("pointer",
// "keyboard", "gamepad", "bot"): its presses and the player's shots it fired.
struct RaceReportFireInput {
    std::string name;
    int presses = 0;
    int shots = 0;
};

struct RaceReport {
    int world = 0;
    int level = 0;
    std::string track;
    std::string raceType;
    int laps = 0;
    float trackLength = 0;        // metres per lap
    float playerTargetSpeed = 0;  // the player's top speed, m/s
    int numberOfShips = 0;
    double simulatedSeconds = 0;
    long long physicsSteps = 0;
    long long frames = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double raceLoopCpuSeconds = 0;  // CPU from the race scene's start to the end (without start-up)
    long peakMemoryKiB = 0;
    std::string stopReason;       // "laps", "finished", "frames", "seconds", "quit", ...
    bool raceStarted = false;     // the countdown reached GO
    double raceSeconds = 0;       // from GO
    int playerLapsCompleted = 0;
    double longestPlayerStallSeconds = 0;  // longest time the player stayed within 3 m after GO
    int overtakes = 0;            // places the player gained from GO to the finish
    std::map<std::string, float> playerDamageTaken;  // health the player's ship lost, by cause
    int overtaken = 0;            // places the player lost
    int playerDeaths = 0;
    int playerRecoveries = 0;     // times the player's ship was put back on the road (left it, or got stuck)
    double longestPlayerOffRoadSeconds = 0;  // autoplay: longest stretch the player's ship spent off the road
    bool racedAsClassic = false;  // a knockout level raced as a classic race
    bool nonFiniteSeen = false;   // a ship's position was NaN or infinite
    std::vector<RaceReportShip> ships;  // rank order
    std::vector<RaceReportWeapon> weapons;  // catalogue order
    std::vector<RaceReportFireInput> fireInputs;
    int shotsInFlight = 0;                  // pooled shots still out when the report was made
    RaceReportResults results;          // of the last race that reached its results
    std::vector<std::string> endScreenTaps;  // buttons the autoplay tapped on the end screens, in order
    bool menuReached = false;           // the end screens led to the menu scene
    int racesFinished = 0;              // races that reached their results (a restart runs another)

    std::string ToJson() const;
    // The finishing list and the rewards as a small text table (empty before the results).
    std::string ResultsTable() const;
    // Writes the JSON to `path`, or to standard output for "-". False (logged) on failure.
    bool Write(const std::string& path) const;
};

}  // namespace nova
