#pragma once
// What a race run reports when it ends: the level, the clock figures and the
// field in rank order, as JSON.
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
    bool nonFiniteSeen = false;   // a ship's position was NaN or infinite
    std::vector<RaceReportShip> ships;  // rank order

    std::string ToJson() const;
    // Writes the JSON to `path`, or to standard output for "-". False (logged) on failure.
    bool Write(const std::string& path) const;
};

}  // namespace nova
