// Missions, stars and the opening of levels and worlds.
#include "engine/core/Log.h"
#include "race/director/HelperScript.h"
#include "race/missions/CoinRounding.h"
#include "state/GameController.h"

#include <cmath>

namespace nova {

namespace {

// The level's saved mission flags, three entries (a damaged record reads as none completed).
std::vector<bool> SavedMissions(const GameController& gc, int world, int level) {
    std::vector<bool> flags(Levels::kMissionCount, false);
    if (world < 0 || world >= static_cast<int>(gc.worldData.size())) return flags;
    const auto& levels = gc.worldData[static_cast<std::size_t>(world)].levelData;
    if (level < 0 || level >= static_cast<int>(levels.size())) return flags;
    const auto& saved = levels[static_cast<std::size_t>(level)].CompletedMissions;
    if (!saved) return flags;
    // Copies only as many flags as both lists have: a record with two entries leaves the third
    // false. The result has kMissionCount entries whatever was saved, so callers can index it by
    // mission.
    for (std::size_t i = 0; i < flags.size() && i < saved->size(); ++i) flags[i] = (*saved)[i];
    return flags;
}

// The caller must already know that a configuration is loaded, through HasConfig() or a non-null
// CurrentLevel().
const Worlds* WorldAt(const GameController& gc, int world) {
    const auto& worlds = gc.Config().levelAsset.worlds;
    if (world < 0 || world >= static_cast<int>(worlds.size())) return nullptr;
    return &worlds[static_cast<std::size_t>(world)];
}

}  // namespace

int HelperScript::GetMissionParam(const std::string& missionName) const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return 0;
    const auto& keys = gc->Config().levelAsset.AllMissionStarDescriptions;
    // Paired by position with AllMissionStarDescriptions, so both lists must keep the same order.
    // The rank is stored from 0 and compared from 1: playerRank 0 reads as place 1. A name not
    // found gives 0.
    const int values[] = {playerRank + 1,
                          KillsWith(Weapon::Bullet),
                          KillsWith(Weapon::GuidedMissile),
                          KillsWith(Weapon::PlasmaBeam),
                          KillsWith(Weapon::Bomb),
                          KillsWith(Weapon::LightningGun),
                          smashing,
                          totalKill,
                          usingBoost,
                          playerDeath};
    for (std::size_t i = 0; i < keys.size() && i < std::size(values); ++i)
        if (keys[i] == missionName) return values[i];
    return 0;
}

// The order of the arguments matters: with requirement 3 and 5 accomplished, "Equal or Greater
// Than" holds and "Equal or Less Than" doesn't. The comparison words must match exactly; any other
// text counts as not completed.
bool HelperScript::CheckMissionCompletion(int missionRequirement, int accomplishedMission,
                                          const std::string& comparisonType) {
    if (comparisonType == "Equal to") return accomplishedMission == missionRequirement;
    if (comparisonType == "Equal or Greater Than") return accomplishedMission >= missionRequirement;
    if (comparisonType == "Equal or Less Than") return accomplishedMission <= missionRequirement;
    return false;
}

// Besides returning the flags, this adds to the stars and coins of the race, so it belongs at the
// end and should run once; a second call would count everything again. The saved record is only
// read here.
std::vector<bool> HelperScript::CheckLevelMissions() {
    std::vector<bool> result(Levels::kMissionCount, false);
    GameController* gc = GameController::Instance();
    const Levels* level = CurrentLevel();
    if (!gc || !level) return result;
    const Worlds* world = WorldAt(*gc, currentWorldID);
    const float multiplier = world ? world->completedMissionMoneyMultiplier : 0.0f;
    const std::vector<bool> saved = SavedMissions(*gc, currentWorldID, currentLevelID);
    for (std::size_t i = 0; i < result.size() && i < level->missions.size(); ++i) {
        const Missions& m = level->missions[i];
        const bool fulfilled = CheckMissionCompletion(m.requirement, GetMissionParam(m.missionName), m.comparisonType);
        float reward = 0;
        // A mission completed in an earlier race stays completed even if it was missed this time,
        // but pays only when met again, at the world's multiplier: a reward of 100 at 0.5 comes to
        // 50 before rounding. A first completion pays the full reward and earns a star.
        if (saved[i]) {
            result[i] = true;
            if (fulfilled) reward = RoundCoinsHalfEven(m.missionReward * multiplier);
        } else {
            result[i] = fulfilled;
            if (fulfilled) {
                ++levelWinnedStars;
                reward = RoundCoinsHalfEven(m.missionReward);
            }
        }
        levelTotalEarnedCoins += reward;
        // Missions that pay nothing add a 0, so that the entries stay in step with the level's
        // missions.
        missionEarnedCoins.push_back(reward);
    }
    return result;
}

// Changes none of the race's statistics, so it can run at every pause. It appends to the list
// without clearing it; the caller passes an empty one.
void HelperScript::CheckPauseMenuLevelMissions(std::vector<PauseMission>& missions) const {
    GameController* gc = GameController::Instance();
    const Levels* level = CurrentLevel();
    if (!gc || !level) return;
    const auto& keys = gc->Config().levelAsset.AllMissionStarDescriptions;
    const std::string rankKey = keys.empty() ? std::string() : keys[0];
    const std::vector<bool> saved = SavedMissions(*gc, currentWorldID, currentLevelID);
    // Starts at 1 because each mission is compared with the one before it. The rank mission is
    // skipped, and a repeated name ends the list: after the rank, A and B are both listed, while A
    // and A give a single entry.
    for (std::size_t i = 1; i < level->missions.size() && i < saved.size(); ++i) {
        const Missions& m = level->missions[i];
        if (m.missionName == rankKey) continue;
        if (m.missionName == level->missions[i - 1].missionName) break;
        PauseMission p;
        p.missionName = m.missionName;
        p.missionRequirement = m.requirement;
        // Judged on the counters so far: an "Equal or Less Than" mission can show as completed now
        // and still be lost later in the race.
        p.missionIsCompleted =
            saved[i] || CheckMissionCompletion(m.requirement, GetMissionParam(m.missionName), m.comparisonType);
        missions.push_back(std::move(p));
    }
}

void HelperScript::CheckNextLevel() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (currentWorldID < 0 || currentWorldID >= static_cast<int>(gc->worldData.size())) return;
    auto& levels = gc->worldData[static_cast<std::size_t>(currentWorldID)].levelData;
    if (levels.empty()) return;
    // Once the last level is open there is nothing left to open in this world, so the next world
    // is considered instead.
    if (levels.back().LevelButtonInteractable) {
        ComplianceForNewWorld();
        return;
    }
    const int next = currentLevelID + 1;
    // Finishing level 2 opens level 3. Replaying an earlier level sets a flag that may already be
    // set, which changes nothing.
    if (next >= 0 && next < static_cast<int>(levels.size()))
        levels[static_cast<std::size_t>(next)].LevelButtonInteractable = true;
}

void HelperScript::ComplianceForNewWorld() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    auto& worlds = gc->worldData;
    const int worldCount = static_cast<int>(worlds.size());
    if (currentWorldID >= worldCount - 1) return;
    int k = 0;
    int slots = 0;
    // Counts the unbroken run of worlds whose last level is open, so k ends as the index of the
    // first world that isn't there yet, which need not be the one after the current world. The
    // slots are the stars that could be won in the worlds counted; a level without a record counts
    // with the full number of missions.
    for (const WorldData& w : worlds) {
        if (w.levelData.empty() || !w.levelData.back().LevelButtonInteractable) break;
        ++k;
        for (const LevelData& l : w.levelData)
            slots += l.CompletedMissions ? static_cast<int>(l.CompletedMissions->size()) : Levels::kMissionCount;
    }
    if (k >= worldCount) return;
    WorldData& candidate = worlds[static_cast<std::size_t>(k)];
    // A world whose first level is already open needs no opening, and the recorded index stays as
    // it was.
    if (candidate.levelData.empty() || candidate.levelData.front().LevelButtonInteractable) return;
    const Worlds* config = WorldAt(*gc, k);
    if (!config) return;
    // The share is rounded down: 45 slots at a rate of 0.5 give 22.5, so 22 stars are enough.
    const int needed = static_cast<int>(std::floor(static_cast<float>(slots) * config->worldOpeningRate));
    // Compares the overall star total, to which this method adds nothing; stars won in this race
    // count only if the caller has added them before.
    if (gc->totalWinnedStars >= needed) {
        candidate.levelData.front().LevelButtonInteractable = true;
        gc->OpenedNewWorldIndex = k;
        Log::info("race: world {} opens with {} stars ({} needed)", k, gc->totalWinnedStars, needed);
    }
}

}  // namespace nova
