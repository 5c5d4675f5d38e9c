/*
 * Turns the player's lifetime counters into medals. CategoryValue picks the number for a category,
 * CheckMedalAchievement compares it with a requirement, and AwardNewMedals runs that check over
 * the table and changes the player data in place. Nothing is written to storage here, so saving is
 * up to the caller.
 */
#include "menus/profile/MedalEvaluation.h"

#include "state/GameController.h"
#include "state/config/MedalAsset.h"
#include "state/config/Weapon.h"
#include "state/save/LifetimeKills.h"
#include "state/save/PlayerData.h"

#include <algorithm>
#include <cstdint>

namespace nova {

int MedalEvaluation::PlayerLevel(int totalWinnedStars) {
    // Floor division, so a damaged negative count cannot round up a level.
    const int q = totalWinnedStars / 3;
    // C++ division rounds towards zero, so negative counts with a remainder need one less: -1
    // gives level 0, while 0 to 2 give level 1 and 3 gives level 2.
    const bool roundDown = totalWinnedStars % 3 != 0 && totalWinnedStars < 0;
    return (roundDown ? q - 1 : q) + 1;
}

long long MedalEvaluation::CategoryValue(const PlayerData& p, const std::string& t) {
    if (t == "LevelCompletion") return PlayerLevel(p.totalWinnedStars);
    if (t == "ShipsOwned") return p.shipsOwned;
    if (const auto weapon = WeaponOfMedalType(t)) return LifetimeKills(p, *weapon);
    if (t == "TotalKill") return p.totalKill;
    if (t == "Smashing") return p.smashing;
    if (t == "UsingShield") return p.usingShield;
    if (t == "PassThroughBoostMedal") return p.usingBoost;
    if (t == "WinnedStars") return p.totalWinnedStars;
    if (t == "ShipUpgrade") return p.totalUpgradeNumber;
    return -1;
}

bool MedalEvaluation::CheckMedalAchievement(const PlayerData& p, const std::string& medalType, int medalRequirement) {
    if (medalType == "OpenUniverse") {
        // A world that does not exist (a damaged table or save) is not open.
        if (medalRequirement < 0 || medalRequirement >= static_cast<int>(p.worldData.size())) return false;
        const WorldData& world = p.worldData[static_cast<std::size_t>(medalRequirement)];
        return !world.levelData.empty() && world.levelData.front().LevelButtonInteractable;
    }
    const long long value = CategoryValue(p, medalType);
    // The first test keeps the -1 of an unknown category from passing a requirement that is itself
    // negative.
    return value >= 0 && value >= medalRequirement;
}

bool MedalEvaluation::CheckMedalAchievement(const std::string& medalType, int medalRequirement) {
    const GameController* gc = GameController::Instance();
    // The cast selects the overload that takes player data.
    return gc && CheckMedalAchievement(static_cast<const PlayerData&>(*gc), medalType, medalRequirement);
}

std::vector<MedalEvaluation::NewMedal> MedalEvaluation::AwardNewMedals(PlayerData& player, const MedalAsset& table,
                                                                       const std::string& onlyType) {
    std::vector<NewMedal> fresh;
    const std::size_t rows = std::min(table.medals.size(), player.medalsData.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const Medals& medal = table.medals[i];
        if (!onlyType.empty() && medal.medalType != onlyType) continue;
        std::vector<MedalAchievements>& saved = player.medalsData[i].medalsAchieved;
        const std::size_t tiers = std::min(medal.medalFeatures.size(), saved.size());
        // Tiers are tested independently, so one call can award several: a value of 60 against
        // requirements of 10 and 50 marks both and pays medalReward twice.
        for (std::size_t j = 0; j < tiers; ++j) {
            if (saved[j].IsMedalAchieved) continue;
            const MedalFeatures& feature = medal.medalFeatures[j];
            if (!CheckMedalAchievement(player, medal.medalType, feature.requiredMedalCompletion)) continue;
            saved[j].IsMedalAchieved = true;
            player.totalDiamond += table.medalReward;
            // The pointers refer into `table`, so the result must not be used after the table is
            // gone or its rows have moved.
            fresh.push_back({i, j, &medal, &feature});
        }
    }
    return fresh;
}

}  // namespace nova
