#pragma once
// The medal rules of the player's profile, shared by the profile screen and
// the race's reward panel. A tier is achieved when the category's lifetime
// value reaches the tier's requirement; "OpenUniverse" instead asks whether
// the world at position `requirement` is open (its first level can be
// played). Unknown categories are never achieved.
//
// Position is identity: row i of the saved medal progress belongs to
// category i of the medal table, and tier j inside it to feature j. Rows or
// tiers that only one side has (an older save, a changed table) are skipped.
// A tier once achieved stays achieved and pays its diamonds exactly once.
#include <string>
#include <vector>

namespace nova {

struct MedalAsset;
struct MedalFeatures;
struct Medals;
struct PlayerData;

class MedalEvaluation {
public:
    // The player's level: one more than every three stars won.
    static int PlayerLevel(int totalWinnedStars);

    // The value a category compares with its requirement; -1 for categories
    // that have none ("OpenUniverse" and unknown ones).
    static long long CategoryValue(const PlayerData& player, const std::string& medalType);

    // Whether `player` has reached `medalRequirement` in `medalType`.
    static bool CheckMedalAchievement(const PlayerData& player, const std::string& medalType, int medalRequirement);
    // The same for the running game's player (false without a GameController).
    static bool CheckMedalAchievement(const std::string& medalType, int medalRequirement);

    // A tier that has just been achieved.
    struct NewMedal {
        std::size_t category = 0;  // position in the medal table and the saved rows
        std::size_t tier = 0;      // position inside the category
        const Medals* medal = nullptr;
        const MedalFeatures* feature = nullptr;
    };

    // Tests every tier not yet achieved (only the rows of `onlyType` when it is
    // not empty), in table order; marks the ones now achieved and adds the
    // table's `medalReward` to `totalDiamond` for each. Returns them in order.
    static std::vector<NewMedal> AwardNewMedals(PlayerData& player, const MedalAsset& table,
                                                const std::string& onlyType = "");
};

}  // namespace nova
