/*
 * Turns a filled-in race report into JSON or a plain text table, and saves the JSON. Write builds
 * its text through ToJson, then sends it to standard output or into a temporary file that is
 * renamed to the target. ResultsTable stands apart from both and formats the same fields for
 * reading, so a field added to the report has to be added to each by hand. Everything here only
 * reads the report, which must be filled in beforehand.
 */
#include "app/race/RaceReport.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace nova {

// Keys come out in alphabetical order, since the library's default object is sorted, so the order
// of the assignments below doesn't affect the text. A NaN or infinite number is written as null.
std::string RaceReport::ToJson() const {
    nlohmann::json j;
    j["world"] = world;
    j["level"] = level;
    j["track"] = track;
    j["raceType"] = raceType;
    j["laps"] = laps;
    j["trackLength"] = trackLength;
    j["playerTargetSpeed"] = playerTargetSpeed;
    j["numberOfShips"] = numberOfShips;
    j["simulatedSeconds"] = simulatedSeconds;
    j["physicsSteps"] = physicsSteps;
    j["frames"] = frames;
    j["wallSeconds"] = wallSeconds;
    j["cpuSeconds"] = cpuSeconds;
    j["raceLoopCpuSeconds"] = raceLoopCpuSeconds;
    j["peakMemoryKiB"] = peakMemoryKiB;
    j["stopReason"] = stopReason;
    j["raceStarted"] = raceStarted;
    j["raceSeconds"] = raceSeconds;
    j["playerLapsCompleted"] = playerLapsCompleted;
    j["longestPlayerStallSeconds"] = longestPlayerStallSeconds;
    j["nonFiniteSeen"] = nonFiniteSeen;
    j["overtakes"] = overtakes;
    j["overtaken"] = overtaken;
    j["playerDeaths"] = playerDeaths;
    j["playerRecoveries"] = playerRecoveries;
    j["longestPlayerOffRoadSeconds"] = longestPlayerOffRoadSeconds;
    j["racedAsClassic"] = racedAsClassic;
    // Starting from an explicit array makes an empty field come out as [] and not as null. The
    // loop keeps the vector's order.
    nlohmann::json list = nlohmann::json::array();
    for (const RaceReportShip& s : ships)
        list.push_back({{"name", s.name},
                        {"model", s.model},
                        {"isPlayer", s.isPlayer},
                        {"currentLap", s.currentLap},
                        {"lastCheckPoint", s.lastCheckPoint},
                        {"rank", s.rank}});
    j["ships"] = std::move(list);
    nlohmann::json weaponList = nlohmann::json::array();
    for (const RaceReportWeapon& w : weapons)
        weaponList.push_back({{"name", w.name},
                              {"picked", w.picked},
                              {"shots", w.shots},
                              {"hits", w.hits},
                              {"kills", w.kills},
                              {"hitsTaken", w.hitsTaken}});
    j["weapons"] = std::move(weaponList);
    nlohmann::json inputList = nlohmann::json::array();
    for (const RaceReportFireInput& f : fireInputs)
        inputList.push_back({{"name", f.name}, {"presses", f.presses}, {"shots", f.shots}});
    j["fireInputs"] = std::move(inputList);
    // The map becomes an object with one key per cause, or {} when no damage was recorded.
    j["playerDamageTaken"] = playerDamageTaken;
    j["shotsInFlight"] = shotsInFlight;
    // Written even when no results were reached, with the defaults in place (playerRank is then
    // -1), so a reader has to check "available" first. Ranks stay 0-based here, unlike in
    // ResultsTable.
    nlohmann::json r;
    r["available"] = results.available;
    r["playerRank"] = results.playerRank;
    r["kills"] = results.kills;
    r["starsEarned"] = results.starsEarned;
    r["coinsEarned"] = results.coinsEarned;
    r["missionCoins"] = results.missionCoins;
    r["killCoins"] = results.killCoins;
    nlohmann::json finishing = nlohmann::json::array();
    for (const RaceReportFinisher& f : results.finishing)
        finishing.push_back(
            {{"rank", f.rank}, {"name", f.name}, {"model", f.model}, {"time", f.time}, {"isPlayer", f.isPlayer}});
    r["finishing"] = std::move(finishing);
    nlohmann::json eliminations = nlohmann::json::array();
    for (const RaceReportElimination& e : results.eliminations)
        eliminations.push_back({{"name", e.name}, {"rank", e.rank}, {"time", e.time}, {"isPlayer", e.isPlayer}});
    r["eliminations"] = std::move(eliminations);
    r["trainingSeconds"] = results.trainingSeconds;
    r["lifetime"] = {{"totalGamesPlayed", results.totalGamesPlayed},
                     {"totalKill", results.totalKill},
                     {"totalCoins", results.totalCoins},
                     {"totalPlayTime", results.totalPlayTime},
                     {"totalWinnedStars", results.totalWinnedStars}};
    j["results"] = std::move(r);
    j["endScreenTaps"] = endScreenTaps;
    j["menuReached"] = menuReached;
    j["racesFinished"] = racesFinished;
    // Throws if a string isn't valid UTF-8. Write calls this first, so that would happen before a
    // file is touched.
    return j.dump(2);
}

bool RaceReport::Write(const std::string& path) const {
    const std::string text = ToJson() + "\n";
    if (path == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    // Written beside the target and renamed, so a reader never sees half a report.
    const std::string temporary = path + ".part";
    {
        // Truncation drops what an interrupted run may have left under this name. The enclosing
        // block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // A failed open also leaves the stream in a failed state and turns the output into a
        // no-op, so this one test covers both cases. A missing directory ends up here, as none is
        // created.
        if (!out) {
            Log::error("race: cannot write the report to {}", temporary);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::error("race: cannot move the report to {}: {}", path, ec.message());
        // Reuses ec and overwrites the rename's error, so the message has to be logged before
        // this.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string RaceReport::ResultsTable() const {
    if (!results.available) return {};
    // The columns add up to 48 characters; in the rows the time takes 9 plus the "s". A longer
    // name isn't cut but pushes the rest of its row to the right.
    std::string out = fmt::format("{:<6}{:<22}{:<10}{:>10}\n", "Rank", "Name", "Model", "Time");
    for (const RaceReportFinisher& f : results.finishing)
        out += fmt::format("{:<6}{:<22}{:<10}{:>9.2f}s\n", f.rank + 1, f.name, f.model, f.time);
    // Only the player's entry at rank 0 reads "wins", in place 1.
    for (const RaceReportElimination& e : results.eliminations)
        out += fmt::format("{:>8.2f}s  {} {} in place {}\n", e.time, e.name, e.isPlayer && e.rank == 0 ? "wins" : "leaves",
                           e.rank + 1);
    // Each coin figure is rounded separately, so the parts may not add up: 10.4 and 10.4 print as
    // 10 and 10, their total 20.8 as 21.
    out += fmt::format("Player rank {}, kills {}, stars {}, coins {:.0f} (missions {:.0f}, kills {:.0f}); "
                       "lifetime: {} races, {:.0f} coins, {} stars\n",
                       results.playerRank + 1, results.kills, results.starsEarned, results.coinsEarned,
                       results.missionCoins, results.killCoins, results.totalGamesPlayed, results.totalCoins,
                       results.totalWinnedStars);
    out += "Weapons (taken, shots, hits, kills, hits taken):";
    for (const RaceReportWeapon& w : weapons)
        out += fmt::format(" {} {}/{}/{}/{}/{}", w.name, w.picked, w.shots, w.hits, w.kills, w.hitsTaken);
    out += "\nFire inputs (presses, shots):";
    for (const RaceReportFireInput& f : fireInputs) out += fmt::format(" {} {}/{}", f.name, f.presses, f.shots);
    out += fmt::format("\nPlayer deaths {}, damage taken:", playerDeaths);
    // Causes appear in alphabetical order, the map's own.
    for (const auto& [cause, amount] : playerDamageTaken) out += fmt::format(" {} {:.0f}", cause, amount);
    out += "\n";
    return out;
}

}  // namespace nova
